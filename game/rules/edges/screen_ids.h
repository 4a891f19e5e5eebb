#pragma once
// The ids of the game's screens, as the navigator knows them and the rules name where a player goes.
#include <cstdint>

using DskScreenId = int32_t;
enum : DskScreenId {
  SCREEN_LAUNCHER = 0,
  SCREEN_MAIN_MENU = 1,
  SCREEN_CHARACTER_CREATE = 2,
  SCREEN_CHARACTER_CHANGE = 3,
  SCREEN_CHARACTER_SELECTION_SINGLE = 4,
  SCREEN_GAME_LOBBY_SINGLE = 5,
  SCREEN_BATTLE_SINGLE = 6,
  SCREEN_CHARACTER_SELECTION_MULTI = 7,
  SCREEN_GAME_LOBBY_MULTI = 8,
  SCREEN_BATTLE_MULTI = 9,
  SCREEN_BATTLE_REWARD = 10,
  SCREEN_LOCATION = 11,
  SCREEN_BATTLE_SUMMARY = 12,
  SCREEN_STATISTICS = 13,
};
