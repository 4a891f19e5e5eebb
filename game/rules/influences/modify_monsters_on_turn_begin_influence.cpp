/*
 * Turns a counter into a series of spaced activations on monsters. BeginExecute or Activate fills
 * pending_; Tick turns one pending activation at a time into a numbered queue entry, and a later
 * Tick moves its targets into selection_ and calls Execute. EncodeState and DecodeState carry the
 * queue between peers, with sequence_ filtering out repeats. ExecuteStep and the removal checks
 * wait on pending_ and timer_, so neither the phase nor the influence ends in the middle of a
 * series.
 */
#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_hit_controller.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBattlePhase = "Battle phase";

// The smallest entry of the state's queue: its id count and its sequence number.
constexpr int64_t kSmallestEntry = 8;
}  // namespace

VYR_CLASS(DskModifyMonstersOnTurnBeginInfluence, DskContraptionInfluence, ICardActivable)

int32_t DskModifyMonstersOnTurnBeginInfluence::GetBattlePhase() const {
  DskInfluenceClass* cls = GetInfluenceClass();
  return cls ? static_cast<int32_t>(cls->GetParamValue<ParamObjectInfluenceTurn>(kBattlePhase, 0)) : 0;
}

void DskModifyMonstersOnTurnBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareContraptionParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInfluenceTurn(kBattlePhase));
}

void DskModifyMonstersOnTurnBeginInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == GetBattlePhase()) {
    // Assigned, not added: activations still pending from a card are replaced by the phase's own.
    pending_ = GetCounter();
    cardActivated_ = false;
  } else {
    timer_ = 0.0f;
  }
}

bool DskModifyMonstersOnTurnBeginInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // Phases other than the configured one are never held up.
  if (step.phase != GetBattlePhase()) return true;
  DskDungeon* arena = ArenaOf(step.controller);
  return !(arena && arena->IsBusy()) && timer_ <= 0.0f && pending_ <= 0;
}

void DskModifyMonstersOnTurnBeginInfluence::Activate(DskCardContext) {
  NotifyUsed();
  // Other peers just note the use here; their activations arrive through DecodeState.
  if (!IsExecutedLocally()) return;
  pending_ += GetCounter();
  cardActivated_ = true;
  // The card's first activation also waits out the 0.3 second delay.
  timer_ = kActivationDelay;
}

void DskModifyMonstersOnTurnBeginInfluence::Tick(IDskRunningBattle* controller) {
  DskDungeon* arena = ArenaOf(controller);
  if (!arena) return;
  // Keeps this object alive until Tick returns, even if Execute causes it to be released.
  Vyr::StrongRef<DskModifyMonstersOnTurnBeginInfluence> hold(this);
  // Activations chosen in an earlier frame (here or by the deciding peer) are carried out now.
  while (!queue_.empty()) {
    // Targets move into selection_, where Execute expects them, and the entry is popped before it
    // runs. An entry without targets is dropped silently.
    selection_ = std::move(queue_.front().targets);
    queue_.pop_front();
    if (!selection_.empty()) Execute(arena);
  }

  // Unsigned subtraction survives a wrap of the clock: from 4294967290 to 10 it gives 16, which is
  // 0.016 seconds below.
  const uint32_t elapsed = arena->battleClock - lastClock_;
  lastClock_ = arena->battleClock;
  timer_ -= static_cast<float>(elapsed) / 1000.0f;

  // Everything above runs on all peers with an arena; choosing and paying for new activations
  // happens just where the influence runs.
  if (timer_ > 0.0f || pending_ <= 0 || !IsExecutedLocally()) return;
  // A busy board delays the phase's activations but not those set off by a card.
  if (arena->IsBusy() && !cardActivated_) return;
  if (TryActivate(arena)) {
    selection_.clear();
    SelectTargets(arena);
    // The entry is not executed in this tick but by the loop above in the next one. Counter 3 thus
    // gives three entries, numbered in a row and at least 0.3 seconds apart.
    queue_.push_back(Activation{selection_, sequence_});
    --pending_;
    ++sequence_;
    timer_ = kActivationDelay;
  } else {
    // One failed attempt cancels the rest of the series, so ExecuteStep does not wait for
    // activations that cannot happen.
    pending_ = 0;
  }
  // Set on both outcomes, since a cancelled series changes the state as well.
  SetDirty(true);
}

bool DskModifyMonstersOnTurnBeginInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A counter at zero is not enough: removal waits for activations already owed and for the last
  // delay.
  if (GetCounter() <= 0 && pending_ <= 0 && timer_ <= 0.0f) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

bool DskModifyMonstersOnTurnBeginInfluence::IsMarkedForRemoval() {
  return DskInfluenceInstanceBase::IsMarkedForRemoval() && pending_ <= 0 && timer_ <= 0.0f;
}

bool DskModifyMonstersOnTurnBeginInfluence::EncodeState(Vyr::File* stream) {
  if (!DskContraptionInfluence::EncodeState(stream)) return false;
  // The order of these fields must match the reads in DecodeState.
  bool ok = WriteI32(stream, pending_) && WriteByte(stream, cardActivated_ ? 1 : 0) &&
            WriteI32(stream, static_cast<int32_t>(queue_.size()));
  for (const Activation& entry : queue_) {
    // An entry is its id count, the ids and its sequence, so two targets take 16 bytes. After a
    // failed write, ok skips all later ones.
    ok = ok && WriteI32(stream, static_cast<int32_t>(entry.targets.size()));
    for (uint32_t id : entry.targets) ok = ok && WriteI32(stream, static_cast<int32_t>(id));
    ok = ok && WriteI32(stream, entry.sequence);
  }
  if (!ok) Vyr::Log(Vyr::LOG_ERROR, "DskModifyMonstersOnTurnBeginInfluence::EncodeState -> write failed");
  return ok;
}

