#pragma once
// A fresh root, a scratch folder, a save manager over it, the launcher's real settings on a scratch
// registry and the program's real wiring. Tests that act out the platform or the devices bind their
// own objects to those edges; the wiring is bound again after every test.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_serializator.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/wiring.h"
#include "launcher/gui/settings.h"
#include "tests/launcher/core/save_fixture.h"

namespace StartupTest {

namespace fs = std::filesystem;

// The online platform as a test sets it: whether it starts, the account, and what it was asked.
class FakeOnline : public OrvOnlinePlatform {
 public:
  bool Start() override {
    ++starts;
    return startSucceeds;
  }
  std::optional<uint32_t> AccountId() override { return account; }
  void SetRichPresenceStatus(int status) override { richPresence.push_back(status); }
  void InitMultiplayer() override { ++multiplayerInits; }
  void SetLeaderboardExclusions(const std::vector<uint32_t>& accounts) override { exclusions = accounts; }
  float TimeFactor() override { return timeFactor; }
  bool WriteMiniDump(const std::string& c, uint32_t code, void*, uint32_t build) override {
    if (!writesDumps) return false;
    comment = c;
    exceptionCode = code;
    buildId = build;
    return true;
  }
  void InitDiscord(const std::string& id, const std::string& app) override { discord = id + " " + app; }
  void TickDiscord() override { ++discordTicks; }

  bool startSucceeds = true;
  bool writesDumps = true;
  std::optional<uint32_t> account;
  float timeFactor = 1.0f;
  int starts = 0, multiplayerInits = 0, discordTicks = 0;
  std::vector<int> richPresence;
  std::vector<uint32_t> exclusions;
  std::string discord, comment;
  uint32_t exceptionCode = 0, buildId = 0;
};

class StartupFixture : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(Path("settings"));
    OrvSettings::SetSystemLocaleSource([] { return std::string("en-us"); });
    OrvDisplayEnvironment display;
    display.adapterModes = [] {
      return std::vector<OrvDisplayMode>{{1280, 720, 60}, {1920, 1080, 60}};
    };
    display.screenSize = [] { return std::make_pair(1920, 1080); };
    display.workArea = [] { return std::optional<std::pair<int32_t, int32_t>>(std::make_pair(1920, 1040)); };
    OrvSettings::SetDisplayEnvironment(display);
    // A returning player's registry: a window of 1280 x 720 in English, this version recorded.
    WriteRegistry({{"ScreenResolution", "1280x720"},
                   {"Fullscreen", "0"},
                   {"RefreshRate", "60"},
                   {"MainLanguage", "en"},
                   {"OSLanguageSeen", "1"},
                   {"Compilation", "1.0.261101"}});
    OrvWiring::Bind();
  }
  void TearDown() override {
    // As the root's teardown does: the application goes before the managers whose resources it holds.
    if (OrvApp* app = OrvApp::Instance()) app->DetachFromParents();
    OrvWiring::Bind();
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvSettings::SetSystemLocaleSource(nullptr);
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{});
    SaveFixture::TearDown();
  }

  // Replaces the registry file with these "global" values; the settings are read from it again.
  void WriteRegistry(const std::map<std::string, std::string>& values) {
    std::string elements;
    for (const auto& [key, value] : values) elements += "<" + key + " val=\"" + value + "\" />";
    WriteBytes("settings/" + std::string(OrvSettings::kFileName),
               "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global>" + elements +
                   "</global></Orvenhall>\n");
    OrvSettings::DestroyCurrent();
  }
  OrvSettings& Settings() { return *OrvSettings::Instance(); }
  // The settings as the next start reads them from the registry.
  std::unique_ptr<OrvSettings> Saved() {
    // A second store over the same file; the first stays the one the program uses.
    OrvSettings::Instance();
    return std::make_unique<OrvSettings>();
  }
  void UseFakeOnline() { GetOrvDeviceEdges().online.Bind(&online); }

  FakeOnline online;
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
