/*
 * Tracks which avatars are locked and unlocked, combining the avatar table, the global save file,
 * the other games' shared data and the current profile. Construction fills the records from the
 * table, sets a starting state from the prices, then runs Load, which lays the saved unlocks over
 * it. Load adds the other games' records next and settles the current avatar after that. Saving
 * and loading both pass through Serialize, and ProcessEvent starts them. The records sit in a map
 * ordered by id, and the searches for a first or next avatar depend on that order.
 */
#include "launcher/achievements/avatar_manager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/log_fail.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/data_matrix.h"
#include "engine/storage/file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/matrix_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/core/game_info.h"
#include "launcher/core/profile.h"
#include "launcher/services/launcher_config_manager.h"

namespace {
constexpr int32_t kLocked = static_cast<int32_t>(OrvAvatarState::Locked);
constexpr int32_t kUnlocked = static_cast<int32_t>(OrvAvatarState::Unlocked);
constexpr int32_t kNone = static_cast<int32_t>(OrvAvatarState::None);
}  // namespace

OrvAvatarInfo::OrvAvatarInfo(const OrvAvatarInfo& other)
    : id(other.id),
      state(other.state),
      gameId(other.gameId),
      texture(other.texture),
      sprite(other.sprite),
      price(other.price),
      type(other.type) {
  // The destructor releases the texture, so a copy that shared the pointer without its own
  // reference would release it once too often.
  if (texture) texture->AddRef();
}

OrvAvatarInfo& OrvAvatarInfo::operator=(const OrvAvatarInfo& other) {
  if (this == &other) return *this;
  // The new reference is taken before the old one is given up, so a texture common to both records
  // stays referenced throughout.
  if (other.texture) other.texture->AddRef();
  if (texture) texture->Release();
  id = other.id;
  state = other.state;
  gameId = other.gameId;
  texture = other.texture;
  sprite = other.sprite;
  price = other.price;
  type = other.type;
  return *this;
}

OrvAvatarInfo::~OrvAvatarInfo() {
  if (texture) texture->Release();
}

// The object-tree reader loads into the one existing manager; it cannot create one.
VYR_IMPLEMENT_CLASS(OrvAvatarManager, "OrvAvatarManager", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OrvAvatarManager, Vyr::Object))

std::string OrvAvatarManager::TextureName(int32_t id) {
  char name[64];
  std::snprintf(name, sizeof name, "textures\\avatar_%02d.tex", id);
  return name;
}

OrvAvatarInfo OrvAvatarManager::MakeRecord(int32_t id, int32_t state, int32_t gameId, int32_t price,
                                           int32_t type) const {
  OrvAvatarInfo info;
  info.id = id;
  info.state = state;
  info.gameId = gameId;
  // The pointer is stored without AddRef and released by the record's destructor, so this relies
  // on GetTexture handing over one reference.
  info.texture = Vyr::TextureManager::Get()->GetTexture(TextureName(id), true);
  info.sprite = 0;
  info.price = price;
  info.type = type;
  return info;
}

OrvAvatarManager::OrvAvatarManager() : Vyr::Object(kObjectName) {
  Vyr::MatrixManager* matrices = Vyr::MatrixManager::Get();
  auto* matrix = Vyr::Cast<Vyr::DataMatrix>(matrices->GetResource(kTableName, false, Vyr::DataMatrix::StaticClass()));
  if (matrix) {
    int idCol = matrix->GetCol("id");
    int priceCol = matrix->GetCol("price");
    int originCol = matrix->GetCol("origin");
    int typeCol = matrix->GetCol("type");
    // Row 0 is skipped. If an id occurs twice among this game's rows, the later row replaces the
    // earlier one.
    for (int row = 1; row < matrix->GetRowCount(); ++row) {
      if (matrix->GetInt(row, originCol).integer != kGameId) continue;
      table[matrix->GetInt(row, idCol).integer] = {matrix->GetInt(row, typeCol).integer,
                                                   matrix->GetInt(row, priceCol).integer};
    }
  }
  for (const auto& [id, typePrice] : table)
    avatars[id] = MakeRecord(id, kNone, kGameId, typePrice.second, typePrice.first);
  // This must run before Load: reading a version 2 file only raises states to unlocked, so the
  // locked states have to be in place already. False leaves the profile's avatar alone.
  ResetAvatars(false);
  Load();
  // The avatars file is shared by every profile: each profile's summary lists this game's avatars.
  OrvMetaShare::AddProfileReader(kObjectName, [](OrvProfile*, OrvMetaShare::ProfileData& out) {
    // The manager is looked up on each call instead of being captured, so without one the summary
    // is left as it was.
    OrvAvatarManager* manager = Instance();
    if (!manager) return;
    out.avatars.clear();
    for (const OrvAvatarInfo& info : manager->GetGameAvatars(kGameId))
      out.avatars.push_back({info.id, info.state, info.type, TextureName(info.id), info.sprite});
  });
}

