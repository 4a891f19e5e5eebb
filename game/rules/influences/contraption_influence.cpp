/*
 * Checks and takes the price of a contraption's activation. TryActivate asks HasRequiredResources
 * first, then either applies the penalties for failure or removes what was required. Mana and HP
 * are paid through queued changes, so the check works with projected values that include the
 * hero's queue. The two resource influences are lowered at once through their counters.
 */
#include "game/rules/influences/contraption_influence.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kRequiredScrews = "Required Screws";
constexpr const char* kRequiredCores = "Required Cores";
constexpr const char* kRequiredMana = "Required Mana";
constexpr const char* kRequiredHP = "Required HP";
constexpr const char* kDecreaseOnFail = "Decerase counter on failed activation";
constexpr const char* kRemoveOnFail = "Remove influence on failed activation";
constexpr const char* kRemoveResources = "Remove resources on successful activation";

// The value plus the changes of the controllers of that kind still waiting in the figure's queue.
template <class C>
int32_t WithQueued(DskCharacterObj* hero, int32_t value) {
  // The cast picks out the controllers of kind C and skips the rest. With 3 mana and a queued
  // change of -2 the result is 1, so a second activation that costs 2 is refused.
  for (auto& controller : hero->queuedControllers)
    if (auto* change = Vyr::Cast<C>(controller.Get())) value += change->change;
  return value;
}
}  // namespace

VYR_CLASS(DskContraptionInfluence, DskInfluenceInstanceBase)

void DskContraptionInfluence::DeclareContraptionParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kRequiredScrews));
  DeclareParam(influenceClass, new ParamObjectInt(kRequiredCores));
  DeclareParam(influenceClass, new ParamObjectInt(kRequiredMana));
  DeclareParam(influenceClass, new ParamObjectInt(kRequiredHP));
  DeclareParam(influenceClass, new ParamObjectBool(kDecreaseOnFail));
  DeclareParam(influenceClass, new ParamObjectBool(kRemoveOnFail));
  DeclareParam(influenceClass, new ParamObjectBool(kRemoveResources));
}

// A hero without the dungeon component counts as having 0, which still meets a requirement of 0.
int32_t DskContraptionInfluence::ProjectedMana(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  return piles ? WithQueued<DskCharacterManaController>(hero, piles->mana) : 0;
}

int32_t DskContraptionInfluence::ProjectedHP(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  return piles ? WithQueued<DskCharacterHPController>(hero, piles->hitPoints) : 0;
}

bool DskContraptionInfluence::HasRequiredResources(DskDungeon* board) {
  DskCharacterObj* hero = FindHero(board, GetLinkedCharacterId());
  DskInfluenceController* influences = board ? board->GetInfluenceController() : nullptr;
  if (!hero || !influences) return false;
  const int32_t screws = GetParamInt(kRequiredScrews, 0);
  const int32_t cores = GetParamInt(kRequiredCores, 0);
  const uint32_t id = GetLinkedCharacterId();
  // A requirement below 1 skips the lookup. Otherwise the counters are summed, so one influence
  // with counter 5 counts as 5 screws, not as 1.
  if (screws >= 1 && influences->CountInfluence(kScrews, id, DskInfluenceController::COUNT_SUM_COUNTERS) < screws)
    return false;
  if (cores >= 1 && influences->CountInfluence(kCrystals, id, DskInfluenceController::COUNT_SUM_COUNTERS) < cores)
    return false;
  // Equality is enough: 2 projected mana pay for a requirement of 2.
  return ProjectedMana(hero) >= GetParamInt(kRequiredMana, 0) && ProjectedHP(hero) >= GetParamInt(kRequiredHP, 0);
}

bool DskContraptionInfluence::TryActivate(DskDungeon* board) {
  if (!HasRequiredResources(board)) {
    // The two penalties are independent and can both follow one failure; by default the counter
    // drops by 1 and the contraption stays. A missing hero or influence controller also counts as
    // a failure here.
    if (GetParamBool(kDecreaseOnFail, true)) SetCounter(GetCounter() - 1);
    if (GetParamBool(kRemoveOnFail, false)) MarkForRemoval();
    return false;
  }
  // With removal turned off, a success costs nothing and the requirements act only as a condition.
  if (!GetParamBool(kRemoveResources, true)) return true;
  // HasRequiredResources has just found this hero, which is why the result is used without another
  // test.
  DskCharacterObj* hero = FindHero(board, GetLinkedCharacterId());
  const int32_t screws = GetParamInt(kRequiredScrews, 0);
  const int32_t cores = GetParamInt(kRequiredCores, 0);
  const int32_t mana = GetParamInt(kRequiredMana, 0);
  const int32_t hp = GetParamInt(kRequiredHP, 0);
  // Only positive amounts are taken. The amount is subtracted, so a negative requirement would
  // otherwise hand resources out.
  if (screws > 0) RemoveInfluence(board, hero, kScrews, screws);
  if (cores > 0) RemoveInfluence(board, hero, kCrystals, cores);
  // Queued, not applied at once; until the change has played, ProjectedMana accounts for it.
  if (mana > 0) QueueMana(hero, -mana, false);
  if (hp > 0) QueueHP(hero, -hp, false, "contraption");
  return true;
}

void DskContraptionInfluence::RemoveInfluence(DskDungeon* board, DskCharacterObj* hero, const std::string& name,
                                              int32_t amount) {
  DskInfluenceController* influences = board ? board->GetInfluenceController() : nullptr;
  DskInfluenceInstanceBase* resource =
      influences && hero ? influences->FindCharacterInfluence(name, hero->id) : nullptr;
  if (!resource) {
    Vyr::Log(Vyr::LOG_WARNING, "DskContraptionInfluence::RemoveInfluence -> Influence %s not found",
                   name.c_str());
    return;
  }
  // The subtraction has no lower limit of its own, so the caller has to check the amount first, as
  // TryActivate does.
  resource->SetCounter(resource->GetCounter() - amount);
}
