#pragma once
// What the card blocks between a card's channels and the figures' stats share: the stats they name
// and the battle character behind a hero figure.
#include <cstdint>

#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"

enum DskCardStat : uint8_t {
  STAT_BLOCK = 0,
  STAT_HP = 1,
  STAT_MAX_HP = 2,
  STAT_MANA = 3,
  STAT_STRENGTH = 4,
  // Param's type 5; ReadStats calls it 6 and puts the incoming damage at 5.
  STAT_GEMSTONES = 5,
  STAT_INCOMING_DAMAGE = 5,
  STAT_READ_GEMSTONES = 6,
};

namespace DskStatBlocksShared {

IDskBattleCharacter* RunOf(DskCharacterObj* figure);

}  // namespace DskStatBlocksShared