OrvAvatarManager::~OrvAvatarManager() {
  if (Instance() == this) OrvMetaShare::RemoveProfileReader(kObjectName);
}

std::pair<bool, OrvAvatarInfo> OrvAvatarManager::GetAvatar(int32_t id) const {
  auto it = avatars.find(id);
  if (it == avatars.end()) return {false, OrvAvatarInfo{}};
  return {true, it->second};
}

std::vector<OrvAvatarInfo> OrvAvatarManager::GetGameAvatars(int32_t gameId) const {
  std::vector<OrvAvatarInfo> result;
  for (const auto& [id, info] : avatars)
    if (info.gameId == gameId) result.push_back(info);
  return result;
}

void OrvAvatarManager::Synchronize() {
  OrvMetaShare::Synchronize();
}

// Returns false for an unknown id and true for an avatar that is already unlocked. Another game's
// avatar is refused, because its state comes from that game's shared data.
bool OrvAvatarManager::UnlockAvatar(int32_t id, bool synchronise) {
  auto it = avatars.find(id);
  if (it == avatars.end()) return false;
  if (it->second.gameId != kGameId) {
    return Vyr::Fail("UnlockAvatar: cannot unlock avatar from different game (id:%d, game:%d)", id, it->second.gameId);
  }
  it->second.state = kUnlocked;
  UpdateNextLockedAvatar();
  if (synchronise) Synchronize();
  return true;
}

void OrvAvatarManager::OfferUnlockedWindow(int32_t id) {
  OrvProfile* profile = OrvProfile::GetCurrent();
  // Without a current profile there is no setting to consult, and the offer is still queued.
  if (profile && !profile->GetShowAvatarUnlockedWindow()) return;
  auto it = avatars.find(id);
  if (it == avatars.end() || it->second.gameId != kGameId) return;
  // An id that is still waiting is not queued twice, but it can be offered again once
  // TakeUnlockedOffer has removed it.
  if (std::find(unlockedOffers_.begin(), unlockedOffers_.end(), id) == unlockedOffers_.end())
    unlockedOffers_.push_back(id);
}

int32_t OrvAvatarManager::TakeUnlockedOffer() {
  if (unlockedOffers_.empty()) return 0;
  const int32_t id = unlockedOffers_.front();
  unlockedOffers_.erase(unlockedOffers_.begin());
  return id;
}

void OrvAvatarManager::SetProfileAvatar(int32_t id) {
  if (OrvProfile* profile = OrvProfile::GetCurrent()) {
    profile->SetAvatarId(id);
    profile->SetDirty(true);
  }
}

// Without a current profile only the manager's own id changes; otherwise the profile is updated
// and marked dirty as well.
void OrvAvatarManager::SetCurrentAvatar(int32_t id) {
  currentAvatarId = id;
  SetProfileAvatar(id);
}

// A price of 0 means free from the start. With ids 1, 2 and 3 priced 0, 0 and 500, the first two
// become unlocked, 3 is the next locked avatar and 1 is the first free one. If nothing is free,
// selectFirstFree selects id 0.
void OrvAvatarManager::ResetAvatars(bool selectFirstFree) {
  int32_t firstFree = 0;
  for (auto& [id, info] : avatars) {
    if (info.gameId != kGameId) continue;
    info.state = info.price != 0 ? kLocked : kUnlocked;
    if (info.state == kUnlocked && firstFree == 0) firstFree = id;
  }
  metascore = 0;
  UpdateNextLockedAvatar();
  if (selectFirstFree) SetCurrentAvatar(firstFree);
}

