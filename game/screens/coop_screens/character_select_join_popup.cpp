/*
 * Shows how a running join is going and turns the player's choice into events for whoever owns the
 * popup. A derived popup calls Build to import a frame file and bind the label and two buttons;
 * the second button stays detached until ShowSecondButton attaches it. Mouse clicks arrive through
 * ProcessEvent, while pad buttons and Escape are polled in UpdateWidget, and both paths end in
 * SendToParents. The popup does not close itself or act on the join: that is left to the parents'
 * handlers.
 */
#include "game/screens/coop_screens/character_select_join_popup.h"

#include <string_view>
#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/join_popups.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace {
constexpr int kKeyEscape = 27;
constexpr int kPadCancel = 3, kPadSecond = 4;
// The two buttons side by side: each this far from the popup's centre.
constexpr float kButtonGap = 10.0f;

bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

// Runs on each update but rebuilds only when a navigation list exists and has no targets, so a
// filled list is left as it is.
void RebuildNavigationWhenEmpty(Vyr::GUIFrame& frame) {
  if (Vyr::PadNavigationList* navigation = frame.GetNavigation(); navigation && navigation->targets.empty())
    frame.RebuildPadNavigation(false);
}
}  // namespace

VYR_CLASS(DskCharacterSelectJoinPopup, Vyr::GUIFrame)

DskCharacterSelectJoinPopup::DskCharacterSelectJoinPopup(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, false) {}

DskCharacterSelectJoinPopup::~DskCharacterSelectJoinPopup() = default;

void DskCharacterSelectJoinPopup::Build(const char* frameFile, const char* cancelName, const char* secondName,
                                        const char* labelName) {
  DskGUIHelpers::ImportFrameFile(*this, frameFile);
  cancel_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, cancelName));
  cancel_->SetEventId(kCancelId);
  second_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, secondName));
  second_->SetEventId(kSecondId);
  // Shown only when the flow allows it; this popup keeps it meanwhile.
  second_->DetachFromParents();
  label_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, labelName));
}

void DskCharacterSelectJoinPopup::SetStatus(const std::string& textId, const std::optional<std::string>& parameter,
                                            bool plain) {
  // A status set before Build has bound the label is dropped.
  if (!label_) return;
  // The table lookup must be off for a formatted status, because the label then receives finished
  // text and not an id.
  label_->SetUseTable(plain);
  if (!parameter || plain) {
    label_->SetLabel(textId);
    return;
  }
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString(textId);
  label_->SetLabel(Vyr::FormatString(pattern, 1, std::string_view(*parameter)));
}

// A hidden second button is skipped here; ShowSecondButton copies the cancel button's state when
// it appears, so the two still agree.
void DskCharacterSelectJoinPopup::SetButtonsEnabled(bool enabled) {
  if (cancel_) cancel_->SetEnabled(enabled);
  if (secondShown_ && second_) second_->SetEnabled(enabled);
}

void DskCharacterSelectJoinPopup::ShowSecondButton() {
  if (secondShown_ || !second_ || !cancel_) return;
  secondShown_ = true;
  InsertObject(second_.Get(), WIDGETS);
  second_->SetEnabled(cancel_->IsEnabled());
  // Positions are left edges, so the second button's width is subtracted as well. In a popup 300
  // wide the centre is 150: cancel starts at 160, and a second button 100 wide starts at 40 and
  // ends at 140. Both keep their height.
  const float centre = GetSize().x / 2;
  Vyr::Point3D<float> cancelAt = cancel_->GetPosition();
  cancelAt.x = centre + kButtonGap;
  cancel_->SetPosition(cancelAt);
  Vyr::Point3D<float> secondAt = second_->GetPosition();
  secondAt.x = centre - kButtonGap - second_->GetSize().x;
  second_->SetPosition(secondAt);
}

void DskCharacterSelectJoinPopup::SendToParents(const char& tag, Vyr::Object* sender) {
  // A parent may let go of the popup while handling the event; this reference keeps it alive until
  // the send returns.
  Vyr::StrongRef<DskCharacterSelectJoinPopup> held(this);
  // The tag's address is the event's identity, as the comparison with event->kind in ProcessEvent
  // shows; its value carries nothing.
  Vyr::Event event(&tag, 0, sender);
  SendEventToParents(&event);
}

int DskCharacterSelectJoinPopup::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    if (activated->param == kCancelId) {
      SendToParents(DskJoinPopupCancelEvent, cancel_.Get());
      return 0;
    }
    // An activation of the second button counts only while it is shown; otherwise the event goes
    // on to the base frame.
    if (activated->param == kSecondId && secondShown_) {
      SendToParents(DskJoinPopupPlayAndSearchEvent, second_.Get());
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskCharacterSelectJoinPopup::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Held for the whole update, since a parent may drop the popup during a send and the base update
  // still has to run on it.
  Vyr::StrongRef<DskCharacterSelectJoinPopup> held(this);
  RebuildNavigationWhenEmpty(*this);
  Vyr::GUIButton* cancel = cancel_.Get();
  Vyr::GUIButton* second = second_.Get();
  DskGamepadHelpers::UpdatePadLabel(cancel);
  if (secondShown_) DskGamepadHelpers::UpdatePadLabel(second);
  // The chain sends at most one event per update, with pad cancel first, then the second button,
  // then Escape. IsEnabled is asked before the key test, so a disabled button is not pressed. The
  // second button needs no null test because secondShown_ is set only when it exists.
  if (cancel && cancel->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(cancel, {kPadCancel}))
    SendToParents(DskJoinPopupCancelEvent, cancel);
  else if (secondShown_ && second->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(second, {kPadSecond}))
    SendToParents(DskJoinPopupPlayAndSearchEvent, second);
  else if (KeyPressed(kKeyEscape) && cancel && cancel->IsEnabled())
    SendToParents(DskJoinPopupCancelEvent, cancel);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
