#pragma once
// The launcher's achievement state of the running game: level and progress of each achievement
// and the summary counters, kept in "achievements.dat" of the current profile and mirrored to the
// Steam achievements and statistics.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "launcher/core/meta_share.h"

namespace Vyr {
class Texture;
}

struct OrvAchievEntry {
  uint32_t level = 0;
  uint32_t progress = 0;
  uint32_t unlockTag = 0;
};

class OrvAchievManager : public Vyr::Object, public Vyr::SingletonEx<OrvAchievManager> {
  VYR_DECLARE_CLASS(OrvAchievManager)
 public:
  static constexpr const char* kObjectName = "AchievementManager";
  static constexpr const char* kFileName = "achievements.dat";
  static constexpr uint8_t kFileVersion = 2;
  static constexpr int kGameId = 2;
  static constexpr uint32_t kAchievementCount = 62;
  enum Stat { metascore = 0, stars = 1, badges1 = 2, badges2 = 3, badges3 = 4, kStatCount = 10 };

  OrvAchievManager();
  ~OrvAchievManager() override;

  void SetGame(int gameId, uint32_t count);
  // The threshold of a level: the "_max" text of the string table read as a number, 0 when missing.
  uint32_t GetLevelMax(uint32_t number, uint32_t level);
  // True when the title text of that level exists.
  bool HasLevel(uint32_t number, uint32_t level);
  static bool IsHiddenInList(uint32_t number);
  void Reset();
  void UnlockLevel(uint32_t number, uint32_t level);
  void AddProgress(uint32_t number, uint32_t amount);
  void SyncSteamAchievements();
  void SaveAchievements();
  void LoadAchievements();

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // The profile's part of the shared summary of the maker's games.
  void FillSharedData(OrvProfile* profile, OrvMetaShare::ProfileData& out);

  // The string-table key "achiev_" d "_" NN "_" L followed by `suffix`.
  std::string MakeKey(uint32_t number, uint32_t level, const char* suffix) const;

  uint8_t gameIndex = 1;
  char gameDigit = '1';
  Vyr::Texture* iconTexture = nullptr;  // one reference
  uint32_t stats[kStatCount] = {};
  std::vector<OrvAchievEntry> entries;

 private:
  bool Enabled() const;
  void FillSharedDataFromEntries(OrvMetaShare::ProfileData& out);
  // The profile whose file the entries were read from.
  Vyr::WeakRef loadedProfile_;
  void UnlockSteam(uint32_t number, uint32_t level, bool log);
  void SetSteamProgress(uint32_t number, uint32_t value);
};
