/*
 * Applies one kind of buff or heal to the acting monster, to others, or to both. CollectTargets is
 * the core: choosing the action, predicting its outcome, performing it and spawning target effects
 * all call it, so they share the same filters but each sees the board as it is at that moment.
 * PerformAction queues a controller on each target and makes sure the acting monster has a step of
 * its own to run. The start event of an observed step then triggers the effects. UpdateIndicator
 * separately shows the range while the monster is hovered.
 */
#include "game/rules/monsters/monster_action_buff.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/tooltip_system.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

namespace {
// The three heal kinds share the rule that a target must be missing hit points; the other kinds
// have no such test.
bool IsHeal(uint8_t type) {
  return type == DskMonsterBuffs::HEAL || type == DskMonsterBuffs::HEAL_PERCENT ||
         type == DskMonsterBuffs::HEAL_UP_TO_PERCENT;
}
}  // namespace

VYR_CLASS(DskMonsterActionBuff, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionBuff)

void DskMonsterActionBuff::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterActionBuff;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", B::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", B::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Buff self", &B::buffSelf);
  Vyr::AddMemberField(cls, "Buff others", &B::buffOthers);
  Vyr::AddMemberField(cls, "Break when no others", &B::breakWhenNoOthers);
  Vyr::AddMemberField(cls, "Value", &B::value);
  Vyr::AddMemberField(cls, "Scaling mode", &B::scalingMode);
  Vyr::AddMemberField(cls, "Default effect", &B::defaultEffect);
  Vyr::AddMemberField(cls, "Custom duration", &B::customDuration);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, float>(
      "Duration", 0, [](B& b) { return b.GetDuration(); }, [](B& b, const float& v) { b.SetDuration(v); }));
  Vyr::AddMemberField(cls, "Filter others\\Family", &B::familyFilter);
}

DskMonsterActionBuff::DskMonsterActionBuff(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = effectsOnTarget_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // Three slots: the chain group supplied by the base class and the two effect groups owned here.
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// Detaches the groups while the effect members still exist; they are destroyed before the base
// destructor runs.
DskMonsterActionBuff::~DskMonsterActionBuff() { RemoveAllGroups(true); }

bool DskMonsterActionBuff::Serialize(Vyr::ObjectSerializator* s) {
  // The duration passes through a local so that a loaded value goes through SetDuration like any
  // other change.
  float duration = duration_;
  // Each optional is stored as a flag followed by a value, and the value is written as 0 even when
  // absent, so the record layout does not depend on which limits are set.
  bool hasBand = band.has_value(), hasDistance = maxDistance.has_value();
  uint8_t bandValue = band.value_or(0);
  float distance = maxDistance.value_or(0.0f);
  // The order of these calls is the stored format, so moving one makes existing records
  // unreadable. The chain stops at the first failure, before the duration and the optional limits
  // are assigned.
  if (!(DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
        DskRecord::SerializeBool(s, buffSelf) && DskRecord::SerializeBool(s, buffOthers) &&
        DskRecord::SerializeBool(s, breakWhenNoOthers) && DskRecord::SerializeByte(s, type) &&
        DskRecord::SerializeI32(s, value) && DskRecord::SerializeByte(s, scalingMode) &&
        DskRecord::SerializeBool(s, defaultEffect) && DskRecord::SerializeBool(s, customDuration) &&
        DskRecord::SerializeFloat(s, duration) && s->SerializeString(familyFilter) &&
        DskRecord::SerializeBool(s, hasBand) && DskRecord::SerializeByte(s, bandValue) &&
        DskRecord::SerializeBool(s, hasDistance) && DskRecord::SerializeFloat(s, distance) &&
        DskRecord::SerializeBool(s, limitOthers) && DskRecord::SerializeI16(s, maxOthers)))
    return false;
  SetDuration(duration);
  band = hasBand ? std::optional<uint8_t>(bandValue) : std::nullopt;
  maxDistance = hasDistance ? std::optional<float>(distance) : std::nullopt;
  return true;
}

void DskMonsterActionBuff::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

bool DskMonsterActionBuff::CanFail() {
  // A positive heal can fail because targets at full health are filtered out, which may leave
  // nobody to heal. breakWhenNoOthers can likewise empty the target list.
  return DskMonsterActionRules::LeafCanFail(this) || breakWhenNoOthers || (IsHeal(type) && value > 0);
}

std::string DskMonsterActionBuff::GetDefaultUtfPrefix() {
  switch (type) {
    case DskMonsterBuffs::GROW: return "action_buff_grow";
    case DskMonsterBuffs::REGENERATE: return "action_buff_regenerate";
    case DskMonsterBuffs::SPREAD: return "action_buff_spread";
    case DskMonsterBuffs::HEAL: return "action_buff_heal";
    case DskMonsterBuffs::HEAL_PERCENT: return "action_buff_healpercent";
    case DskMonsterBuffs::HEAL_UP_TO_PERCENT: return "action_buff_healuptopercent";
    case DskMonsterBuffs::BLOCK: return "action_buff_block";
    default: return "action_buff";
  }
}

int32_t DskMonsterActionBuff::GetDefaultSpriteId() {
  switch (type) {
    case DskMonsterBuffs::GROW: return 260;
    case DskMonsterBuffs::REGENERATE: return 258;
    case DskMonsterBuffs::SPREAD: return 262;
    case DskMonsterBuffs::HEAL:
    case DskMonsterBuffs::HEAL_PERCENT:
    case DskMonsterBuffs::HEAL_UP_TO_PERCENT: return 261;
    case DskMonsterBuffs::BLOCK: return 263;
    default: return 259;
  }
}

int32_t DskMonsterActionBuff::GetAmount(EmwDungeonBase* scene, DskMonsterObj* monster) const {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  // A missing monster passes a null class and a missing dungeon counts as floor 0, so the amount
  // can still be asked for without a board.
  return DskFloorScaling::Scale(scalingMode, value, monster ? monster->GetMonsterClass() : nullptr,
                                arena ? arena->GetFloorIndex() : 0);
}

int32_t DskMonsterActionBuff::GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return GetAmount(scene, monster);
}

