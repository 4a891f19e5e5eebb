/*
 * Builds a notice frame from a layout file and drives its two buttons, one of which swaps the
 * frame back while the other opens a web address. Pad and keyboard presses are polled in
 * UpdateWidget; clicks arrive in ProcessEvent as activation events whose param is the button's
 * event id. The address is read once, before the constructor calls Build, because Build decides by
 * it whether the second button stays in the frame.
 */
#include "game/screens/common/disclaimer_window.h"

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/social_links.h"

namespace {

// The pad's back (B) closes the notice and its confirm (Y) opens the page; its A clicks at the pointer.
constexpr int kPadBack = Vyr::VyrController::BUTTON_B, kPadCommunity = Vyr::VyrController::BUTTON_Y;
// A keyboard player leaves the notice as from a message box.
constexpr int kKeyEnter = 13, kKeyEscape = 27;

}  // namespace

void DskDisclaimerWindow::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskDisclaimerWindow, DskGUIFrame)

DskDisclaimerWindow::DskDisclaimerWindow(std::string name)
    : DskGUIFrame(std::move(name)), invite_(OrvSocialLinks::Address(OrvSocialLinks::DISCORD)) {
  Build(kLayout);
  CenterOnScreen();
}

DskDisclaimerWindow::~DskDisclaimerWindow() { DropButtons(); }

void DskDisclaimerWindow::DropButtons() {
  // Walks the addresses of the members, so each is set to null after its release and a second call
  // finds nothing to release.
  for (Vyr::GUIButton** button : {&community_, &exit_}) {
    if (*button) (*button)->Release();
    *button = nullptr;
  }
}

void DskDisclaimerWindow::Build(const std::string& frameFile) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(frameFile)) {
    // Keeps the file alive until the import is done. Without a file the import is skipped and the
    // buttons are still made below.
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  // The old references go back before the pointers are overwritten, or a second Build would leak
  // them.
  DropButtons();
  exit_ = GetWidgetOrCreateButton(this, "buttons/exit");
  exit_->SetEventId(kExitEventId);
  community_ = GetWidgetOrCreateButton(this, "buttons/discord");
  community_->SetEventId(kCommunityEventId);
  // Without an address the button would lead nowhere: it is not shown.
  if (invite_.empty()) community_->DetachFromParents();
}

int DskDisclaimerWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(true);
  // Swapping the window back can drop the last outside reference, and the base update below still
  // needs the object.
  Vyr::StrongRef<DskDisclaimerWindow> held(this);
  DskGamepadHelpers::UpdatePadLabel(exit_);
  DskGamepadHelpers::UpdatePadLabel(community_);
  // Closing is tested first, so an update with both presses closes the notice and opens no page.
  if (DskGamepadHelpers::PressWidgetOnKeys(exit_, {kPadBack}) ||
      DskGamepadHelpers::PressWidgetOnKeyboard(exit_, {kKeyEscape, kKeyEnter}))
    SwapBack(false);
  else if (!invite_.empty() && DskGamepadHelpers::PressWidgetOnKeys(community_, {kPadCommunity}))
    OpenInvitePage();
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskDisclaimerWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case kExitEventId:
        SwapBack(false);
        break;
      case kCommunityEventId:
        OpenInvitePage();
        return 0;
      default:
        break;
    }
  }
  return DskGUIFrame::ProcessEvent(event);
}

void DskDisclaimerWindow::OpenInvitePage() {
  // Set before the address is checked, so the press is used up even when there is no page to open.
  Vyr::Root::Get()->GetInputState().blocked = 1;
  if (invite_.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDisclaimerWindow -> no invitation address configured");
    return;
  }
  OrvUtils::OpenURLWithShell(invite_);
}
