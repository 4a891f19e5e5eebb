/*
 * Defines the elements that each place one object on the board: an animated hierarchy, a particle
 * effect, a sprite, a sound or a drop collider. A `Build` method first rejects what it can't
 * place, then works out position, flags and random choices, and hands the builder a recipe. The
 * recipe's `make` closure creates the object later from copied values, not from the element.
 * Random numbers are therefore drawn in `Build`, and their order is part of what a seed produces.
 * The `Serialize` methods use one field sequence for reading and writing, so reordering the calls
 * changes the format.
 */
#include "dungeon/tileset/prop_elements.h"

#include "dungeon/objects/sound_obj.h"
#include "dungeon/objects/static_objects.h"
#include "dungeon/objects/visual_objects.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

namespace R = EmwTileRecord;
using Vyr::Root;

namespace {
// The object-flag bits the elements expose as switches.
template <class C>
void AddFlagProp(Vyr::CppClass* cls, const char* key, uint32_t bit) {
  // The lambdas copy `bit`, since they outlive this call. Only that bit changes: switching off
  // 0x40 in 0x43 leaves 0x3.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      key, 0, [bit](C& e) { return (e.objectFlags & bit) != 0; },
      [bit](C& e, const bool& on) { e.objectFlags = on ? (e.objectFlags | bit) : (e.objectFlags & ~bit); }));
}

// A held resource for the object reference of a built board object.
template <class T>
void HoldRef(T*& slot, T* value) {
  // The new value is referenced before the old one is released, so assigning the pointer already
  // held can't destroy it on the way. A null value just empties the slot.
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}
}  // namespace

void EmwHierPropElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwHierPropElement;
  // Edits go through `SetHierarchy`, which keeps the reference count right; a plain member field
  // would overwrite the pointer without releasing it.
  cls->AddValueProperty(new Vyr::GetSetPointerProp<E, Vyr::HierHierarchy>(
      "Hierarchy", 0, Vyr::HierHierarchy::StaticClass(), [](E& e) { return e.GetHierarchy(); },
      [](E& e, Vyr::HierHierarchy* h) { e.SetHierarchy(h); }));
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, int8_t>(cls, "Direction", &E::direction);
  Vyr::AddMemberField<E, float>(cls, "Radius", &E::radius);
  // These switches are views on single bits of `objectFlags`, which is saved as one number, so
  // they need no fields of their own in the record.
  AddFlagProp<E>(cls, "Collide with walls", 0x1);
  AddFlagProp<E>(cls, "Collide with objects", 0x2);
  AddFlagProp<E>(cls, "Skip floor test", 0x40);
  AddFlagProp<E>(cls, "Serializeable", 0x100);
  AddFlagProp<E>(cls, "Don't collide missiles", 0x4000);
  Vyr::AddMemberField<E, float>(cls, "Light Size", &E::lightSize);
  Vyr::AddMemberField<E, Vyr::Color>(cls, "Light Color", &E::lightColor);
  Vyr::AddMemberField<E, uint8_t>(cls, "Light flicker style", &E::lightFlicker);
}

VYR_CLASS(EmwHierPropElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwHierPropElement)

void EmwPartFxElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwPartFxElement;
  // Only the name is stored; whether such an effect exists is found out in `Build`.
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

VYR_CLASS(EmwPartFxElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwPartFxElement)

void EmwSpritePropElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwSpritePropElement;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<E, Vyr::Texture>(
      "Texture", 0, Vyr::Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Vyr::Texture* t) { e.SetTexture(t); }));
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Offset", &E::offset);
  Vyr::AddMemberField<E, Vyr::Point2D<float>>(cls, "Scale", &E::scale);
  Vyr::AddMemberField<E, float>(cls, "Scale Variation", &E::scaleVariation);
  Vyr::AddMemberField<E, float>(cls, "Obj Radius", &E::objRadius);
  // This element keeps separate booleans instead of flag bits, and `Build` turns them into bits.
  // This one has the opposite sense of the other elements' "Skip floor test": true leaves 0x40
  // clear.
  Vyr::AddMemberField<E, bool>(cls, "Floor Test", &E::floorTest);
  Vyr::AddMemberField<E, bool>(cls, "Wall Collisions", &E::wallCollisions);
  Vyr::AddMemberField<E, bool>(cls, "Obj Collisions", &E::objCollisions);
  Vyr::AddMemberField<E, bool>(cls, "No Missile Collisions", &E::noMissileCollisions);
  Vyr::AddMemberField<E, bool>(cls, "Serializable", &E::serializable);
  // Raw flag bits, merged into the object's flags at the end of `Build`.
  Vyr::AddMemberField<E, uint32_t>(cls, "Layer", &E::layerFlags);
}

VYR_CLASS(EmwSpritePropElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSpritePropElement)

void EmwSoundElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwSoundElement;
  Vyr::AddMemberField<E, Vyr::Point2D<int32_t>>(cls, "Position", &E::position);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, std::string>(
      "Sound", 0, [](E& e) { return e.soundName; }, [](E& e, const std::string& v) { e.soundName = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, int32_t>(
      "Volume", 0, [](E& e) { return e.volume; }, [](E& e, const int32_t& v) { e.SetVolume(v); }));
  Vyr::AddMemberField<E, float>(cls, "Dist. Multi", &E::distanceMultiplier);
  Vyr::AddMemberField<E, bool>(cls, "Loop", &E::loop);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Interval", 0, [](E& e) { return e.interval; }, [](E& e, const float& v) { e.SetInterval(v); }));
  Vyr::AddMemberField<E, bool>(cls, "Shared", &E::shared);
}

VYR_CLASS(EmwSoundElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwSoundElement)

void EmwDropColliderElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwDropColliderElement, Vyr::Point2D<int32_t>>(cls, "Position",
                                                                     &EmwDropColliderElement::position);
  Vyr::AddMemberField<EmwDropColliderElement, Vyr::Point2D<float>>(cls, "Size", &EmwDropColliderElement::size);
}

VYR_CLASS(EmwDropColliderElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwDropColliderElement)

void EmwPropElementBase::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = g = b = 128;
  a = 255;
}

// The tile and the offset are added as whole tiles before y is scaled. With tile y 4, position y 2
// and a stride ratio of 0.5, the result is y = 3; x is only the sum.
Vyr::Point2D<float> EmwPropElementBase::WorldPosition(const EmwDungeonBuilder& builder) const {
  return {static_cast<float>(builder.tileX) + static_cast<float>(position.x),
          builder.GetStrideRatio() * static_cast<float>(builder.tileY + position.y)};
}

EmwBuiltLight EmwBuiltLight::Draw(EmwDungeonBuilder& builder, float size, Vyr::Color colour, uint8_t flickerStyle,
                                  uint8_t lightFlags) {
  EmwBuiltLight light;
  // Written as a negated comparison so that NaN also counts as no light. Returning here leaves the
  // generator untouched, which means that giving an unlit prop a light shifts every later draw of
  // the build.
  if (!(size > 0)) return light;
  light.size = size;
  light.clock = builder.Uniform();
  light.colour = colour;
  light.flickerStyle = flickerStyle;
  light.lightFlags = lightFlags;
  return light;
}

void EmwBuiltLight::AttachTo(EmwDungObj* object) const {
  // The default record from `Draw` has size 0, so callers can attach without checking whether
  // there is a light.
  if (!(size > 0)) return;
  // The flicker phase comes from the builder's generator, not the main thread's.
  EmwLightParams* light = EmwLightParams::Allocate();
  // With the pool used up, the object simply stays unlit.
  if (!light) return;
  object->SetLight(EmwLightParams::Init(light, size, colour, flickerStyle, true, false, lightFlags, clock));
}

// ---- EmwHierPropElement ----

EmwHierPropElement::~EmwHierPropElement() { HoldRef(hierarchy_, static_cast<Vyr::HierHierarchy*>(nullptr)); }

