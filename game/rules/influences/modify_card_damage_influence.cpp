/*
 * Changes the damage of a hero's cards by an amount that grows with the counter and by fixed
 * multipliers. Both passes first ask the virtual AppliesTo, so a derived influence can choose its
 * cards there and keep the arithmetic. The counter also decides the lifetime: whatever brings it
 * to 0, such as the end of the heroes' turn or a derived ProcessEvent, makes the influence
 * removable. Derived classes use LinkedHeroUseRequest and PassesTagFilter to move the counter as
 * cards are used.
 */
#include "game/rules/influences/modify_card_damage_influence.h"

#include <cstdint>
#include <string>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskModifyCardDamageInfluenceShared;

namespace {
constexpr const char* kPersistent = "Persistent";
constexpr const char* kMultiplier = "Additional damage multiplier";
constexpr const char* kAdditionalFrozen = "Additional damage to frozen";
constexpr const char* kMultiplierFrozen = "Damage multiplier to frozen";
constexpr const char* kTagFilter = "Tag filter";

// A monster held by a running freeze controller; a hero is never frozen.
bool IsFrozen(EmwDungObj* target) {
  auto* monster = Vyr::Cast<DskMonsterObj>(target);
  return monster && monster->IsFrozen();
}
}  // namespace

// The modifier interface is the first class's own; the others have it through their bases.
VYR_CLASS(DskModifyCardDamageInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

// ---- DskModifyCardDamageInfluence ----

void DskModifyCardDamageInfluence::SetCounter(int32_t value) {
  // An unchanged value is not a use, so callers may set the counter without checking it first.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyCardDamageInfluence::ShowsCounter() {
  DskInfluenceClass* cls = GetInfluenceClass();
  return cls && cls->GetMultiplicity() == 1;
}

bool DskModifyCardDamageInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyCardDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared in each execution, so phases other than the end of the heroes' turn take no
  // presentation time.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  presentationTimer_.Set(DskInfluenceSupport::kPresentationTime);
  // Nothing is removed here; the 0 makes ShouldBeRemoved answer true when it is next asked.
  if (!GetParamBool(kPersistent, true)) SetCounter(0);
}

void DskModifyCardDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
  DeclareParam(influenceClass, new ParamObjectInt(kAdditional));
  DeclareParam(influenceClass, new ParamObjectInt(kMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kAdditionalFrozen));
  DeclareParam(influenceClass, new ParamObjectInt(kMultiplierFrozen));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
}

bool DskModifyCardDamageInfluence::IsLinkedHero(const DskCardContext& context) const {
  return context.character && context.character->id == GetLinkedCharacterId();
}

bool DskModifyCardDamageInfluence::PassesTagFilter(const DskCardContext& context) const {
  const std::string filter = GetParamString(kTagFilter, "");
  // An empty filter passes even a card without a class, while a filled one rejects such a card.
  if (filter.empty()) return true;
  if (!context.cardClass) return false;
  size_t start = 0;
  while (true) {
    const size_t comma = filter.find(',', start);
    // For "a,bc" the first pass takes "a" and moves start to 2, and the second finds no comma and
    // takes "bc" to the end. Spaces are not trimmed, so they count as part of a tag.
    const std::string tag = filter.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (context.cardClass->HasTag(tag.c_str())) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

const DskCardContext* DskModifyCardDamageInfluence::LinkedHeroUseRequest(Vyr::VyrEvent* event) const {
  if (!event || event->kind != &DskEventPlayCard::kKind) return nullptr;
  const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
  // The pointer leads into the event itself and must not be kept after the event is gone.
  return IsLinkedHero(context) ? &context : nullptr;
}

bool DskModifyCardDamageInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  return IsLinkedHero(context) && PassesTagFilter(context) && target;
}

int32_t DskModifyCardDamageInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                 int32_t damage) {
  if (!AppliesTo(context, target)) return damage;
  // With damage 6, "Additional damage" 2 and counter 3 the result is 12; a frozen target with
  // "Additional damage to frozen" 1 brings it to 15.
  damage += ParamTimesCounter(kAdditional, 1);
  if (IsFrozen(target)) damage += ParamTimesCounter(kAdditionalFrozen, 1);
  return damage;
}

int32_t DskModifyCardDamageInfluence::GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target,
                                                                       int32_t damage) {
  if (!AppliesTo(context, target)) return damage;
  // The multipliers are not scaled by the counter, and both apply to a frozen target: 15 with
  // multipliers 2 and 3 becomes 90. A value of 0 or below is skipped rather than wiping out the
  // damage.
  if (const int32_t m = GetParamInt(kMultiplier, 1); m > 0) damage *= m;
  if (IsFrozen(target))
    if (const int32_t m = GetParamInt(kMultiplierFrozen, 1); m > 0) damage *= m;
  return damage;
}
