/*
 * Turns requests to change hero and monster figures into queued controllers or hits, and moves
 * 32-bit and single-byte fields in and out of streams. The hero helpers for block, mana and HP
 * build their own controller and then pass through QueueValueChange, which fills the common fields
 * and schedules it. Direct heals bypass that queue and write to the piles at once. For records
 * from peers, the code shares one per-thread count of live DecodeCheck objects: while it is above
 * zero, ReplayArena yields no battle and ReplaySteps stays silent.
 */
#include "game/rules/influences/influence_support.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskInfluenceSupport {

namespace {
constexpr uint32_t kHitMs = 250;
// A count rather than a flag, so that when checks nest, the end of an inner one does not end the
// outer one. Being per thread, a check on one thread leaves replays on another untouched.
thread_local int g_checking = 0;
}  // namespace

// Both totals are 64-bit, so subtracting two 32-bit counts cannot overflow. With 10 seen and a
// total of 100, the gap is 90: 64 is returned and 26 are logged as skipped.
int64_t ReplaySteps(int64_t seen, int64_t total, const char* who, const char* what) {
  if (total <= seen) return 0;
  const int64_t steps = total - seen;
  if (steps <= kMaxReplayedSteps) return steps;
  // A record is read twice, checked and then applied: it is told of once.
  if (g_checking == 0)
    Vyr::Log(Vyr::LOG_WARNING, "%s::DecodeState -> %lld %s beyond %lld skipped", who,
           static_cast<long long>(steps - kMaxReplayedSteps), what, static_cast<long long>(kMaxReplayedSteps));
  return kMaxReplayedSteps;
}

DskDungeon* ReplayArena() { return g_checking > 0 ? nullptr : DskDungeon::GetCurrentArena(); }

DecodeCheck::DecodeCheck() { ++g_checking; }
DecodeCheck::~DecodeCheck() { --g_checking; }

// The fallback also covers a controller that has no arena of its own.
DskDungeon* ArenaOf(IDskRunningBattle* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  return arena ? arena : DskDungeon::GetCurrentArena();
}

DskCharacterObj* FindHero(DskDungeon* arena, uint32_t id) {
  return arena && id != 0 ? Vyr::Cast<DskCharacterObj>(arena->GetObjectById(id)) : nullptr;
}

DskCharacterDungeonComponent* PilesOf(DskCharacterObj* hero) { return hero ? hero->GetBattleComponent() : nullptr; }

bool IsLiving(DskCharacterObj* hero) { return hero && !hero->IsDead(); }

void QueueValueChange(DskCharacterObj* hero, DskCharacterValueController* controller, int32_t change,
                      bool defaultEffect, uint32_t causeId) {
  // Callers pass controllers straight from new; holding a reference from the start gives the
  // object an owner even on the early return without a hero. The controller itself must not be
  // null.
  Vyr::StrongRef<DskCharacterValueController> held(controller);
  if (!hero) {
    return Vyr::Fail<void>("DskInfluenceSupport -> no hero figure to change");
  }
  controller->change = change;
  controller->defaultEffect = defaultEffect;
  controller->sourceId = causeId;
  // Read before the push, so the end time does not include this controller and consecutive changes
  // play one after another.
  controller->startTime = hero->GetControllersEndTime();
  hero->PushController(controller);
}

void QueueBlock(DskCharacterObj* hero, int32_t change, bool defaultEffect, uint32_t causeId,
                const DskCardContext* context) {
  auto* block = new DskCharacterBlockController();
  // The last argument tells the controller whether a card context was given, since the pointer may
  // be null.
  block->Setup(change, defaultEffect, context, context != nullptr);
  QueueValueChange(hero, block, change, defaultEffect, causeId);
}

void QueueMana(DskCharacterObj* hero, int32_t change, bool defaultEffect) {
  QueueValueChange(hero, new DskCharacterManaController(), change, defaultEffect);
}

void QueueHP(DskCharacterObj* hero, int32_t change, bool defaultEffect, const std::string& reason) {
  auto* hp = new DskCharacterHPController();
  // Set before queuing, because QueueValueChange fills only the fields that all value controllers
  // share.
  hp->reason = reason;
  QueueValueChange(hero, hp, change, defaultEffect);
}