void DskMonsterActionBuff::UpdateIndicator(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  // Without a maximum distance there is no range to draw, so neither circle nor outlines are
  // handled.
  if (!maxDistance || !arena || !monster) return;
  // The other monsters inside the range.
  std::vector<DskMonsterObj*> inRange;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    // The distance runs between monster positions and the limit itself is inside: offsets of 3 and
    // 4 give 5, which a maxDistance of 5 accepts.
    if (other && other != monster && std::hypot(other->x - monster->x, other->y - monster->y) <= *maxDistance)
      inRange.push_back(other);
  }
  auto* circle = monster->intentMarker.GetAs<DskCircleRendererObj>();
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  // The range appears only after the hover time is reached and while tooltips are not suppressed;
  // if either stops holding, the branch below takes the display down.
  if (monster->hoverTime >= kIndicatorHoverTime && !(tooltips && tooltips->suppressed)) {
    // A living marker is reused and moved to the monster, so repeated updates do not pile up
    // circles.
    if (!monster->intentMarker.IsAlive()) {
      Vyr::StrongRef<DskCircleRendererObj> made(new DskCircleRendererObj());
      made->SetCentre(monster->x, monster->y);
      made->circleRadius = *maxDistance;
      made->color = Vyr::Color(kRangeColour);
      made->fade.owner = this;
      // The marker is remembered only if the dungeon accepted it, so a refused insertion is tried
      // again on the next update.
      if (arena->InsertDungObj(made.Get(), false)) monster->intentMarker = made.Get();
    } else if (circle) {
      circle->SetCentre(monster->x, monster->y);
    }
    for (DskMonsterObj* other : inRange) {
      other->outlines.active = true;
      other->outlines.Set(Vyr::Color(kOutlineColour), kOutlineEntry, false, kOutlineStrength);
    }
  } else if (circle) {
    // Ending the fade life lets the circle go through its own fade, while resetting the reference
    // allows a later hover to create a new one.
    circle->fade.life = 0.0f;
    monster->intentMarker.Reset();
    for (DskMonsterObj* other : inRange) other->outlines.Remove(kOutlineEntry);
  }
}

