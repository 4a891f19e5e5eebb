/*
 * Trades the linked hero's HP for healing of weak allies at PHASE_TURN_START. BeginExecute
 * collects the allies in targets_ and, where the hero is authoritative, queues the hit and sets
 * healAmount_; HealTargets then queues the healing. EncodeExecution writes both and empties the
 * list, so it has to come after BeginExecute, while DecodeExecution rebuilds them from the stream
 * and heals from there. HealTargets skips targets that are not authoritative, so both sides can
 * run it over the same allies.
 */
#include "game/rules/influences/gold_fish_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/bleed_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHPThreshold = "HP threshold";
constexpr const char* kSelfHeal = "Self heal";
// A gold fish record names heroes by 32-bit ids.
constexpr int64_t kTargetIdBytes = 4;
}  // namespace

VYR_CLASS(DskGoldFishInfluence, DskInfluenceInstanceBase)

void DskGoldFishInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kSelfHeal));
}

void DskGoldFishInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(kPresentationTime);
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (execution.linkedCharacterId != GetLinkedCharacterId() || !hero || execution.phase != PHASE_TURN_START) return;
  const int32_t threshold = GetParamInt(kHPThreshold, 10);
  targets_.clear();
  healAmount_ = 0;
  for (DskCharacterObj* other : arena->GetCharacters()) {
    DskCharacterDungeonComponent* values = PilesOf(other);
    // The threshold is inclusive: with 10, an ally at exactly 10 HP is a target.
    if (other != hero && !other->IsDead() && values && values->hitPoints <= threshold)
      targets_.emplace_back(other);
  }
  // With no weak ally there is no cost either, and the hero keeps its HP.
  if (targets_.empty()) return;
  DskCharacterDungeonComponent* values = PilesOf(hero);
  if (hero->authoritative) {
    const int32_t hp = values ? values->hitPoints : 0;
    const int32_t half = hp / 2;
    // A hero at 1 HP has a half of 0: it takes no hit and gives no healing, but can still be
    // topped up below.
    if (half >= 1) QueueHeroHit(arena, hero, half, true, hero->id, DskBleedInfluence::kSelfHitSwoosh,
                                hero->GetControllersEndTime());
    // The hit is only queued, so the HP left after it is worked out here. From 15 HP the hero
    // loses 7 and keeps 8, and a "Self heal" of 10 adds 2.
    const int32_t remaining = std::max(hp - half, 1);
    const int32_t selfHeal = GetParamInt(kSelfHeal, 10);
    if (remaining < selfHeal) QueueHP(hero, selfHeal - remaining, true);
    // Each ally gets the full half, whatever the top-up gave back.
    healAmount_ = values ? half : 0;
  }
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // The amount is still 0 where the hero is not authoritative; there the healing comes through
  // DecodeExecution.
  if (healAmount_ > 0) HealTargets(arena);
}

void DskGoldFishInfluence::HealTargets(DskDungeon* arena) {
  if (targets_.empty()) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>(); target && target->authoritative)
      QueueHP(target, healAmount_, true);
}

bool DskGoldFishInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // Only the turn start depends on the timer.
  return step.phase != PHASE_TURN_START || presentationTimer_.CountDown(step.frameTime);
}

void DskGoldFishInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  WriteI32(stream, healAmount_);
  std::vector<uint32_t> ids;
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>()) ids.push_back(target->id);
  // Counted after vanished targets are skipped, so it matches the ids that follow.
  const auto count = static_cast<uint32_t>(ids.size());
  if (stream && stream->WriteU32Array(&count, 1) == 1 && count > 0) stream->WriteU32Array(ids.data(), count);
  targets_.clear();
}

void DskGoldFishInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  int32_t heal = 0;
  uint32_t count = 0;
  if (!ReadAmount(stream, heal) || stream->ReadU32Array(&count, 1) != 1) {
    return Vyr::Fail<void>("DskGoldFishInfluence::DecodeExecution -> record too short");
  }
  // A count the record cannot hold is refused before anything is read or allocated.
  if (int64_t(count) * kTargetIdBytes > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskGoldFishInfluence::DecodeExecution -> %u targets do not fit the record", count);
  }
  DskDungeon* arena = ArenaOf(execution.controller);
  healAmount_ = heal;
  targets_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    // A short read ends the list, and the targets found so far are still healed.
    if (stream->ReadU32Array(&id, 1) != 1) break;
    // Only living hero figures of this board are healed, whatever the record names.
    auto* target = id != 0 && arena ? Vyr::Cast<DskCharacterObj>(arena->GetObjectById(id)) : nullptr;
    if (target && !target->IsDead()) targets_.emplace_back(target);
  }
  HealTargets(arena);
  targets_.clear();
}
