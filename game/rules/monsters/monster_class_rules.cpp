/*
 * Picks the action a monster performs next and makes the built-in actions that a monster class
 * falls back on. The intents are asked in order and the first answer wins; the state of the hero
 * in the monster's sector then decides whether that answer stands. If that hero is gone and the
 * class has a movement, an answer that needs a target gives way to the built-in move.
 */
#include "game/rules/monsters/monster_class_rules.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_action_stun.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_special_action.h"

namespace {

DskMonsterActionBase* MakeBuiltIn(DskMonsterClass::BuiltIn kind, const char* name) {
  switch (kind) {
    case DskMonsterClass::FALLBACK_WAIT: return new DskMonsterSpecialAction(name);
    case DskMonsterClass::MOVE_IF_NO_TARGET: return new DskMonsterActionMove(name);
    case DskMonsterClass::STUN: return new DskMonsterActionStun(name);
  }
  return nullptr;
}

// Registered at load, as the classes are: tools that never bind the program's edges make monster
// classes too.
const bool kBuiltInsRegistered [[maybe_unused]] = (DskMonsterClass::RegisterBuiltInMaker(&MakeBuiltIn), true);

// Whether the chosen action stands when the target is gone.
bool KeepsActionWithoutTarget(DskMonsterActionBase* action, DskMonsterObj* monster) {
  if (auto* attack = Vyr::Cast<DskMonsterAttackAction>(action))
    return attack->GetTarget() == DskMonsterAttackAction::TARGET_ALL;
  if (auto* special = Vyr::Cast<DskMonsterSpecialAction>(action))
    return special->specialType != DskMonsterSpecialAction::WAIT;
  if (auto* influenceAction = Vyr::Cast<DskMonsterActionInfluence>(action))
    return influenceAction->KeepsWithoutTarget(monster);
  // Kinds not tested above stand without a target.
  return true;
}

}  // namespace

namespace DskMonsterClassRules {

DskMonsterActionBase* GetMonsterAction(DskMonsterClass& monsterClass, EmwDungeonBase* scene, DskMonsterObj* monster) {
  DskMonsterActionBase* chosen = nullptr;
  for (DskMonsterIntentBase* intent : monsterClass.Intents().Members()) {
    auto* action = Vyr::Cast<DskMonsterActionBase>(intent);
    // The condition also stores the answer: an action may answer null to pass the choice on to the
    // next intent, and chosen stays null when none answers.
    if (action && (chosen = action->GetMonsterAction(scene, monster))) break;
  }
  const std::optional<uint8_t> movement = monsterClass.GetMovement();
  // Stays false for a class without a movement and for a scene that is not a DskDungeon, so the
  // choice is not questioned there.
  bool targetGone = false;
  if (movement) {
    if (auto* arena = Vyr::Cast<DskDungeon>(scene)) {
      DskCharacterObj* hero = DskDungeonHelpers::FindCharacterInSameSector(arena, monster);
      targetGone = !hero || hero->IsDead();
    }
  }
  if (!targetGone) {
    if (chosen) return chosen;
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterClass::GetMonsterAction -> failed to find a valid action, default to wait");
    return monsterClass.GetFallbackWait();
  }
  // With nothing chosen the monster moves as well, without the error line logged above.
  if (chosen && KeepsActionWithoutTarget(chosen, monster)) return chosen;
  auto* move = Vyr::Cast<DskMonsterActionMove>(monsterClass.GetMoveIfNoTarget());
  if (!move) return monsterClass.GetFallbackWait();
  // Dereferencing movement is valid here because targetGone can become true only inside the check
  // that it holds a value. Style and speed are set on each such choice, so the move follows the
  // class's current values.
  move->style = *movement;
  move->SetSpeed(std::max(monsterClass.GetMoveSpeed(), DskMonsterClass::kMinMoveSpeed));
  return move;
}

}  // namespace DskMonsterClassRules
