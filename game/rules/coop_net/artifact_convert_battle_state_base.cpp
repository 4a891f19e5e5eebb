/*
 * Plays the part of the conversion that the single-player and co-op states share. Entering the
 * state collects step-numbered entries, one list for icons to remove and one for influences to
 * push. A subclass then calls UpdateSteps from its own Update, which works through the icon list,
 * waits, and works through the push list. The step counts found while collecting drive both the
 * pacing and the loops, so OnEnterState has to run before any stepping.
 */
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"

#include <algorithm>
#include <optional>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/run/battle_heroes.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/run/battle_heroes.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_hooks.h"

namespace {
DskCharacterObj* FigureOf(DskCharacterInstanceBase* hero) {
  DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
  return piles ? piles->GetCharacterObj() : nullptr;
}

IDskArtifactConvertView* View() { return GetDskArtifactEdges().ConvertView.Get(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskArtifactConvertBattleStateBase, "DskArtifactConvertBattleStateBase", nullptr, nullptr, nullptr,
                    nullptr, VYR_BASE(DskArtifactConvertBattleStateBase, DskBattleState))

void DskArtifactConvertBattleStateBase::OnEnterState(DskBattleControllerBase* controller) {
  // Sizes are read before anything is pushed, so that OnExitState can give back the ones the bars
  // had on entry; the decks are changed before any influence is created.
  StoreBarSizes(controller);
  ApplyBattleDeckModifiers(controller);
  InitArtifactDisappear(controller);
}

void DskArtifactConvertBattleStateBase::ApplyBattleDeckModifiers(DskBattleControllerBase* controller) {
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller)) {
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    DskRunHooks::ForEachArtifactBehaviour<DskModifyBattleDeckBehaviour>(
        hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskModifyBattleDeckBehaviour* behaviour) {
          if (piles) behaviour->Perform(piles);
        });
  }
}

void DskArtifactConvertBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  // Both numbers count steps, not influences: with two heroes, one step can hold a push for each
  // of them.
  if (pushStepsDone < pushSteps)
    Vyr::Log(Vyr::LOG_ERROR, "DskArtifactConvertBattleStateBase::OnExitState -> not all influences were pushed (%d/%d)",
             pushStepsDone, pushSteps);
  RestoreBarSizes(controller);
  UnlockArtifactBars(controller);
}

// Without a view, or without a size for a hero, the fields keep their earlier values, at first 65
// and 45. Teammates share one field, so the last one listed sets it.
void DskArtifactConvertBattleStateBase::StoreBarSizes(DskBattleControllerBase* controller) {
  IDskArtifactConvertView* view = View();
  if (!view) return;
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller)) {
    const std::optional<float> size = view->InfluenceBarCellSize(controller, hero);
    if (!size) continue;
    (DskIsLocalHero(hero) ? localBarItemSize : teammatesBarItemSize) = *size;
  }
}

void DskArtifactConvertBattleStateBase::RestoreBarSizes(DskBattleControllerBase* controller) {
  IDskArtifactConvertView* view = View();
  if (!view) return;
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller))
    view->RestoreInfluenceBar(controller, hero, DskIsLocalHero(hero) ? localBarItemSize : teammatesBarItemSize);
}

void DskArtifactConvertBattleStateBase::UnlockArtifactBars(DskBattleControllerBase* controller) {
  IDskArtifactConvertView* view = View();
  if (!view) return;
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller)) view->UnlockArtifacts(hero);
}