// Picks the locked avatar of this game with the lowest id, whatever its price, and leaves 0 when
// none is locked.
void OrvAvatarManager::UpdateNextLockedAvatar() {
  nextLockedAvatarId = 0;
  for (const auto& [id, info] : avatars) {
    if (info.gameId == kGameId && info.state == kLocked) {
      nextLockedAvatarId = id;
      return;
    }
  }
}

void OrvAvatarManager::Load() {
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  // A save may still be running on its thread, so it has to finish before the same file is read.
  manager->WaitForSaveThread();
  Vyr::StrongRef<Vyr::VectorFile> memory;
  if (Vyr::SaveFile* file = manager->OpenGlobalFile(kFileName, "rb")) {
    if (file->IsOpen()) {
      int size = file->GetSize();
      memory = new Vyr::VectorFile;
      memory->Bytes().resize(size > 0 ? static_cast<size_t>(size) : 0);
      // A short read drops the buffer, so an incomplete file is handled below like a missing one.
      if (size > 0 && file->Read(memory->Bytes().data(), size) != size) memory.Reset();
    }
    file->Release();
  }
  if (!memory) {
    ResetAvatars(true);
    UnlockAvatar(1, true);
  } else {
    LoadFromFile(memory.Get());
  }

  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) {
    const std::vector<int32_t>& counts = config->GetAvatarCounts();
    for (int gameId = OrvGameInfo::kFirstGameId; gameId <= OrvGameInfo::kLastGameId; ++gameId) {
      // This game's avatars are already in place from the table, so only the other games' shared
      // data is read. A game outside the configured counts, or with a count of 0, is skipped.
      if (gameId == kGameId) continue;
      if (static_cast<size_t>(gameId) >= counts.size() || counts[static_cast<size_t>(gameId)] <= 0) continue;
      std::unique_ptr<OrvMetaShare> data(OrvMetaShare::LoadGame(OrvGameInfo::GetGameName(gameId)));
      if (data) LoadOtherGameAvatars(gameId, data->GetAvatars());
    }
  }

  if (OrvProfile* profile = OrvProfile::GetCurrent()) {
    currentAvatarId = profile->GetAvatarId();
    // This check has to follow the loading of the other games: a profile may use one of their
    // avatars, which would otherwise look unknown and be replaced. An unknown id falls back to
    // this game's unlocked avatar with the lowest id.
    if (!GetAvatar(currentAvatarId).first) {
      for (const auto& [id, info] : avatars) {
        if (info.gameId == kGameId && info.state == kUnlocked) {
          SetCurrentAvatar(id);
          break;
        }
      }
    }
  }
  UpdateNextLockedAvatar();
}

void OrvAvatarManager::LoadFromFile(Vyr::File* file) {
  file->Seek(0, SEEK_SET);
  Vyr::BasicSerializator reader(file);
  reader.LoadHierarchy(this, false, false);
  // Avatar 1 is unlocked whatever the file says, without synchronising in the middle of a load.
  UnlockAvatar(1, false);
  uint32_t score = 0;
  // The score is the price of the unlocked avatar with the highest id, and it replaces the one
  // read from the file. With ids 1, 2 and 3 priced 0, 100 and 250 and 3 still locked, it is 100.
  for (auto it = avatars.rbegin(); it != avatars.rend(); ++it) {
    if (it->second.state == kUnlocked) {
      score = static_cast<uint32_t>(it->second.price);
      break;
    }
  }
  metascore = score;
  if (OrvAchievManager* achievements = OrvAchievManager::Instance())
    achievements->stats[OrvAchievManager::metascore] = score;
}

void OrvAvatarManager::LoadOtherGameAvatars(int32_t gameId, const std::vector<OrvMetaShare::Avatar>& entries) {
  for (const OrvMetaShare::Avatar& entry : entries) {
    // Id 0 stands for no avatar elsewhere, and a known id is refused so that outside data cannot
    // overwrite an existing record.
    if (entry.id == 0 || avatars.count(entry.id)) {
      Vyr::Log(Vyr::LOG_INFO, "Load other game's avatars: wrong id %d", entry.id);
      continue;
    }
    if (entry.state == kLocked || entry.state == kUnlocked) {
      avatars[entry.id] = MakeRecord(entry.id, entry.state, gameId, 0, entry.type);
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "Load other game's avatars: wrong state %d (avatar %d)", entry.state, entry.id);
    }
  }
}

