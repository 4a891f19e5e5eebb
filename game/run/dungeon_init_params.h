#pragma once
// What the battle start hands to the arena generator for one floor's board.
#include <cstdint>
#include <string>

struct DskDungeonInitParams {
  std::string tileset;
  std::string ruleset;
  uint32_t seed = 0;
  float pathLength = 0.0f;
  float secondParam = 0.0f;
  uint8_t bookcases = 0;
  uint8_t shrines = 0;
  uint8_t sarcophagi = 0;
  uint8_t extraByte = 0;
  // The starting tile's function and the tile-type field beside it; monster features set both.
  uint8_t startTileType = 0;
  uint8_t tileType = 0;
  uint8_t moreBytes[4] = {};
};
