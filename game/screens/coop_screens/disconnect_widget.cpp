/*
 * Shows how each player of an interrupted co-op battle stands and carries the local choice back to
 * the rules. Notices arrive at the one kept Windows object, which finds or makes the widget for a
 * ticket and gives it the view. Button presses and pad keys travel the other way: the widget
 * notifies Windows, which looks up the sender's ticket and gives the answer to DskAnswers. Windows
 * holds widgets strongly until they are dropped but yes/no boxes weakly, so being shown is what
 * keeps a box alive.
 */
#include "game/screens/coop_screens/disconnect_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/coop_net/disconnect_view.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/coop_screens/disconnect_display.h"
#include "launcher/gui/gui_utils.h"

// The address of each tag is the event kind and its value is not read, so two zeros still make
// distinct events. Pass the tags by reference: a copy would have another address.
const char DskDisconnectRetreatRequestedEvent = 0;
const char DskDisconnectBattleRequestedEvent = 0;
VYR_CLASS(DskDisconnectWidget, DskDisconnectDisplay)

DskDisconnectWidget::DskDisconnectWidget(std::string name) : DskDisconnectDisplay(std::move(name)) {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  // The layout places the controls inside the frame; the frame stands in the middle of any screen size.
  CenterOnScreen();
  // Later methods use these members without null checks, so the constructor must fill them all.
  retreat_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Retreat"));
  battle_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Battle"));
  description_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Description"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "List of players"));
  for (int row = 0; row < kRows; ++row) {
    // The layout counts from 1: row 0 is Player1 and Status1.
    const std::string number = std::to_string(row + 1);
    players_[row] = Vyr::AdoptRef(GetWidgetOrCreateText(this, "List of players/Player" + number));
    statuses_[row] = Vyr::AdoptRef(GetWidgetOrCreateText(this, "List of players/Status" + number));
  }
  retreat_->SetEventId(kRetreatId);
  battle_->SetEventId(kBattleId);
}

DskDisconnectWidget::~DskDisconnectWidget() = default;

// Gives a string table key, not text, so the label showing it needs SetUseTable(true). An unlisted
// status reads as still deciding.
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

// A hero that no longer exists gives an empty name. The local hero's name gets an appendix from
// the string table, so the result is finished text and goes into a label with the table switched
// off.
std::string DskDisconnectWidget::GetPlayerName(Vyr::Object* instance) {
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(instance);
  if (!hero) return {};
  std::string name = hero->GetUsername();
  if (DskIsLocalHero(instance))
    if (Vyr::Root* root = Vyr::Root::Instance())
      name += root->GetStringTable().GetString("msgbox_battle_disconnect_nickname_appendix");
  return name;
}

// Asks the list itself instead of keeping a flag. The name text stands for the whole row because
// ShowRow moves name and status together.
bool DskDisconnectWidget::IsRowShown(int row) const {
  std::vector<Vyr::Object*> children;
  list_->EnumObjects(WIDGETS, children);
  return std::find(children.begin(), children.end(), players_[row].Get()) != children.end();
}

void DskDisconnectWidget::ShowRow(int row, bool shown) {
  if (shown == IsRowShown(row)) return;
  // Detached texts survive through players_ and statuses_, ready to be inserted again.
  for (Vyr::GUITextWidget* text : {players_[row].Get(), statuses_[row].Get()}) {
    if (shown)
      list_->InsertObject(text, WIDGETS);
    else
      text->DetachFromParents();
  }
}

