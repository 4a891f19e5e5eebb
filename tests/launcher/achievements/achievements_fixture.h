#pragma once
// A save manager over a scratch folder with a current profile, a package of test data (string
// table, avatar table), the Steam stand-in and a running game that records its unlocks.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/core/game_base.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/launcher/core/synchronisation_counter.h"
#include "tests/support/byte_builder.h"
#include "tests/support/steam_standin.h"

namespace AchievTest {

// The game object as the achievement manager sees it: the levels it was told of, in order.
class RecordingGame : public OrvGameBase {
 public:
  explicit RecordingGame(std::vector<std::pair<uint32_t, uint32_t>>* unlocks) : unlocks_(unlocks) {}
  void InitLoader(Vyr::Object*) override {}
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int achievement, int level) override {
    unlocks_->emplace_back(static_cast<uint32_t>(achievement), static_cast<uint32_t>(level));
  }
  int GetCursorSprite() override { return 0; }
  void OnLanguageChanged() override {}
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }

 private:
  std::vector<std::pair<uint32_t, uint32_t>>* unlocks_;
};

class AchievementsFixture : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    package = new VyrTest::MemoryPackage("test data");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    steam.emplace();
    // The game leaves nothing behind in the launcher when it goes.
    GetOrvLauncherHooks().unloadLanguageDataPackage = [](int) {};
    GetOrvLauncherHooks().application = []() -> Vyr::App* { return nullptr; };
    StartGame();
    synchronisations.emplace();
    profile = OrvProfile::CreateProfile("Alice");
    manager->NotifyObservers();
  }
  void TearDown() override {
    StopGame();
    OrvGamePlatformManager::DestroyCurrent();
    GetOrvLauncherHooks().unloadLanguageDataPackage = nullptr;
    GetOrvLauncherHooks().application = nullptr;
    DuskvaneConfig::Instance()->achievementsEnabled = 1;
    synchronisations.reset();
    steam.reset();
    SaveFixture::TearDown();
  }
  void StartGame() { game = std::make_unique<RecordingGame>(&gameUnlocks); }
  void StopGame() { game.reset(); }
  static void SetEnabled(int enabled) { DuskvaneConfig::Instance()->achievementsEnabled = enabled; }
  // What the Steam client was told: the achievements unlocked (game index, number, level) and the
  // progress statistics raised (number, value), in order.
  static std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> SteamUnlocks() {
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> out;
    for (const std::string& name : Steam::StandIn().achievementsSet) {
      unsigned g = 0, n = 0, l = 0;
      if (std::sscanf(name.c_str(), "achiev_%u_%u_%u", &g, &n, &l) == 3) out.emplace_back(g, n, l);
    }
    return out;
  }
  static std::vector<std::pair<uint32_t, uint32_t>> SteamProgress() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const auto& [name, value] : Steam::StandIn().statsSet) {
      unsigned g = 0, n = 0;
      if (std::sscanf(name.c_str(), "achiev_%u_%u", &g, &n) == 2) out.emplace_back(n, static_cast<uint32_t>(value));
    }
    return out;
  }
  // Adds string-table entries "name = \"text\"".
  void AddStrings(const std::string& text) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Write(text.data(), static_cast<int>(text.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    root->GetStringTable().Load(file.Get());
  }
  // Wraps a record payload into an object-tree stream of one record for `object` and reads it into
  // the object; true when the reader accepted the record.
  static std::vector<uint8_t> Stream(Vyr::Object* object, const std::vector<uint8_t>& payload);
  static bool ReadPayload(Vyr::Object* object, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> bytes = Stream(object, payload);
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::BasicSerializator reader(file.Get());
    return reader.LoadHierarchy(object, false, true) != nullptr;
  }

  VyrTest::MemoryPackage* package = nullptr;
  OrvProfile* profile = nullptr;
  std::optional<VyrTest::SteamStandInScope> steam;
  std::unique_ptr<RecordingGame> game;
  std::optional<::LauncherTest::SynchronisationCounter> synchronisations;
  std::vector<std::pair<uint32_t, uint32_t>> gameUnlocks;
};

using Bytes = VyrTest::ByteBuilder;

inline std::vector<uint8_t> AchievementsFixture::Stream(Vyr::Object* object, const std::vector<uint8_t>& payload) {
  Bytes b;
  b.data = {'v', 'Y', 'r', 1};
  b.Str(object->GetClassName()).U32(1).Str(object->GetName()).U32(static_cast<uint32_t>(payload.size() + 4));
  b.data.insert(b.data.end(), payload.begin(), payload.end());
  b.U32(0);
  return b.data;
}

}  // namespace AchievTest
