/*
 * Adds two locations meant for a party, a campfire and a scriptorium, to the sample it is given,
 * passing each one's complete option list in a single AddSampleLocation call.
 */
#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

void AddDskPartyLocations(DskLocationSample& sample) {
  AddSampleLocation(sample, "campfire", "Campfire",
                    {{"Care", "care", 0, "Tend wounds", "Every party member heals a fifth of their Max HP."},
                     {"Gift", "gift", 6, "Share", "Every party member gains \\1 gemstones."},
                     {"ReadAloud", "read_aloud", 4, "Read aloud", "Every party member gains a Glowing Crystal."}});
  // Both descriptions here include the acting player by name, "You and every party member", where
  // the campfire's speak of party members alone.
  AddSampleLocation(
      sample, "scriptorium", "Scriptorium",
      {{"FixYourGear", "fix_your_gear", 5, "Fix your gear", "You and every party member gain a Cracked Helmet."},
       {"Transcribe", "transcribe", 8, "Transcribe", "You and every party member gain The Art of War."}});
}

}  // namespace Vyr::Content
