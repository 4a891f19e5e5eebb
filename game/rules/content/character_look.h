#pragma once
// A look (outfit) of a hero class: the figure drawn on the board, its placement and collider, the
// avatar sprite, its rarity and season. The look manager owns every look.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/content/seasonal_cosmetic.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCharacterLook : public Vyr::Object,
                         public IDskResourceClass,
                         public Vyr::IDuplicatable,
                         public DskSeasonalCosmeticProps<DskCharacterLook> {
  VYR_DECLARE_CLASS(DskCharacterLook)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  static constexpr const char* kDefaultAvatarTexture = "textures\\avatar_00.tex";
  // Rarity 0 marks a starter look, 6 a seasonal one.
  static constexpr uint8_t kRarityStarter = 0;

  explicit DskCharacterLook(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  // The override texture, else the common avatar texture.
  const std::string& GetAvatarTextureName() const;
  Vyr::Texture* GetAvatarTexture() const;

  uint8_t rarity = 1;
  std::string dungHierarchy;
  std::string animObj;
  Vyr::Point2D<float> animObjOffset{-100, 100};
  Vyr::Point2D<float> animObjReferenceSize{500, 700};
  Vyr::Point2D<float> dungeonShieldOffset{0, -40};
  Vyr::Point3D<float> colliderSize{70, 200, 50};
  float colliderCenterOffset = 0;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;
  std::string textureOverride;
  uint32_t defaultAvatar = 0;
  // The object name of the hero class that wears the look; empty for none.
  std::string className;
};
