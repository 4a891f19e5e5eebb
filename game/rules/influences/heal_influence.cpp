/*
 * Remembers that the linked hero lost HP and answers with healing at the next turn start.
 * ProcessEvent notes the loss in triggered_ and Tick passes that flag to SetActive; BeginExecute
 * then has ChooseTargets fill targets_ and HealTargets queue the healing. EncodeExecution writes
 * the chosen ids and empties the list. DecodeExecution heals the heroes named there and does not
 * choose again, since a random tie-break could pick someone else.
 */
#include "game/rules/influences/heal_influence.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealPercent = "Heal amount (Max HP %)";
constexpr const char* kHealSelf = "Heal self";
constexpr const char* kHealOthers = "Heal others";
constexpr const char* kHealLeastHp = "Heal least hp";
}  // namespace

VYR_CLASS(DskHealInfluence, DskInfluenceInstanceBase)

void DskHealInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealPercent));
  DeclareParam(influenceClass, new ParamObjectBool(kHealSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kHealOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kHealLeastHp));
}

int DskHealInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address, and a match is what makes the cast below valid.
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    // Only a loss of HP counts, not healing or a change of another parameter, and only where the
    // linked hero is authoritative.
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && changed->difference < 0 && hero &&
        hero->id == GetLinkedCharacterId() && hero->authoritative)
      triggered_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskHealInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  // If neither condition holds, the active state is left as it was.
  if ((GetParamBool(kHealSelf, true) && IsExecutedLocally()) || GetParamBool(kHealOthers, false))
    SetActive(triggered_);
}

void DskHealInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  // The targets must be chosen before triggered_ is cleared below, because ChooseTargets leaves
  // the list empty without it.
  ChooseTargets(arena);
  HealTargets(arena);
  if (triggered_) {
    presentationTimer_.Set(kPresentationTime);
    triggered_ = false;
  }
}

void DskHealInfluence::ChooseTargets(DskDungeon* arena) {
  targets_.clear();
  if (!triggered_ || !arena) return;
  const bool self = GetParamBool(kHealSelf, true), others = GetParamBool(kHealOthers, false);
  std::vector<DskCharacterObj*> candidates;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    DskCharacterDungeonComponent* piles = PilesOf(hero);
    // Heroes at full HP drop out before the search for the lowest, so a single heal is not spent
    // on one that cannot use it.
    if (hero->IsDead() || !piles || piles->hitPoints >= piles->maxHitPoints) continue;
    const bool linked = hero->id == GetLinkedCharacterId();
    if ((self && linked) || (others && !linked)) candidates.push_back(hero);
  }
  if (GetParamBool(kHealLeastHp, false) && !candidates.empty()) {
    // The strict comparison below keeps the first of equal heroes, so shuffling makes ties random:
    // with 5, 5 and 8 HP, either hero at 5 can win.
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    DskCharacterObj* least = candidates.front();
    // PilesOf needs no null check here, as heroes without piles never became candidates.
    for (DskCharacterObj* hero : candidates)
      if (PilesOf(hero)->hitPoints < PilesOf(least)->hitPoints) least = hero;
    candidates = {least};
  }
  for (DskCharacterObj* hero : candidates) targets_.emplace_back(hero);
}

void DskHealInfluence::HealTargets(DskDungeon* arena) {
  // The share is of the linked hero's maximum HP: without that figure there is nothing to share.
  DskCharacterDungeonComponent* linked = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!linked) return;
  // Multiplied in 64 bits and divided last, so the product cannot overflow and the percentage is
  // not rounded away: 20 percent of 75 is 1500 / 100 = 15.
  const int64_t share = int64_t(GetParamInt(kHealPercent, 20)) * linked->maxHitPoints / 100;
  for (const Vyr::WeakRef& ref : targets_) {
    auto* target = ref.GetAs<DskCharacterObj>();
    DskCharacterDungeonComponent* piles = PilesOf(target);
    if (!piles || !target->authoritative) continue;
    // Capped at the HP the target is missing: a share of 15 gives a hero at 70 of 80 only 10.
    const int64_t amount = std::min<int64_t>(share, int64_t(piles->maxHitPoints) - piles->hitPoints);
    if (amount > 0) QueueHP(target, static_cast<int32_t>(amount), true);
  }
}

void DskHealInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  std::vector<int32_t> ids;
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>()) ids.push_back(static_cast<int32_t>(target->id));
  // Counts the ids, not targets_, so a target that has vanished does not leave the count too high.
  WriteI32(stream, static_cast<int32_t>(ids.size()));
  for (int32_t id : ids) WriteI32(stream, id);
  targets_.clear();
}

void DskHealInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  targets_.clear();
  int32_t count = 0;
  // Each id takes four bytes, so a count of 3 needs 12 bytes left. A negative or oversized count
  // is refused before the loop starts.
  if (!ReadI32(stream, count) || count < 0 || int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskHealInfluence::DecodeExecution -> bad target count");
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    // A short read ends the loop, and the heroes found so far are still healed.
    if (!ReadI32(stream, id)) break;
    DskCharacterObj* hero = FindHero(arena, static_cast<uint32_t>(id));
    if (IsLiving(hero)) targets_.emplace_back(hero);
  }
  HealTargets(arena);
  targets_.clear();
}
