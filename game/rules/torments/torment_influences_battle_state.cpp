/*
 * On entry, walks the battle's heroes, runs their battle-start hooks and pushes the influences
 * their torments ask for. CreateInfluence handles one modifier: it tests the boss filter, builds
 * the influence and gives it to the battle's influence controller. All of that happens within the
 * enter call, so the first update can already replace this state with the round transition.
 */
#include "game/rules/torments/torment_influences_battle_state.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/run/battle_heroes.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/torments/push_influence_torment_modifier.h"

VYR_IMPLEMENT_CLASS(DskTormentInfluencesBattleState, "DskTormentInfluencesBattleState", nullptr,
                    &Vyr::UnnamedFactoryOf<DskTormentInfluencesBattleState>, nullptr, nullptr,
                    VYR_BASE(DskTormentInfluencesBattleState, DskBattleState))

bool DskTormentInfluencesBattleState::FightsBoss(DskCharacterInstanceBase* hero) {
  // A missing hero, path or monster class counts as no boss.
  const DskRunMapPath* path = hero ? hero->GetRunMap().GetSelectedPath(hero->GetCurrentFloor()) : nullptr;
  return path && path->monsterClass && path->monsterClass->boss;
}

Vyr::Point2D<float> DskTormentInfluencesBattleState::StartPosition(DskDungeon* arena, DskCharacterObj* figure) {
  const Vyr::Point2D<float> screen = arena->WorldToScreen(figure->x, figure->y);
  // Screen y is lowered to move up: a figure seen at (400, 300) gives (400, 250).
  return {screen.x, screen.y - 50.0f};
}

void DskTormentInfluencesBattleState::CreateInfluence(DskPushInfluenceTormentModifier* modifier,
                                                      DskTormentInstance* torment, DskBattleControllerBase* controller,
                                                      DskCharacterInstanceBase* hero, DskCharacterObj* figure) {
  // If only the second of two heroes faces a boss, ACTIVE_ANY_BOSS lets the influence through for
  // both, ACTIVE_OWN_BOSS for the second alone. Any other value applies without a test.
  if (modifier->activeFilter == DskPushInfluenceTormentModifier::ACTIVE_ANY_BOSS) {
    bool anyBoss = false;
    for (DskCharacterInstanceBase* other : DskListBattleHeroes(controller)) anyBoss = anyBoss || FightsBoss(other);
    if (!anyBoss) return;
  } else if (modifier->activeFilter == DskPushInfluenceTormentModifier::ACTIVE_OWN_BOSS && !FightsBoss(hero)) {
    return;
  }
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // A missing manager ends in the same logged failure as an unknown name.
  DskInfluenceClass* cls = manager ? manager->FindByName(modifier->influence.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskTormentInfluencesBattleState::CreateInfluence(%s) -> no such influence",
                           modifier->influence.c_str());
  }
  // With the default counter no value is passed; otherwise the torment's effective parameter is,
  // so a parameter of 3 passes 3.
  Vyr::StrongRef<DskInfluenceInstanceBase> influence = DskInfluenceSupport::NewInfluence(
      cls, figure->id, modifier->useDefaultCounter ? std::nullopt : std::optional<int32_t>(torment->GetEffectiveParam()));
  if (!influence) return;
  // The anchor is set before the push. Without an arena it is left unset, but the influence is
  // still pushed.
  if (DskDungeon* arena = controller->GetArena()) influence->SetAnchorPoint(StartPosition(arena, figure));
  if (DskInfluenceController* influences = controller->GetInfluenceController())
    influences->PushInfluence(influence.Get(), influence->IsGlobal() ? nullptr : hero, 1);
}

void DskTormentInfluencesBattleState::OnEnterState(DskBattleControllerBase* controller) {
  // Heroes are handled one after another, so the first hero's influences are pushed before the
  // second hero's hooks run.
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller)) {
    // Holds the hero for the whole pass, since hooks and pushes run other code that could drop
    // references to it.
    Vyr::StrongRef<DskCharacterInstanceBase> heldHero(hero);
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
    // A hero with no figure on the board, or a dead one, gets neither hooks nor influences.
    if (!figure || figure->IsDead()) continue;
    // Every battle-start hook of the hero's torments runs before the first influence is pushed.
    DskRunHooks::OnBattleStart(hero, controller->GetArena(), piles);
    for (const auto& torment : DskRunHooks::GetTorments(hero)) {
      DskTormentClass* cls = torment->GetTormentClass();
      if (!cls) continue;
      // The loop runs over a copy of strong references, so a push that changes the class's
      // modifier list can neither invalidate the iteration nor free a modifier in use.
      std::vector<Vyr::StrongRef<DskTormentModifier>> modifiers(cls->Modifiers().Members().begin(),
                                                                cls->Modifiers().Members().end());
      for (auto& modifier : modifiers)
        if (auto* push = Vyr::Cast<DskPushInfluenceTormentModifier>(modifier.Get()))
          CreateInfluence(push, torment.Get(), controller, hero, figure);
    }
  }
}

void DskTormentInfluencesBattleState::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  if (handedOver) return;
  // Set before the state change, so that a further update of this object only adds to elapsed and
  // never creates a second transition.
  handedOver = true;
  controller->SetState(new DskTransitionRoundBattleState(SIDE_NONE, TRANSITION_MONSTER_PREPARE));
}
