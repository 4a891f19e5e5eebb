#include "game/screens/common/navigator.h"

#include <cstdio>
#include <string>

namespace {
const char* const kScreenNames[] = {"Launcher",
                                    "MainMenu",
                                    "CharacterCreate",
                                    "CharacterChange",
                                    "CharacterSelectionSingle",
                                    "GameLobbySingle",
                                    "BattleSingle",
                                    "CharacterSelectionMulti",
                                    "GameLobbyMulti",
                                    "BattleMulti",
                                    "BattleReward",
                                    "Location",
                                    "BattleSummary",
                                    "Statistics"};
}  // namespace

const char DskNavigatorTransitionStartedEvent = 0;
const char DskNavigatorScreenChangedEvent = 0;

std::string ScreenIdToString(DskScreenId id) {
  if (id >= 0 && id < static_cast<DskScreenId>(std::size(kScreenNames))) return kScreenNames[id];
  char number[16];
  std::snprintf(number, sizeof number, "%d", id);
  return number;
}
