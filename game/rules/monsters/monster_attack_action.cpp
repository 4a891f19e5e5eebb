/*
 * Carries out a monster's attack from the choice of targets to the after-effects of each hit.
 * Performing the action only queues strike controllers that this action observes; their cue event
 * launches projectiles or strikes the heroes directly, and a projectile strikes through the same
 * path when it lands. A strike queues a hit on the hero, again observed by this action, and the
 * end of that hit adds status cards, influences and webs. Targets and damage are worked out afresh
 * at each stage, so they follow the state of the battle. Changes to a hero are made only where
 * that hero is authoritative, and a sequence counter on the monster tells whether the attack went
 * ahead or was spent on thawing.
 */
#include "game/rules/monsters/monster_attack_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_attack_controller.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_feature_buff_on_hit.h"
#include "game/rules/monsters/monster_feature_on_damage.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/presentation/projectile_logic_obj.h"

void DskMonsterAttackAction::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskMonsterAttackAction;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", A::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", A::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Type", &A::type);
  // Damage source, Powerful and Target go through accessors rather than straight to a member, so
  // that setting a feature-only value on an action without a feature logs a warning.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, uint8_t>(
      "Damage source", 0, [](A& a) { return a.GetDamageSource(); }, [](A& a, const uint8_t& v) { a.SetDamageSource(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, bool>(
      "Powerful", 0, [](A& a) { return a.IsPowerful(); }, [](A& a, const bool& v) { a.SetPowerful(v); }));
  Vyr::AddMemberField(cls, "Attacks", &A::attacks);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, uint8_t>(
      "Target", 0, [](A& a) { return a.GetTarget(); }, [](A& a, const uint8_t& v) { a.SetTarget(v); }));
  Vyr::AddMemberField(cls, "Piercing", &A::piercing);
  Vyr::AddMemberField(cls, "Speed", &A::speed);
  Vyr::AddMemberField(cls, "Status count", &A::statusCount);
  Vyr::AddMemberField(cls, "Status type", &A::statusType);
  Vyr::AddMemberField(cls, "Status destination", &A::statusDestination);
  Vyr::AddMemberField(cls, "Status on damage", &A::statusOnDamage);
  Vyr::AddMemberField(cls, "Influence count", &A::influenceCount);
  Vyr::AddMemberField(cls, "Influence type", &A::influenceType);
  Vyr::AddMemberField(cls, "Influence on damage", &A::influenceOnDamage);
  Vyr::AddMemberField(cls, "Webbed cards count", &A::webbedCardsCount);
  Vyr::AddMemberField(cls, "Web on damage", &A::webOnDamage);
  Vyr::AddMemberField(cls, "Melee\\Default swist", &A::defaultSwoosh);
}

namespace {

// Kinds are told apart by address, not by text, so the caller must pass the address of the event
// type's own kKind.
const DskEventObjControllerRecord* AsRecord(Vyr::VyrEvent* event, const char* kind) {
  return event && event->kind == kind ? static_cast<const DskEventObjControllerRecord*>(event) : nullptr;
}

// Each way of finding targets passes through this filter, which keeps dead heroes and objects that
// are not heroes out of the list.
DskCharacterObj* LivingHero(DskMultiplayerObj* object) {
  auto* hero = Vyr::Cast<DskCharacterObj>(object);
  return hero && !hero->IsDead() ? hero : nullptr;
}

}  // namespace

VYR_CLASS(DskMonsterAttackAction, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterAttackAction)