void EmwHierPropElement::SetHierarchy(Vyr::HierHierarchy* hierarchy) { HoldRef(hierarchy_, hierarchy); }

bool EmwHierPropElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, kVersion, version) || !R::Point(s, position) || !R::U32(s, objectFlags) ||
      !R::F32(s, radius) || !R::Colour(s, lightColor) || !R::F32(s, lightSize) || !R::U8(s, lightFlicker) ||
      !R::I8(s, direction))
    return false;
  // A presence flag comes first, and the name follows only if it is set. On loading, the flag is
  // replaced by the stored one, so it can be true while `hierarchy_` is still null; hence the
  // second test for the name.
  bool has = hierarchy_ != nullptr;
  if (!R::Bool(s, has)) return false;
  if (!has) return true;
  std::string name = hierarchy_ ? hierarchy_->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  // `SetHierarchy` takes the element's own reference. A name that can't be found leaves the
  // pointer null, and `Build` then places nothing.
  if (s->IsLoading()) SetHierarchy(Vyr::HierarchyManager::Get()->GetHierarchy(name, false));
  return true;
}

void EmwHierPropElement::Mirror() {
  position.x = -position.x;
  // Directions run in 16 steps, and the mirror swaps d with 20 - d: 0 and 4 change places, 5 and
  // 15 too, while 2 and 10 stay. Mirroring twice restores the original. A negative direction means
  // a random one and is kept.
  if (direction >= 0) direction = static_cast<int8_t>((20 - direction) % 16);
}

void EmwHierPropElement::Build(EmwDungeonBuilder& builder) {
  // Returns before any draw, so a prop outside the window uses up no random numbers.
  if (!InWindow(builder) || !hierarchy_ || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  const std::string name = hierarchy_->GetName();
  // The lookup goes by name, as the one in the closure does, so the direction count read here
  // comes from the manager's current entry and not from the held pointer.
  Vyr::HierHierarchy* found = Vyr::HierarchyManager::Get()->GetHierarchy(name, false);
  uint32_t chosen = 0;
  // A failed lookup is logged but does not stop the build: the object is still made, with its
  // radius, flags and light, only without an animation.
  if (!found) {
    Vyr::Log(Vyr::LOG_WARNING, "EmwHierPropElement::Build -> Could not load hierarchy: %s", name.c_str());
  } else {
    // With a count of 2, directions 3 to 10 choose 1 and the rest choose 0; a negative direction
    // takes one random bit. Larger counts wrap modulo n + 1, so for n = 7 direction 12 gives 12 %
    // 8 = 4. Smaller counts keep 0 and draw nothing, and neither does a fixed direction.
    int32_t n = found->direction_count;
    if (n == 2)
      chosen = direction < 0 ? (builder.random.Next() & 1u) : (direction >= 3 && direction <= 10 ? 1u : 0u);
    else if (n > 2)
      chosen = direction < 0 ? builder.random.Next() % static_cast<uint32_t>(n + 1)
                             : static_cast<uint32_t>(direction) % static_cast<uint32_t>(n + 1);
  }
  // Drawn after the direction; swapping the two would give existing seeds different boards.
  const EmwBuiltLight light = EmwBuiltLight::Draw(builder, lightSize, lightColor, lightFlicker, 0);
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(EmwHierPropObj::StaticClass(), at.x, at.y, radius, objectFlags | 0x1018);
  // Radius and flags are copied from the finished recipe, so the object carries the same values
  // the builder was told. The hierarchy travels as a name, which keeps the closure independent of
  // the element's pointer.
  recipe.make = [at, radius = recipe.radius, flags = recipe.flags, name, animated = found != nullptr, chosen, light]() {
    auto* object = new EmwHierPropObj;
    // Takes a reference at once, so the object has an owner during the setup below and is handed
    // over by the return.
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(at.x, at.y);
    object->radius = radius;
    object->flags = flags;
    // The instance exists only after `SetHierarchy` succeeds. The update of zero time passes it
    // the object's position without advancing the animation, which is why `SetPos` comes first.
    if (animated && object->SetHierarchy(name.c_str(), static_cast<uint8_t>(chosen)) && object->GetInstance())
      object->GetInstance()->Update(0.0f, object->x, object->y);
    light.AttachTo(object);
    return made;
  };
  // The element goes along as the placer; `EmwPartFXObj::OnPlaced` shows how an object reads
  // settings from it.
  builder.AddBuiltObject(std::move(recipe), this);
}

// ---- EmwPartFxElement ----

bool EmwPartFxElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  // The chain stops at the first field that fails, leaving the later ones unchanged.
  return R::Version(s, kVersion, kVersion, version) && R::Point(s, position) && R::PointF(s, emitterOffset) &&
         R::U32(s, objectFlags) && R::F32(s, radius) && R::Colour(s, lightColor) && R::F32(s, lightSize) &&
         R::U8(s, lightFlicker) && R::U8(s, startUpdates) && s->SerializeString(effectName);
}

void EmwPartFxElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || effectName.empty() || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  // Only an effect that loads gets an object (which then draws in the main pass).
  if (!Vyr::EffectManager::Get()->GetEffect(effectName, false)) return;
  // Comes after the effect test, so an effect that does not load uses up no random number either.
  const EmwBuiltLight light = EmwBuiltLight::Draw(builder, lightSize, lightColor, lightFlicker, 0);
  EmwObjectRecipe recipe = EmwObjectRecipe::Of(EmwPartFXObj::StaticClass(), at.x, at.y, radius,
                                                objectFlags | EmwDungObj::FLAG_MAIN_PASS);
  recipe.make = [at, radius = radius, flags = objectFlags, name = effectName, offset = emitterOffset, light]() {
    auto* object = new EmwPartFXObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    object->SetPos(at.x, at.y);
    object->radius = radius;
    // Set before `SetEffect`, so that any flag changed by that call is not overwritten. The
    // main-pass bit is given in the recipe only, not in the copied flags.
    object->flags = flags;
    object->SetEffect(name.c_str(), 0.0f, offset.x, offset.y);
    light.AttachTo(object);
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}

// The effect object takes its warm-up from the element that placed it. Defined beside the element so
// that the scene's folder needs nothing of the tileset's.
void EmwPartFXObj::OnPlaced(Vyr::Object* element, EmwDungeonBase*, int) {
  // `startUpdates` is not among the closure's copies; it reaches the object here. An object placed
  // by another kind of element keeps the warm-up it had.
  if (auto* placer = Vyr::Cast<EmwPartFxElement>(element)) warmUpSteps_ = placer->startUpdates;
}

// ---- EmwSpritePropElement ----

EmwSpritePropElement::~EmwSpritePropElement() { HoldRef(texture_, static_cast<Vyr::Texture*>(nullptr)); }

void EmwSpritePropElement::SetTexture(Vyr::Texture* texture) { HoldRef(texture_, texture); }

