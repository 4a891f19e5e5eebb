/*
 * Turns a prop's stored settings into a lit object on the board. Serialize carries the settings to
 * and from a stream, Mirror flips them in place, and Build packs them into a recipe that it hands
 * to the builder. The facing is settled in Build, so the recipe's make function only applies
 * values that are already chosen and can report no choice back to the element.
 */
#include "game/rules/board/obj_prop_element.h"

#include "dungeon/objects/light_prop_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prop_elements.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace R = EmwTileRecord;

void DskObjPropElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskObjPropElement;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, std::string>(
      "Hierarchy", 0, [](E& e) { return e.hierarchy; }, [](E& e, const std::string& v) { e.hierarchy = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, uint8_t>(
      "Light\\Type", 128, [](E& e) { return e.lightType; }, [](E& e, const uint8_t& v) { e.lightType = v; }));
  Vyr::AddMemberField<E, Vyr::Color>(cls, "Light\\Color", &E::lightColor);
  Vyr::AddMemberField<E, float>(cls, "Light\\Size", &E::lightSize);
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, uint8_t>(cls, "Radius", &E::radius);
  Vyr::AddMemberField<E, int8_t>(cls, "Direction", &E::direction);
  Vyr::AddMemberField<E, bool>(cls, "Open / Consumed", &E::open);
  Vyr::AddMemberField<E, bool>(cls, "Collide with walls", &E::collideWithWalls);
  Vyr::AddMemberField<E, bool>(cls, "Skip floor test", &E::skipFloorTest);
}

VYR_CLASS(DskObjPropElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(DskObjPropElement)

void DskObjPropElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = g = b = 128;
  a = 255;
}

// The order of the reads is the stream format. Versions 3, 4 and 5 each append their fields at the
// end, so a new field belongs behind the last one with its own version test. Fields that an older
// version lacks keep the values they had before the call.
bool DskObjPropElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version) || !R::Point(s, position)) return false;
  if (version <= 3) {
    uint16_t type = 0;
    // Version 1 holds the type in one byte, versions 2 and 3 in two. The value is checked and
    // dropped, yet it must be read or direction would start at the wrong byte.
    if (version == 1) {
      uint8_t small = 0;
      if (!R::U8(s, small)) return false;
      type = small;
    } else if (!R::U16(s, type)) {
      return false;
    }
    if (type < 30 || type > 38) return Vyr::Fail("DskObjPropElement::Serialize -> unsupported element type (%d)", type);
  }
  if (!R::I8(s, direction) || !R::Bool(s, open)) return false;
  if (version >= 3 && !R::Bool(s, collideWithWalls)) return false;
  if (version >= 4 && !(s->SerializeString(hierarchy) && R::Colour(s, lightColor) && R::U32(s, radius) &&
                        R::Bool(s, skipFloorTest)))
    return false;
  if (version >= 5) return R::F32(s, lightSize) && R::U8(s, lightType);
  return true;
}

void DskObjPropElement::Mirror() {
  position.x = -position.x;
  // Swaps 0 with 4 and 5 with 15, while 2 and 10 stay put. The random marker -1 is left alone.
  if (direction >= 0 && direction <= 15) direction = static_cast<int8_t>((20 - direction) % 16);
}

void DskObjPropElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder)) return;
  float x = static_cast<float>(position.x + builder.tileX);
  float y = static_cast<float>(position.y + builder.tileY) * builder.GetStrideRatio();
  // The prop animates when its hierarchy loads; then it may face a random direction.
  Vyr::HierHierarchy* loaded =
      hierarchy.empty() ? nullptr : Vyr::HierarchyManager::Get()->GetHierarchy(hierarchy, false);
  uint32_t chosen = 0;
  if (loaded) {
    uint32_t count = loaded->direction_count > 0 ? static_cast<uint32_t>(loaded->direction_count) : 0;
    // A fixed direction wraps to the directions the hierarchy has: 12 with 8 directions gives 4.
    // With fewer than two, 0 stays and no random number is drawn here.
    if (count >= 2) chosen = direction < 0 ? builder.random.Next() % count : static_cast<uint32_t>(direction) % count;
  }
  const EmwBuiltLight light = EmwBuiltLight::Draw(builder, lightSize, lightColor, lightType, 1);
  // The two settings override their bits in kObjectFlags: collision off and floor test skipped
  // turn 0x511B into 0x515A.
  uint32_t flags = kObjectFlags;
  if (collideWithWalls)
    flags |= 0x01;
  else
    flags &= ~0x01u;
  if (skipFloorTest)
    flags |= 0x40;
  else
    flags &= ~0x40u;
  EmwObjectRecipe recipe = EmwObjectRecipe::Of(EmwLightPropObj::StaticClass(), x, y, static_cast<float>(radius), flags);
  // Everything is captured by value and `this` is not, so the function does not depend on the
  // element or the builder when it runs.
  recipe.make = [x, y, flags, radius = recipe.radius, lit = !open, name = hierarchy, animated = loaded != nullptr,
                 chosen, light]() {
    auto* object = new EmwLightPropObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(x, y);
    object->radius = radius;
    object->tag = EmwLightPropObj::kGameTag;
    object->lit = lit;
    if (animated && object->SetHierarchy(name.c_str(), 0)) {
      object->GetInstance()->SetCurrentDir(static_cast<uint8_t>(chosen));
      object->GetInstance()->x = 0;
      object->GetInstance()->y = 0;
    }
    light.AttachTo(object);
    // Assigned last, so the recipe's flags replace whatever the steps above left there.
    object->flags = flags;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
