/*
 * Lets a monster eat hurt monsters whose hit points are at or below a threshold. The action is
 * offered only while FindTargets returns prey; PerformAction searches again, kills this devourer's
 * share and queues controllers on the eater for the devouring, the maximum HP, the heal and the
 * strength, in that order. As a controller begins, ProcessEvent picks the effect group by the
 * controller's type. PredictOutcome works the meal out on a table of numbers and leaves the board
 * alone.
 */
#include "game/rules/monsters/monster_action_devour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_devour_controller.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_max_hp_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/record_helpers.h"

namespace {
// Eaten monsters die without a death text.
const std::string kNoDeathText;
}  // namespace

VYR_CLASS(DskMonsterActionDevour, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionDevour)

void DskMonsterActionDevour::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskMonsterActionDevour;
  cls->AddGroupProperty(new Vyr::GroupProperty("Action chain", D::ACTION_CHAIN, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source (begin)", D::EFFECTS_ON_BEGIN, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source (heal)", D::EFFECTS_ON_HEAL, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects on source (strength)", D::EFFECTS_ON_STRENGTH, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", D::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<D, int32_t>(
      "Hp treshold", 0, [](D& d) { return d.GetThreshold(); }, [](D& d, const int32_t& v) { d.SetThreshold(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<D, int32_t>(
      "Boost", 0, [](D& d) { return d.GetBoostValue(); }, [](D& d, const int32_t& v) { d.SetBoostValue(v); }));
  Vyr::AddMemberField(cls, "Scaling mode", &D::scalingMode);
  Vyr::AddMemberField(cls, "Target effect time", &D::targetEffectTime);
}

DskMonsterActionDevour::DskMonsterActionDevour(std::string name) : DskMonsterActionBase(std::move(name)) {
  SetGroupCount(5);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  // effects_[0] to effects_[3] take slots 1 to 4, in the order of the Group enum. ProcessEvent and
  // CollectResources rely on the same mapping, so a new effect group must keep all of them in
  // step.
  for (int i = 0; i < 4; ++i) {
    effects_[i].flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
    SetGroup(Vyr::VyrGroup(EFFECTS_ON_BEGIN + i), &effects_[i]);
  }
}

// Detaches the groups while effects_ still exists, since the slots hold pointers into that array.
DskMonsterActionDevour::~DskMonsterActionDevour() { RemoveAllGroups(true); }

bool DskMonsterActionDevour::Serialize(Vyr::ObjectSerializator* s) {
  // Loading goes through locals so that the setters' limits also apply to stored values: a stored
  // threshold of 0 becomes 1 and a stored boost of -3 becomes 0. When saving, the locals carry the
  // current values and setting them again changes nothing. On a failed read, threshold_ and boost_
  // keep their old values.
  int32_t threshold = threshold_, boost = boost_;
  if (!(DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
        DskRecord::SerializeI32(s, threshold) && DskRecord::SerializeI32(s, boost) &&
        DskRecord::SerializeByte(s, scalingMode) && DskRecord::SerializeFloat(s, targetEffectTime)))
    return false;
  SetThreshold(threshold);
  SetBoostValue(boost);
  return true;
}

void DskMonsterActionDevour::CollectResources(DskResourceList& list) {
  for (int i = 0; i < 4; ++i) CollectGroupResources(this, Vyr::VyrGroup(EFFECTS_ON_BEGIN + i), list);
}

std::vector<DskMonsterObj*> DskMonsterActionDevour::FindTargets(DskDungeon* dungeon, DskMonsterObj* monster) const {
  std::vector<DskMonsterObj*> targets;
  if (!dungeon) return targets;
  for (const auto& [id, ref] : dungeon->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    if (!other || other == monster || other->IsDead()) continue;
    // Being hurt is required as well as being low. With a threshold of 5, a monster at 4 of 10 is
    // prey, while one at 4 of 4 is not.
    if (other->hitPoints < other->maxHitPoints && other->hitPoints <= threshold_) targets.push_back(other);
  }
  return targets;
}

int32_t DskMonsterActionDevour::CountDevourers(DskDungeon* dungeon, DskMonsterObj* monster) const {
  int32_t count = 0;
  if (!dungeon) return count;
  for (const auto& [id, ref] : dungeon->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    // The asking monster is left out here, so PerformAction adds 1 for it.
    if (other && other != monster && !other->IsDead() && Vyr::Cast<DskMonsterActionDevour>(other->GetIntent()))
      ++count;
  }
  return count;
}

int32_t DskMonsterActionDevour::GetBoost(DskMonsterObj* monster, int32_t floor) const {
  // A scaling factor below 1 counts as 1, so the balance floor can raise the boost but not lower
  // it.
  const float factor = std::max(1.0f, DskFloorScaling::GetFactor(scalingMode, monster ? monster->GetMonsterClass() : nullptr, floor));
  // Fractions are dropped: a boost of 5 with a factor of 1.5 gives 7.5 and so 7. The cap is
  // applied in double, which holds 2147483647 exactly where float would not, and it comes before
  // the cast because converting a larger value to int32_t is undefined.
  const double boosted = std::floor(static_cast<double>(static_cast<float>(boost_) * factor));
  return static_cast<int32_t>(std::min(boosted, 2147483647.0));
}

DskMonsterActionBase* DskMonsterActionDevour::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return FindTargets(Vyr::Cast<DskDungeon>(scene), monster).empty() ? nullptr : this;
}

void DskMonsterActionDevour::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return;
  // The search is repeated because prey may have died or healed since the intent was chosen.
  std::vector<DskMonsterObj*> targets = FindTargets(arena, monster);
  if (targets.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterActionDevour::PerformAction -> No monsters to devour");
    return;
  }
  // The prey is divided by the number of devourers, rounded down, and shuffled first so that the
  // share is a random one. With 5 targets and 2 devourers this monster eats 2. With 1 target and 2
  // devourers it eats none: the devour controller is still queued, with no points, and the zero
  // gain then ends the method.
  const int32_t devourers = 1 + CountDevourers(arena, monster);
  if (devourers > 1) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), targets.begin(), targets.end());
    targets.resize(targets.size() / size_t(devourers));
  }

  // Strong references hold the prey through the loop, in case OnKilled releases it elsewhere.
  std::vector<Vyr::StrongRef<DskMonsterObj>> eaten(targets.begin(), targets.end());
  std::vector<Vyr::Point2D<float>> points;
  for (auto& prey : eaten) {
    // The position is taken before the kill, for the devour controller that is set up after the
    // loop.
    points.push_back(prey->GetPos());
    Vyr::StrongRef<DskMonsterWaitController> wait(new DskMonsterWaitController());
    wait->Setup(this, targetEffectTime);
    // The wait starts once the prey's present controllers are over and is pushed before OnKilled,
    // so it stands ahead of whatever the death adds afterwards. Its start is also what triggers
    // the effects on the target.
    wait->startTime = prey->GetControllersEndTime();
    prey->PushController(wait.Get());
    prey->OnKilled(arena, nullptr, nullptr, kNoDeathText);
  }

  auto* devour = new DskMonsterDevourController();
  devour->points = std::move(points);
  // This draw, like the shuffle above, advances the shared random engine, so adding, removing or
  // reordering draws changes later random results.
  devour->seed = Vyr::SharedRandomEngine().Next();
  devour->duration = DskBattleTiming::Scaled(1000, DskBattleTiming::MonsterSpeed(arena));
  // The end time is asked for again at each call below, so every controller is placed after the
  // ones queued before it.
  DskMonsterActionRules::QueueController(monster, devour, monster->GetControllersEndTime(), this);

  // Both factors are widened first, as a large boost times several eaten monsters can exceed 32
  // bits. The result is cut to the int32_t limit afterwards.
  const int64_t gain = int64_t(GetBoost(monster, arena->GetFloorIndex())) * int64_t(eaten.size());
  if (gain < 1) return;
  const int32_t g = static_cast<int32_t>(std::min<int64_t>(gain, 2147483647));
  // This is the part of the gain that does not fit under the present maximum. At 8 of 10 HP with a
  // gain of 5, only 2 are missing, so the overflow is 3. The maximum goes up to 13 first, which
  // makes room for the whole heal of 5; queued the other way round, the heal would meet the old
  // maximum.
  const int64_t overflow = int64_t(g) - (int64_t(monster->maxHitPoints) - monster->hitPoints);
  if (overflow > 0) {
    auto* maxHp = new DskMonsterMaxHPController();
    maxHp->change = static_cast<int32_t>(overflow);
    maxHp->duration = 0;
    maxHp->showEffect = false;
    DskMonsterActionRules::QueueController(monster, maxHp, monster->GetControllersEndTime(), this);
  }
  auto* heal = new DskMonsterHPController();
  heal->change = g;
  heal->duration = kHealMs;
  heal->showEffect = false;
  DskMonsterActionRules::QueueController(monster, heal, monster->GetControllersEndTime(), this);
  // Strength grows by the full gain, whether or not part of it overflowed as healing.
  auto* grow = new DskMonsterStrengthController();
  grow->change = g;
  grow->resetToBase = false;
  grow->showEffect = false;
  DskMonsterActionRules::QueueController(monster, grow, monster->GetControllersEndTime(), this);
}

