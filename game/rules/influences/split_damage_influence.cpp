/*
 * Draws a random split of one damage total over living monsters and turns it into queued hits.
 * BeginExecute fills split_ through DistributeDamage and hands it to ApplyDamage. EncodeExecution
 * writes that same split_, so it has to run after BeginExecute and before the next call clears it.
 * DecodeExecution fills split_ from the stream instead of drawing, then goes through the same
 * ApplyDamage, where hits are queued only on the server side.
 */
#include "game/rules/influences/split_damage_influence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
// Hit kind and flag byte of a split hit.
constexpr uint32_t kSplitHitKind = 1;
// One split entry on the wire: a monster id and its damage.
constexpr int64_t kEntryBytes = 4 + 2;

// A single player battle counts as its own server. The arena is asked only when there is no
// controller, and with neither the answer is false, so no hits are queued.
bool IsServerSide(IDskRunningBattle* controller, DskDungeon* arena) {
  if (controller) return controller->IsSinglePlayer() || controller->IsServer();
  return arena && arena->IsServer();
}
}  // namespace

VYR_CLASS(DskSplitDamageInfluence, DskInfluenceInstanceBase)

void DskSplitDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared before the phase check, so in other phases GetSplit does not return the split of an
  // earlier run.
  split_.clear();
  if (execution.phase != GetExecutionPhase()) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  // The total is worked out before the split is drawn, so DistributeDamage sees the board as
  // GetTotalDamage left it.
  DistributeDamage(arena, HitAmount(GetTotalDamage(arena)));
  ApplyDamage(arena, IsServerSide(execution.controller, arena));
  SetCounter(0);
}

void DskSplitDamageInfluence::DistributeDamage(DskDungeon* arena, uint16_t total) {
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  if (const std::optional<int32_t> limit = GetMaxTargets()) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    // The shuffle makes the cut a random choice. The min keeps resize from growing the list with
    // null pointers, and a limit of 0 or less leaves nobody to hit.
    candidates.resize(std::min(candidates.size(), static_cast<size_t>(std::max(0, *limit))));
  }
  std::map<uint32_t, uint16_t> capacities;
  for (DskMonsterObj* monster : candidates)
    capacities[monster->id] = static_cast<uint16_t>(std::clamp(monster->hitPoints + monster->block, 0, 0xFFFF));
  uint32_t remaining = total;
  // Each pass draws one monster and erases it, so nobody is drawn twice and the loop ends even if
  // the total is larger than all capacities; the excess is then lost. With a total of 20 and
  // capacities 12 and 15, drawing the 12 first gives 12 and 8.
  while (remaining > 0 && !capacities.empty()) {
    auto entry = capacities.begin();
    std::advance(entry, Vyr::SharedRandomEngine().Next() % capacities.size());
    const uint32_t amount = std::min<uint32_t>(entry->second, remaining);
    const uint32_t id = entry->first;
    capacities.erase(entry);
    split_[id] = HitAmount(int64_t(split_[id]) + amount);
    remaining -= amount;
  }
}

void DskSplitDamageInfluence::ApplyDamage(DskDungeon* arena, bool server) {
  if (!arena) return;
  std::vector<DskMonsterObj*> hit;
  std::vector<EmwDungObj*> targets;
  for (const auto& [id, damage] : split_) {
    auto* monster = Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id));
    if (!monster || monster->IsDead()) continue;
    hit.push_back(monster);
    targets.push_back(monster);
  }
  // The effects come before the server check, so peers that queue no hits still show them.
  TriggerTargetEffects(arena, targets);
  if (!server) return;
  for (DskMonsterObj* monster : hit) {
    DskInfluenceSupport::QueueMonsterHit(monster, split_[monster->id], 0, GetLinkedCharacterId(), kSplitHitKind,
                                         monster->GetControllersEndTime());
  }
}

bool DskSplitDamageInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (step.phase != GetExecutionPhase()) return true;
  DskDungeon* arena = ArenaOf(step.controller);
  // Other phases and a missing arena count as done at once, so the step does not wait for nothing.
  return !arena || !arena->IsBusy();
}

void DskSplitDamageInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != GetExecutionPhase()) return;
  const auto count = static_cast<uint32_t>(split_.size());
  bool written = stream->WriteU32Array(&count, 1) == 1;
  // The first failed write ends the loop and is logged once below. Two entries take 4 + 2 * 6 = 16
  // bytes.
  for (const auto& [id, damage] : split_) {
    if (!written) break;
    const uint16_t amount = damage;
    written = stream->WriteU32Array(&id, 1) == 1 && stream->Write(&amount, 2) == 2;
  }
  if (!written) Vyr::Log(Vyr::LOG_ERROR, "DskSplitDamageInfluence::EncodeExecution -> cannot write the split");
}

void DskSplitDamageInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  split_.clear();
  if (execution.phase != GetExecutionPhase()) return;
  uint32_t count = 0;
  if (stream->ReadU32Array(&count, 1) != 1) return;
  // A count the message cannot hold is refused before anything is read.
  if (int64_t(count) * kEntryBytes > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskSplitDamageInfluence::DecodeExecution -> %u entries do not fit the message", count);
  }
  // Entries go into a local map first: a read that breaks off halfway leaves split_ empty and
  // deals nothing. If an id comes twice, the later damage replaces the earlier.
  std::map<uint32_t, uint16_t> split;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    uint16_t damage = 0;
    if (stream->ReadU32Array(&id, 1) != 1 || stream->Read(&damage, 2) != 2) return;
    split[id] = damage;
  }
  split_ = std::move(split);
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  // Ids that name no living monster of this board are skipped by the apply.
  ApplyDamage(arena, IsServerSide(execution.controller, arena));
}
