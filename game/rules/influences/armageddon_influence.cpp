/*
 * Counts down at the end of the monsters' turn and, when the counter runs out, works out a timed
 * hit for every living monster. BeginExecute lowers the counter itself, while DecodeExecution
 * takes it from the stream; both then call Storm, which draws its numbers from one seeded engine.
 * ExecuteStep keeps the execution open meanwhile, and its elapsed_ also delays the removal.
 */
#include "game/rules/influences/armageddon_influence.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamage = "Damage";
constexpr const char* kMeteorEffect = "Meteor effect name";
constexpr const char* kMeteorFallTime = "Meteor fall time";
constexpr uint32_t kMeteorSwoosh = 1;
constexpr uint32_t kMeteorHitMs = 250;
}  // namespace

VYR_CLASS(DskArmageddonInfluence, DskInfluenceInstanceBase)

void DskArmageddonInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectString(kMeteorEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kMeteorFallTime));
}

bool DskArmageddonInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // The counter is already 0 when the storm begins, so the time condition keeps the influence from
  // ending in that same moment.
  if (GetCounter() == 0 && elapsed_ >= 0.5f) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskArmageddonInfluence::Tick(IDskRunningBattle* controller) {
  if (GetCounter() == 1) SetActive(true);
  DskInfluenceInstanceBase::Tick(controller);
}

void DskArmageddonInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  elapsed_ = 0.0f;
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetCounter(GetCounter() - 1);
  NotifyUsed();
  if (GetCounter() <= 0) Storm(ArenaOf(execution.controller), execution.linkedCharacterId);
}

bool DskArmageddonInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (step.phase != PHASE_MONSTERS_TURN_END) return true;
  elapsed_ += step.frameTime;
  return elapsed_ >= (GetCounter() > 0 ? kPresentationTime : kStormTime);
}

void DskArmageddonInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteI32(stream, GetCounter());
}

void DskArmageddonInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  int32_t counter = 0;
  // The counter is read before the phase test because EncodeExecution writes it in every phase;
  // skipping it would leave it unread in the stream. It is set as received, not lowered again.
  if (!ReadI32(stream, counter)) return;
  SetCounter(counter);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  NotifyUsed();
  if (counter < 1) Storm(ArenaOf(execution.controller), execution.linkedCharacterId);
}

int32_t DskArmageddonInfluence::Storm(DskDungeon* arena, uint32_t seed) {
  if (!arena) return 0;
  Vyr::RandomEngine engine(seed);
  std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
  Vyr::Shuffle(engine, monsters.begin(), monsters.end());
  // Four or five meteors, but no more than there are monsters, as each falls on a different one:
  // three monsters give three meteors.
  const size_t meteors = std::min<size_t>(monsters.size(), 4u + (engine.Next() & 1u));

  DskActionFXBase* effect = nullptr;
  if (DskInfluenceClass* cls = GetInfluenceClass()) {
    std::vector<std::vector<DskActionFXBase*>> lists;
    for (auto group : {DskInfluenceClass::EFFECTS_ON_OWNER, DskInfluenceClass::EFFECTS_ON_TARGET,
                       DskInfluenceClass::EFFECTS_TOWARDS_TARGET})
      lists.emplace_back(cls->Effects(group).Members().begin(), cls->Effects(group).Members().end());
    effect = DskActionFX::FindEffectByName(lists, GetParamString(kMeteorEffect, "Meteor"));
  }

  // The hit takes a 16-bit amount: without the upper limit 70000 would wrap to 4464, and a
  // negative value would turn into a large one.
  const uint32_t damage = static_cast<uint32_t>(std::clamp(GetParamInt(kDamage, 10), 0, 0xFFFF));
  const uint32_t fallTime = static_cast<uint32_t>(std::max(0, GetParamInt(kMeteorFallTime, 800)));
  auto queueHit = [&](DskMonsterObj* monster, uint32_t at) {
    // The test sits in here so that the random draw in the caller's argument happens on every
    // peer. Testing before the call would skip draws on some peers and make all later numbers
    // differ.
    if (!monster->authoritative) return;
    DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(damage), 0, GetLinkedCharacterId(), kMeteorSwoosh, at,
                                         kMeteorHitMs);
  };

  std::vector<DskMonsterObj*> hit;
  uint32_t delay = 0;
  for (size_t i = 0; i < meteors; ++i) {
    const float x = monsters[i]->x, y = monsters[i]->y;
    if (effect) DskActionFX::SpawnCopyAt(effect, arena, x, y, float(delay) / 1000.0f);
    for (DskMonsterObj* monster : LivingMonsters(arena)) {
      const float dx = monster->x - x, dy = monster->y - y;
      if (dx * dx + dy * dy > kMeteorReach * kMeteorReach) continue;
      // A monster within reach of several meteors is hit by the first one only.
      if (std::find(hit.begin(), hit.end(), monster) != hit.end()) continue;
      hit.push_back(monster);
      queueHit(monster, arena->battleClock + fallTime + delay + 10u + engine.Next() % 41u);
    }
    // Meteors follow each other by 500 to 1200 ms. With five of them and a fall time of 800, the
    // last hit is due after at most 4800 + 800 + 50 = 5650 ms, within kStormTime.
    if (i + 1 < meteors) delay += 500u + engine.Next() % 701u;
  }
  // Monsters out of reach of every meteor are hit as the last one lands, so none is spared.
  for (DskMonsterObj* monster : LivingMonsters(arena))
    if (std::find(hit.begin(), hit.end(), monster) == hit.end()) queueHit(monster, arena->battleClock + fallTime + delay);
  return static_cast<int32_t>(meteors);
}
