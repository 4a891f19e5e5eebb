/*
 * Lets a hero cover missing mana with stacks of another influence. CanExchange checks that enough
 * stacks exist, OnStartTracking takes them as the card starts being tracked, and OnEndTracking
 * returns them unless the exchange was committed. Taking and returning both compute ratio times
 * missing mana, so the two must stay the same formula or stacks would be gained or lost.
 */
#include "game/rules/influences/vigor_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/mana_exchange_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskManaExchangeInfluencesShared;

namespace {
// The parameter names are used both to declare and to read the values, so both uses must share one
// spelling.
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kRatio = "Exhchange ratio";
constexpr const char* kDefaultInfluence = "stamina ";
}  // namespace

VYR_CLASS(DskVigorInfluence, DskExchangeManaInfluence)

int32_t DskVigorInfluence::Ratio() const { return GetParamInt(kRatio, 2); }

DskInfluenceInstanceBase* DskVigorInfluence::GetTrackedInfluence(DskDungeon* arena) const {
  DskInfluenceController* influences = InfluencesOf(arena);
  return influences ? influences->FindCharacterInfluence(GetParamString(kInfluenceName, kDefaultInfluence),
                                                         GetLinkedCharacterId())
                    : nullptr;
}

bool DskVigorInfluence::CanExchange(DskDungeon* arena, int16_t missingMana) {
  if (HasException(arena)) return false;
  DskInfluenceInstanceBase* stacks = GetTrackedInfluence(arena);
  // At the default ratio of 2, 3 missing mana need 6 stacks; 5 are refused, and so is a hero
  // without the influence.
  return stacks && stacks->GetCounter() >= int32_t(missingMana) * Ratio();
}

void DskVigorInfluence::OnStartTracking(DskDungeon* arena) {
  DskInfluenceInstanceBase* stacks = GetTrackedInfluence(arena);
  if (!stacks) {
    return Vyr::Fail<void>("DskVigorInfluence::OnStartTracking -> No tracked influence, investigate");
  }
  // 10 stacks and 3 missing mana leave 4 at ratio 2. CanExchange has to pass beforehand, since its
  // check is what keeps this result from going below 0.
  stacks->SetCounter(stacks->GetCounter() - Ratio() * GetMissingMana());
}

void DskVigorInfluence::OnEndTracking(DskDungeon* arena) {
  // Nothing is owed when no card was tracked, when no mana was missing or when the exchange was
  // committed and the stacks are spent.
  if (!GetTrackedCard() || GetMissingMana() <= 0 || IsCommitted()) return;
  const std::string name = GetParamString(kInfluenceName, kDefaultInfluence);
  DskInfluenceController* influences = InfluencesOf(arena);
  DskInfluenceClass* cls = DskInfluenceManager::Instance() ? DskInfluenceManager::Instance()->FindByName(name.c_str())
                                                           : nullptr;
  DskCharacterObj* hero = FindHero(arena ? arena : DskDungeon::GetCurrentArena(), GetLinkedCharacterId());
  if (!cls) {
    return Vyr::Fail<void>("DskVigorInfluence::OnEndTracking -> Cannot find %s", name.c_str());
  }
  // Returns the amount through the influence's class rather than the tracked instance, so the
  // refund does not depend on that instance still being on the hero.
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences, Ratio() * GetMissingMana());
}

void DskVigorInfluence::Tick(IDskRunningBattle* controller) {
  DskExchangeManaInfluence::Tick(controller);
  if (!GetTrackedCard()) return;
  // Runs on every tick with a tracked card, after the base tick, so the paying influence is marked
  // active for as long as the card is tracked.
  if (DskInfluenceInstanceBase* stacks = GetTrackedInfluence(controller ? controller->GetArena() : nullptr))
    stacks->SetActive(true);
}

void DskVigorInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskExchangeManaInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kRatio));
}
