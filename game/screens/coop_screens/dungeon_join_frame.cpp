/*
 * Keeps one join question frame per ticket in a process-wide map and turns the join controller's
 * notices into changes on those frames. The map decides between making a frame and updating one,
 * so a ticket has at most one question open. It holds strong references, so a frame lives on until
 * its closed notice arrives.
 */
#include "game/screens/coop_screens/dungeon_join_frame.h"

#include <map>

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_multi.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "game/screens/coop_screens/lobby_dungeon_join_frame.h"
#include "launcher/gui/gui_utils.h"

namespace DskDungeonJoinWindows {
namespace {
// Kept to process end: a battle destroyed at exit still closes its question.
std::map<DskNoticeTicket, Vyr::StrongRef<DskLobbyDungeonJoinFrame>>& Shown() {
  static auto* shown = new std::map<DskNoticeTicket, Vyr::StrongRef<DskLobbyDungeonJoinFrame>>;
  return *shown;
}
}  // namespace

// A known ticket updates its frame in place: the notice either marks the newcomer as gone or names
// another one. A new ticket gets both steps, so a newcomer who left before the frame existed is
// still named in it.
void Show(const DskDungeonJoinNotice& notice) {
  auto found = Shown().find(notice.ticket);
  if (found != Shown().end()) {
    if (notice.joinerLeft)
      found->second->MarkJoinerLeft();
    else
      found->second->SetJoiner(notice.joiner);
    return;
  }
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame(new DskLobbyDungeonJoinFrame("Dungeon Join"));
  frame->SetTicket(notice.ticket);
  frame->SetJoiner(notice.joiner);
  if (notice.joinerLeft) frame->MarkJoinerLeft();
  Shown()[notice.ticket] = frame;
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(frame.Get(), DskGameCommonGUI::GUI_ELEMENTS);
}

// A ticket with no frame is ignored, so a repeated closed notice does nothing.
void Close(const DskDungeonJoinClosedNotice& notice) {
  auto found = Shown().find(notice.ticket);
  if (found == Shown().end()) return;
  // This reference keeps the frame alive once the map's own is erased, so it can still be
  // detached.
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame = found->second;
  Shown().erase(found);
  frame->DetachFromParents();
}

void ShowTakenToParty(const DskDungeonJoinTakenToPartyNotice&) {
  DskShowBattleNotice("player_joined_not_owner_title", "player_joined_not_owner_desc");
}

}  // namespace DskDungeonJoinWindows
