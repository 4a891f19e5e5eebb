#include "game/screens/coop_screens/dungeon_join_frame.h"

#include <map>

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

// Only the frame below is made: no factories.
VYR_CLASS(DskDungeonJoinQuestion, Vyr::GUIFrame)
VYR_CLASS(DskLobbyDungeonJoinFrame, DskDungeonJoinQuestion)

DskDungeonJoinQuestion::DskDungeonJoinQuestion(std::string name) : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {}

DskDungeonJoinQuestion::~DskDungeonJoinQuestion() = default;

DskLobbyDungeonJoinFrame::DskLobbyDungeonJoinFrame(std::string name) : DskDungeonJoinQuestion(std::move(name)) {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  // The layout places the controls inside the frame; the frame stands in the middle of any screen size.
  CenterOnScreen();
  accept_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_cancel"));
  dismiss_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_ok"));
  text_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "lbl"));
  accept_->SetEventId(kAcceptId);
  dismiss_->SetEventId(kDismissId);
}

DskLobbyDungeonJoinFrame::~DskLobbyDungeonJoinFrame() = default;

void DskLobbyDungeonJoinFrame::SetJoiner(DskCharacterInstanceMulti* joiner) {
  joiner_ = joiner;
  joinerLeft_ = false;
  SetText("player_joined_desc");
  accept_->SetEnabled(true);
}

void DskLobbyDungeonJoinFrame::MarkJoinerLeft() {
  SetText("player_joined_and_left_desc");
  accept_->SetEnabled(false);
  joinerLeft_ = true;
}

void DskLobbyDungeonJoinFrame::SetText(const std::string& textId) {
  DskCharacterInstanceMulti* joiner = joiner_.Get();
  const std::string name = joiner ? joiner->GetUsername() : std::string();
  DskCharacterClass* cls = joiner ? joiner->GetCharacterClass() : nullptr;
  const std::string className = cls ? cls->GetDisplayName() : std::string();
  const std::string floor = std::to_string(joiner ? joiner->GetCharParam(CP_FLOOR) : 0);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString(textId);
  text_->SetUseTable(false);
  text_->SetLabel(Vyr::FormatString(pattern, 3, std::string_view(name), std::string_view(className),
                                    std::string_view(floor)));
}

void DskLobbyDungeonJoinFrame::Answer(bool letIn) {
  // The answer may close the question, and so take this frame away.
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(this);
  DskAnswers::Give(ticket_, DskDungeonJoinAnswer{.letIn = letIn});
}

int DskLobbyDungeonJoinFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kAcceptId) {
      if (accept_->IsEnabled()) Answer(true);
      return 0;
    }
    if (id == kDismissId) {
      Answer(false);
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskLobbyDungeonJoinFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(this);
  DskGamepadHelpers::UpdatePadSprite(accept_.Get());
  DskGamepadHelpers::UpdatePadSprite(dismiss_.Get());
  if (accept_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(accept_.Get(), {kPadAccept}))
    Answer(true);
  else if (DskGamepadHelpers::PressWidgetOnKeys(dismiss_.Get(), {kPadDismiss}))
    Answer(false);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

namespace DskDungeonJoinWindows {
namespace {
// Kept to process end: a battle destroyed at exit still closes its question.
std::map<DskNoticeTicket, Vyr::StrongRef<DskLobbyDungeonJoinFrame>>& Shown() {
  static auto* shown = new std::map<DskNoticeTicket, Vyr::StrongRef<DskLobbyDungeonJoinFrame>>;
  return *shown;
}
}  // namespace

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

void Close(const DskDungeonJoinClosedNotice& notice) {
  auto found = Shown().find(notice.ticket);
  if (found == Shown().end()) return;
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame = found->second;
  Shown().erase(found);
  frame->DetachFromParents();
}

void ShowTakenToParty(const DskDungeonJoinTakenToPartyNotice&) {
  DskShowBattleNotice("player_joined_not_owner_title", "player_joined_not_owner_desc");
}

}  // namespace DskDungeonJoinWindows
