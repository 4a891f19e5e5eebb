/*
 * Shows a slash drawn with a ribbon sprite from the board's texture. Both spawn forms meet in
 * SpawnAt, which checks the sprite, lets the slash set itself up, lays the effect's stored look
 * over it and then starts motion and sound before the insertion. The target, when there is one, is
 * passed along so that the slash can be tied to it.
 */
#include "game/rules/presentation/action_fx_swist.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/swist_obj.h"

VYR_CLASS(DskActionFXSwist, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXSwist)

bool DskActionFXSwist::Serialize(Vyr::ObjectSerializator* s) {
  // The chain follows the record's field order and stops at the first failure, so a new field or a
  // changed order also needs a new kVersion.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeU32(s, ribbonSprite) &&
         DskRecord::SerializeU32(s, ribbonColour) && DskRecord::SerializeI32(s, blendMode) &&
         DskRecord::SerializeU32(s, tintColour) && DskRecord::SerializeI32(s, colourOperation) &&
         DskRecord::SerializeFloat(s, headWidth) && DskRecord::SerializeFloat(s, tailWidth) &&
         DskRecord::SerializeI32(s, look) && DskRecord::SerializeBool(s, impact) && s->SerializeString(effectPath) &&
         DskRecord::SerializeI32(s, element);
}

void DskActionFXSwist::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), effectPath, list);
}

void DskActionFXSwist::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  SpawnAt(dungeon, x + offsetX, y + offsetY, nullptr);
}

void DskActionFXSwist::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  // The point is fixed here with the offset included; the target itself goes on separately.
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y, target);
}

void DskActionFXSwist::SpawnAt(EmwDungeonBase* dungeon, float x, float y, EmwDungObj* target) {
  if (!dungeon) return;
  // The ribbon is a sprite of the board's own texture; sprite 0 is never a ribbon.
  Vyr::Texture* sprites = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  // The signed 64-bit type matters when the texture is missing: 0 sprites give last = -1 and an
  // empty range, where unsigned arithmetic would wrap. With 8 sprites, 1 to 7 are accepted.
  const int64_t last = static_cast<int64_t>(sprites ? sprites->GetSpriteCount() : 0) - 1;
  if (!DskCheckRange(GetName(), ribbonSprite, 1, last, "")) return;
  Vyr::StrongRef<DskSwistObj> slash(new DskSwistObj);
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
  // An empty path clears the particle effect, including one that the setup may have chosen.
  slash->SetEffect(effectPath.empty() ? nullptr : Vyr::EffectManager::Get()->GetEffect(effectPath, false));
  // Motion starts after the widths, colours and effect are in place, so it works with the final
  // look.
  slash->InitMotion(dungeon);
  slash->PlayHitSound(dungeon);
  if (target) slash->SetTarget(target);
  dungeon->InsertDungObj(slash.Get(), false);
}