// Steps are numbered from 0 for each hero, so heroes play side by side and the longest list sets
// the count: heroes with 3 and 5 influences give 5 push steps, not 8.
void DskArtifactConvertBattleStateBase::InitArtifactDisappear(DskBattleControllerBase* controller) {
  for (DskCharacterInstanceBase* hero : DskListBattleHeroes(controller)) {
    DskCharacterObj* figure = FigureOf(hero);
    // A hero without a figure adds no entries, and its artifact icons are not locked.
    if (!figure) {
      Vyr::Log(Vyr::LOG_ERROR, "InitArtifactDisappear -> no character obj linked to instance %s",
               hero->GetName().c_str());
      continue;
    }
    int32_t counter = 0, index = 0;
    for (const auto& artifact : DskRunHooks::GetArtifacts(hero)) {
      if (!DskRunHooks::Performs(artifact.Get(), DskRunHooks::QUIET)) continue;
      DskArtifactClass* cls = artifact->GetArtifactClass();
      if (!cls) continue;
      // The copy holds strong references, so the loops below stay valid even if creating an
      // influence changes the class's own list.
      const std::vector<Vyr::StrongRef<DskArtifactBehaviour>> behaviours(cls->Behaviours().Members().begin(),
                                                                         cls->Behaviours().Members().end());
      for (const auto& behaviour : behaviours)
        if (auto* push = Vyr::Cast<DskInfluencePushBehaviour>(static_cast<Vyr::Object*>(behaviour.Get())))
          for (auto& influence : push->CreateInfluences(figure, controller))
            pushEntries.push_back({counter++, hero, influence});
      // A second pass, so that an artifact's tinker influences are numbered after its pushed ones.
      for (const auto& behaviour : behaviours)
        if (auto* tinker = Vyr::Cast<DskTinkerBehaviour>(static_cast<Vyr::Object*>(behaviour.Get())))
          for (auto& influence : tinker->GetCard(artifact.Get(), figure))
            pushEntries.push_back({counter++, hero, influence});
      // An artifact that is not visible still grants its influences above but takes no icon step,
      // which keeps the icon numbering free of gaps.
      if (cls->isVisible) disappearEntries.push_back({index++, hero, artifact});
    }
    pushSteps = std::max(pushSteps, counter);
    disappearSteps = std::max(disappearSteps, index);
    // The icons leave one by one while the influences arrive; new ones would only get in the way.
    if (IDskArtifactConvertView* view = View()) view->LockArtifacts(hero);
  }
  SetPacing();
}

// Up to 15 steps run at the base interval; beyond that the interval shrinks so that the steps
// together still take 1.5 seconds. 10 steps give 0.1 and a duration of 2.0; 30 steps give 0.05 and
// 2.5. Even with no steps the duration is 1.0, from the two delays.
void DskArtifactConvertBattleStateBase::SetPacing() {
  const float n = static_cast<float>(disappearSteps + pushSteps);
  stepInterval = kBaseInterval / std::max(n * kBaseInterval / kLongestSequence, 1.0f);
  duration = n * stepInterval + kPushDelay + kPushDelay;
}

bool DskArtifactConvertBattleStateBase::UpdateSteps(float step, DskBattleControllerBase* controller) {
  if (disappearStepsDone < disappearSteps) {
    stepTimer += step;
    // A long frame catches up on several steps and carries the rest over: at an interval of 0.1, a
    // frame of 0.25 plays two steps and leaves 0.05.
    while (stepTimer >= stepInterval && disappearStepsDone < disappearSteps) {
      for (const DisappearEntry& entry : disappearEntries)
        if (entry.step == disappearStepsDone) {
          disappeared.push_back(entry.artifact->GetId());
          if (IDskArtifactConvertView* view = View())
            view->StartArtifactDisappear(entry.hero, static_cast<uint16_t>(entry.artifact->GetId()));
        }
      ++disappearStepsDone;
      stepTimer -= stepInterval;
    }
    // The call that removes the last icons ends here too, so the push delay starts counting on the
    // next call.
    return false;
  }
  pushDelayTimer += step;
  if (pushDelayTimer < kPushDelay) return false;
  // With nothing to push, the sequence is done as soon as the delay is over.
  if (pushStepsDone >= pushSteps) return true;
  stepTimer += step;
  DskInfluenceController* influences = controller->GetInfluenceController();
  while (stepTimer >= stepInterval && pushStepsDone < pushSteps) {
    for (const PushEntry& entry : pushEntries) {
      if (entry.step != pushStepsDone) continue;
      DskCharacterObj* figure = FigureOf(entry.hero);
      // The figure is looked up again at push time, since the hero may have died since the entries
      // were collected; the step still counts as done.
      if (influences && figure && !figure->IsDead()) influences->PushInfluence(entry.influence.Get(), entry.hero, 1);
    }
    ++pushStepsDone;
    stepTimer -= stepInterval;
  }
  // The call that makes the last push still returns false; the next one returns true.
  return false;
}
