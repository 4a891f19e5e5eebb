#pragma once
// A debug shortcut into co-op quick play: with "quickplay.txt" in the working folder, its first
// update leaves the current screen for the co-op selection, which quick-plays with every hero.
#include <string>

#include "engine/core/object.h"

class DskDebugMultiplayer : public Vyr::Object {
  VYR_DECLARE_CLASS(DskDebugMultiplayer)
 public:
  static constexpr const char* kTriggerFile = "quickplay.txt";

  explicit DskDebugMultiplayer(std::string name = "unnamed");

  // Looks for the file once per object.
  int Update(Vyr::VyrTime elapsed) override;

  bool HasStarted() const { return started_; }

 private:
  bool started_ = false;
};
