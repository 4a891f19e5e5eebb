#pragma once
// How the blocks that act on several cards turn their "Count" settings into a number of cards.
#include <cstdint>

#include "game/rules/content/card_context.h"

class DskCharacterDungeonComponent;

enum DskBlockCountSource : uint8_t {
  COUNT_ONE = 0,
  COUNT_CHANNEL = 1,
  COUNT_GIVEN = 2,
  COUNT_UP_TO_TURN_DRAW = 3,
  COUNT_UP_TO_FULL_HAND = 4,
};

// The base number the source names (1; the channel; the given number; the turn's draw count less the
// hand; 10 less the hand; 0 for an unknown source, and 0 where a difference is negative), times the
// multiplier, floored and held in the 32-bit range.
int32_t ComputeBlockCount(uint8_t source, uint8_t channel, float multiplier, const DskCardContext& context,
                          int32_t given, DskCharacterDungeonComponent* piles);
