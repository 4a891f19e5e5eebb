#pragma once
// Small pieces the concrete influences share: finding the battle, the heroes and their piles,
// queuing value changes on hero and monster figures, direct heals, the presentation time, card
// filters and the 32-bit fields of their execution and state records. The card-side pieces of the
// same namespace are in card_influence_support.h, the operations shared with card blocks in
// influence_helpers.h.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/content/card_context.h"

namespace Vyr {
class CppClass;
class File;
}  // namespace Vyr
class IDskRunningBattle;
class DskCardClass;
class DskCharacterDungeonComponent;
class DskCharacterObj;
class DskCharacterValueController;
class DskDungeon;
class DskMonsterObj;

namespace DskInfluenceSupport {

// Seconds an influence shows its work before the next one runs.
constexpr float kPresentationTime = 0.3f;

// The controller's arena, or the current arena without a controller.
DskDungeon* ArenaOf(IDskRunningBattle* controller);
// The hero figure of that id, or null (also for a monster id).
DskCharacterObj* FindHero(DskDungeon* arena, uint32_t id);
// The hero's battle values and piles, or null.
DskCharacterDungeonComponent* PilesOf(DskCharacterObj* hero);
// A figure that exists and is not dead.
bool IsLiving(DskCharacterObj* hero);

// Value changes queued on the hero after everything it has queued. `causeId` is the figure that
// caused the change (0 for none); the HP change carries `reason` as its source tag.
void QueueValueChange(DskCharacterObj* hero, DskCharacterValueController* controller, int32_t change,
                      bool defaultEffect, uint32_t causeId = 0);
void QueueBlock(DskCharacterObj* hero, int32_t change, bool defaultEffect, uint32_t causeId = 0,
                const DskCardContext* context = nullptr);
void QueueMana(DskCharacterObj* hero, int32_t change, bool defaultEffect);
void QueueHP(DskCharacterObj* hero, int32_t change, bool defaultEffect, const std::string& reason = std::string());
// A strength change queued on the monster after everything it has queued.
void QueueStrength(DskMonsterObj* monster, int32_t change, bool showEffect);
// Sets the hero's HP straight in its piles (no controller); a rise counts as healing received,
// held at 32767.
void SetHPCountingHeal(DskCharacterDungeonComponent* piles, int64_t hp);
// Heals straight into the piles by `amount` (none when negative) up to the maximum HP, counted as
// above; nothing changes when that is no rise.
void HealDirectly(DskCharacterDungeonComponent* piles, int64_t amount);
// A hit amount held to 0..32767, so a large or negative product never wraps into a heal or a huge hit.
uint16_t HitAmount(int64_t amount);
// A hit of `amount` (held as above) on the hero from the figure `sourceId`, showing the swoosh of
// that kind and starting at `startTime`, 250 ms at the heroes' battle speed; with `piercing` it
// ignores the hero's block. Monsters are hit through QueueMonsterHit (influence_helpers.h).
void QueueHeroHit(DskDungeon* arena, DskCharacterObj* hero, int64_t amount, bool piercing, uint32_t sourceId,
                  uint32_t swoosh, uint32_t startTime);

// A peer's running total moves a local count forward by at most this many steps per record, so
// that one hostile message cannot make a loop run billions of times.
constexpr int64_t kMaxReplayedSteps = 64;
// The steps a peer's `total` moves `seen` forward: none when it does not, at most
// kMaxReplayedSteps, with the warning "<who>::DecodeState -> N <what> beyond 64 skipped" when more
// were left out.
int64_t ReplaySteps(int64_t seen, int64_t total, const char* who, const char* what);
// The battle a peer's record is replayed on: the current arena, or none while the record is only
// being checked.
DskDungeon* ReplayArena();
// While one lives on this thread, records are only checked: ReplayArena answers none, so reading
// a state record changes nothing of the battle.
class DecodeCheck {
 public:
  DecodeCheck();
  ~DecodeCheck();
  DecodeCheck(const DecodeCheck&) = delete;
  DecodeCheck& operator=(const DecodeCheck&) = delete;
};

// Card types of a card class: 0 attack, 1 skill, 2 influence, 3 status.
struct CardTypeFlags {
  bool attack = false, skill = false, influence = false, status = false;
  bool Matches(const DskCardClass* card) const;
};

// Monsters of the arena that are not dead, in id order.
std::vector<DskMonsterObj*> LivingMonsters(DskDungeon* arena);

bool WriteI32(Vyr::File* stream, int32_t value);
bool ReadI32(Vyr::File* stream, int32_t& value);
// An amount a peer sends for this machine to apply (a heal, a grant): a signed 32-bit value held to
// 0..32767, so that no peer makes a heal into a hit or a sum overflow; false when the record ends
// first.
constexpr int32_t kMaxPeerAmount = 32767;
bool ReadAmount(Vyr::File* stream, int32_t& amount);
bool WriteByte(Vyr::File* stream, uint8_t value);
bool ReadByte(Vyr::File* stream, uint8_t& value);

}  // namespace DskInfluenceSupport
