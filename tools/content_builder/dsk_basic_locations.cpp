/*
 * Registers a single location, a camp with three choices, in the caller's sample; only the third
 * choice carries a number other than 0.
 */
#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

void AddDskBasicLocations(DskLocationSample& sample) {
  AddSampleLocation(sample, "camp", "Camp",
                    {{"Exercise", "exercise", 0, "Exercise", "Raise your Max HP by 3."},
                     {"PatchUpWounds", "patch_up_wounds", 0, "Patch up wounds", "Heal \\1 HP."},
                     {"CommonArtifact", "common_artifact", 4, "Trade", "Gain \\1."}});
}

}  // namespace Vyr::Content