DskMonsterAttackAction::DskMonsterAttackAction(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = effectsOnTarget_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The chain group belongs to the base class and the two effect groups are members here; all
  // three slots must exist before they are filled.
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// The effect groups are members of this class, so they are detached here, before they are
// destroyed and while the base class still exists.
DskMonsterAttackAction::~DskMonsterAttackAction() { RemoveAllGroups(true); }

// Reads or writes the fields in one fixed order, base class first. A new field needs a higher
// kVersion and a version test like the one below, or older data would be read out of step.
bool DskMonsterAttackAction::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskMonsterActionBase::Serialize(s)) return false;
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // These two go through locals and are stored only once everything has succeeded. They bypass the
  // setters, so no ownership warning is logged here. The other fields are handled in place, so a
  // failed read can leave some of them changed.
  uint8_t source = damageSource_, target = target_;
  bool ok = DskRecord::SerializeI32(s, type) && DskRecord::SerializeByte(s, source) &&
            DskRecord::SerializeFloat(s, damageMultiplier) && DskRecord::SerializeI32(s, attacks) &&
            DskRecord::SerializeByte(s, target) && DskRecord::SerializeBool(s, piercing) &&
            DskRecord::SerializeFloat(s, speed) && DskRecord::SerializeI32(s, statusCount) &&
            s->SerializeString(statusType) && DskRecord::SerializeByte(s, statusDestination) &&
            DskRecord::SerializeBool(s, statusOnDamage);
  // Version 1 data has no influence or web fields; they are skipped and keep their present values,
  // and reading goes on with the swoosh flag.
  if (ok && version > 1)
    ok = DskRecord::SerializeI32(s, influenceCount) && s->SerializeString(influenceType) &&
         DskRecord::SerializeBool(s, influenceOnDamage) && DskRecord::SerializeI32(s, webbedCardsCount) &&
         DskRecord::SerializeBool(s, webOnDamage);
  ok = ok && DskRecord::SerializeBool(s, defaultSwoosh) && DskRecord::SerializeI32(s, missileType) &&
       DskRecord::SerializeI32(s, missileValue2) && DskRecord::SerializeI32(s, missileValue3) &&
       DskRecord::SerializeBool(s, missileFlag) && s->SerializeString(missileEffect) &&
       DskRecord::SerializeI32(s, sideMode) && DskRecord::SerializeFloat(s, speedRange[0]) &&
       DskRecord::SerializeFloat(s, speedRange[1]) && DskRecord::SerializeFloat(s, curveRange[0]) &&
       DskRecord::SerializeFloat(s, curveRange[1]);
  if (!ok) return false;
  damageSource_ = source;
  target_ = target;
  return true;
}

void DskMonsterAttackAction::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

std::string DskMonsterAttackAction::GetDefaultUtfPrefix() {
  // The multiplier is tested first, so an attack that is both powerful and piercing gets the
  // powerful prefix.
  if (damageMultiplier > 1.0f) return "action_attack_powerful";
  return piercing ? "action_attack_piercing" : "action_attack";
}

void DskMonsterAttackAction::SetDamageSource(uint8_t source) {
  // The warning does not stop the change: the value is stored either way.
  if (source == SOURCE_FEATURE && !DskMonsterActionRules::BelongsToFeature(this))
    Vyr::Log(Vyr::LOG_WARNING,
             "DskMonsterAttackAction::SetDamageSource(Feature) -> action doesn't belong to any feature");
  damageSource_ = source;
}

void DskMonsterAttackAction::SetTarget(uint8_t target) {
  // Also stored despite the warning; Validate is where this target is refused for an action
  // without a feature.
  if (target == TARGET_FROM_FEATURE && !DskMonsterActionRules::BelongsToFeature(this))
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterAttackAction::SetTarget(FromFeature) -> action doesn't belong to any feature");
  target_ = target;
}

bool DskMonsterAttackAction::Validate() {
  if (!DskMonsterActionBase::Validate()) return false;
  if (target_ == TARGET_FROM_FEATURE && !DskMonsterActionRules::BelongsToFeature(this)) {
    return Vyr::Fail("Object '%s': Target 'From feature' is only valid for action that belongs to a monster feature!",
                     GetName().c_str());
  }
  return true;
}

// Even with no skip chance and no repeat limit, the choice comes to nothing when no living hero
// can be targeted, so the shared LeafCanFail test would not be enough here.
bool DskMonsterAttackAction::CanFail() { return true; }

DskMonsterActionBase* DskMonsterAttackAction::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  // Accepting the leaf can use up a random draw, so asking twice may give two different answers
  // for the same board.
  if (!DskMonsterActionRules::AcceptLeaf(this, monster)) return nullptr;
  return GetTargets(scene, monster).empty() ? nullptr : this;
}

