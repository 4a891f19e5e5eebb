/*
 * Turns stored placement lists into figures on the co-op battle's arena. One helper matches each
 * record to a hero by peer, checks it, then creates, positions and inserts the figure; the other
 * passes its list to DskApplyMonsterPlacements and then goes over the monsters on the arena. Both
 * also settle what this peer is authoritative for: its own hero, and the monsters when it is the
 * server.
 */
#include "game/rules/coop_net/coop_battle_start_state.h"

#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_setup_steps.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/coop_net/appear_battle_state_multi.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_variants.h"

// ---- the heroes' placements ----

void DskCharactersInitHelper::CreateAndInsertCharacterObjects(DskBattleControllerMulti* controller) {
  // Set before the arena is looked up, so the list counts as applied even when there is no arena
  // or some records are refused.
  applied_ = true;
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  const uint32_t sectors = arena->GetSpace().GetSectorCount();
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (const DskCharacterPlacement& placement : placements_) {
    DskCharacterInstanceBase* hero = nullptr;
    for (Vyr::Object* candidate : heroes)
      if (controller->PeerOf(candidate) == placement.player) hero = Vyr::Cast<DskCharacterInstanceBase>(candidate);
    if (!hero) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharactersInitHelper::CreateAndInsertCharacterObjects -> Player with steam id: %s not found",
               Vyr::PeerIdToString(placement.player).c_str());
      continue;
    }
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    // Slots count from 0, so with 3 sectors slot 3 is refused, and facing runs from 0 to 15. A
    // hero whose component already holds a figure is refused too, so a repeated record does not
    // create a second one.
    if (placement.slot >= sectors || placement.facing >= 16 || (piles && piles->GetCharacterObj())) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharactersInitHelper::CreateAndInsertCharacterObjects -> placement of %s refused (slot %u of %u, "
               "facing %u, placed before: %d)",
               Vyr::PeerIdToString(placement.player).c_str(), placement.slot, sectors, placement.facing,
               piles && piles->GetCharacterObj() ? 1 : 0);
      continue;
    }
    // The hero is changed only after all checks have passed, so a refused record leaves it as it
    // was.
    hero->startSlot = placement.slot;
    hero->SetSectorColor(placement.colour);
    if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
      renderer->SetSectorColor(placement.slot, placement.colour);
    Vyr::StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(hero);
    if (!figure) continue;
    // Position and facing are set before the insertion, so the figure enters the arena already in
    // its place.
    figure->SetPos(placement.position.x, placement.position.y);
    DskDungeonHelpers::SetFacing(figure.Get(), static_cast<uint8_t>(placement.facing));
    figure->authoritative = hero == controller->GetLocalCharacter();
    arena->InsertDungObj(figure.Get(), false);
    // This is what the check for an earlier figure above relies on.
    if (piles) piles->SetCharacterObj(figure.Get());
  }
}

// ---- the monsters' placements ----

void DskMonsterPlacementHelper::Apply(DskBattleControllerMulti* controller) {
  processed_ = true;
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  DskApplyMonsterPlacements(arena, placements_);
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Covers every monster collected from the arena, not just those from this list, and clears the
  // mark on peers that are not the server.
  for (DskMonsterObj* monster : monsters) monster->authoritative = controller->IsServer();
}
