/*
 * Adds two locations to the sample passed in, a chapel and a field hospital, each with its list of
 * actions.
 */
#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

// The deck-changing actions, the healing ones and the gamble for gemstones.
void AddDskDeckLocations(DskLocationSample& sample) {
  // The doubled backslash leaves \1 in the text, a place for a value.
  AddSampleLocation(sample, "chapel", "Chapel",
                    {{"Blessing", "blessing", 3, "Blessing", "Remove \\1 from your deck."},
                     {"Bury", "bury", 4, "Bury", "Add \\1 and \\2 to your deck."},
                     {"FineTune", "fine_tune", 5, "Fine-tune", "Trade \\1 and \\2 for \\3."}});
  // The ruins' text spells out its 3 gemstones, so that number must be kept in step by hand.
  AddSampleLocation(sample, "field_hospital", "Field Hospital",
                    {{"PatchUpWounds", "patch_up_wounds", 0, "Patch up wounds", "Heal \\1 HP."},
                     {"UseMedicine", "use_medicine", 4, "Use medicine", "Heal \\1 HP."},
                     {"ExploreRuins", "explore_ruins", 2, "Explore the ruins",
                      "Search the rubble: half the time it hides 3 gemstones."}});
}

}  // namespace Vyr::Content