bool EmwSpritePropElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version)) return false;
  bool has = texture_ != nullptr;
  if (!R::Bool(s, has)) return false;
  if (has) {
    std::string name = texture_ ? texture_->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    if (s->IsLoading()) {
      // The loader returns a reference of its own and `SetTexture` adds the element's, so the
      // loader's is released afterwards and exactly one remains. A failed load leaves the texture
      // null, which makes `Build` skip the element.
      Vyr::Texture* loaded = EmwLoadTexture(name);
      SetTexture(loaded);
      if (loaded) loaded->Release();
    }
  }
  if (!R::Point(s, position)) return false;
  if (version >= 6) {
    if (!R::PointF(s, scale)) return false;
  } else {
    // Before version 6 the record has one factor for both axes: a stored 1.5 becomes {1.5, 1.5}.
    float single = scale.x;
    if (!R::F32(s, single)) return false;
    scale = {single, single};
  }
  if (!R::F32(s, scaleVariation) || !R::F32(s, objRadius) || !R::Bool(s, floorTest) || !R::Bool(s, objCollisions) ||
      !R::Bool(s, wallCollisions))
    return false;
  if (version >= 3) {
    if (!R::Bool(s, noMissileCollisions)) return false;
  } else {
    // Each field that an older record lacks gets a fixed value, so the result doesn't depend on
    // what the element held before loading.
    noMissileCollisions = true;
  }
  if (version >= 4) {
    if (!R::Bool(s, serializable)) return false;
  } else {
    serializable = false;
  }
  if (version >= 5) {
    if (!R::Point(s, offset)) return false;
    // Versions 5 and 6 have one more number after the offset. It is read and dropped, because
    // otherwise the sprite count would be read from the wrong place.
    if (version <= 6) {
      uint32_t dropped = 0;
      if (!R::U32(s, dropped)) return false;
    }
  } else {
    offset = {0, 0};
  }
  uint16_t count = static_cast<uint16_t>(spriteIds.size());
  if (!R::U16(s, count)) return false;
  if (s->IsLoading()) {
    // Checks the count against the stream, at 4 bytes per id, before the vector is sized by it;
    // 300 ids need 1200 bytes.
    if (!R::CountFits(s, count, 4)) return false;
    spriteIds.assign(count, 0);
  }
  // The vector already has its final size in both directions, so the same loop saves and loads.
  for (uint32_t& id : spriteIds)
    if (!R::U32(s, id)) return false;
  if (version >= 2) return R::U32(s, layerFlags);
  layerFlags = 8;
  return true;
}

void EmwSpritePropElement::Build(EmwDungeonBuilder& builder) {
  // The test for an empty id list also protects the modulo below from a zero divisor.
  if (!InWindow(builder) || !texture_ || spriteIds.empty() || !builder.tileset) return;
  // Two numbers are drawn for each sprite, first the id and then the size, even with a single id
  // or no variation. Changing those settings thus leaves the later draws of the build where they
  // were.
  uint32_t k = builder.random.Next() % static_cast<uint32_t>(spriteIds.size());
  double u = builder.Uniform();
  // `scaleVariation` is the full width of the range around 1. With 0.4 the factor lies between 0.8
  // and 1.2, and u = 0.25 gives 1 - 0.5 * 0.4 * 0.5 = 0.9. The same factor scales the collision
  // radius further down.
  float variation = static_cast<float>(1.0 + (2.0 * u - 1.0) * scaleVariation * 0.5);
  float sx = variation * scale.x, sy = variation * scale.y;
  uint32_t id = spriteIds[k];
  // Ids may outrun the texture, for instance after it was exchanged for one with fewer sprites: id
  // 8 of 8 sprites falls back to 0.
  if (id >= texture_->GetSpriteCount()) id = 0;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  std::vector<DX8::Vertex> vertices;
  // A serializable sprite keeps texture, id and x scale and needs no vertices. The others are
  // baked into quads of four vertices each, and only these use `offset` and the y scale.
  if (!serializable) {
    float bx = static_cast<float>(position.x) + static_cast<float>(builder.tileX) + static_cast<float>(offset.x);
    float by = static_cast<float>(builder.tileY + position.y) + static_cast<float>(offset.y);
    for (EmwSpriteQuad& q : EmwSpriteQuads(texture_, id, bx, by, sx, sy, 0xFFFFFFFFu))
      vertices.insert(vertices.end(), q.v, q.v + 4);
  }
  uint32_t f = kEmwStaticFlags;
  if (objCollisions) f |= 0x2;
  if (wallCollisions) f |= 0x1;
  if (!floorTest) f |= 0x40;
  if (noMissileCollisions) f |= 0x4000;
  if (serializable) f |= 0x100;
  // Bit 0x8 is cleared here but `layerFlags` is merged in afterwards, so the layer alone decides
  // it. The value 8, given to records older than version 2, sets it again.
  f = (f & ~0x8u) | 0x800u;
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(serializable ? EmwStaticSpriteObj::StaticClass() : EmwStaticObj::StaticClass(), at.x, at.y,
                          variation * objRadius, f | layerFlags);
  // The element holds the texture as long as its tileset lives.
  recipe.make = [at, texture = texture_, id, sx, vertices = std::move(vertices), serializable = serializable,
                 radius = recipe.radius, flags = recipe.flags]() {
    Vyr::StrongRef<EmwDungObj> made;
    if (serializable) {
      auto* sprite = new EmwStaticSpriteObj;
      made = sprite;
      sprite->Setup(at.x, at.y, texture, id, sx);
    } else {
      auto* batch = new EmwStaticObj;
      made = batch;
      batch->Setup(at.x, at.y, texture, vertices);
    }
    // Assigned after `Setup`, so these values stand whatever `Setup` leaves in the fields.
    made->radius = radius;
    made->flags = flags;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}

// ---- EmwSoundElement ----

bool EmwSoundElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 0, version) || !R::Point(s, position) || !s->SerializeString(soundName) ||
      !R::I32(s, volume))
    return false;
  // Two words without a meaning here: zeros when saving, ignored when loading. They keep
  // `interval` and the fields after it at their place in the record.
  uint32_t reserved[2] = {0, 0};
  if (!s->Serialize32(reserved, 2) || !R::F32(s, interval) || !R::Bool(s, loop) || !R::Bool(s, shared)) return false;
  // Records before version 2 end here, and the multiplier keeps the value it had.
  return version < 2 || R::F32(s, distanceMultiplier);
}

