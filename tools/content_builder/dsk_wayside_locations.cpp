#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

// Locations found by the wayside: a treasure left behind and a crossroads that offers a gamble, a
// bargain or a rest. Their actions are those of other locations, under the same texts.
void AddDskWaysideLocations(DskLocationSample& sample) {
  AddSampleLocation(sample, "abandoned_cache", "Abandoned Cache",
                    {{"CommonArtifact", "common_artifact", 0, "Trade", "Gain \\1."},
                     {"ExploreRuins", "explore_ruins", 1, "Explore the ruins",
                      "Search the rubble: half the time it hides 3 gemstones."}});
  AddSampleLocation(sample, "crossroads", "Crossroads",
                    {{"Ritual", "ritual", 0, "Ritual", "Lose \\1 Max HP. Gain \\2."},
                     {"Learn", "learn", 1, "Learn", "Trade \\1 for \\2."},
                     {"PatchUpWounds", "patch_up_wounds", 0, "Patch up wounds", "Heal \\1 HP."}});
}

}  // namespace Vyr::Content
