/*
 * Creates a falling object, configures it and inserts it into the board.
 */
#include "game/rules/presentation/action_fx_meteor.h"

#include "dungeon/scene/dungeon_base.h"
#include "game/rules/presentation/falling_obj.h"

using namespace DskActionFxHeavyDropShared;

VYR_CLASS(DskActionFXMeteor, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXMeteor)

void DskActionFXMeteor::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  Vyr::StrongRef<DskFallingObj> falling(new DskFallingObj);
  falling->Start(dungeon, kind, x, y);
  // Copied after Start, so the effect's settings replace any that Start may have set.
  CopyShockwave(*this, *falling);
  dungeon->InsertDungObj(falling.Get(), false);
}
