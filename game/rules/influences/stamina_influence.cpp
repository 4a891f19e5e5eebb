/*
 * Turns a counter into bursts: on a tick, each full threshold is taken off the counter and
 * exchanged for cards and a "stamina_burst" influence. Init copies the parameters into fields,
 * which SetCounter and DrawCards then use. The burst and the cards are requested through events to
 * the parents, and the gain is reported to the influence controller of the battle.
 */
#include "game/rules/influences/stamina_influence.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/influences/stamina_influences.h"

using namespace DskInfluenceSupport;
using namespace DskStaminaInfluencesShared;

namespace {
// The spelling is part of the key: Init finds the value only under the name that DeclareParams
// gives it.
constexpr const char* kThreshold = "Treshold";
constexpr const char* kCardDrawn = "Card drawn";
}  // namespace

VYR_CLASS(DskStaminaInfluence, DskInfluenceInstanceBase)

void DskStaminaInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  if (!influenceClass) return;
  // Without the parameter the threshold stays 0, which DrawCards reports as bad data.
  if (auto* threshold = influenceClass->FindParam<ParamObjectInt>(kThreshold)) threshold_ = threshold->value;
  if (auto* drawn = influenceClass->FindParam<ParamObjectInt>(kCardDrawn)) cardsDrawn_ = drawn->value;
}

void DskStaminaInfluence::SetCounter(int32_t value) {
  // Landing on a multiple of the threshold is not a use. With a threshold of 10, a change to 7
  // notifies but one to 10 or 0 does not. The test for a threshold below 1 comes first and keeps
  // the modulo from dividing by zero.
  if (value != GetCounter() && (threshold_ < 1 || value % threshold_ != 0)) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskStaminaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // At 0 the influence stays while it is still active.
  return (GetCounter() == 0 && !GetActive()) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskStaminaInfluence::PushStaminaBurst() {
  DskInfluenceClass* burst = FindInfluenceClass(kBurstClassName);
  if (!burst) {
    return Vyr::Fail<void>("DskStaminaInfluence::PushStaminaBurst -> Cannot find stamina_burst influence");
  }
  DskEventPushInfluence push(this, GetLinkedCharacterId(), burst);
  SendEventToParents(&push);
}

void DskStaminaInfluence::DrawCards(IDskRunningBattle* controller) {
  if (!IsExecutedLocally()) return;
  // A threshold below 1 would burst without end: such data gets no burst and one report.
  if (threshold_ < 1) {
    if (!badThresholdReported_)
      Vyr::Log(Vyr::LOG_ERROR, "DskStaminaInfluence::DrawCards -> %s has a \"Treshold\" of %d, no burst",
               GetInfluenceClassName().c_str(), threshold_);
    badThresholdReported_ = true;
    return;
  }
  while (GetCounter() >= threshold_) {
    // Lowered before any event goes out, so code that reacts to the burst reads the reduced
    // counter. With a threshold of 10, a counter of 25 goes to 15 and then 5, which makes two
    // bursts.
    SetCounter(GetCounter() - threshold_);
    if (cardsDrawn_ > 0) {
      // When cards cannot be drawn right away, a "card_burst" influence is pushed in place of the
      // draw. If that class is missing, the error is logged and the stamina burst still follows.
      if (IsImmediateDraw(controller)) {
        DskEventDrawCards draw(this, GetLinkedCharacterId(), cardsDrawn_);
        SendEventToParents(&draw);
      } else if (DskInfluenceClass* cardBurst = FindInfluenceClass(kCardBurstClassName)) {
        DskEventPushInfluence push(this, GetLinkedCharacterId(), cardBurst);
        SendEventToParents(&push);
      } else {
        Vyr::Log(Vyr::LOG_ERROR, "DskStaminaInfluence::DrawCards -> Cannot find card_burst influence");
      }
    }
    PushStaminaBurst();
    DskDungeon* arena = controller ? controller->GetArena() : nullptr;
    DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
    // One gain is reported per burst; the matching losses come from the burst influence when its
    // own counter falls.
    DskEventStaminaChanged gained(1, hero ? hero->GetCharacterInstance() : nullptr);
    if (DskInfluenceController* influences = controller ? controller->GetInfluenceController() : nullptr)
      influences->ProcessEvent(&gained);
  }
}

void DskStaminaInfluence::Tick(IDskRunningBattle* controller) {
  // Events sent by DrawCards may lead to the release of this influence; the reference keeps the
  // object alive until the base Tick has returned.
  Vyr::StrongRef<DskStaminaInfluence> self(this);
  DrawCards(controller);
  DskInfluenceInstanceBase::Tick(controller);
}

void DskStaminaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kCardDrawn));
}
