/*
 * Registers and serializes the settings of a particle effect prop and turns them into a builder
 * recipe. The effect is known by name alone: records store the name, and Build asks the effect
 * manager for it before it queues anything. The recipe's maker then creates the EmwPartFXObj from
 * copied values and attaches the light.
 */
#include "dungeon/tileset/part_fx_element.h"

#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"

namespace R = EmwTileRecord;
using namespace EmwPropElementsShared;

VYR_CLASS(EmwPartFxElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwPartFxElement)

void EmwPartFxElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwPartFxElement;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, std::string>(
      "Effect", 0, [](E& e) { return e.effectName; }, [](E& e, const std::string& v) { e.effectName = v; }));
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, Vyr::Point2D<float>>(cls, "Emitter Offset", &E::emitterOffset);
  Vyr::AddMemberField<E, uint8_t>(cls, "Start Updates", &E::startUpdates);
  Vyr::AddMemberField<E, float>(cls, "Radius", &E::radius);
  AddFlagProp<E>(cls, "Collide with walls", 0x1);
  AddFlagProp<E>(cls, "Collide with objects", 0x2);
  AddFlagProp<E>(cls, "Skip floor test", 0x40);
  AddFlagProp<E>(cls, "Serializeable", 0x100);
  Vyr::AddMemberField<E, float>(cls, "Light Size", &E::lightSize);
  Vyr::AddMemberField<E, Vyr::Color>(cls, "Light Color", &E::lightColor);
  Vyr::AddMemberField<E, uint8_t>(cls, "Light flicker style", &E::lightFlicker);
}

bool EmwPartFxElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  // The && chain sets the record's field order and ends at the first field that fails, so the
  // fields after it keep their former values.
  return R::Version(s, kVersion, kVersion, version) && R::Point(s, position) && R::PointF(s, emitterOffset) &&
         R::U32(s, objectFlags) && R::F32(s, radius) && R::Colour(s, lightColor) && R::F32(s, lightSize) &&
         R::U8(s, lightFlicker) && R::U8(s, startUpdates) && s->SerializeString(effectName);
}

void EmwPartFxElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || effectName.empty() || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  // Only an effect that loads gets an object (which then draws in the main pass).
  if (!Vyr::EffectManager::Get()->GetEffect(effectName, false)) return;
  // Past this point an object is sure to be queued, so a light is drawn just for effects that were
  // found.
  const EmwBuiltLight light = EmwBuiltLight::Draw(builder, lightSize, lightColor, lightFlicker, 0);
  EmwObjectRecipe recipe = EmwObjectRecipe::Of(EmwPartFXObj::StaticClass(), at.x, at.y, radius,
                                                objectFlags | EmwDungObj::FLAG_MAIN_PASS);
  // The captures are copies, effect name included, so the maker doesn't read the element when it
  // runs.
  recipe.make = [at, radius = radius, flags = objectFlags, name = effectName, offset = emitterOffset, light]() {
    auto* object = new EmwPartFXObj;
    // The strong reference takes the new object at once and is what the caller receives; the raw
    // pointer serves only to set the object up.
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(at.x, at.y);
    object->radius = radius;
    object->flags = flags;
    object->SetEffect(name.c_str(), 0.0f, offset.x, offset.y);
    light.AttachTo(object);
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
