/*
 * Describes a drop collider of the element's size at its world position and hands that description
 * to the builder as a recipe. The recipe carries the rectangle and flags next to the function that
 * makes the object, so a deferred builder can keep it without creating anything.
 */
#include "dungeon/tileset/drop_collider_element.h"

#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwDropColliderElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwDropColliderElement)

void EmwDropColliderElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwDropColliderElement, Vyr::Point2D<int32_t>>(cls, "Position",
                                                                     &EmwDropColliderElement::position);
  Vyr::AddMemberField<EmwDropColliderElement, Vyr::Point2D<float>>(cls, "Size", &EmwDropColliderElement::size);
}

bool EmwDropColliderElement::Serialize(Vyr::ObjectSerializator* s) {
  // The record starts with EmwTilesetElement's part, not the direct base's, and the position is
  // stored here. The order of the reads is the stored format.
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  return R::Version(s, kVersion, 0, version) && R::Point(s, position) && R::PointF(s, size);
}

void EmwDropColliderElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  EmwObjectRecipe recipe = EmwObjectRecipe::Of(EmwDropColliderObj::StaticClass(), at.x, at.y,
                                                EmwDungObj::kDefaultRadius, EmwDropColliderObj::kFlags);
  recipe.dropCollider = true;
  recipe.width = size.x;
  recipe.height = size.y;
  // Captures plain values and not the element, because a deferred builder keeps this function and
  // it can run after Build has returned.
  recipe.make = [at, size = size]() {
    auto* object = new EmwDropColliderObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(at.x, at.y);
    object->width = size.x;
    object->height = size.y;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