int32_t DskMonsterActionDevour::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

void DskMonsterActionDevour::PredictOutcome(EmwDungeonBase* scene, DskMonsterObj* monster,
                                           std::vector<DskMonsterPrediction>& table) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return;
  const std::vector<DskMonsterObj*> targets = FindTargets(arena, monster);
  int64_t eaten = 0;
  // Targets come from the live board, yet an entry counts only while it still stands in the table.
  // Prey that an earlier prediction already killed therefore gives no second gain.
  for (DskMonsterPrediction& entry : table)
    if (!entry.dead && entry.hitPoints >= 1 && std::find(targets.begin(), targets.end(), entry.monster) != targets.end()) {
      entry.hitPoints = 0;
      ++eaten;
    }
  // The gain is known only after the first loop has counted all the prey, hence the second pass.
  // An eater at 8 of 10 HP with a gain of 5 is predicted at 10 HP, with 5 more strength.
  const int64_t gain = int64_t(GetBoost(monster, arena->GetFloorIndex())) * eaten;
  for (DskMonsterPrediction& entry : table)
    if (entry.monster == monster) {
      entry.strength = static_cast<int32_t>(std::min<int64_t>(entry.strength + gain, 2147483647));
      entry.hitPoints = static_cast<int32_t>(std::min<int64_t>(entry.hitPoints + gain, entry.maxHitPoints));
    }
}

int DskMonsterActionDevour::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address, and only a match makes the cast to the controller record
  // valid.
  if (!event || event->kind != &DskEventObjControllerStarted::kKind) return 1;
  auto* begin = static_cast<const DskEventObjControllerRecord*>(event);
  auto* controller = Vyr::Cast<DskMonsterObjController>(begin->controller);
  if (!controller) return 1;
  int group = -1;
  // The number chosen is an index into effects_. The wait controller runs on the prey, so group 3
  // plays on the eaten monster's figure and the others on the eater's. A maximum HP controller
  // matches no case and plays nothing.
  switch (controller->GetTypeId()) {
    case DskMonsterObjController::TYPE_DEVOUR: group = 0; break;
    case DskMonsterObjController::TYPE_HP: group = 1; break;
    case DskMonsterObjController::TYPE_STRENGTH: group = 2; break;
    case DskMonsterObjController::TYPE_WAIT: group = 3; break;
    default: break;
  }
  if (group >= 0) DskMonsterActionRules::SpawnEffects(effects_[group], begin->arena, begin->figure);
  return 1;
}
