#pragma once
// The game-wide overlay as a run enters a battle, its bottom bar built for the hero and its party
// as the party screen leaves it.
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"

namespace VyrTest {

inline Vyr::StrongRef<DskGameCommonGUI> CommonGUIWithBottomBar(DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  DskNavigatorScreenChanged changed(SCREEN_MAIN_MENU, SCREEN_BATTLE_SINGLE);
  common->ProcessEvent(&changed);
  common->InsertObject(hero, DskGameCommonGUI::CHARACTER);
  if (DskGameBottomBar* bar = common->GetBottomBar()) {
    bar->SetCharacter(hero);
    bar->screenId = SCREEN_GAME_LOBBY_SINGLE;
    bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  }
  return common;
}

}  // namespace VyrTest
