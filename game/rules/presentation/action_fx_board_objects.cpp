/*
 * Places a shockwave, a slash or a light on the board from values held in an action effect. Each
 * effect can be spawned at a point or on a target. The shockwave and the slash reduce both cases
 * to one position and share a private SpawnAt, while the light keeps two separate paths because
 * only the target one attaches it. Each spawn builds a new object, sets it up fully and inserts it
 * last, leaving the effect's own fields untouched for the next spawn.
 */
#include "game/rules/presentation/action_fx_board_objects.h"

#include "dungeon/scene/dungeon_scene.h"
#include "dungeon/scene/light_objects.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/swist_obj.h"
#include "game/rules/presentation/wave_ring_objs.h"

void DskActionFXShockwave::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXShockwave;
  Vyr::AddMemberField(cls, "Shockwave Element", &S::element);
  Vyr::AddMemberField(cls, "Shockwave Size", &S::size);
  Vyr::AddMemberField(cls, "Size Modifier", &S::sizeModifier);
  Vyr::AddMemberField(cls, "Speed Modifier", &S::speedModifier);
  Vyr::AddMemberField(cls, "Collisions Test", &S::collisionsTest);
}

void DskActionFXVolumeLight::RegisterProperties(Vyr::CppClass* cls) {
  using V = DskActionFXVolumeLight;
  Vyr::AddMemberField(cls, "Fade In Time", &V::fadeInTime);
  Vyr::AddMemberField(cls, "Fade Out Time", &V::fadeOutTime);
  Vyr::AddMemberField(cls, "Keep Time", &V::keepTime);
  Vyr::AddMemberField(cls, "Color", &V::colour);
  Vyr::AddMemberField(cls, "Scale", &V::scale);
  Vyr::AddMemberField(cls, "Inverted", &V::inverted);
  Vyr::AddMemberField(cls, "Die With Object", &V::dieWithObject);
  Vyr::AddMemberField(cls, "Test Collisions", &V::testCollisions);
}

VYR_CLASS(DskActionFXShockwave, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXShockwave)
VYR_CLASS(DskActionFXSwist, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXSwist)
VYR_CLASS(DskActionFXVolumeLight, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXVolumeLight)

// ---- shockwave ----

bool DskActionFXShockwave::Serialize(Vyr::ObjectSerializator* s) {
  // The fields follow the version block in a fixed order that is the record's layout, so
  // reordering them would misread existing records. The chain stops at the first failure.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeByte(s, element) && DskRecord::SerializeI32(s, size) &&
         DskRecord::SerializeFloat(s, sizeModifier) && DskRecord::SerializeFloat(s, speedModifier) &&
         DskRecord::SerializeBool(s, collisionsTest);
}

void DskActionFXShockwave::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  SpawnAt(dungeon, x + offsetX, y + offsetY);
}

void DskActionFXShockwave::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  // The target serves only to find the spawn point. The wave gets no reference to it and stays
  // where it was placed.
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}

void DskActionFXShockwave::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  if (!dungeon) return;
  // The size and element index the wave's tables: data outside them spawns nothing.
  bool known = DskCheckRange(GetName(), size, 0, DskShockwaveObj::kSizeCount - 1, "Shockwave Size");
  // The check stands before `&& known` so that the element is tested even when the size has
  // already failed. Both upper bounds are the table count less one, as the range includes its
  // ends.
  known = DskCheckRange(GetName(), element, 0, DskShockwaveObj::kElementCount - 1, "Shockwave Element") && known;
  if (!known) return;
  Vyr::StrongRef<DskShockwaveObj> wave(new DskShockwaveObj);
  wave->Init(sizeModifier, element, size, speedModifier, x, y);
  // The flag decides whether the board's placement test applies, so with it set the wave may not
  // appear.
  dungeon->InsertDungObj(wave.Get(), collisionsTest);
}

// ---- swist ----

bool DskActionFXSwist::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeU32(s, ribbonSprite) &&
         DskRecord::SerializeU32(s, ribbonColour) && DskRecord::SerializeI32(s, blendMode) &&
         DskRecord::SerializeU32(s, tintColour) && DskRecord::SerializeI32(s, colourOperation) &&
         DskRecord::SerializeFloat(s, headWidth) && DskRecord::SerializeFloat(s, tailWidth) &&
         DskRecord::SerializeI32(s, look) && DskRecord::SerializeBool(s, impact) && s->SerializeString(effectPath) &&
         DskRecord::SerializeI32(s, element);
}