// Gives bare pointers to living heroes, for use at once. A missing dungeon or monster, an unknown
// target value or a dead hero gives an empty or shorter list, not an error.
std::vector<DskCharacterObj*> DskMonsterAttackAction::GetTargets(EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<DskCharacterObj*> out;
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return out;
  switch (target_) {
    case TARGET_SECTOR:
      if (DskCharacterObj* hero = LivingHero(DskDungeonHelpers::FindCharacterInSameSector(arena, monster)))
        out.push_back(hero);
      break;
    case TARGET_ALL:
      for (DskCharacterObj* hero : arena->GetCharacters())
        if (LivingHero(hero)) out.push_back(hero);
      break;
    case TARGET_FROM_FEATURE: {
      DskMonsterFeatureBase* feature = DskMonsterActionRules::OwningFeature(this);
      // An intent has no owning feature and so no stored attacker to aim at; it logs an error and
      // gets no targets.
      if (!feature) {
        Vyr::Log(Vyr::LOG_ERROR, "DskMonsterAttackAction::GetTargets() -> target type 'FromFeature' is invalid "
                                       "for this action (Intent)");
        break;
      }
      // Only an on-damage feature remembers an attacker, looked up by id for this monster. With
      // another kind of feature the list stays empty.
      if (auto* onDamage = Vyr::Cast<DskMonsterFeatureOnDamage>(feature))
        if (DskCharacterObj* hero = LivingHero(arena->GetObjectById(onDamage->GetStoredAttackerId(monster))))
          out.push_back(hero);
      break;
    }
    default: break;
  }
  return out;
}

// Computes the damage of a single strike. A given base replaces the monster's strength, but it is
// ignored when the damage comes from a feature. The hero may be null, as it is for an intent
// without targets.
uint16_t DskMonsterAttackAction::GetOutputDamage(EmwDungeonBase* scene, DskMonsterObj* monster, DskCharacterObj* hero,
                                                 const int32_t* base) {
  int32_t value = 0;
  if (damageSource_ == SOURCE_STRENGTH) {
    value = base ? *base : (monster ? monster->strength : 0);
  } else if (damageSource_ == SOURCE_FEATURE) {
    DskMonsterFeatureBase* feature = DskMonsterActionRules::OwningFeature(this);
    if (!feature)
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterAttackAction::GetOutputDamage() -> damage source 'Feature' is invalid "
                                     "for this action (Intent)");
    else if (auto* onDamage = Vyr::Cast<DskMonsterFeatureOnDamage>(feature))
      value = onDamage->GetStoredValue(monster);
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterAttackAction::GetOutputDamage() -> invalid damage source (%d)",
               damageSource_);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterAttackAction::GetOutputDamage() -> invalid damage source (%d)",
             damageSource_);
  }
  // Held to what a hit carries (0..32767): a huge product must not wrap into a small or no hit.
  const double scaled = std::trunc(static_cast<double>(static_cast<float>(value) * damageMultiplier));
  // A value of 7 with a multiplier of 1.5 gives 10.5, cut to 10. A value of 30000 gives 45000,
  // held to 32767, and a negative product becomes 0.
  const int16_t damage = std::max<int16_t>(DskSaturate<int16_t>(scaled), 0);
  // Damage taken from a feature is returned as it stands; influences modify only the other source.
  // Without an influence controller or the influences interface, the unmodified damage is returned
  // too.
  if (damageSource_ == SOURCE_FEATURE) return static_cast<uint16_t>(damage);
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !arena->GetInfluenceController()) return static_cast<uint16_t>(damage);
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (!influences) return static_cast<uint16_t>(damage);
  return static_cast<uint16_t>(influences->ModifyMonsterDamage(arena->GetInfluenceController(), monster, hero, damage));
}

int32_t DskMonsterAttackAction::GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<DskCharacterObj*> targets = GetTargets(scene, monster);
  // The value is for one strike on the first target. It is not multiplied by the number of
  // attacks, and other heroes' influences may give them a different figure.
  return GetOutputDamage(scene, monster, targets.empty() ? nullptr : targets.front());
}

