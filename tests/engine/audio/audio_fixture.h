#pragma once
// A fresh root with OpenAL open on its null device and a package of generated tones.
#include <AL/al.h>

#include <map>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace VyrTest {

class AudioTest : public FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new MemoryPackage("tones");
    root->InsertObject(package);
    ready = Vyr::Audio::Init();
    manager = Vyr::SoundManager::Instance();
  }
  void TearDown() override {
    FreshRootTest::TearDown();
    Vyr::Audio::Shutdown();
  }
  // Adds a tone under `name` (cached across tests: encoding is the slow part).
  void AddTone(const std::string& name, int channels = 1, float seconds = 0.5f, int rate = 22050) {
    static std::map<std::string, std::string> cache;
    std::string key = std::to_string(channels) + "/" + std::to_string(seconds) + "/" + std::to_string(rate);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeOggTone(channels, rate, seconds)).first;
    package->Put(name, it->second);
  }
  static float Gain(uint32_t source) {
    float gain = -1;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
  }

  MemoryPackage* package = nullptr;
  Vyr::SoundManager* manager = nullptr;
  bool ready = false;
};

}  // namespace VyrTest
