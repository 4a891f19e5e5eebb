#pragma once
// The synchronisations of the shared summary of the maker's games: each one asks every reader
// about every stored profile, and writes this game's file.
#include <filesystem>
#include <string>

#include "engine/storage/simple_file.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/profile.h"

namespace LauncherTest {

class SynchronisationCounter {
 public:
  SynchronisationCounter() {
    // Every synchronisation reads each profile once: the calls for one of them count.
    OrvMetaShare::AddProfileReader(kReader, [this](OrvProfile* profile, OrvMetaShare::ProfileData&) {
      if (!first_) first_ = profile;
      if (profile == first_) ++count;
    });
  }
  ~SynchronisationCounter() { OrvMetaShare::RemoveProfileReader(kReader); }
  SynchronisationCounter(const SynchronisationCounter&) = delete;
  SynchronisationCounter& operator=(const SynchronisationCounter&) = delete;

  int count = 0;

 private:
  static constexpr const char* kReader = "synchronisation counter";
  OrvProfile* first_ = nullptr;
};

// This game's file in the shared folder, which each synchronisation writes whole.
inline std::filesystem::path SharedSummaryFile() {
  return Vyr::ToNativePath(OrvMetaShare::JoinFolderAndName(OrvMetaShare::GetSharedFolder(),
                                                           OrvMetaShare::GetFileName(OrvMetaShare::kThisGameCode)));
}

}  // namespace LauncherTest
