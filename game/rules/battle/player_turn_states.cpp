/*
 * Holds the small helpers the heroes' states call, plus the rule that decides whether a card may
 * be played. CheckPlayable works as a chain of early exits: 0 means playable, 2 means the same
 * card context is already in use, and 1 covers the other refusals.
 */
#include "game/rules/battle/player_turn_states.h"

#include <cstdint>

#include "game/rules/battle/battle_controller_base.h"
#include "dungeon/scene/shared_random.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_hook_calls.h"

namespace DskPlayerTurnStatesShared {

void StopScreenInput(DskBattleControllerBase* controller) {
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    screen->UpdateEndTurnButton(false);
    screen->SetCardsInteractive(false);
  }
}

void PostAchievement(DskAchievementEvents::AchievementEvent&& event) { DskGameEvents::Post(&event); }

DskCharacterObj* OwnedFigure(DskBattleControllerBase* controller, uint32_t id) {
  DskDungeon* arena = controller->GetArena();
  auto* figure = arena ? Vyr::Cast<DskCharacterObj>(arena->GetObjectById(id)) : nullptr;
  // A figure without the authoritative flag gives null just like an unknown id, so callers need
  // only one test before changing it.
  return figure && figure->authoritative ? figure : nullptr;
}

}  // namespace DskPlayerTurnStatesShared

// ---- the playability check ----

int32_t DskCardContext::CheckPlayable() const {
  if (!character || character->IsDead()) return 1;
  if (dungeon && dungeon->IsCardContextInUse(*this)) return 2;
  // Called with no prepare flags, so blocks that react only to the preview bit, such as the
  // influence highlight, stay quiet during this check.
  if (!cardClass || !cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, *this, 0)) return 1;
  DskCharacterDungeonComponent* piles = character->GetBattleComponent();
  // An ended turn makes every card unplayable; ReconsiderTurnEnded clears the flag before calling
  // for this reason.
  if (!piles || piles->turnEnded) return 1;
  DskInfluenceController* influences = dungeon ? dungeon->GetInfluenceController() : nullptr;
  if (!DskInfluenceHooks::CanBePlayed(influences, *this)) return 1;
  // Waives only the mana test: the card has already passed the checks above, including
  // CanBePlayed.
  if (DskInfluenceHooks::IgnoresCostCheck(influences, *this)) return 0;
  const int16_t cost = params ? params->values[3] : 0;
  // Exact mana is enough: cost 3 with mana 3 gives 0, cost 3 with mana 2 gives 1.
  return cost > piles->mana ? 1 : 0;
}
