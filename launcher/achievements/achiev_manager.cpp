/*
 * Keeps the level, progress and counters of one game's achievements in memory, in a file of the
 * current profile and on Steam. Achievement numbers start at 1 and entry `number - 1` holds the
 * data, so the table must be sized by SetGame before a file is loaded into it. Progress flows from
 * AddProgress through UnlockLevel to the running game and Steam, while save-manager events drive
 * writing and reading through the one Serialize method. The profile remembered at loading decides
 * whether the entries may be written back.
 */
#include "launcher/achievements/achiev_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "engine/online/steam_api.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/core/game_base.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"

// The object-tree reader loads into the one existing manager; it cannot create one.
VYR_IMPLEMENT_CLASS(OrvAchievManager, "OrvAchievManager", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OrvAchievManager, Vyr::Object))

OrvAchievManager::OrvAchievManager() : Vyr::Object(kObjectName) {
  // The table must have its size before loading: Serialize fills existing entries and trims what
  // exceeds them, so an empty table would drop every record in the file.
  SetGame(kGameId, kAchievementCount);
  LoadAchievements();
  if (Enabled()) {
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance())
      steam->AddAchievementListener(this);  // its statistics events are ignored here
    Steam::ISteamUser* user = Steam::SteamUser();
    Steam::ISteamUserStats* stats = Steam::SteamUserStats();
    // The current statistics are requested only for a logged-on user, and any missing Steam
    // interface just skips the request.
    if (user && stats && user->BLoggedOn()) stats->RequestCurrentStats();
  }
  // The shared summary of the maker's games reads this game's achievements through the manager.
  OrvMetaShare::AddProfileReader(kObjectName, [](OrvProfile* profile, OrvMetaShare::ProfileData& out) {
    // The instance is looked up at call time instead of being captured, so a call made while no
    // manager exists does nothing.
    if (OrvAchievManager* manager = Instance()) manager->FillSharedData(profile, out);
  });
}

OrvAchievManager::~OrvAchievManager() {
  // The reader is registered under a shared name, so only the current singleton instance may
  // remove it.
  if (Instance() == this) OrvMetaShare::RemoveProfileReader(kObjectName);
  if (iconTexture) iconTexture->Release();
}

void OrvAchievManager::FillSharedData(OrvProfile* profile, OrvMetaShare::ProfileData& out) {
  if (!profile) return;
  if (profile != loadedProfile_.Get()) {
    // Another profile: its own file, read into this manager for the moment and the entries of the
    // loaded profile put back after; no profile is made current for it.
    const std::vector<OrvAchievEntry> keptEntries = entries;
    uint32_t keptStats[kStatCount];
    std::copy(std::begin(stats), std::end(stats), keptStats);
    // Without this reset, a profile that has no file or a shorter one would be reported with the
    // loaded profile's values.
    Reset();
    std::string folder = Vyr::SaveManager2::Get()->GetProfileFilesPathOf(profile->GetName());
    if (!folder.empty()) {
      Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(Vyr::JoinPath(folder, kFileName), "rb"));
      if (file->IsOpen()) {
        Vyr::BasicSerializator reader(file.Get());
        reader.LoadHierarchy(this, false, false);
      }
    }
    FillSharedDataFromEntries(out);
    // The restore also runs when no file was found. `loadedProfile_` is untouched during the
    // detour, so the restored entries still match the profile that SaveAchievements checks
    // against.
    entries = keptEntries;
    std::copy(std::begin(keptStats), std::end(keptStats), stats);
    return;
  }
  FillSharedDataFromEntries(out);
}

void OrvAchievManager::FillSharedDataFromEntries(OrvMetaShare::ProfileData& out) {
  out.score = stats[metascore];
  out.stars = stats[stars];
  out.badges1 = stats[badges1];
  out.badges2 = stats[badges2];
  out.badges3 = stats[badges3];
  out.achievements.clear();
  for (uint32_t n = 1; n <= entries.size(); ++n) {
    OrvMetaShare::Achievement a;
    a.level = entries[n - 1].level;
    a.progress = entries[n - 1].progress;
    a.max1 = GetLevelMax(n, 1);
    a.max2 = GetLevelMax(n, 2);
    a.max3 = GetLevelMax(n, 3);
    a.id = static_cast<int32_t>(n);
    // An achievement counts as single when its first level has no title text.
    a.single = !HasLevel(n, 1);
    a.present = true;
    out.achievements.push_back(a);
  }
}

void OrvAchievManager::SetGame(int gameId, uint32_t count) {
  // Game id 2 gives index 1 for the Steam calls and digit '1' for the string-table keys.
  gameIndex = static_cast<uint8_t>(gameId - 1);
  gameDigit = static_cast<char>('0' + gameIndex);
  const char* textureName = gameId == 1 ? "achiev\\achiev_emw.tex" : "achiev\\achiev_dsk.tex";
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(textureName, true);
  // The old reference is dropped only after the new texture is fetched, so selecting the same
  // texture again does not release it in between.
  if (iconTexture) iconTexture->Release();
  iconTexture = texture;
  // All entries and counters start again from zero, so the achievements have to be loaded after a
  // call to this method.
  entries.assign(count, OrvAchievEntry{});
  for (uint32_t& s : stats) s = 0;
}

