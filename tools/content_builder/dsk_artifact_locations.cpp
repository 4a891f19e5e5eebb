/*
 * Registers three sample locations with two choices each in the sample it is given; every choice
 * is a positional row of two identifiers, a number, a title and a description, so the order within
 * a row matters.
 */
#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

// Locations whose actions give artifacts.
void AddDskArtifactLocations(DskLocationSample& sample) {
  AddSampleLocation(sample, "wandering_peddler", "Wandering Peddler",
                    {{"RandomArtifact", "random_artifact_any_rarity", 6, "Snatch", "Take whatever the peddler hands over: an artifact of any rarity."},
                     {"ChooseRareArtifact", "choose_rare_artifact", 10, "Rare Wares",
                      "Choose one of up to three rare artifacts."}});
  // The doubled backslash leaves \1 and \2 in the stored text as placeholders, so a rewording has
  // to keep both.
  AddSampleLocation(sample, "forgotten_shrine", "Forgotten Shrine",
                    {{"Ritual", "ritual", 0, "Ritual", "Lose \\1 Max HP. Gain \\2."},
                     {"AbsorbEnergy", "absorb_energy", 3, "Absorb Energy", "Gain a Glowing Crystal."}});
  AddSampleLocation(sample, "tinkers_workshop", "Tinker's Workshop",
                    {{"Learn", "learn", 2, "Learn", "Trade \\1 for \\2."},
                     {"Tinker", "tinker", 4, "Tinker", "Gain a trinket made from a card of your class."}});
}

}  // namespace Vyr::Content