bool DskMonsterActionBuff::NeedsBuff(const DskMonsterObj* target, int32_t amount) const {
  // The test reads the configured value and not the scaled amount: buffs that are not heals, and
  // heals of zero or less, accept any target.
  if (!IsHeal(type) || value <= 0) return true;
  // The percentage sets a ceiling, rounded down: with amount 50 and a maximum of 75, 37.5 becomes
  // 37, so a target at 36 qualifies and one at 37 does not. Doubles keep the product from
  // overflowing 32 bits.
  if (type == DskMonsterBuffs::HEAL_UP_TO_PERCENT)
    return target->hitPoints <
           static_cast<int64_t>(std::floor(double(amount) * double(target->maxHitPoints) / 100.0));
  return target->hitPoints < target->maxHitPoints;
}

// Others come first, filtered and then limited, and the acting monster is added last. An empty
// result means that the action has nobody to act on.
std::vector<DskMonsterObj*> DskMonsterActionBuff::CollectTargets(EmwDungeonBase* scene, DskMonsterObj* monster) const {
  std::vector<DskMonsterObj*> targets;
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return targets;
  const int32_t amount = GetAmount(scene, monster);
  if (buffOthers) {
    for (const auto& [id, ref] : arena->MonsterMap()) {
      auto* other = ref.GetAs<DskMonsterObj>();
      if (!other || other == monster) continue;
      DskMonsterClass* cls = other->GetMonsterClass();
      // With a family filter set, a monster without a class is rejected, since its family cannot
      // be compared.
      if (!familyFilter.empty() && (!cls || cls->familyName != familyFilter)) continue;
      if (!NeedsBuff(other, amount)) continue;
      if (band && DskOperand::GetDistanceBand(arena, {other->x, other->y}) != *band) continue;
      if (maxDistance && std::hypot(other->x - monster->x, other->y - monster->y) > *maxDistance) continue;
      targets.push_back(other);
    }
    // When too many qualify, those with the fewest hit points stay: with a limit of 2, hit points
    // of 30, 10 and 20 leave 10 and 20. The stable sort keeps map order among equals, and a
    // negative limit counts as 0.
    if (limitOthers && targets.size() > size_t(std::max<int16_t>(maxOthers, 0))) {
      std::stable_sort(targets.begin(), targets.end(),
                       [](const DskMonsterObj* a, const DskMonsterObj* b) { return a->hitPoints < b->hitPoints; });
      targets.resize(size_t(std::max<int16_t>(maxOthers, 0)));
    }
    // Returning here, before the self step, is what stops the monster from buffing itself alone
    // when others are required.
    if (breakWhenNoOthers && targets.empty()) return targets;
  } else if (breakWhenNoOthers) {
    return targets;
  }
  // The acting monster skips the family, band and distance filters and does not count against the
  // limit, but a heal still requires it to need one.
  if (buffSelf && NeedsBuff(monster, amount)) targets.push_back(monster);
  return targets;
}

DskMonsterActionBase* DskMonsterActionBuff::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!DskMonsterActionRules::AcceptLeaf(this, monster)) return nullptr;
  // An empty target list refuses the action at selection time, so it is not picked just to do
  // nothing.
  return CollectTargets(scene, monster).empty() ? nullptr : this;
}