// Unlike the hero helpers, this one has no null check: the caller must pass an existing monster.
void QueueStrength(DskMonsterObj* monster, int32_t change, bool showEffect) {
  Vyr::StrongRef<DskMonsterStrengthController> strength(new DskMonsterStrengthController());
  strength->change = change;
  strength->showEffect = showEffect;
  strength->startTime = monster->GetControllersEndTime();
  monster->PushController(strength.Get());
}

void SetHPCountingHeal(DskCharacterDungeonComponent* piles, int64_t hp) {
  // Taken before SetHP overwrites it, as the healed amount is the difference. The new HP is
  // narrowed to 16 bits for SetHP, so callers must pass a value that fits.
  const int32_t before = piles->hitPoints;
  piles->SetHP(static_cast<int16_t>(hp), "");
  piles->CountHealed(hp - before);
}

void HealDirectly(DskCharacterDungeonComponent* piles, int64_t amount) {
  // At 70 of 80 HP, an amount of 15 gives 80 and counts 10 as healed. A hero already at or above
  // the maximum fails the next test, so its HP is not lowered.
  const int64_t hp = std::min<int64_t>(piles->maxHitPoints, piles->hitPoints + std::max<int64_t>(amount, 0));
  if (hp > piles->hitPoints) SetHPCountingHeal(piles, hp);
}

void QueueHeroHit(DskDungeon* arena, DskCharacterObj* hero, int64_t amount, bool piercing, uint32_t sourceId,
                  uint32_t swoosh, uint32_t startTime) {
  DskBattleHits::Queue(hero, {.amount = HitAmount(amount),
                              .flags = piercing ? DskCharacterObj::kHitIgnoresBlock : uint8_t{0},
                              .sourceId = sourceId,
                              .swoosh = swoosh,
                              .durationMs = DskBattleTiming::Scaled(kHitMs, arena ? arena->GetSpeedFactor() : 1.0f),
                              .startTime = startTime});
}

// The clamp comes before the narrowing: -5 becomes 0, where a bare cast would give 65531, and
// 40000 becomes 32767.
uint16_t HitAmount(int64_t amount) { return static_cast<uint16_t>(std::clamp<int64_t>(amount, 0, 32767)); }

bool CardTypeFlags::Matches(const DskCardClass* card) const {
  if (!card) return false;
  switch (card->type) {
    case 0: return attack;
    case 1: return skill;
    case 2: return influence;
    case 3: return status;
    default: return false;
  }
}

// The result is a snapshot of raw pointers: a monster that dies later stays in it, so callers that
// deal damage while looping must check again.
std::vector<DskMonsterObj*> LivingMonsters(DskDungeon* arena) {
  std::vector<DskMonsterObj*> monsters;
  if (!arena) return monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  std::erase_if(monsters, [](DskMonsterObj* monster) { return !monster || monster->IsDead(); });
  return monsters;
}

bool WriteI32(Vyr::File* stream, int32_t value) {
  // The sign travels as the plain bit pattern: -1 is written as 4294967295, and ReadI32 casts it
  // back to -1.
  const auto raw = static_cast<uint32_t>(value);
  return stream && stream->WriteU32Array(&raw, 1) == 1;
}

// On failure the output keeps its former value, so callers must look at the result before using
// it.
bool ReadI32(Vyr::File* stream, int32_t& value) {
  uint32_t raw = 0;
  if (!stream || stream->ReadU32Array(&raw, 1) != 1) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool ReadAmount(Vyr::File* stream, int32_t& amount) {
  int32_t read = 0;
  if (!ReadI32(stream, read)) return false;
  // The warning shows the value as received, before the clamp: -7 is then applied as 0 and 50000
  // as 32767.
  if (read < 0 || read > kMaxPeerAmount)
    Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceSupport::ReadAmount -> a peer's amount %d held to 0..%d", read,
             kMaxPeerAmount);
  amount = std::clamp(read, 0, kMaxPeerAmount);
  return true;
}

bool WriteByte(Vyr::File* stream, uint8_t value) { return stream && stream->Write(&value, 1) == 1; }

bool ReadByte(Vyr::File* stream, uint8_t& value) { return stream && stream->Read(&value, 1) == 1; }

}  // namespace DskInfluenceSupport
