/*
 * Fills the disconnect frame from a view and turns button presses into requests. The constructor
 * ties the members to named controls of the layout, and SetView rewrites all of them on each call,
 * so no earlier view needs to be remembered. Clicks come in through ProcessEvent and pad keys
 * through UpdateWidget; both end in Request, which notifies the observers. A press changes nothing
 * in the frame itself: new texts and button states come with the next SetView.
 */
#include "game/coop_screens/disconnect_widget.h"

#include <algorithm>

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/gui/text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/gamepad/gamepad_helpers.h"
#include "game/run/character_variants.h"
#include "game/screens/gui_frame.h"
#include "launcher/gui/gui_utils.h"

VYR_CLASS(DskDisconnectWidget, DskDisconnectDisplay)

DskDisconnectWidget::DskDisconnectWidget(std::string name) : DskDisconnectDisplay(std::move(name)) {
  // The import has to come first, because the lookups below search for the controls by their path
  // in the layout.
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  // The layout places the controls inside the frame; the frame stands in the middle of any screen size.
  CenterOnScreen();
  retreat_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Retreat"));
  battle_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Battle"));
  description_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Description"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "List of players"));
  for (int row = 0; row < kRows; ++row) {
    // Control names count from 1 and rows from 0: row 0 uses "Player1" and "Status1", row 2
    // "Player3" and "Status3".
    const std::string number = std::to_string(row + 1);
    players_[row] = Vyr::AdoptRef(GetWidgetOrCreateText(this, "List of players/Player" + number));
    statuses_[row] = Vyr::AdoptRef(GetWidgetOrCreateText(this, "List of players/Status" + number));
  }
  // These ids come back as the event's param in ProcessEvent.
  retreat_->SetEventId(kRetreatId);
  battle_->SetEventId(kBattleId);
}

DskDisconnectWidget::~DskDisconnectWidget() = default;

// Gives a string table key, not display text; a status without its own case reads as still
// deciding.
const char* DskDisconnectWidget::StatusText(uint8_t status) {
  switch (status) {
    case DskDisconnectPlayer::DISCONNECTED:
      return "msgbox_battle_disconnect_disconnected";
    case DskDisconnectPlayer::RETREATED:
      return "msgbox_battle_disconnect_retreated";
    case DskDisconnectPlayer::READY:
      return "msgbox_battle_disconnect_ready";
    case DskDisconnectPlayer::RECONNECTED:
      return "msgbox_battle_disconnect_reconnected";
    default:
      return "msgbox_battle_disconnect_deciding";
  }
}

const char* DskDisconnectWidget::DescriptionText(uint32_t connectivity) {
  switch (connectivity) {
    case DskDisconnectView::NO_INTERNET:
      return "msgbox_battle_disconnect_desc_no_internet";
    case DskDisconnectView::INTERNET_REGAINED:
      return "msgbox_battle_disconnect_desc_regained_internet";
    case DskDisconnectView::WAITING_FOR_OTHERS:
      return "msgbox_battle_disconnect_desc_waiting_for_others";
    default:
      return "msgbox_battle_disconnect_desc";
  }
}

// Empty for an object that is not a hero. The appendix is already looked up here, so the result
// must be shown with the table switched off.
std::string DskDisconnectWidget::GetPlayerName(Vyr::Object* instance) {
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(instance);
  if (!hero) return {};
  std::string name = hero->GetUsername();
  if (DskIsLocalHero(instance))
    if (Vyr::Root* root = Vyr::Root::Instance())
      name += root->GetStringTable().GetString("msgbox_battle_disconnect_nickname_appendix");
  return name;
}

// Asks the list itself and checks only the name text, which is enough because ShowRow moves name
// and status together.
bool DskDisconnectWidget::IsRowShown(int row) const {
  std::vector<Vyr::Object*> children;
  list_->EnumObjects(WIDGETS, children);
  return std::find(children.begin(), children.end(), players_[row].Get()) != children.end();
}

// The early return prevents a second insertion. Detached texts stay alive through players_ and
// statuses_, so the row can be put back later.
void DskDisconnectWidget::ShowRow(int row, bool shown) {
  if (shown == IsRowShown(row)) return;
  for (Vyr::GUITextWidget* text : {players_[row].Get(), statuses_[row].Get()}) {
    if (shown)
      list_->InsertObject(text, WIDGETS);
    else
      text->DetachFromParents();
  }
}

// With two players, rows 0 and 1 are filled and row 2 is blanked and detached. Players beyond
// kRows are not shown.
void DskDisconnectWidget::SetView(const DskDisconnectView& view) {
  for (int row = 0; row < kRows; ++row) {
    const bool shown = static_cast<size_t>(row) < view.players.size();
    if (shown) {
      const DskDisconnectPlayer& player = view.players[static_cast<size_t>(row)];
      // The name is literal text, while the status below is a key to be looked up.
      players_[row]->SetUseTable(false);
      players_[row]->SetLabel(GetPlayerName(player.instance.GetAs<Vyr::Object>()));
      statuses_[row]->SetUseTable(true);
      statuses_[row]->SetLabel(StatusText(player.status));
    } else {
      players_[row]->SetLabel("");
      statuses_[row]->SetLabel("");
    }
    ShowRow(row, shown);
  }
  battle_->SetEnabled(view.battleEnabled);
  battle_->SetUseTable(true);
  battle_->SetLabel(view.battleEnabled ? "msgbox_battle_disconnect_back" : "msgbox_battle_disconnect_waiting");
  retreat_->SetEnabled(view.retreatEnabled);
  description_->SetUseTable(true);
  description_->SetLabel(DescriptionText(view.connectivity));
}

void DskDisconnectWidget::Request(const char& tag) {
  // An observer may drop the frame while answering; this reference keeps it alive until the
  // notification is over.
  Vyr::StrongRef<DskDisconnectWidget> held(this);
  Vyr::Event request(&tag, 0, this);
  NotifyObservers(&request);
}

int DskDisconnectWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kRetreatId) {
      Request(DskDisconnectRetreatRequestedEvent);
      return 0;
    }
    if (id == kBattleId) {
      Request(DskDisconnectBattleRequestedEvent);
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

// The frame is held because a request may release it while the base update still has to run. Pad
// keys respect the enabled state through the checks here, and retreat wins when both keys are
// pressed in one update.
int DskDisconnectWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskDisconnectWidget> held(this);
  DskGamepadHelpers::UpdatePadSprite(retreat_.Get());
  DskGamepadHelpers::UpdatePadSprite(battle_.Get());
  if (retreat_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(retreat_.Get(), {kPadRetreat}))
    Request(DskDisconnectRetreatRequestedEvent);
  else if (battle_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(battle_.Get(), {kPadBattle}))
    Request(DskDisconnectBattleRequestedEvent);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