void DskMonsterAttackAction::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!monster) return;
  const int32_t slot = GetFirstSequenceCounterIndex();
  // A frozen monster spends its attack on thawing: the freeze is stopped and a wait of kThawMs is
  // queued in place of the strikes. Actions that belong to a feature do not take this path and
  // strike even while the freeze runs.
  if (DskDungeonObjController* freeze = monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE);
      freeze && !DskMonsterActionRules::BelongsToFeature(this)) {
    monster->StopParallelController(arena, freeze);
    DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, kThawMs),
                                           monster->GetControllersEndTime(), nullptr);
    // Zero marks the attack as not carried out; UpdateAction reads it once the wait is over and
    // drops the rest of the chain.
    if (monster->authoritative) monster->SetSequenceCounter(slot, 0);
    return;
  }
  // Set before the target test, so that an attack that finds nobody left still counts as done and
  // its chain goes on, instead of being judged by an older counter value.
  if (monster->authoritative) monster->SetSequenceCounter(slot, 1);
  if (GetTargets(scene, monster).empty()) return;
  const float battleSpeed = DskBattleTiming::MonsterSpeed(arena);
  const float attackSpeed = speed * battleSpeed;
  const uint32_t duration = StrikeDuration(attackSpeed);
  const int32_t strikes = DskContentBounds::Count(attacks, GetName(), "Attacks");
  for (int32_t i = 0; i < strikes; ++i) {
    auto* controller = new DskMonsterAttackController();
    controller->animationSpeed = attackSpeed;
    controller->duration = duration;
    // The end time is read again for each strike, so each one is placed after those already
    // queued. Passing this action as observer is what brings the strike's events to ProcessEvent.
    DskMonsterActionRules::QueueController(monster, controller, monster->GetControllersEndTime(), this);
  }
}

uint32_t DskMonsterAttackAction::StrikeDuration(float attackSpeed) const {
  // Written as a negated test so that NaN falls back to the default along with zero and negative
  // speeds.
  if (!(attackSpeed > 0)) return kDefaultStrikeMs;
  // A speed near 0 from a file gives a quotient beyond any 32-bit count of milliseconds: it is
  // checked before it is cast.
  const double ms = std::floor(1000.0 / static_cast<double>(attackSpeed));
  // A speed of 2 gives 500 ms and 1.5 gives 666 ms, rounded down. Quotients of 1.0e15 or more
  // become INT64_MAX and are then held to kMaxStrikeMs.
  return static_cast<uint32_t>(
      DskContentBounds::Clamp(ms < 1.0e15 ? static_cast<int64_t>(ms) : INT64_MAX, 0, kMaxStrikeMs, GetName(), "Speed"));
}

int32_t DskMonsterAttackAction::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  if (!monster) return FINISHED;
  if (monster->HasControllers()) return RUNNING;
  // The counter is looked at only after the last controller has gone. Below 1 means the attack was
  // spent on thawing, so the chained actions are dropped.
  return monster->GetSequenceCounter(GetFirstSequenceCounterIndex()) < 1 ? FINISHED_DROP_CHAIN : FINISHED;
}

// Depends only on its arguments, with unsigned arithmetic that wraps alike everywhere. The order
// of the ids matters, since each position has its own factor and the turn shifts which one. Turn
// 1, monster 2 and a single hero 3 give (2 + 1) << 16 = 196608, plus 131 * 3 = 197001, before the
// final XOR.
uint32_t DskMonsterAttackAction::ComputeMissileSeed(uint32_t turn, uint32_t monsterId,
                                                    const std::vector<uint32_t>& heroIds) {
  static constexpr uint32_t kFactors[6] = {7, 131, 4001, 87, 8599, 500119};
  uint32_t sum = (monsterId + turn) << 16;
  for (size_t i = 0; i < heroIds.size(); ++i) sum += kFactors[(turn + i) % 6] * heroIds[i];
  return sum ^ (turn * 200000123u);
}

