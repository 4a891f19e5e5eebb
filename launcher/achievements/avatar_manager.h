#pragma once
// The launcher's avatars: the table of this game's avatars, which of them are unlocked (kept in
// the global file "avatars.dat"), the other launcher games' avatars from their shared data, the
// current profile's avatar and the metascore.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "launcher/core/meta_share.h"

namespace Vyr {
class File;
class Texture;
}  // namespace Vyr

enum class OrvAvatarState : int32_t { None = 0, Locked = 1, Unlocked = 2 };

// One avatar; a copy holds its own reference on the texture.
struct OrvAvatarInfo {
  int32_t id = 0;
  int32_t state = static_cast<int32_t>(OrvAvatarState::None);
  int32_t gameId = 0;
  Vyr::Texture* texture = nullptr;
  int32_t sprite = 0;
  int32_t price = 0;
  int32_t type = 0;

  OrvAvatarInfo() = default;
  OrvAvatarInfo(const OrvAvatarInfo& other);
  OrvAvatarInfo& operator=(const OrvAvatarInfo& other);
  ~OrvAvatarInfo();
};

class OrvAvatarManager : public Vyr::Object, public Vyr::SingletonEx<OrvAvatarManager> {
  VYR_DECLARE_CLASS(OrvAvatarManager)
 public:
  static constexpr const char* kObjectName = "AvatarManager";
  static constexpr const char* kTableName = "data\\launcher_avatars.csv";
  static constexpr const char* kFileName = "avatars.dat";
  static constexpr uint8_t kFileVersion = 2;
  static constexpr uint8_t kLegacyTableSize = 253;
  static constexpr int kGameId = 2;

  OrvAvatarManager();
  ~OrvAvatarManager() override;

  // A copy of the record and whether the id is known.
  std::pair<bool, OrvAvatarInfo> GetAvatar(int32_t id) const;
  std::vector<OrvAvatarInfo> GetGameAvatars(int32_t gameId) const;
  bool UnlockAvatar(int32_t id, bool synchronise);
  void SetCurrentAvatar(int32_t id);
  void Load();
  void Save();
  void ResetAvatars(bool selectFirstFree);
  void UpdateNextLockedAvatar();
  void LoadFromFile(Vyr::File* file);
  void LoadOtherGameAvatars(int32_t gameId, const std::vector<OrvMetaShare::Avatar>& avatars);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Offers the avatar-unlocked window for an avatar the game has granted, unless the current profile
  // has switched that window off; the launcher's main menu presents the offers one at a time.
  void OfferUnlockedWindow(int32_t id);
  // The oldest offer, taken out of the list; 0 when none is left.
  int32_t TakeUnlockedOffer();
  const std::vector<int32_t>& GetUnlockedOffers() const { return unlockedOffers_; }

  // The texture name of an avatar id: "textures\avatar_%02d.tex".
  static std::string TextureName(int32_t id);

  std::map<int32_t, std::pair<int32_t, int32_t>> table;  // id -> (type, price)
  std::map<int32_t, OrvAvatarInfo> avatars;
  int32_t currentAvatarId = 0;
  int32_t nextLockedAvatarId = 0;
  uint32_t metascore = 0;

 private:
  bool LoadVersion1(Vyr::ObjectSerializator* serializator);
  bool LoadVersion2(Vyr::ObjectSerializator* serializator);
  OrvAvatarInfo MakeRecord(int32_t id, int32_t state, int32_t gameId, int32_t price, int32_t type) const;
  void SetProfileAvatar(int32_t id);
  void Synchronize();

  std::vector<int32_t> unlockedOffers_;
};
