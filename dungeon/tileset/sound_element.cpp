/*
 * Turns a sound prop of a tileset into a recipe for an EmwSoundObj. Build works out the world
 * position and copies the settings into the recipe's make function, which creates and configures
 * the object when it is called. Serialize and the registered properties cover the same settings,
 * so a new setting needs a place in both and in the copy made by Build.
 */
#include "dungeon/tileset/sound_element.h"

#include "dungeon/objects/sound_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwSoundElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSoundElement)

void EmwSoundElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwSoundElement;
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, std::string>(
      "Sound", 0, [](E& e) { return e.soundName; }, [](E& e, const std::string& v) { e.soundName = v; }));
  // Volume and interval go through their setters, so a volume of 150 entered here is stored as 100
  // and a negative interval as 0.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, int32_t>(
      "Volume", 0, [](E& e) { return e.volume; }, [](E& e, const int32_t& v) { e.SetVolume(v); }));
  Vyr::AddMemberField<E, float>(cls, "Dist. Multi", &E::distanceMultiplier);
  Vyr::AddMemberField<E, bool>(cls, "Loop", &E::loop);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Interval", 0, [](E& e) { return e.interval; }, [](E& e, const float& v) { e.SetInterval(v); }));
  Vyr::AddMemberField<E, bool>(cls, "Shared", &E::shared);
}

bool EmwSoundElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version) || !R::Point(s, position) || !s->SerializeString(soundName) ||
      !R::I32(s, volume))
    return false;
  // Two words of the record that carry no setting: zeros are written, and what is read is
  // discarded. They keep the later fields at their place.
  uint32_t reserved[2] = {0, 0};
  if (!s->Serialize32(reserved, 2) || !R::F32(s, interval) || !R::Bool(s, loop) || !R::Bool(s, shared)) return false;
  // Records before version 2 end here and leave the distance multiplier as it was.
  return version < 2 || R::F32(s, distanceMultiplier);
}

void EmwSoundElement::Build(EmwDungeonBuilder& builder) {
  // The checks come before any work, so an element outside the window, or a builder without a
  // tileset, yields no recipe.
  if (!InWindow(builder) || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(EmwSoundObj::StaticClass(), at.x, at.y, EmwDungObj::kDefaultRadius, EmwSoundObj::kFlags);
  // The sound is looked up (and loaded) when the object is made: sounds belong to the main thread.
  // It stays loaded between battles, as the scene's own sounds do: the next arena finds it decoded.
  recipe.make = [at, name = soundName, shared = shared, volume = volume, interval = interval,
                 distanceMultiplier = distanceMultiplier, loop = loop]() {
    // The reference takes hold of the new object at once, so it is owned through the rest of the
    // setup and on return.
    auto* object = new EmwSoundObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    // The kept sound comes with a reference of its own for this object.
    Vyr::StrongRef<Vyr::Sound> sound =
        name.empty() ? Vyr::StrongRef<Vyr::Sound>() : Vyr::AdoptRef(Vyr::SoundManager::Instance()->GetKeptSound(name));
    // With an empty name the reference is null, and the object is set up without a sound.
    object->SetSound(sound.Get(), shared);
    object->SetPos(at.x, at.y);
    // The element stores a percentage and the object a factor: 35 becomes 0.35.
    object->volume = static_cast<float>(volume) / 100.0f;
    object->interval = interval;
    object->distanceMultiplier = distanceMultiplier;
    object->loop = loop;
    object->instance = -1;
    object->countdown = 0;
    object->fadeIn = 0;
    object->life = -1.0f;
    object->pitchMultiplier = 1.0f;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}
