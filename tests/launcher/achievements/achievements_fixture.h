#pragma once
// A save manager over a scratch folder with a current profile, a package of test data (string
// table, avatar table) and recorded Steam and game calls.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/achievements_hooks.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/core/profile.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/support/byte_builder.h"

namespace AchievTest {

class AchievementsFixture : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    package = new VyrTest::MemoryPackage("test data");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    OrvAchievementsHooks& hooks = GetOrvAchievementsHooks();
    hooks = OrvAchievementsHooks{};
    hooks.gameRunning = [this] { return gameRunning; };
    hooks.achievementsEnabled = [this] { return enabled; };
    hooks.unlockSteamAchievement = [this](uint32_t g, uint32_t n, uint32_t l) {
      steamUnlocks.emplace_back(g, n, l);
      return true;
    };
    hooks.setSteamProgress = [this](uint32_t, uint32_t n, uint32_t v) { steamProgress.emplace_back(n, v); };
    hooks.gameAchievementUnlocked = [this](uint32_t n, uint32_t l) { gameUnlocks.emplace_back(n, l); };
    hooks.synchronizeMetaShare = [this] { ++synchronisations; };
    profile = OrvProfile::CreateProfile("Alice");
    manager->NotifyObservers();
  }
  void TearDown() override {
    GetOrvAchievementsHooks() = OrvAchievementsHooks{};
    SaveFixture::TearDown();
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
  bool gameRunning = true;
  int enabled = 1;
  int synchronisations = 0;
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> steamUnlocks;
  std::vector<std::pair<uint32_t, uint32_t>> steamProgress;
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