// Applies the buff to the prediction table only; the monsters themselves stay unchanged. Targets
// are picked from their current state, not from the hit points predicted in the table.
void DskMonsterActionBuff::PredictOutcome(EmwDungeonBase* scene, DskMonsterObj* monster,
                                          std::vector<DskMonsterPrediction>& table) {
  if (!monster) return;
  const int32_t amount = GetAmount(scene, monster);
  const std::vector<DskMonsterObj*> targets = CollectTargets(scene, monster);
  auto clampHp = [](int64_t hp, int32_t maxHp) {
    // The sum is made in 64 bits and then limited to 0 up to the maximum: 8 hit points plus 5 with
    // a maximum of 10 gives 10. A negative maximum is treated as 0, which keeps the clamp bounds
    // in order.
    return static_cast<int32_t>(std::clamp<int64_t>(hp, 0, std::max(maxHp, 0)));
  };
  for (DskMonsterPrediction& entry : table) {
    // Monsters already predicted dead are passed over, so a heal cannot bring them back in the
    // forecast.
    if (entry.dead || entry.hitPoints <= 0) continue;
    if (std::find(targets.begin(), targets.end(), entry.monster) == targets.end()) continue;
    switch (type) {
      case DskMonsterBuffs::GROW: entry.strength += amount; break;
      // Sets strength back to the base value and ignores the amount, unlike GROW, which adds to
      // it.
      case DskMonsterBuffs::REGENERATE: entry.strength = entry.monster->baseStrength; break;
      case DskMonsterBuffs::SPREAD: entry.maxHitPoints = std::max(0, entry.maxHitPoints + amount); break;
      case DskMonsterBuffs::HEAL: entry.hitPoints = clampHp(int64_t(entry.hitPoints) + amount, entry.maxHitPoints); break;
      case DskMonsterBuffs::HEAL_PERCENT:
      case DskMonsterBuffs::HEAL_UP_TO_PERCENT:
        entry.hitPoints = clampHp(int64_t(entry.hitPoints) + DskMonsterBuffs::GetChange(type, amount, entry.monster),
                                  entry.maxHitPoints);
        break;
      // Block changes none of the predicted fields handled here, so it ends up in this branch.
      default: break;
    }
  }
}

void DskMonsterActionBuff::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  const int32_t amount = GetAmount(scene, monster);
  // Tracks whether the acting monster is among its own targets, which decides if it needs a
  // separate waiting step.
  bool selfTargeted = false;
  for (DskMonsterObj* target : CollectTargets(scene, monster)) {
    const bool self = target == monster;
    selfTargeted = selfTargeted || self;
    const float seconds = duration_ * DskMonsterHitController::GetSpeedUpFactor(Vyr::Cast<DskDungeon>(scene), monster);
    Vyr::StrongRef<DskMonsterObjController> controller(DskMonsterBuffs::CreateController(
        type, amount, target, defaultEffect, DskBattleTiming::WholeMs(seconds * 1000.0f, 1)));
    // A kind for which no controller can be made is logged and skipped, and the remaining targets
    // are still served.
    if (!controller) {
      DskMonsterClass* cls = target->GetMonsterClass();
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterActionBuff::PerformAction -> failed to create controller (%s, %d)",
               cls ? cls->GetName().c_str() : "", type);
      continue;
    }
    controller->sourceId = monster->id;
    // Only a controller on the acting monster can report back to this action. Controllers on other
    // targets get no observer, so ProcessEvent does not run once for each of them.
    Vyr::Object* observer = self && type != DskMonsterBuffs::REGENERATE ? this : nullptr;
    DskMonsterActionRules::QueueController(target, controller.Get(), target->GetControllersEndTime(), observer);
  }
  // If only others are buffed, the acting monster would have no step in its own queue. The wait
  // fills that gap for the action's duration and, with this action as observer, supplies the start
  // event that spawns the effects.
  if (!selfTargeted) {
    auto* wait = new DskMonsterWaitController(nullptr, DskBattleTiming::WholeMs(duration_ * 1000.0f));
    wait->sourceId = monster->id;
    DskMonsterActionRules::QueueController(monster, wait, monster->GetControllersEndTime(), this);
  }
}

int32_t DskMonsterActionBuff::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionBuff::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind must be checked before the static cast below, since the record's fields exist only
  // for this event.
  if (!event || event->kind != &DskEventObjControllerStarted::kKind) return 1;
  auto* begin = static_cast<const DskEventObjControllerRecord*>(event);
  auto* monster = Vyr::Cast<DskMonsterObj>(begin->figure);
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, monster);
  // Targets are collected again when the step starts, so the effects go to the monsters that
  // qualify at that moment, which may differ from those given controllers in PerformAction.
  for (DskMonsterObj* target : CollectTargets(begin->arena, monster))
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, begin->arena, target);
  return 1;
}
