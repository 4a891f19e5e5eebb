/*
 * Draws distinct living monsters at random at the turn start and queues a strength change of the
 * counter on each. BeginExecute makes the choice and leaves the ids in chosen_, EncodeExecution
 * writes them out, and DecodeExecution applies the ids it reads without a draw of its own.
 * Encoding therefore has to follow the BeginExecute whose choice it sends.
 */
#include "game/rules/influences/modify_random_monster_strength_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskKillInfluencesShared;

namespace {
constexpr const char* kMonsterCount = "Monster count";
constexpr const char* kExcludeLinked = "Exclude linked monster";
}  // namespace

VYR_CLASS(DskModifyRandomMonsterStrengthInfluence, DskInfluenceInstanceBase)

void DskModifyRandomMonsterStrengthInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectBool(kExcludeLinked));
}

void DskModifyRandomMonsterStrengthInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared ahead of the early return, so an execution that picks nothing leaves no ids from an
  // earlier turn behind.
  chosen_.clear();
  const int32_t count = GetParamInt(kMonsterCount, 1);
  if (execution.phase != PHASE_TURN_START || GetCounter() <= 0 || count < 1) return;
  std::vector<DskMonsterObj*> candidates = LivingMonsters(ArenaOf(execution.controller));
  // The linked monster leaves the pool before the draw, so it can't use up one of the picks.
  if (GetParamBool(kExcludeLinked, false))
    std::erase_if(candidates, [&](DskMonsterObj* monster) { return monster->id == GetLinkedCharacterId(); });
  // Each pick is erased from the pool, so no monster is chosen twice, and the loop ends early when
  // the pool runs dry: a count of 5 with 3 candidates changes 3 monsters.
  while (!candidates.empty() && int32_t(chosen_.size()) < count) {
    const size_t pick = Vyr::SharedRandomEngine().Next() % candidates.size();
    chosen_.push_back(candidates[pick]->id);
    QueueStrength(candidates[pick], GetCounter(), true);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

void DskModifyRandomMonsterStrengthInfluence::EncodeExecution(Vyr::File* stream,
                                                              const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START || !stream) return;
  const auto count = static_cast<uint32_t>(chosen_.size());
  // The layout is the count followed by that many ids; a count of 0 stands alone, and
  // DecodeExecution then reads no array.
  stream->WriteU32Array(&count, 1);
  if (count) stream->WriteU32Array(chosen_.data(), static_cast<int>(count));
}

void DskModifyRandomMonsterStrengthInfluence::DecodeExecution(Vyr::File* stream,
                                                              const DskInfluenceExecution& execution) {
  chosen_.clear();
  if (execution.phase != PHASE_TURN_START || !stream) return;
  uint32_t count = 0;
  // A count the record cannot hold is refused before anything is read or changed.
  if (stream->ReadU32Array(&count, 1) != 1 || int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskModifyRandomMonsterStrengthInfluence::DecodeExecution -> bad target count");
  }
  std::vector<uint32_t> ids(count);
  // A short read returns before any monster is changed, with chosen_ still empty.
  if (count && stream->ReadU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  for (uint32_t id : ids) {
    DskMonsterObj* monster = FindMonster(arena, id);
    // An unknown id is logged and dropped while the others still apply, so chosen_ can end up
    // shorter than the list sent.
    if (!monster) {
      Vyr::Log(Vyr::LOG_WARNING, "DskModifyRandomMonsterStrengthInfluence::DecodeExecution -> no monster %u", id);
      continue;
    }
    chosen_.push_back(id);
    QueueStrength(monster, GetCounter(), true);
  }
}
