/*
 * Picks a whole base number from the source, then scales it and rounds down.
 */
#include "game/rules/blocks/block_count.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_params.h"

int32_t ComputeBlockCount(uint8_t source, uint8_t channel, float multiplier, const DskCardContext& context,
                          int32_t given, DskCharacterDungeonComponent* piles) {
  // Without piles the hand counts as empty, so COUNT_UP_TO_FULL_HAND starts from 10. The signed
  // type lets the differences go negative before they are raised to 0.
  const auto handSize = [piles] { return piles ? static_cast<int64_t>(piles->PileSize(PILE_HAND)) : 0; };
  int64_t n = 0;
  switch (source) {
    case COUNT_ONE: n = 1; break;
    case COUNT_CHANNEL:
      n = context.params ? context.params->ReadChannel(channel) : DskCardParams::ReadChannel({}, channel);
      break;
    case COUNT_GIVEN: n = given; break;
    case COUNT_UP_TO_TURN_DRAW: n = piles ? std::max<int64_t>(piles->GetBeginTurnDrawCount() - handSize(), 0) : 0; break;
    case COUNT_UP_TO_FULL_HAND: n = std::max<int64_t>(10 - handSize(), 0); break;
    default: break;
  }
  // A base of 3 times 1.5 is 4.5 and gives 4.
  return DskSaturate<int32_t>(std::floor(static_cast<double>(static_cast<float>(n) * multiplier)));
}