void DskActionFXSwist::CollectResources(DskResourceList& list) {
  // The particle effect is the only resource named by the record; the ribbon's sprite comes from
  // the board's texture.
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), effectPath, list);
}

void DskActionFXSwist::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  SpawnAt(dungeon, x + offsetX, y + offsetY, nullptr);
}

void DskActionFXSwist::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  // The target is passed on as well as the point, since the slash is also tied to the object it
  // strikes.
  SpawnAt(dungeon, at.x, at.y, target);
}

void DskActionFXSwist::SpawnAt(EmwDungeonBase* dungeon, float x, float y, EmwDungObj* target) {
  if (!dungeon) return;
  // The ribbon is a sprite of the board's own texture; sprite 0 is never a ribbon.
  Vyr::Texture* sprites = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  // Signed 64-bit arithmetic keeps a missing or empty texture from wrapping round: its last index
  // becomes -1, the range from 1 to -1 holds nothing, and no slash is spawned. A texture of 64
  // sprites allows 1 to 63.
  const int64_t last = static_cast<int64_t>(sprites ? sprites->GetSpriteCount() : 0) - 1;
  if (!DskCheckRange(GetName(), ribbonSprite, 1, last, "")) return;
  Vyr::StrongRef<DskSwistObj> slash(new DskSwistObj);
  // This must come before the assignments below, which replace the look it picks. Run after them,
  // it would overwrite the record's values.
  slash->SetupSwistOverEnemy(static_cast<uint32_t>(look), static_cast<uint32_t>(element), impact, x, y);
  // The effect's own look overrides the one the slash chose for its look and element.
  slash->ribbonSprite = static_cast<int32_t>(ribbonSprite);
  slash->ribbonColour = ribbonColour;
  slash->blendMode = blendMode;
  slash->tintColour = tintColour;
  slash->colourOperation = colourOperation;
  slash->headWidth = headWidth;
  slash->tailWidth = tailWidth;
  slash->effectPath = effectPath;
  // An empty path passes null, so the slash doesn't keep an effect chosen during its setup.
  slash->SetEffect(effectPath.empty() ? nullptr : Vyr::EffectManager::Get()->GetEffect(effectPath, false));
  slash->InitMotion(dungeon);
  slash->PlayHitSound(dungeon);
  // Spawning at a bare point has no target, and the slash is then left without one.
  if (target) slash->SetTarget(target);
  dungeon->InsertDungObj(slash.Get(), false);
}

// ---- volume light ----

bool DskActionFXVolumeLight::Serialize(Vyr::ObjectSerializator* s) {
  // The keep time comes between the two fades here, unlike the order in which the class declares
  // them. The record follows this order.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeFloat(s, fadeInTime) &&
         DskRecord::SerializeFloat(s, keepTime) && DskRecord::SerializeFloat(s, fadeOutTime) &&
         DskRecord::SerializeFloat(s, scale) && DskRecord::SerializeU32(s, colour.argb) &&
         DskRecord::SerializeBool(s, inverted) && DskRecord::SerializeBool(s, dieWithObject) &&
         DskRecord::SerializeBool(s, testCollisions);
}

// The offsets are ignored, so the light starts exactly at the target's position.
void DskActionFXVolumeLight::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float, float) {
  if (!dungeon || !target) return;
  Vyr::StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  light->followTarget = Vyr::WeakRef(target);
  // The light gets its follow target either way; dieWithObject only sets this flag beside it.
  light->hasTarget = dieWithObject;
  const Vyr::Point2D<float> at = target->GetPos();
  light->SetPos(at.x, at.y);
  light->Init(fadeInTime, keepTime, fadeOutTime, scale, colour, inverted);
  dungeon->InsertDungObj(light.Get(), testCollisions);
}

// With no object to follow, dieWithObject has no part here, and the light's length rests on the
// three times given to Init.
void DskActionFXVolumeLight::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float, float) {
  if (!dungeon) return;
  Vyr::StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  light->Init(fadeInTime, keepTime, fadeOutTime, scale, colour, inverted);
  light->SetPos(x, y);
  dungeon->InsertDungObj(light.Get(), testCollisions);
}