void EmwSoundElement::Build(EmwDungeonBuilder& builder) {
  // An empty sound name is no reason to stop: the object is then made with a null sound.
  if (!InWindow(builder) || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  EmwObjectRecipe recipe =
      EmwObjectRecipe::Of(EmwSoundObj::StaticClass(), at.x, at.y, EmwDungObj::kDefaultRadius, EmwSoundObj::kFlags);
  // The sound is looked up (and loaded) when the object is made: sounds belong to the main thread.
  // It stays loaded between battles, as the scene's own sounds do: the next arena finds it decoded.
  recipe.make = [at, name = soundName, shared = shared, volume = volume, interval = interval,
                 distanceMultiplier = distanceMultiplier, loop = loop]() {
    auto* object = new EmwSoundObj;
    Vyr::StrongRef<EmwDungObj> made(object);
    // The kept sound comes with a reference of its own for this object.
    Vyr::StrongRef<Vyr::Sound> sound =
        name.empty() ? Vyr::StrongRef<Vyr::Sound>() : Vyr::AdoptRef(Vyr::SoundManager::Instance()->GetKeptSound(name));
    object->SetSound(sound.Get(), shared);
    object->SetPos(at.x, at.y);
    // The element stores a percentage and the object a factor: 75 becomes 0.75.
    object->volume = static_cast<float>(volume) / 100.0f;
    object->interval = interval;
    object->distanceMultiplier = distanceMultiplier;
    object->loop = loop;
    // From here on the values are the same for each new sound object and come neither from the
    // element nor from its record.
    object->instance = -1;
    object->countdown = 0;
    object->fadeIn = 0;
    object->life = -1.0f;
    object->pitchMultiplier = 1.0f;
    return made;
  };
  builder.AddBuiltObject(std::move(recipe), this);
}

// ---- EmwDropColliderElement ----

bool EmwDropColliderElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  return R::Version(s, kVersion, 0, version) && R::Point(s, position) && R::PointF(s, size);
}

void EmwDropColliderElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.tileset) return;
  const Vyr::Point2D<float> at = WorldPosition(builder);
  EmwObjectRecipe recipe = EmwObjectRecipe::Of(EmwDropColliderObj::StaticClass(), at.x, at.y,
                                                EmwDungObj::kDefaultRadius, EmwDropColliderObj::kFlags);
  // The size goes out twice: the recipe tells the builder before any object exists, and the
  // closure gives it to the object. Both take it from `size` and have to agree. Only the position
  // is stretched by the stride ratio; width and height are used as stored.
  recipe.dropCollider = true;
  recipe.width = size.x;
  recipe.height = size.y;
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
