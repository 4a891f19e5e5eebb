#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

// Locations found by the wayside: a treasure left behind and a crossroads whose offers are a gamble
// or a bargain. Their actions are those of other locations, under the same texts.
void AddDskWaysideLocations(DskLocationSample& sample) {
  AddSampleLocation(sample, "abandoned_cache", "Abandoned Cache",
                    {{"CommonArtifact", "common_artifact", 0, "Trade", "Gain \\1."},
                     {"ExploreRuins", "explore_ruins", 1, "Explore the ruins",
                      "Search the rubble: half the time it hides 3 gemstones."}});
  AddSampleLocation(sample, "crossroads", "Crossroads",
                    {{"Ritual", "ritual", 0, "Ritual", "Lose \\1 Max HP. Gain \\2."},
                     {"Learn", "learn", 1, "Learn", "Trade \\1 for \\2."},
                     {"SearchCorpses", "search_corpses", 1, "Search the corpses", "Add \\1 to your deck."}});
}

}  // namespace Vyr::Content
