#pragma once
// A fresh root, a scratch folder, a save manager over it and a settings store kept in memory that
// answers the start-up's settings hooks. The start-up hooks are restored after every test.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_serializator.h"
#include "launcher/app/app.h"
#include "launcher/app/startup_hooks.h"
#include "tests/launcher/core/save_fixture.h"

namespace StartupTest {

namespace fs = std::filesystem;

// The settings the hooks read and write, with a record of every write.
struct FakeSettings {
  int32_t width = 1280, height = 720, refresh = 60;
  uint8_t fullscreen = 0;
  bool propScaling = true, vsync = true, bigUI = false, firstRun = false, osSeen = true;
  bool logitech = false, steelseries = false;
  std::string compilation = "1.0.0", mainLanguage = "en", osLanguage = "en";
  std::vector<std::string> supportedLanguages{"en", "de"};
  std::vector<std::pair<int32_t, int32_t>> supportedResolutions{{1280, 720}, {1920, 1080}};
  std::map<std::string, std::string> config;  // "<game id>:<key>" -> value
  int32_t lastNews = 0;
  std::string defaultName = "Player";
  int saves = 0, defaultResolutionCalls = 0, applyCalls = 0, loadLanguageCalls = 0;
  std::vector<std::string> writes;

  void Install(OrvStartupSettingsHooks& h) {
    h.width = [this] { return width; };
    h.height = [this] { return height; };
    h.refreshRate = [this] { return refresh; };
    h.setResolution = [this](int32_t w, int32_t hh, bool save) {
      width = w;
      height = hh;
      writes.push_back("resolution" + std::string(save ? "!" : ""));
    };
    h.setRefreshRate = [this](int32_t r) { refresh = r; };
    h.fullscreen = [this] { return fullscreen; };
    h.setFullscreen = [this](uint8_t m, bool save) {
      fullscreen = m;
      writes.push_back("fullscreen" + std::to_string(m) + (save ? "!" : ""));
    };
    h.propScaling = [this] { return propScaling; };
    h.vsync = [this] { return vsync; };
    h.setPropScaling = [this](bool on, bool) { propScaling = on; };
    h.isResolutionSupported = [this](int32_t w, int32_t hh) {
      for (auto& r : supportedResolutions)
        if (r.first == w && r.second == hh) return true;
      return false;
    };
    h.setDefaultResolution = [this] {
      ++defaultResolutionCalls;
      width = 1920;
      height = 1080;
    };
    h.applyDisplaySettings = [this] { ++applyCalls; };
    h.save = [this] {
      ++saves;
      return true;
    };
    h.compilation = [this] { return compilation; };
    h.setCompilation = [this](const std::string& v) { compilation = v; };
    h.loadLanguage = [this](bool) { ++loadLanguageCalls; };
    h.bigUI = [this] { return bigUI; };
    h.firstRun = [this] { return firstRun; };
    h.osLanguageSeen = [this] { return osSeen; };
    h.setOSLanguageSeen = [this] { osSeen = true; };
    h.osLanguage = [this] { return osLanguage; };
    h.isLanguageSupported = [this](const std::string& c) {
      return std::find(supportedLanguages.begin(), supportedLanguages.end(), c) != supportedLanguages.end();
    };
    h.mainLanguage = [this] { return mainLanguage; };
    h.setMainLanguage = [this](const std::string& c, bool) { mainLanguage = c; };
    h.configString = [this](int32_t id, const std::string& key) {
      auto it = config.find(std::to_string(id) + ":" + key);
      return it == config.end() ? std::string() : it->second;
    };
    h.lastNews = [this] { return lastNews; };
    h.setLastNews = [this](int32_t id) { lastNews = id; };
    h.defaultProfileName = [this] { return defaultName; };
    h.userId = [] { return std::string("42"); };
    h.logitechSupport = [this] { return logitech; };
    h.steelseriesSupport = [this] { return steelseries; };
  }
};

class StartupFixture : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    savedHooks_ = GetOrvStartupHooks();
    GetOrvStartupHooks() = OrvStartupHooks{};
    settings.Install(GetOrvStartupHooks().settings);
  }
  void TearDown() override {
    // As the root's teardown does: the application goes before the managers whose resources it holds.
    if (OrvApp* app = OrvApp::Instance()) app->DetachFromParents();
    GetOrvStartupHooks() = savedHooks_;
    SaveFixture::TearDown();
  }
  OrvStartupHooks& Hooks() { return GetOrvStartupHooks(); }

  FakeSettings settings;

 private:
  OrvStartupHooks savedHooks_;
};

// Feeds a record's fields from bytes (then zeros), so a test can load an object as a file of some
// format version would give it.
class FeedingSerializator : public Vyr::ObjectSerializator {
 public:
  explicit FeedingSerializator(std::string bytes) : bytes_(std::move(bytes)) {}
  bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return false; }
  void DetachChildList() override {}
  bool IsLoading() override { return true; }
  uint8_t GetVersion() override { return 1; }
  Vyr::File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override {
    auto* p = static_cast<char*>(buffer);
    for (uint32_t i = 0; i < count; ++i) p[i] = position_ < bytes_.size() ? bytes_[position_++] : 0;
    return true;
  }
  bool SerializeBools(bool* values, uint32_t n) override {
    for (uint32_t i = 0; i < n; ++i) {
      char b = 0;
      SerializeBytes(&b, 1);
      values[i] = b != 0;
    }
    return true;
  }
  bool Serialize16(uint16_t* values, uint32_t n) override { return SerializeBytes(values, n * 2); }
  bool Serialize32(uint32_t* values, uint32_t n) override { return SerializeBytes(values, n * 4); }
  bool Serialize64(uint64_t* values, uint32_t n) override { return SerializeBytes(values, n * 8); }
  bool SerializeString(std::string& value) override {
    uint32_t length = 0;
    Serialize32(&length, 1);
    value.clear();
    return true;
  }
  bool WriteObjectRef(Vyr::Object*) override { return false; }
  bool ReadObjectRef(Vyr::Object** slot) override {
    *slot = nullptr;
    return true;
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace StartupTest