std::string OrvAchievManager::MakeKey(uint32_t number, uint32_t level, const char* suffix) const {
  char key[64];
  // With digit '1', number 7, level 2 and suffix "_max" the key is "achiev_1_07_2_max".
  std::snprintf(key, sizeof key, "achiev_%c_%02u_%u%s", gameDigit, number, level, suffix);
  return key;
}

bool OrvAchievManager::HasLevel(uint32_t number, uint32_t level) {
  return Vyr::Root::Get()->GetStringTable().HasString(MakeKey(number, level, ""));
}

uint32_t OrvAchievManager::GetLevelMax(uint32_t number, uint32_t level) {
  Vyr::StringTable& table = Vyr::Root::Get()->GetStringTable();
  std::string key = MakeKey(number, level, "_max");
  if (!table.HasString(key)) return 0;
  return static_cast<uint32_t>(std::strtoul(table.GetString(key).c_str(), nullptr, 10));
}

bool OrvAchievManager::IsHiddenInList(uint32_t number) {
  return number == 26 || number == 29 || number == 31 || number == 50 || number == 51;
}

// Clears the values but keeps the table's size, which Serialize relies on when it loads.
void OrvAchievManager::Reset() {
  for (OrvAchievEntry& e : entries) e = OrvAchievEntry{};
  for (uint32_t& s : stats) s = 0;
}

bool OrvAchievManager::Enabled() const {
  return DuskvaneConfig::Instance()->achievementsEnabled != 0;
}

void OrvAchievManager::UnlockSteam(uint32_t number, uint32_t level, bool log) {
  bool result = Vyr::VyrSteamAPI::UnlockAchievement(gameIndex, number, level);
  if (log) Vyr::Log(Vyr::LOG_INFO, "Steam achievement %02u level %u unlocked: %d", number, level, result ? 1 : 0);
}

void OrvAchievManager::UnlockLevel(uint32_t number, uint32_t level) {
  if (!Enabled()) return;
  if (number < 1 || number > entries.size()) return;  // callers pass valid numbers; never index past the table
  OrvAchievEntry& entry = entries[number - 1];
  uint32_t oldLevel = entry.level;
  // The level is recorded before the check for a running game. Without a game it stays recorded,
  // but the tag, the notification and the Steam calls are skipped.
  entry.level = level;
  OrvGameBase* game = OrvGameBase::Instance();
  if (!game) {
    Vyr::Log(Vyr::LOG_WARNING, "OrvAchievManager: Game is not running");
    return;
  }
  entry.unlockTag = game->GetAchievementTag();
  // Going from level 1 to 3, level 1 is sent to Steam again without a log line, while levels 2 and
  // 3 are also announced to the game and logged. Levels without a title text are passed over.
  for (uint32_t l = 1; l <= level && l <= 3; ++l) {
    if (!HasLevel(number, l)) continue;
    if (l > oldLevel) {
      game->OnAchievementUnlocked(static_cast<int>(number), static_cast<int>(l));
      Vyr::Log(Vyr::LOG_INFO, "Achievement %d unlocked at level %d", static_cast<int>(number),
               static_cast<int>(l));
      UnlockSteam(number, l, true);
    } else {
      UnlockSteam(number, l, false);
    }
  }
}

void OrvAchievManager::AddProgress(uint32_t number, uint32_t amount) {
  if (!Enabled()) return;
  if (number < 1 || number > entries.size()) return;
  OrvAchievEntry& entry = entries[number - 1];
  if (entry.level >= 3) return;
  uint32_t value = entry.progress + amount;
  uint32_t max3 = GetLevelMax(number, 3);
  // Progress stops at the gold threshold: with a threshold of 100, 95 plus 10 is stored as 100.
  if (max3 < value) value = max3;
  uint32_t newLevel = 0;
  // The search runs downwards so that one large step lands on the highest level it reaches. With
  // thresholds 10, 50 and 100, a value of 55 gives level 2.
  for (uint32_t l = 3; l >= 1; --l) {
    if (GetLevelMax(number, l) <= value) {
      newLevel = l;
      break;
    }
  }
  uint32_t oldLevel = entry.level;
  // Progress is stored before unlocking, so code called by the game's notification already sees
  // the new value. The level only changes when it rises.
  entry.progress = value;
  if (oldLevel < newLevel) UnlockLevel(number, newLevel);
  SetSteamProgress(number, value);
}

void OrvAchievManager::SetSteamProgress(uint32_t number, uint32_t value) {
  Vyr::VyrSteamAPI::SetAchievementProgress(gameIndex, number, value);
}

