/*
 * Shows the draft's windows through the common GUI. ShowShowcase files each showcase under its
 * notice's number, by which CloseShowcase finds and detaches it; the error frame is not tracked.
 */
#include "game/coop_screens/dungeon_draft_windows.h"

#include <map>

#include "game/battle_gui/battle/battle_error_frame.h"
#include "game/screens/game_common_gui.h"
#include "game/torment_screens/endless_showcase_gui.h"
#include "game/torments/endless_draft.h"

namespace DskDungeonDraftWindows {
namespace {

void ShowOverScreens(Vyr::Object* window) {
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(window, DskGameCommonGUI::GUI_ELEMENTS);
}

// Weak: the common screen keeps a showcase, which may end by itself before the battle takes over. Kept to process
// end with the notices' table.
std::map<uint32_t, Vyr::WeakRef>& Shown() {
  static auto* shown = new std::map<uint32_t, Vyr::WeakRef>;
  return *shown;
}

}  // namespace

// Without a draft, or with a showcase of another type, nothing is shown or recorded, and the later
// closed notice finds no entry and does nothing.
void ShowShowcase(const DskDungeonDraftShowcaseNotice& notice) {
  if (!notice.draft) return;
  Vyr::StrongRef<DskEndlessModifierShowcaseGUI> showcase(
      Vyr::Cast<DskEndlessModifierShowcaseGUI>(notice.draft->OpenShowcase().Get()));
  if (!showcase) return;
  showcase->Start();
  ShowOverScreens(showcase.Get());
  Shown()[notice.showcase] = showcase.Get();
}

void CloseShowcase(const DskDungeonDraftShowcaseClosedNotice& notice) {
  auto found = Shown().find(notice.showcase);
  if (found == Shown().end()) return;
  // Null if the showcase has already gone. Otherwise this reference keeps it alive while it is
  // detached from its parents.
  Vyr::StrongRef<Vyr::Object> shown(found->second.GetAs<Vyr::Object>());
  Shown().erase(found);
  if (shown) shown->DetachFromParents();
}

void ShowUnsettled(const DskDungeonDraftUnsettledNotice& notice) {
  Vyr::StrongRef<DskBattleErrorFrame> error(new DskBattleErrorFrame("Error", notice.errorCode));
  ShowOverScreens(error.Get());
}

}  // namespace DskDungeonDraftWindows
