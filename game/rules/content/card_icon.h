#pragma once
// Card icons: small pictures on a card's face, one per card tag that has an icon of its name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/content/resource_class.h"

class DskCardClass;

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

// A texture file name and a sprite id in it.
using DskCardIcon = std::pair<std::string, uint32_t>;

class DskCardIconManager : public DskListManager<DskCardIconManager, DskCardIconClass> {
  VYR_DECLARE_CLASS(DskCardIconManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "card_icons";

  explicit DskCardIconManager(std::string name) : DskListManager(std::move(name)) {}

  // The icon of that name in the published manager, or null.
  static DskCardIconClass* FindByName(const char* name);
  // For each tag of the card in ascending order, the first icon of that name: its texture and
  // sprite. Tags without an icon add nothing.
  std::vector<DskCardIcon> GetIconsOfCard(const DskCardClass& card);

  Vyr::StdListDynGroup<DskCardIconClass>& Icons() { return items_; }
};
