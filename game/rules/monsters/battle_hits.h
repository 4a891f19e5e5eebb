#pragma once
// Every hit on a figure is queued one way: the hit controller of the figure's side, filled from one
// description and started once the figure's queued controllers are done unless told otherwise.
#include <cstdint>
#include <optional>

struct DskCardContext;
class DskCharacterHitController;
class DskCharacterObj;
class DskMonsterHitController;
class DskMonsterObj;
namespace Vyr {
class Object;
}

struct DskHit {
  // Flag 0x80 of a hit: a card dealt it.
  static constexpr uint8_t kFromCard = 0x80;

  // HP the hit takes, as the side's 16-bit hit amount.
  int32_t amount = 0;
  uint8_t flags = 0;
  // The figure that dealt it; 0 for none.
  uint32_t sourceId = 0;
  // The swoosh look shown with the hit; without one a monster shows none and a hero its default.
  std::optional<uint32_t> swoosh = std::nullopt;
  // Milliseconds, already scaled to the battle's speed.
  uint32_t durationMs = 250;
  // On the battle clock; by default the end of the figure's queued controllers.
  std::optional<uint32_t> startTime = std::nullopt;
  // The card play that dealt it, kept with the hit.
  const DskCardContext* context = nullptr;
  // Hears when the hit starts and finishes and what it reports.
  Vyr::Object* observer = nullptr;
};

namespace DskBattleHits {
// Queue the hit on the figure and answer its controller (null without a figure).
DskMonsterHitController* Queue(DskMonsterObj* monster, const DskHit& hit);
DskCharacterHitController* Queue(DskCharacterObj* hero, const DskHit& hit);
}  // namespace DskBattleHits
