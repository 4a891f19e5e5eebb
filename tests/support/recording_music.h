#pragma once
// A sound device whose music tracks write what is asked of them ("<name> play <group>",
// "<name> volume <v>", "<name> fade <seconds>") into one list, so that a test reads which music
// played, stopped and at what gain.
#include <memory>
#include <string>
#include <vector>

#include "launcher/app/device_edges.h"

namespace VyrTest {

class RecordingTrack : public OrvMusicTrack {
 public:
  RecordingTrack(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  const std::string& GetName() const override { return name_; }
  void SetPosition(float) override {}
  bool Play(int group, bool) override {
    calls_.push_back(name_ + " play " + std::to_string(group));
    return true;
  }
  void SetVolume(float volume) override { calls_.push_back(name_ + " volume " + std::to_string(volume)); }
  bool IsPlaying() const override { return true; }
  void Fade(float seconds, float, float) override { calls_.push_back(name_ + " fade " + std::to_string(seconds)); }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

class RecordingMusic : public OrvSoundDevice {
 public:
  std::shared_ptr<OrvMusicTrack> OpenMusic(const std::string& name, Vyr::Object*) override {
    return std::make_shared<RecordingTrack>(name, calls);
  }
  void FadeOutStream(Vyr::RefObj*, float) override {}
  std::vector<std::string> calls;
};

}  // namespace VyrTest