// Applies the whole view each time, so the rows do not depend on earlier views. With two players
// rows 0 and 1 are filled and the rest are emptied and taken off the list; players past kRows get
// no row.
void DskDisconnectWidget::SetView(const DskDisconnectView& view) {
  for (int row = 0; row < kRows; ++row) {
    const bool shown = static_cast<size_t>(row) < view.players.size();
    if (shown) {
      const DskDisconnectPlayer& player = view.players[static_cast<size_t>(row)];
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
  // An observer may drop the widget while being notified, as Windows does on a DROPPED notice;
  // this reference keeps it alive until the call returns.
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

int DskDisconnectWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Request can lead to the widget being dropped, and the base update below still needs it.
  Vyr::StrongRef<DskDisconnectWidget> held(this);
  DskGamepadHelpers::UpdatePadSprite(retreat_.Get());
  DskGamepadHelpers::UpdatePadSprite(battle_.Get());
  // Checks the button first, so keys do nothing for a disabled one, and the else allows one
  // request per update, retreat before battle.
  if (retreat_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(retreat_.Get(), {kPadRetreat}))
    Request(DskDisconnectRetreatRequestedEvent);
  else if (battle_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(battle_.Get(), {kPadBattle}))
    Request(DskDisconnectBattleRequestedEvent);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

namespace DskDisconnectWindows {
namespace {

void ShowOverScreens(Vyr::Object* frame) {
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(frame, DskGameCommonGUI::GUI_ELEMENTS);
}

// Hears the widgets' requests and the boxes' answers, and hands them to the tickets they belong to.
class Windows : public Vyr::Object {
 public:
  Windows() : Object("Disconnect windows") {}

  void OnView(const DskDisconnectViewNotice& notice) {
    Vyr::StrongRef<DskDisconnectWidget>& widget = widgets_[notice.widget];
    // The first view of a ticket creates the widget and observes it once; later views reuse it.
    // Putting it on screen is left to OnPlaced.
    if (!widget) {
      widget = Vyr::StrongRef<DskDisconnectWidget>(new DskDisconnectWidget("Disconnect Widget"));
      widget->AddObserver(this);
    }
    widget->SetView(notice.view);
  }

  void OnPlaced(const DskDisconnectPlacedNotice& notice) {
    auto found = widgets_.find(notice.widget);
    if (found == widgets_.end()) return;
    // A reference of its own, since the erase below destroys the map's and the widget must still
    // be detached afterwards.
    Vyr::StrongRef<DskDisconnectWidget> widget = found->second;
    if (notice.place == DskDisconnectPlacedNotice::OVER_SCREENS) {
      ShowOverScreens(widget.Get());
      return;
    }
    // Any place other than OVER_SCREENS takes the widget off; DROPPED also forgets it, while
    // otherwise it stays in the map and can be placed again.
    if (notice.place == DskDisconnectPlacedNotice::DROPPED) {
      widget->RemoveObserver(this);
      widgets_.erase(found);
    }
    widget->DetachFromParents();
  }

  void OnPrompt(const DskDisconnectPromptNotice& notice) {
    Vyr::StrongRef<DskMessageBox> box = DskMessageBox::CreateYesNo("Message box", notice.title, notice.text);
    box->AddObserver(this);
    std::erase_if(prompts_, [](const Prompt& prompt) { return !prompt.box.GetAs<DskMessageBox>(); });
    prompts_.push_back({notice.prompt, Vyr::WeakRef(box.Get())});
    if (DskDisconnectWidget* widget = WidgetOf(notice.inside)) {
      // A child draws inside its parent's clip: centred on the screen, the box left the widget and lost its paper.
      const Vyr::Point2D<float> outer = widget->GetSize(), size = box->GetSize();
      // Rounded to whole units: a 400 wide widget and a 251 wide box give 74.5, which becomes 75.
      box->SetPosition({std::round((outer.x - size.x) / 2), std::round((outer.y - size.y) / 2), 0});
      widget->InsertObject(box.Get(), Vyr::GUIWidget::WIDGETS);
    } else {
      ShowOverScreens(box.Get());
    }
  }

  void OnWithdrawn(const DskDisconnectPromptWithdrawn& notice) {
    // Entries are erased before any box is detached, so an event raised by detaching finds no
    // ticket and cannot disturb the erase. Strong references keep the boxes alive in between.
    std::vector<Vyr::StrongRef<DskMessageBox>> boxes;
    std::erase_if(prompts_, [&](const Prompt& prompt) {
      if (prompt.ticket != notice.prompt) return false;
      if (auto* box = prompt.box.GetAs<DskMessageBox>()) boxes.emplace_back(box);
      return true;
    });
    for (const Vyr::StrongRef<DskMessageBox>& box : boxes) {
      // Removed before detaching, so a cancel the box sends as it goes is not heard as an answer.
      box->RemoveObserver(this);
      box->DetachFromParents();
    }
  }

  DskDisconnectWidget* WidgetOf(DskNoticeTicket ticket) const {
    auto found = widgets_.find(ticket);
    return found == widgets_.end() ? nullptr : found->second.Get();
  }

  DskMessageBox* PromptOf(DskNoticeTicket ticket) const {
    // Newest first, so when a ticket has more than one living box the latest is returned.
    for (auto prompt = prompts_.rbegin(); prompt != prompts_.rend(); ++prompt)
      if (auto* box = prompt->box.GetAs<DskMessageBox>(); box && prompt->ticket == ticket) return box;
    return nullptr;
  }

  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (!event) return 1;
    const void* kind = event->kind;
    const bool retreat = kind == &DskDisconnectRetreatRequestedEvent;
    if (retreat || kind == &DskDisconnectBattleRequestedEvent) {
      const DskDisconnectRequest request{retreat ? DskDisconnectRequest::RETREAT : DskDisconnectRequest::BATTLE};
      // The ticket is a copy, so it stays valid even if the answer leads to the widget's entry
      // being erased during Give.
      if (DskNoticeTicket ticket = TicketOfWidget(static_cast<Vyr::Event*>(event)->sender))
        DskAnswers::Give(ticket, request);
      return 0;
    }
    const bool accepted = kind == &DskMessageBoxAcceptedEvent;
    if (accepted || kind == &DskMessageBoxCancelledEvent) {
      // A box being destroyed says cancelled without a sender: no ticket, nothing to give.
      if (DskNoticeTicket ticket = TicketOfPrompt(static_cast<Vyr::Event*>(event)->sender))
        DskAnswers::Give(ticket, DskDisconnectPromptAnswer{accepted});
      return 0;
    }
    return 1;
  }

 private:
  struct Prompt {
    DskNoticeTicket ticket;
    Vyr::WeakRef box;
  };

  // Compares addresses and returns 0 for no match, which ProcessEvent takes as no ticket.
  DskNoticeTicket TicketOfWidget(const Vyr::Object* sender) const {
    for (const auto& [ticket, widget] : widgets_)
      if (sender && static_cast<const Vyr::Object*>(widget.Get()) == sender) return ticket;
    return 0;
  }
  DskNoticeTicket TicketOfPrompt(const Vyr::Object* sender) const {
    // A dead box yields null here; without the sender test it would match an event that has no
    // sender.
    for (const Prompt& prompt : prompts_)
      if (sender && prompt.box.GetAs<Vyr::Object>() == sender) return prompt.ticket;
    return 0;
  }

  std::map<DskNoticeTicket, Vyr::StrongRef<DskDisconnectWidget>> widgets_;
  std::vector<Prompt> prompts_;
};

// Kept to process end: a controller destroyed at exit may still post.
Windows& Kept() {
  static auto* windows = new Vyr::StrongRef<Windows>(new Windows);
  return **windows;
}

}  // namespace

// Creates the object ahead of the first notice. The handlers fetch it through Kept() and capture
// nothing, so calling this again just sets them anew.
void Subscribe() {
  Kept();
  GetDskRulesNotices().DisconnectView = [](const DskDisconnectViewNotice& notice) { Kept().OnView(notice); };
  GetDskRulesNotices().DisconnectPlaced = [](const DskDisconnectPlacedNotice& notice) { Kept().OnPlaced(notice); };
  GetDskRulesNotices().DisconnectPrompt = [](const DskDisconnectPromptNotice& notice) { Kept().OnPrompt(notice); };
  GetDskRulesNotices().DisconnectPromptWithdrawn = [](const DskDisconnectPromptWithdrawn& notice) {
    Kept().OnWithdrawn(notice);
  };
}

DskDisconnectWidget* WidgetOf(DskNoticeTicket widget) { return Kept().WidgetOf(widget); }
DskMessageBox* PromptOf(DskNoticeTicket prompt) { return Kept().PromptOf(prompt); }

}  // namespace DskDisconnectWindows