void DskMonsterAttackAction::ExecuteAttack(DskDungeon* arena, DskMonsterObj* monster) {
  if (!arena || !monster || monster->IsDead()) {
    Vyr::Log(Vyr::LOG_WARNING, "MonsterAttackAction -> invalid state");
    return;
  }
  // Targets are looked up again at the cue, since a hero may have died or moved since the strike
  // was queued.
  std::vector<DskCharacterObj*> targets = GetTargets(arena, monster);
  for (DskCharacterObj* hero : targets) DskMonsterActionRules::SpawnEffects(effectsOnTarget_, arena, hero);
  if (type == MISSILE) {
    // Every peer seeds its own engine alike, so the flights match on every board.
    std::vector<uint32_t> heroIds;
    for (DskCharacterObj* hero : targets) heroIds.push_back(hero->id);
    Vyr::RandomEngine engine(ComputeMissileSeed(static_cast<uint32_t>(arena->GetRound()), monster->id, heroIds));
    // One engine serves all the flights, so heroes must be taken in the same order on each peer; a
    // different order would hand them each other's draws.
    for (DskCharacterObj* hero : targets) LaunchProjectile(arena, monster, hero, engine);
    return;
  }
  for (DskCharacterObj* hero : targets) StrikeHero(arena, monster, hero);
}

void DskMonsterAttackAction::LandMissile(DskDungeon* arena, DskMultiplayerObj* attacker, DskCharacterObj* hero) {
  // Damage is worked out on landing, not at launch. An attacker that is not a monster does
  // nothing.
  if (auto* monster = Vyr::Cast<DskMonsterObj>(attacker)) StrikeHero(arena, monster, hero);
}

void DskMonsterAttackAction::StrikeHero(DskDungeon* arena, DskMonsterObj* monster, DskCharacterObj* hero) {
  // The hit is queued only on the machine that has authority over the hero, so that several peers
  // running the same attack do not each apply it.
  if (!arena || !monster || !hero || !hero->authoritative) return;
  uint32_t duration = DskBattleTiming::Scaled(kHitMs, DskBattleTiming::MonsterSpeed(arena));
  // The hero's reaction keeps pace with the monster's sped-up chain of actions.
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (std::optional<float> factor = influences ? influences->SpedUpActionFactor(arena, monster) : std::nullopt)
    duration = static_cast<uint32_t>(static_cast<float>(duration) * *factor);
  // The hit reports back to this action when it ends, which is what triggers the after-effects.
  // Only a melee attack with the default swoosh passes one on; other attacks leave it unset.
  DskBattleHits::Queue(hero, {.amount = GetOutputDamage(arena, monster, hero),
                              .flags = piercing ? DskCharacterObj::kHitIgnoresBlock : uint8_t{0},
                              .sourceId = monster->id,
                              .swoosh = type == MELEE && defaultSwoosh ? std::optional<uint32_t>(0) : std::nullopt,
                              .durationMs = duration,
                              .observer = this});
}

// Takes its draws in a fixed order, speed, then arc, then side, and the third only in side mode 2.
// Adding or reordering draws changes this flight and those after it from the same engine.
DskProjectileLogicObj* DskMonsterAttackAction::LaunchProjectile(DskDungeon* arena, DskMonsterObj* monster,
                                                                DskCharacterObj* hero, Vyr::RandomEngine& engine) {
  const float battleSpeed = DskBattleTiming::MonsterSpeed(arena);
  constexpr float kToFraction = 1.0f / 4294967296.0f;
  DskProjectileParams launch;
  launch.kind = missileType;
  launch.variant = missileValue2;
  launch.missileFlags = missileValue3;
  launch.noView = missileFlag;
  launch.effectPath = missileEffect;
  // The draw picks a point in the range: with a range of 4 to 8, a draw of a quarter gives 5,
  // which the battle speed then scales.
  launch.speed = ((speedRange[1] - speedRange[0]) * (engine() * kToFraction) + speedRange[0]) * battleSpeed;
  launch.arc = (curveRange[1] - curveRange[0]) * (engine() * kToFraction) + curveRange[0];
  // Mode 0 always flips the arc, mode 2 flips it on an even draw, and other modes keep its sign.
  if (sideMode == 0 || (sideMode == 2 && engine() % 2 == 0)) launch.arc = -launch.arc;
  launch.start = monster->GetPos();
  launch.target = hero;
  launch.targetPoint = hero->GetPos();
  launch.attacker = monster;
  launch.attackAction = this;
  Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
  projectile->Init(arena, launch);
  arena->AddLogicObject(projectile.Get(), false);
  // The local reference ends with this call, so the returned pointer is good only while something
  // else holds the projectile.
  return projectile.Get();
}

