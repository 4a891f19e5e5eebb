/*
 * Puts a battle error frame carrying the notice's code into the common GUI's element layer;
 * without a common GUI instance, nothing is shown.
 */
#include "game/screens/coop_screens/dungeon_draft_windows.h"

#include "game/screens/battle_gui/battle/battle_error_frame.h"
#include "game/screens/common/game_common_gui.h"

namespace DskDungeonDraftWindows {

void ShowUnsettled(const DskDungeonDraftUnsettledNotice& notice) {
  Vyr::StrongRef<DskBattleErrorFrame> error(new DskBattleErrorFrame("Error", notice.errorCode));
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(error.Get(), DskGameCommonGUI::GUI_ELEMENTS);
}

}  // namespace DskDungeonDraftWindows
