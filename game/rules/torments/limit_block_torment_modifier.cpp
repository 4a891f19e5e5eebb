/*
 * At the start of a battle, pushes a controller onto the hero's figure that carries the difference
 * between the torment's limit and the current maximum block. The maximum itself is not written
 * here; the change takes effect through the controller. The modifier has no data of its own to
 * save, since the limit comes from the torment.
 */
#include "game/rules/torments/limit_block_torment_modifier.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

VYR_CLASS(DskLimitBlockTormentModifier, DskTormentModifier, IDskOnBattleStart)
VYR_BUILDABLE_FROM_STREAMS(DskLimitBlockTormentModifier)

void DskLimitBlockTormentModifier::OnBattleStart(DskTormentInstance* torment, DskDungeon*,
                                                 DskCharacterDungeonComponent* piles) {
  if (!torment || !piles) return;
  DskCharacterObj* figure = piles->GetCharacterObj();
  if (!figure) return;
  // The maximum block is a 16-bit value: a limit from a saved torment is held to its range.
  const int32_t limit = std::clamp<int32_t>(torment->GetEffectiveParam(), 0, 32767);
  Vyr::StrongRef<DskCharacterMaxBlockController> controller(new DskCharacterMaxBlockController);
  controller->defaultEffect = true;
  // The controller takes a difference, not a target: a limit of 20 against a maximum of 50 gives
  // -30. A limit of 60 would give 10 and is cut to 0, so the maximum is never raised.
  controller->change = std::min(limit - int32_t(piles->maxBlock), 0);
  // Queues the change behind the controllers the figure already has; the end time is read before
  // this one is pushed.
  controller->startTime = figure->GetControllersEndTime();
  figure->PushController(controller.Get());
}
