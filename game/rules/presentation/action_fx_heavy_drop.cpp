#include "game/rules/presentation/action_fx_heavy_drop.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/avalange_obj.h"
#include "game/rules/presentation/falling_obj.h"

namespace {
// The wave settings go along only when the impact makes a wave.
template <class Dropped>
void CopyShockwave(const DskActionFXHeavyDrop& effect, Dropped& dropped) {
  dropped.shockwaveOnImpact = effect.shockwaveOnImpact;
  if (!effect.shockwaveOnImpact) return;
  dropped.shockwaveSize = effect.shockwaveSize;
  dropped.shockwaveElement = effect.shockwaveElement;
  dropped.shockwaveSizeModifier = effect.shockwaveSizeModifier;
  dropped.shockwaveSpeedModifier = effect.shockwaveSpeedModifier;
}
}  // namespace

VYR_CLASS(DskActionFXMeteor, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXMeteor)
VYR_CLASS(DskActionFXAvalange, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXAvalange)

bool DskActionFXHeavyDrop::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeI32(s, kind) &&
         DskRecord::SerializeBool(s, shockwaveOnImpact) && DskRecord::SerializeFloat(s, shockwaveSizeModifier) &&
         DskRecord::SerializeByte(s, shockwaveElement) && DskRecord::SerializeI32(s, shockwaveSize) &&
         DskRecord::SerializeFloat(s, shockwaveSpeedModifier);
}

void DskActionFXHeavyDrop::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float, float) {
  if (dungeon) SpawnAt(dungeon, x, y);
}

void DskActionFXHeavyDrop::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  if (!dungeon) return;
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}

// ---- meteor ----

void DskActionFXMeteor::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  Vyr::StrongRef<DskFallingObj> falling(new DskFallingObj);
  falling->Start(dungeon, kind, x, y);
  CopyShockwave(*this, *falling);
  dungeon->InsertDungObj(falling.Get(), false);
}

// ---- avalanche ----

bool DskActionFXAvalange::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFXHeavyDrop::Serialize(s) && DskRecord::SerializeBool(s, darkenScene) &&
         DskRecord::SerializeFloat(s, darkenFadeIn) && DskRecord::SerializeFloat(s, darkenFadeOut) &&
         DskRecord::SerializeFloat(s, darkenStrength);
}

void DskActionFXAvalange::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  Vyr::StrongRef<DskAvalangeObj> boulder(new DskAvalangeObj);
  boulder->SetPos(x, y);
  // Without a delay of its own the boulder still takes a moment to come down.
  boulder->time = delay > 0 ? -delay : -0.05f;
  boulder->kind = kind;
  boulder->SetState(dungeon, DskAvalangeObj::STATE_STARTED);
  CopyShockwave(*this, *boulder);
  boulder->darkenScene = darkenScene;
  if (darkenScene) {
    boulder->darkenFadeIn = darkenFadeIn;
    boulder->darkenFadeOut = darkenFadeOut;
    boulder->darkenStrength = darkenStrength;
  }
  dungeon->InsertDungObj(boulder.Get(), false);
}
