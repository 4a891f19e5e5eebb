/*
 * Answers battle events and the turn start with queued block or HP changes. The event-driven
 * influences filter what reaches ProcessEvent, queue their effect when it concerns their linked
 * hero, and pass the event on to the base class whether or not they reacted. The gemstone
 * influence works through the execution calls instead: BeginExecute does the exchange, ExecuteStep
 * waits for the presentation, and ShouldBeRemoved reads the counter that BeginExecute cleared.
 */
#include "game/rules/influences/reaction_influences.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlock = "Block";
constexpr const char* kGiveToAll = "Give to all";
constexpr const char* kBlockPercentage = "block_percentage";
constexpr const char* kHealAmount = "Heal amount";
constexpr const char* kDefaultEffect = "Default Effect";
constexpr const char* kHealPerGemstone = "Heal per gemstone";
constexpr const char* kGemstonesLeft = "Gemstones left";
constexpr const char* kGemstonesMultiplier = "Gemstones multiplier";
constexpr uint8_t kAttackType = 0;

}  // namespace

void DskThumbLancetBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskThumbLancetBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint16_t>(
      "HP for a gemstone", 0, [](T& t) { return t.hpForGemstone; },
      [](T& t, const uint16_t& value) { t.hpForGemstone = value; }));
}

VYR_CLASS(DskMomentumInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskSilverMirrorInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskLeafInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskRemoveGemstonesInfluence, DskInfluenceInstanceBase)

VYR_CLASS(DskThumbLancetBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskThumbLancetBehaviour)

// ---- DskMomentumInfluence ----

void DskMomentumInfluence::SetCounter(int32_t value) {
  // An unchanged value stops here, so NotifyUsed marks real changes only.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskMomentumInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveToAll));
}

int DskMomentumInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.cardClass && context.cardClass->type == kAttackType && context.character &&
        context.character->id == GetLinkedCharacterId()) {
      // A "Block" of 2 with a counter of 3 gives 6.
      const int32_t amount = ParamTimesCounter(kBlock, 1);
      DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
      // Without an arena there is no hero list to walk, so even "Give to all" falls back to the
      // hero who played the card.
      if (GetParamBool(kGiveToAll, true) && arena) {
        // Heroes played on other machines are skipped, so that in co-op a hero's block is queued
        // by its own machine and not once by each.
        for (DskCharacterObj* hero : arena->GetCharacters())
          if (hero->authoritative) QueueBlock(hero, amount, true);
      } else {
        QueueBlock(context.character, amount, true);
      }
      NotifyUsed();
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskSilverMirrorInfluence ----

void DskSilverMirrorInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockPercentage));
}

int32_t DskSilverMirrorInfluence::GetReturnedBlock(int32_t given) const {
  DskInfluenceClass* cls = GetInfluenceClass();
  auto* percentage = cls ? cls->FindParam<ParamObjectInt>(kBlockPercentage) : nullptr;
  if (!percentage) {
    return Vyr::Fail("DskSilverMirrorInfluence::GetReturnedBlock -> missing param 'block'");
  }
  if (given <= 0) return 0;
  // Working in double keeps the product from overflowing int32_t, and floor rounds down: 50
  // percent of 5 returns 2, while 30 percent of 3 is 0.9 and returns 0.
  const auto back = static_cast<int32_t>(std::floor(double(percentage->value) * double(given) / 100.0));
  // A negative percentage ends as 0 too, so the mirror never takes block from the giver.
  return back < 1 ? 0 : back;
}

int DskSilverMirrorInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    auto* block = Vyr::Cast<DskCharacterBlockController>(started->controller);
    auto* receiver = Vyr::Cast<DskCharacterObj>(started->figure);
    DskDungeon* arena = started->arena ? started->arena : DskDungeon::GetCurrentArena();
    // A controller of another kind leaves giver null, which fails the test below before block is
    // dereferenced.
    DskCharacterObj* giver = block ? FindHero(arena, block->sourceId) : nullptr;
    // The giver's machine queues the return, since the giver is the one who gains block. Block
    // that a hero gives itself is ignored.
    if (started->param == DskDungeonObjController::kHeroSide && giver && receiver && giver != receiver &&
        giver->authoritative && receiver->id == GetLinkedCharacterId()) {
      const int32_t back = GetReturnedBlock(block->change);
      if (back != 0) QueueBlock(giver, back, true);
      // Reported even when rounding left nothing to return.
      NotifyUsed();
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskLeafInfluence ----

void DskLeafInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskLeafInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // The clamp has to come before the narrowing cast: 40000 is stored as 32767 instead of turning
  // into a negative heal.
  healAmount_ = static_cast<int16_t>(std::clamp(GetParamInt(kHealAmount, 0), -32768, 32767));
  showDefaultEffect_ = GetParamBool(kDefaultEffect, false);
}

bool DskLeafInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskLeafInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    // The reason may be null, and a std::string must not be built from a null pointer.
    const std::string tag = changed->reason ? changed->reason : "";
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    // Heals that carry the leaf tag are skipped, otherwise two leaves would answer each other's
    // heals without end. Damage has no positive difference and is ignored as well.
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && changed->difference > 0 &&
        tag.find(kSourceTag) == std::string::npos && piles) {
      DskCharacterObj* healed = piles->GetCharacterObj();
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      DskCharacterObj* own = FindHero(arena, GetLinkedCharacterId());
      // Only the machine that plays the linked hero queues the heal and triggers the effects.
      if (own && own != healed && own->authoritative) {
        QueueHP(own, healAmount_, showDefaultEffect_, kSourceTag);
        NotifyUsed();
        TriggerOwnerEffects(arena);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskRemoveGemstonesInfluence ----

void DskRemoveGemstonesInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealPerGemstone));
  DeclareParam(influenceClass, new ParamObjectInt(kGemstonesLeft));
  DeclareParam(influenceClass, new ParamObjectFloat(kGemstonesMultiplier));
}

void DskRemoveGemstonesInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // The counter serves as a flag here: 1 means the exchange is still due, 0 lets ShouldBeRemoved
  // drop the influence.
  SetCounter(1);
}

bool DskRemoveGemstonesInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskRemoveGemstonesInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // Leaving before the counter is cleared keeps the flag at 1 where the hero is not authoritative.
  if (!hero || !hero->authoritative || !piles) return;
  NotifyUsed();
  // Cleared before the gemstones are counted, so a hero with nothing to exchange uses up the
  // influence as well.
  SetCounter(0);
  presentationTimer_.Set(kPresentationTime);
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  const int32_t gems = runState ? runState->GetGemstones() : 0;
  // With 7 gemstones, a multiplier of 1 and 2 to be left, the excess is 5.
  const int32_t excess = static_cast<int32_t>(std::floor(double(gems) * GetParamFloat(kGemstonesMultiplier, 1.0f))) -
                         GetParamInt(kGemstonesLeft, 1);
  if (excess < 1) return;
  // The heal is capped at the missing HP: 5 gemstones at 10 each are worth 50, but a hero at 60 of
  // 80 gets 20. All 5 are still taken, even from a hero at full HP.
  const int32_t heal = std::min(excess * GetParamInt(kHealPerGemstone, 10), piles->maxHitPoints - piles->hitPoints);
  if (heal > 0) QueueHP(hero, heal, true);
  if (runState) runState->TakeGemstones(excess);
  TriggerOwnerEffects(arena);
}

bool DskRemoveGemstonesInfluence::ExecuteStep(const DskInfluenceStep& step) {
  return step.phase != PHASE_TURN_START || presentationTimer_.CountDown(step.frameTime);
}

void DskRemoveGemstonesInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  // Repeats only the visible part of BeginExecute; HP, gemstones and the counter stay as they are.
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
