// The figures of the props that sample influences put on the board: the powder keg a planting card
// leaves and the ash warden's cauldron, and the light prop's default brazier. Each is a hierarchy on the crypt's prop texture, one look of
// one sprite, written as the object tree the hierarchy manager reads.
#include <filesystem>
#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/render/texture.h"
#include "game/rules/board/obj_prop_element.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

bool BuildPropHierarchies(const std::string& dskFolder, std::string& error) {
  // Only the texture's name is written: the game loads it from the crypt's package.
  StrongRef<Texture> texture(new Texture(kCryptPropTexture));
  // The keg is the prop atlas's barrel (sprite 2), the cauldron and the light prop's default its
  // brazier (sprite 1).
  const std::pair<const char*, int32_t> props[] = {
      {kPowderKegHierarchy, 2}, {kAshCauldronHierarchy, 1}, {DskObjPropElement::kDefaultHierarchy, 1}};
  for (const auto& [name, sprite] : props) {
    StrongRef<HierHierarchy> hierarchy(new HierHierarchy(name));
    hierarchy->SetTexture(texture.Get());
    hierarchy->direction_count = 1;
    // One part drawn in the main pass, its sprite standing on the prop's point.
    auto* body = new HierBodyPart("body");
    hierarchy->InsertObject(body, HierHierarchy::BODY_PARTS, 1);
    auto* direction = new HierDirection("dir0");
    hierarchy->InsertObject(direction, HierHierarchy::DIRECTIONS, 1);
    auto* element = new HierElementSprite("body");
    element->SpriteID = sprite;
    body->AddElement(element);
    direction->AddElement(element);
    hierarchy->InsertObject(new HierState("default"), HierHierarchy::STATES, 1);
    hierarchy->SetDefaultState(hierarchy->States()[0]);
    std::string relative = name;
    for (char& c : relative)
      if (c == '\\') c = '/';
    if (!SaveObjectTree(std::filesystem::path(dskFolder) / relative, hierarchy.Get(), error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
