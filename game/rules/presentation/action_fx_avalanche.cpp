/*
 * Spawns a falling boulder set up from the effect's fields. SpawnAt starts it, copies the
 * shockwave settings and any darkening onto it, and only then hands it to the dungeon. The base
 * class supplies the kind, the delay and the shared part of the record.
 */
#include "game/rules/presentation/action_fx_avalanche.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/avalanche_obj.h"

using namespace DskActionFxHeavyDropShared;

VYR_CLASS(DskActionFXAvalanche, DskActionFXBase)
VYR_FORMER_NAME(DskActionFXAvalanche, "DskActionFXAvalange")
VYR_BUILDABLE_FROM_STREAMS(DskActionFXAvalanche)

bool DskActionFXAvalanche::Serialize(Vyr::ObjectSerializator* s) {
  // The order here is the record's layout, with the base fields first. The chain stops at the
  // first field that fails.
  return DskActionFXHeavyDrop::Serialize(s) && DskRecord::SerializeBool(s, darkenScene) &&
         DskRecord::SerializeFloat(s, darkenFadeIn) && DskRecord::SerializeFloat(s, darkenFadeOut) &&
         DskRecord::SerializeFloat(s, darkenStrength);
}

void DskActionFXAvalanche::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  Vyr::StrongRef<DskAvalancheObj> boulder(new DskAvalancheObj);
  boulder->SetPos(x, y);
  // Without a delay of its own the boulder still takes a moment to come down.
  boulder->time = delay > 0 ? -delay : -0.05f;
  boulder->kind = kind;
  boulder->SetState(dungeon, DskAvalancheObj::STATE_STARTED);
  CopyShockwave(*this, *boulder);
  boulder->darkenScene = darkenScene;
  if (darkenScene) {
    boulder->darkenFadeIn = darkenFadeIn;
    boulder->darkenFadeOut = darkenFadeOut;
    boulder->darkenStrength = darkenStrength;
  }
  dungeon->InsertDungObj(boulder.Get(), false);
}
