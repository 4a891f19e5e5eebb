/*
 * Asks whether a newcomer may join and sends the yes or no back under the ticket the frame was
 * given. SetJoiner and MarkJoinerLeft switch the text and the accept button between the two states
 * of the question. Clicks arrive through ProcessEvent and pad keys are polled in UpdateWidget, and
 * both end in Answer. The ticket has to be set before an answer can reach its question.
 */
#include "game/screens/coop_screens/lobby_dungeon_join_frame.h"

#include <string_view>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "game/screens/coop_screens/dungeon_join_question.h"
#include "launcher/gui/gui_utils.h"

VYR_CLASS(DskLobbyDungeonJoinFrame, DskDungeonJoinQuestion)

DskLobbyDungeonJoinFrame::DskLobbyDungeonJoinFrame(std::string name) : DskDungeonJoinQuestion(std::move(name)) {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  // The layout places the controls inside the frame; the frame stands in the middle of any screen size.
  CenterOnScreen();
  accept_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_cancel"));
  dismiss_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_ok"));
  text_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "lbl"));
  // ProcessEvent tells the buttons apart by these ids alone, so the widget names in the layout do
  // not decide which answer a click gives.
  accept_->SetEventId(kAcceptId);
  dismiss_->SetEventId(kDismissId);
}

DskLobbyDungeonJoinFrame::~DskLobbyDungeonJoinFrame() = default;

void DskLobbyDungeonJoinFrame::SetJoiner(DskCharacterInstanceMulti* joiner) {
  // Stored before SetText, which reads the name, class and floor from joiner_.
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

// Without a joiner the name and class are empty and the floor is 0, so the text can still be
// built.
void DskLobbyDungeonJoinFrame::SetText(const std::string& textId) {
  DskCharacterInstanceMulti* joiner = joiner_.Get();
  const std::string name = joiner ? joiner->GetUsername() : std::string();
  DskCharacterClass* cls = joiner ? joiner->GetCharacterClass() : nullptr;
  const std::string className = cls ? cls->GetDisplayName() : std::string();
  const std::string floor = std::to_string(joiner ? joiner->GetCharParam(CP_FLOOR) : 0);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString(textId);
  text_->SetUseTable(false);
  // The pattern takes three arguments in the order name, class, floor. The views point into the
  // local strings above, which outlive the call.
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
      // A disabled accept button gives no answer, yet its event still counts as handled and does
      // not reach the base class.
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
  // Answer holds the frame only until it returns; this reference keeps it alive for the base
  // update that follows.
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(this);
  DskGamepadHelpers::UpdatePadSprite(accept_.Get());
  DskGamepadHelpers::UpdatePadSprite(dismiss_.Get());
  // The else allows at most one answer per update. With accept disabled, the first test fails
  // before its key is polled and only dismiss can answer.
  if (accept_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(accept_.Get(), {kPadAccept}))
    Answer(true);
  else if (DskGamepadHelpers::PressWidgetOnKeys(dismiss_.Get(), {kPadDismiss}))
    Answer(false);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