void DskMonsterAttackAction::OnHitFinished(DskDungeon* arena, DskCharacterObj* hero, int32_t result,
                                          uint32_t attackerId) {
  if (!hero) return;
  // Result 1 always brings the extras. Any other result, including 2, brings them only where the
  // matching on-damage flag is off.
  if (!statusType.empty() && (result == 1 || !statusOnDamage)) AddStatusCards(hero);
  if (!influenceType.empty() && (result == 1 || !influenceOnDamage)) AddInfluences(arena, hero);
  if (result == 1 || !webOnDamage) AddWebs(hero);
  // Result 2 is reported as a kill. Without a dungeon the killer is passed as null, but the event
  // is still posted.
  if (result == 2 && hero->GetCharacterInstance()) {
    DskAchievementEvents::PlayerKilled killed(arena ? arena->GetObjectById(attackerId) : nullptr,
                                              hero->GetCharacterInstance(), type == MISSILE);
    DskGameEvents::Post(&killed);
  }
  if (result == 2 && damageSource_ == SOURCE_FEATURE) {
    DskMonsterFeatureBase* feature = DskMonsterActionRules::OwningFeature(this);
    auto* attacker = Vyr::Cast<DskMonsterObj>(arena ? arena->GetObjectById(attackerId) : nullptr);
    // The feature is recognised by its name, so renaming it in the content would stop this event
    // from being posted.
    if (feature && feature->GetName() == "rotten" && attacker && hero->GetCharacterInstance()) {
      DskAchievementEvents::PlayerKilledByRotten killed(hero->GetCharacterInstance(), attacker->GetMonsterClass());
      DskGameEvents::Post(&killed);
    }
  }
}

void DskMonsterAttackAction::AddInfluences(DskDungeon* arena, DskCharacterObj* hero) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(influenceType.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("MonsterAttackAction -> influence '%s' not available", influenceType.c_str());
  }
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  if (!controller) return;
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (!influences) return;
  // The count comes from content, so it is bounded before the loop; each round makes a separate
  // influence instance, and a failed one ends the loop.
  const int32_t count = DskContentBounds::Count(influenceCount, GetName(), "Influence count");
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<IDskMonsterInfluence> instance = influences->NewInfluence(cls, hero->id, 1, std::nullopt);
    if (!instance) return;
    // A global influence belongs to the battle, so only its authority adds it; a hero's own only on
    // the machine that owns the hero.
    if (instance->IsGlobal()) {
      if (arena->IsServer()) instance->PushTo(controller, nullptr);
    } else if (hero->authoritative) {
      instance->PushTo(controller, hero->GetCharacterInstance());
    }
  }
}