// The version byte comes first, and a version above kFileVersion is refused. With avatars 1 and 5
// unlocked, saving writes 2, the count 2, the ids 1 and 5, then the metascore. Ids are stored in
// 16 bits. The current avatar is not written here, as it belongs to the profile.
bool OrvAvatarManager::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kFileVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (s->IsLoading()) {
    if (version > kFileVersion) return false;
    return version < 2 ? LoadVersion1(s) : LoadVersion2(s);
  }
  std::vector<uint16_t> ids;
  for (const auto& [id, info] : avatars)
    if (info.gameId == kGameId && info.state == kUnlocked) ids.push_back(static_cast<uint16_t>(id));
  uint32_t count = static_cast<uint32_t>(ids.size());
  s->Serialize32(&count, 1);
  if (count) s->Serialize16(ids.data(), count);
  uint32_t score = metascore;
  s->Serialize32(&score, 1);
  return true;
}

bool OrvAvatarManager::LoadVersion1(Vyr::ObjectSerializator* s) {
  uint8_t tableSize = 0;
  s->SerializeBytes(&tableSize, 1);
  if (tableSize != kLegacyTableSize) {
    Vyr::Log(Vyr::LOG_WARNING,
             "OrvAvatarManager::LoadVersion1 -> Number of avatars in file is different than in exe (%d vs %d). "
             "Trouble, aborting load.",
             static_cast<int>(tableSize), static_cast<int>(kLegacyTableSize));
    return false;
  }
  std::string flags;
  s->SerializeString(flags);
  for (const auto& [id, typePrice] : table) {
    // The string holds one character per avatar, starting with id 1. From "1101", ids 1, 2 and 4
    // are unlocked, 3 is locked, and 5 is locked because it lies past the end.
    bool locked = id < 1 || static_cast<size_t>(id) > flags.size() || flags[id - 1] == '0';
    int32_t state = locked ? kLocked : kUnlocked;
    auto it = avatars.find(id);
    if (it == avatars.end())
      avatars[id] = MakeRecord(id, state, kGameId, typePrice.second, typePrice.first);
    else if (it->second.state != kUnlocked)
      it->second.state = state;
  }
  uint32_t current = 0, ignored = 0, score = 0;
  s->Serialize32(&current, 1);
  SetCurrentAvatar(static_cast<int32_t>(current));
  // The value is not used, but it must be read to reach the score behind it.
  s->Serialize32(&ignored, 1);
  s->Serialize32(&score, 1);
  if (score > metascore) metascore = score;
  return true;
}

bool OrvAvatarManager::LoadVersion2(Vyr::ObjectSerializator* s) {
  uint32_t count = 0;
  s->Serialize32(&count, 1);
  // Ids are read one at a time and the reading stops at the record's end, whatever the count says.
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t id = 0;
    if (!s->Serialize16(&id, 1)) break;
    auto it = avatars.find(id);
    if (it != avatars.end())
      it->second.state = kUnlocked;
    else
      Vyr::Log(Vyr::LOG_ERROR, "Load avatars: unknown avatar %d", static_cast<int>(id));
  }
  uint32_t score = 0;
  s->Serialize32(&score, 1);
  if (score > metascore) metascore = score;
  return true;
}

void OrvAvatarManager::Save() {
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->BeginSave();
  Vyr::StrongRef<Vyr::VectorFile> memory(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(memory.Get());
  writer.SaveHierarchy(this);
  const auto& bytes = memory->Bytes();
  manager->SaveAvatars(bytes.data(), static_cast<uint32_t>(bytes.size()));
  manager->EndSave();
}

int OrvAvatarManager::ProcessEvent(Vyr::VyrEvent* event) {
  // Events are told apart by the address of their kind. Saving happens while the profile is still
  // changing; loading waits until the change is done, so that Load reads the new profile's avatar.
  if (event->kind == &Vyr::SaveEventProfileChanging || event->kind == &Vyr::SaveEventWrite)
    Save();
  else if (event->kind == &Vyr::SaveEventProfileChanged)
    Load();
  return 1;
}
