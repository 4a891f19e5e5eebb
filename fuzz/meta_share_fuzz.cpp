// Another game's shared summary ("metashare_<code>.xml" in the folder all the maker's games share)
// over arbitrary bytes: imported, printed, its avatars listed, merged into this game's summary as a
// profile would be, and exported again.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "launcher/core/meta_share.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::WriteFile("metashare_fuzz.xml", data, size);
  OrvMetaShare other;
  if (!other.Import("metashare_fuzz.xml")) return 0;
  other.Print();
  OrvMetaShare::ProfileData profile;
  profile.badges1 = other.badges1, profile.stars = other.stars, profile.score = other.score;
  profile.achievements = other.achievements;
  profile.avatars = other.GetAvatars();
  OrvMetaShare mine;
  mine.MergeProfile(profile);
  mine.MergeProfile(profile);
  if (!mine.Export("metashare_again.xml")) std::abort();
  OrvMetaShare again;
  if (!again.Import("metashare_again.xml")) std::abort();
  return 0;
}