bool DskModifyMonstersOnTurnBeginInfluence::DecodeState(Vyr::File* stream) {
  if (!DskContraptionInfluence::DecodeState(stream)) return false;
  int32_t pending = 0;
  uint8_t flag = 0;
  int32_t length = 0;
  if (!ReadI32(stream, pending) || !ReadByte(stream, flag) || !ReadI32(stream, length)) return false;
  // Every count is checked against what the record can still hold before anything is kept.
  const uint32_t entries = static_cast<uint32_t>(length);
  if (int64_t(entries) * kSmallestEntry > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail("DskModifyMonstersOnTurnBeginInfluence::DecodeState -> queue longer than its record");
  }
  // Entries are gathered locally first, so a record that breaks off leaves pending_, the queue and
  // sequence_ as they were.
  std::vector<Activation> received(entries);
  for (Activation& entry : received) {
    int32_t count = 0;
    if (!ReadI32(stream, count)) return false;
    const uint32_t ids = static_cast<uint32_t>(count);
    // The extra 4 bytes are the sequence number after the ids: three ids need 16 bytes left.
    if (int64_t(ids) * 4 + 4 > DskRecord::BytesLeft(stream)) {
      return Vyr::Fail("DskModifyMonstersOnTurnBeginInfluence::DecodeState -> more ids than the record holds");
    }
    entry.targets.resize(ids);
    for (uint32_t& id : entry.targets) {
      int32_t raw = 0;
      if (!ReadI32(stream, raw)) return false;
      id = static_cast<uint32_t>(raw);
    }
    if (!ReadI32(stream, entry.sequence)) return false;
  }
  pending_ = pending;
  cardActivated_ = flag != 0;
  // An activation already received (its number is below the next one expected) is not carried out
  // a second time when a later record repeats it.
  for (Activation& entry : received) {
    // With sequence_ at 5, an entry numbered 4 is skipped while 5 and 6 are queued, leaving
    // sequence_ at 7.
    if (entry.sequence < sequence_) continue;
    // Stops at the maximum because adding 1 there would overflow a signed integer.
    sequence_ = entry.sequence == INT32_MAX ? INT32_MAX : entry.sequence + 1;
    queue_.push_back(std::move(entry));
  }
  return true;
}

DskMonsterObj* DskModifyMonstersOnTurnBeginInfluence::FindMonster(DskDungeon* arena, uint32_t id) {
  return arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
}

void DskModifyMonstersOnTurnBeginInfluence::QueueHit(DskMonsterObj* monster, int32_t damage, uint8_t damageFlags,
                                                     uint32_t swooshKind) {
  if (!monster || !monster->authoritative) return;
  DskMonsterHitController* hit =
      DskInfluenceSupport::QueueMonsterHit(monster, HitAmount(damage), damageFlags,
                                           GetLinkedCharacterId(), swooshKind, monster->GetControllersEndTime(), kHitMs);
  hit->sourceId = GetLinkedCharacterId();
  DskInfluenceClass* cls = GetInfluenceClass();
  // Hits carry the tag as source name just when the influence class has it; otherwise the name is
  // left as created.
  if (cls && cls->HasTag(kContraptionTag)) hit->sourceName = kContraptionTag;
}

void DskModifyMonstersOnTurnBeginInfluence::QueueStun(DskMonsterObj* monster) {
  if (!monster || !monster->authoritative) return;
  // The strong reference owns the new controller while it is set up and handed to the monster.
  Vyr::StrongRef<DskMonsterPushStunController> stun(new DskMonsterPushStunController());
  stun->showEffect = true;
  stun->startTime = monster->GetControllersEndTime();
  monster->PushController(stun.Get());
}

void DskModifyMonstersOnTurnBeginInfluence::TriggerOn(DskDungeon* arena, DskMonsterObj* monster) {
  TriggerTargetEffects(arena, {monster});
}

void DskModifyMonstersOnTurnBeginInfluence::AppendTargets(const std::vector<DskMonsterObj*>& monsters, int32_t count) {
  // Testing the sign first matters, as a negative count cast to size_t would become huge. For five
  // monsters, count 3 takes three and count 8 takes five.
  const size_t taken = count > 0 ? std::min(monsters.size(), static_cast<size_t>(count)) : 0u;
  // The list must hold no null pointers, since ids are read without a check.
  for (size_t i = 0; i < taken; ++i) selection_.push_back(monsters[i]->id);
}

void DskModifyMonstersOnTurnBeginInfluence::SortByCentreDistance(DskDungeon* arena,
                                                                 std::vector<DskMonsterObj*>& monsters,
                                                                 bool nearestFirst) {
  const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
  auto distance = [cx, cy](const DskMonsterObj* monster) {
    const float dx = monster->x - cx, dy = monster->y - cy;
    // Squared distance gives the same order without a square root: an offset of 3 and 4 counts as
    // 25.
    return dx * dx + dy * dy;
  };
  std::sort(monsters.begin(), monsters.end(), [&](const DskMonsterObj* a, const DskMonsterObj* b) {
    // Both comparisons are strict because std::sort requires that equal elements do not compare as
    // less.
    return nearestFirst ? distance(a) < distance(b) : distance(a) > distance(b);
  });
}
