/*
 * Shows a swoosh over a point or target, with its ribbon taken from the board's texture. Both
 * spawn forms reduce to SpawnAt, which runs in a fixed order: check the sprite, set up the object,
 * override its look, start motion and sound, tie it to the target, insert it. The steps match
 * those of DskActionFXSwist, but the object created is a DskSwooshObj.
 */
#include "game/rules/presentation/action_fx_swoosh.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/swoosh_obj.h"

VYR_CLASS(DskActionFXSwoosh, DskActionFXBase)
VYR_FORMER_NAME(DskActionFXSwoosh, "DskActionFXSwist")
VYR_BUILDABLE_FROM_STREAMS(DskActionFXSwoosh)

bool DskActionFXSwoosh::Serialize(Vyr::ObjectSerializator* s) {
  // The fields and their order are the same as in DskActionFXSwist::Serialize. They are read by
  // position, so moving one shifts every field after it.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeU32(s, ribbonSprite) &&
         DskRecord::SerializeU32(s, ribbonColour) && DskRecord::SerializeI32(s, blendMode) &&
         DskRecord::SerializeU32(s, tintColour) && DskRecord::SerializeI32(s, colourOperation) &&
         DskRecord::SerializeFloat(s, headWidth) && DskRecord::SerializeFloat(s, tailWidth) &&
         DskRecord::SerializeI32(s, look) && DskRecord::SerializeBool(s, impact) && s->SerializeString(effectPath) &&
         DskRecord::SerializeI32(s, element);
}

void DskActionFXSwoosh::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), effectPath, list);
}

void DskActionFXSwoosh::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  // A spawn at a point has no target, so null is passed and SetTarget is skipped later.
  SpawnAt(dungeon, x + offsetX, y + offsetY, nullptr);
}

void DskActionFXSwoosh::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y, target);
}

void DskActionFXSwoosh::SpawnAt(EmwDungeonBase* dungeon, float x, float y, EmwDungObj* target) {
  if (!dungeon) return;
  // The ribbon is a sprite of the board's own texture; sprite 0 is never a ribbon.
  Vyr::Texture* sprites = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  // Without a texture the count is 0 and last becomes -1, so no sprite number passes and nothing
  // is spawned. A texture of 20 sprites allows 1 to 19.
  const int64_t last = static_cast<int64_t>(sprites ? sprites->GetSpriteCount() : 0) - 1;
  if (!DskCheckRange(GetName(), ribbonSprite, 1, last, "")) return;
  Vyr::StrongRef<DskSwooshObj> slash(new DskSwooshObj);
  // Setup has to run before the assignments below, or its own choice for the look and element
  // would replace them.
  slash->SetupSwooshOverEnemy(static_cast<uint32_t>(look), static_cast<uint32_t>(element), impact, x, y);
  // The effect's own look overrides the one the slash chose for its look and element.
  slash->ribbonSprite = static_cast<int32_t>(ribbonSprite);
  slash->ribbonColour = ribbonColour;
  slash->blendMode = blendMode;
  slash->tintColour = tintColour;
  slash->colourOperation = colourOperation;
  slash->headWidth = headWidth;
  slash->tailWidth = tailWidth;
  slash->effectPath = effectPath;
  // The path and the effect found for it are set together, so that they agree; an empty path gives
  // no effect.
  slash->SetEffect(effectPath.empty() ? nullptr : Vyr::EffectManager::Get()->GetEffect(effectPath, false));
  slash->InitMotion(dungeon);
  slash->PlayHitSound(dungeon);
  // The tie to the target is made before the insertion, so the object enters the board with its
  // target known.
  if (target) slash->SetTarget(target);
  dungeon->InsertDungObj(slash.Get(), false);
}
