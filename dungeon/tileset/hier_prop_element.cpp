/*
 * Turns a stored hierarchy, position and facing into a recipe from which an EmwHierPropObj can be
 * made. Build settles the facing and the light up front and copies them into the recipe's maker
 * along with the hierarchy's name. The element holds a reference on its hierarchy, while records
 * carry just the name, which Serialize looks up again on loading.
 */
#include "dungeon/tileset/hier_prop_element.h"

#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/cpp_class.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwPropElementsShared;

VYR_CLASS(EmwHierPropElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwHierPropElement)

void EmwHierPropElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwHierPropElement;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<E, Vyr::HierHierarchy>(
      "Hierarchy", 0, Vyr::HierHierarchy::StaticClass(), [](E& e) { return e.GetHierarchy(); },
      [](E& e, Vyr::HierHierarchy* h) { e.SetHierarchy(h); }));
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, int8_t>(cls, "Direction", &E::direction);
  Vyr::AddMemberField<E, float>(cls, "Radius", &E::radius);
  AddFlagProp<E>(cls, "Collide with walls", 0x1);
  AddFlagProp<E>(cls, "Collide with objects", 0x2);
  AddFlagProp<E>(cls, "Skip floor test", 0x40);
  AddFlagProp<E>(cls, "Serializeable", 0x100);
  AddFlagProp<E>(cls, "Don't collide missiles", 0x4000);
  Vyr::AddMemberField<E, float>(cls, "Light Size", &E::lightSize);
  Vyr::AddMemberField<E, Vyr::Color>(cls, "Light Color", &E::lightColor);
  Vyr::AddMemberField<E, uint8_t>(cls, "Light flicker style", &E::lightFlicker);
}

EmwHierPropElement::~EmwHierPropElement() { HoldRef(hierarchy_, static_cast<Vyr::HierHierarchy*>(nullptr)); }

void EmwHierPropElement::SetHierarchy(Vyr::HierHierarchy* hierarchy) { HoldRef(hierarchy_, hierarchy); }

bool EmwHierPropElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  // This chain fixes the field order of the record for loading and saving alike, and stops at the
  // first failure.
  if (!R::Version(s, kVersion, kVersion, version) || !R::Point(s, position) || !R::U32(s, objectFlags) ||
      !R::F32(s, radius) || !R::Colour(s, lightColor) || !R::F32(s, lightSize) || !R::U8(s, lightFlicker) ||
      !R::I8(s, direction))
    return false;
  bool has = hierarchy_ != nullptr;
  if (!R::Bool(s, has)) return false;
  if (!has) return true;
  // On loading, has comes from the record while hierarchy_ may still be null, so the name starts
  // out empty.
  std::string name = hierarchy_ ? hierarchy_->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) SetHierarchy(Vyr::HierarchyManager::Get()->GetHierarchy(name, false));
  return true;
}

void EmwHierPropElement::Mirror() {
  position.x = -position.x;
  // A negative direction means a random facing and stays as it is. Facings 0 to 15 are reflected
  // within that range: 0 becomes 20 % 16 = 4, 4 becomes 16 % 16 = 0, and 2 and 10 map to
  // themselves.
  if (direction >= 0) direction = static_cast<int8_t>((20 - direction) % 16);
}

void EmwHierPropElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !hierarchy_ || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  const std::string name = hierarchy_->GetName();
  Vyr::HierHierarchy* found = Vyr::HierarchyManager::Get()->GetHierarchy(name, false);
  uint32_t chosen = 0;
  if (!found) {
    Vyr::Log(Vyr::LOG_WARNING, "EmwHierPropElement::Build -> Could not load hierarchy: %s", name.c_str());
  } else {
    int32_t n = found->direction_count;
    // With two directions, facings 3 to 10 select 1 and the rest 0, so 5 gives 1 and 12 gives 0; a
    // negative direction takes the low bit of a random number. With fewer than two, chosen stays
    // 0.
    if (n == 2)
      chosen = direction < 0 ? (builder.random.Next() & 1u) : (direction >= 3 && direction <= 10 ? 1u : 0u);
    else if (n > 2)
      chosen = direction < 0 ? builder.random.Next() % static_cast<uint32_t>(n + 1)
                             : static_cast<uint32_t>(direction) % static_cast<uint32_t>(n + 1);
  }
  const EmwBuiltLight light = EmwBuiltLight::Draw(builder, lightSize, lightColor, lightFlicker, 0);
  // 0x1018 adds the bits 0x1000, 0x10 and 0x8, none of which has a flag property, so they are
  // passed on whatever the element stores.
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(EmwHierPropObj::StaticClass(), at.x, at.y, radius, objectFlags | 0x1018);
  // The maker works from copies, so later edits to the element don't reach it. A hierarchy that
  // wasn't found still yields an object with radius, flags and light, just without the animation.
  recipe.make = [at, radius = recipe.radius, flags = recipe.flags, name, animated = found != nullptr, chosen, light]() {
    auto* object = new EmwHierPropObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(at.x, at.y);
    object->radius = radius;
    object->flags = flags;
    if (animated && object->SetHierarchy(name.c_str(), static_cast<uint8_t>(chosen)) && object->GetInstance())
      object->GetInstance()->Update(0.0f, object->x, object->y);
    light.AttachTo(object);
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