void DskMonsterAttackAction::AddWebs(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
  // The hero must not be null here; OnHitFinished has already checked it. A count of 0 or less
  // ends the call, which also keeps the casts to size_t below from wrapping.
  if (!hero->authoritative || webbedCardsCount <= 0 || !piles) return;
  std::vector<DskCardInstance*> candidates;
  for (uint8_t pile : {uint8_t(PILE_HAND), uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
    for (DskCardInstance* card : piles->Pile(pile))
      if (!card->Params().webbed) candidates.push_back(card);
  // With five unwebbed cards and a count of 2, two are picked at random; with one card left, it is
  // webbed without a draw. Cards already webbed are not candidates, so repeated hits reach new
  // ones.
  if (candidates.size() > static_cast<size_t>(webbedCardsCount)) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    candidates.resize(static_cast<size_t>(webbedCardsCount));
  }
  for (DskCardInstance* card : candidates) card->Params().webbed = true;
}

void DskMonsterAttackAction::AddStatusCards(DskCharacterObj* hero) {
  if (!hero || !hero->authoritative) return;
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* cls = cards ? cards->FindCardClass(statusType.c_str()) : nullptr;
  // The name must lead to a card of the status type; an ordinary card named by mistake is refused
  // rather than added to the hero's piles.
  if (!cls || cls->type != DskCardClass::TYPE_STATUS) {
    return Vyr::Fail<void>("MonsterAttackAction -> status card '%s' not available", statusType.c_str());
  }
  // The pile comes from a file: one outside the hero's six piles would index past them.
  if (statusDestination > kLastPile) {
    return Vyr::Fail<void>("MonsterAttackAction -> status destination %d is not a pile",
                           int(statusDestination));
  }
  DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  if (!piles) return;
  const int32_t count = DskContentBounds::Count(statusCount, GetName(), "Status count");
  for (int32_t i = 0; i < count; ++i) {
    uint8_t pile = statusDestination;
    // Checked anew for each card: with one free place in the hand and three cards to add, the
    // first goes to the hand and the other two to the discard pile.
    if (pile == PILE_HAND && piles->Pile(pile).size() >= kFullHand)
      pile = PILE_DISCARD;
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
    // The id comes from the hero's run state; without one the card gets id 0.
    card->Init(cls, runState ? runState->GenerateCardInstanceId() : 0, false);
    piles->AddCard(card.Get(), pile, 0, Vyr::SharedRandomEngine());
    if (pile == PILE_HAND) hero->dirty = true;
  }
}

// Receives events from two sorts of controller: the monster's strikes, which give the start and
// the cue, and the heroes' hits, which give the finish. The side in the event's param keeps them
// apart, so a hit starting on a hero does not play the source effects.
int DskMonsterAttackAction::ProcessEvent(Vyr::VyrEvent* event) {
  if (auto* begin = AsRecord(event, &DskEventObjControllerStarted::kKind)) {
    if (begin->param == DskDungeonObjController::kMonsterSide)
      DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, begin->figure);
    return 1;
  }
  if (auto* cue = AsRecord(event, &DskEventObjControllerCustom::kKind)) {
    if (cue->param == DskDungeonObjController::kMonsterSide)
      ExecuteAttack(cue->arena, Vyr::Cast<DskMonsterObj>(cue->figure));
    return 1;
  }
  if (auto* finish = AsRecord(event, &DskEventObjControllerFinished::kKind)) {
    if (finish->param == DskDungeonObjController::kHeroSide)
      if (auto* hit = Vyr::Cast<DskCharacterHitController>(finish->controller))
        OnHitFinished(finish->arena, Vyr::Cast<DskCharacterObj>(finish->figure), hit->result, hit->sourceObjectId);
    return 1;
  }
  if (event && (event->kind == &DskEventCharacterDamaged::kKind || event->kind == &DskEventCharacterKilled::kKind)) {
    // Both kinds are read through the damaged record, so the killed event must keep to that
    // layout.
    auto* damaged = static_cast<DskEventCharacterDamaged*>(event);
    auto* monster = Vyr::Cast<DskMonsterObj>(damaged->source);
    // Only the monster's authority runs the buff, and only for params 1 and 2, so other outcomes
    // and other peers add nothing.
    if (monster && damaged->figure && (damaged->param == 1 || damaged->param == 2) && monster->authoritative)
      DskMonsterFeatureBuffOnHit::Execute(monster, damaged->hpLost);
    return 1;
  }
  return 1;
}

// Gives 0 for no attack in the chain, 2 when its first attack targets all heroes, and 1 for any
// other target.
int32_t DskMonsterAttackAction::FindAttackKind(DskMonsterActionBase* action) {
  DskMonsterAttackAction* attack = FindAttack(action);
  return !attack ? 0 : attack->GetTarget() == TARGET_ALL ? 2 : 1;
}

DskMonsterAttackAction* DskMonsterAttackAction::FindAttack(DskMonsterActionBase* action) {
  // Starts with the given action itself and stops at the first attack, so later attacks in the
  // chain are not seen; a null action gives null.
  for (DskMonsterActionBase* step = action; step; step = step->GetChainedAction())
    if (auto* attack = Vyr::Cast<DskMonsterAttackAction>(step)) return attack;
  return nullptr;
}