// Sends the held levels and progress to Steam again without changing local state or notifying the
// game.
void OrvAchievManager::SyncSteamAchievements() {
  if (!Enabled()) return;
  for (uint32_t number = 1; number <= kAchievementCount && number <= entries.size(); ++number) {
    const OrvAchievEntry& entry = entries[number - 1];
    for (uint32_t l = 1; l <= entry.level && l <= 3; ++l)
      if (HasLevel(number, l)) UnlockSteam(number, l, false);
    if (GetLevelMax(number, 3) != 0 && entry.progress != 0) SetSteamProgress(number, entry.progress);
  }
}

// Saving and loading share this one sequence of calls, so their order is the file format. A
// failure in the version or game count returns false; a record that ends later returns true and
// keeps the entries read so far.
bool OrvAchievManager::Serialize(Vyr::ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  uint8_t version = kFileVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (version > kFileVersion) return false;
  // Whatever the file does not contain then stays zero, such as the counters of a version 1 file,
  // which has none.
  if (loading) Reset();
  uint8_t games = 1;
  if (!s->SerializeBytes(&games, 1)) return false;
  uint32_t kept = games;
  if (loading && games > 1) {
    Vyr::Log(Vyr::LOG_WARNING,
             "OrvAchievManager::Serialize -> Number of games in file is greater than in exe (%d vs %d). Trimming.",
             static_cast<int>(games), 1);
    kept = 1;
  }
  if (version >= 2) {
    if (kept >= 1 && !s->Serialize32(stats, kStatCount)) return true;
    // The counter blocks of all games precede the entries, so those of surplus games must be read
    // past to reach the first game's entries.
    for (uint32_t g = kept; g < games; ++g) {
      uint32_t dropped[kStatCount];
      if (!s->Serialize32(dropped, kStatCount)) return true;
    }
  }
  for (uint32_t g = 0; g < kept; ++g) {
    // When saving, this writes the table's size; when loading, the file's count replaces it. A
    // file with 70 entries and a table of 62 loads 62 and reads past 8 times 3 values.
    uint32_t count = static_cast<uint32_t>(entries.size());
    if (!s->Serialize32(&count, 1)) return true;
    uint32_t size = static_cast<uint32_t>(entries.size());
    uint32_t shared = count < size ? count : size;
    for (uint32_t i = 0; i < shared; ++i) {
      uint32_t values[3] = {entries[i].level, entries[i].progress, entries[i].unlockTag};
      if (!s->Serialize32(values, 3)) return true;
      if (loading) entries[i] = OrvAchievEntry{values[0], values[1], values[2]};
    }
    if (loading && count > size) {
      Vyr::Log(Vyr::LOG_WARNING,
               "OrvAchievManager::Serialize -> Count in file is greater than in exe (%d vs %d, game %d). Trimming.",
               static_cast<int>(count), static_cast<int>(size), static_cast<int>(g));
      // Read one by one and stop at the record's end, so a huge count cannot run on.
      for (uint64_t i = 0; i < uint64_t(count - size) * 3; ++i) {
        uint32_t dropped;
        if (!s->Serialize32(&dropped, 1)) break;
      }
    }
  }
  return true;
}

void OrvAchievManager::SaveAchievements() {
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  // Events reach the observers after the save manager has switched profiles: never write what was
  // read from one profile into another one's file.
  if (!manager->GetCurProfile()) return;  // nowhere to write
  if (manager->GetCurProfile() != loadedProfile_.Get()) {
    if (loadedProfile_.IsAlive())
      Vyr::Log(Vyr::LOG_WARNING, "OrvAchievManager: achievements belong to another profile, not saved");
    return;
  }
  manager->BeginSave();
  // The record is built in memory first, so the save manager receives it whole in a single call.
  Vyr::StrongRef<Vyr::VectorFile> memory(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(memory.Get());
  writer.SaveHierarchy(this);
  const auto& bytes = memory->Bytes();
  manager->SaveProfileFile(kFileName, bytes.data(), static_cast<uint32_t>(bytes.size()));
  manager->EndSave();
}

void OrvAchievManager::LoadAchievements() {
  Vyr::Log(Vyr::LOG_TRACE, ">> OrvAchievManager::LoadAchievements()");
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  // The profile is remembered even when it has no file yet, since SaveAchievements would otherwise
  // refuse to write its first one.
  loadedProfile_ = manager->GetCurProfile();
  Vyr::VectorFile* file = manager->LoadProfileFile(kFileName);
  if (!file) {
    Reset();
    return;
  }
  Vyr::StrongRef<Vyr::VectorFile> hold(file);
  file->Release();  // the hold keeps the caller's reference
  file->Seek(0, SEEK_SET);
  Vyr::BasicSerializator reader(file);
  reader.LoadHierarchy(this, false, false);
}

int OrvAchievManager::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::SaveEventProfileChanging || event->kind == &Vyr::SaveEventWrite)
    SaveAchievements();
  else if (event->kind == &Vyr::SaveEventProfileChanged)
    LoadAchievements();
  return 1;
}
