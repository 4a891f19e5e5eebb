#pragma once
// Markers that tell a run whether the previous run ended without a normal exit.
#include <string>

#include "engine/core/singleton.h"

namespace Vyr {

// Tells a run whether the run before it ended without a normal exit, and which version that run
// was. Two markers lie in "VyrCrashData1.0" of the user data folder: the active one, written at
// start with the running version, and the previous one, which keeps the version of a run that left
// its active marker behind. A normal exit deletes the folder.
class VyrCrashNotifier : public Singleton<VyrCrashNotifier> {
 public:
  // The singleton, created on first use with empty paths.
  static VyrCrashNotifier* Get();

  // Moves a marker left by the run before into the previous marker, writes the active marker and
  // arranges for the folder to be deleted at normal exit. Failures are logged; nothing stops.
  void Init(const std::string& prefix, const std::string& version);
  // The version kept in the previous marker; "0" when there is none, "Unknown" when it is unreadable.
  std::string ReadVersion();

  // What a normal exit does: the marker folder goes, with everything in it.
  static void DeleteMarkers();

  const std::string& GetActivePath() const { return activePath_; }
  const std::string& GetPreviousPath() const { return previousPath_; }
  const std::string& GetFolder() const { return folder_; }

 private:
  std::string activePath_;
  std::string previousPath_;
  std::string folder_;
};

}  // namespace Vyr
