#pragma once
// A card icon: a small picture on a card's face, shown for the card tag of its name.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "game/rules/content/resource_class.h"

class DskCardIconClass : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCardIconClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The sheet of an icon without a texture of its own.
  static constexpr const char* kDefaultTexture = "textures\\dsk_cards.tex";

  // Named after the card tag it stands for.
  explicit DskCardIconClass(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // The texture holding the sprite: the override, else the common card sheet.
  const std::string& GetTexture() const;

  uint32_t spriteId = 0;
  std::string textureOverride;
};
