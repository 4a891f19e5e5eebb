#pragma once
// A playable hero class: its texts, what a new hero starts with and the sprites screens show for
// it. The character manager owns every class; looks, companions and saves name a class by its
// object name.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCharacterClass : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCharacterClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";

  explicit DskCharacterClass(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  // The text "<UTF Prefix>_disp_name".
  std::string GetDisplayName() const;
  // The override texture, else the common interface texture; null when it cannot be loaded.
  Vyr::Texture* GetTexture() const;
  const std::string& GetTextureName() const;

  bool IsUnlockedFromStart() const { return unlockedFromStart_; }
  // For the tools that write class records: no property or editor control sets it.
  void SetUnlockedFromStart(bool unlocked) { unlockedFromStart_ = unlocked; }

  std::string utfPrefix;
  uint32_t startHp = 10;
  uint32_t startGemstones = 10;
  uint32_t portraitSpriteId = 0;
  std::string textureOverride;
  uint32_t classIconSpriteId = 246;
  uint32_t classIconBigSpriteId = 232;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;

 private:
  // Comes only from the records.
  bool unlockedFromStart_ = false;
};
