/*
 * Runs a popup that yields at most one result. Setup loads one of two layouts and gives the
 * buttons their result ids; a button's activation or a pad key leads to Answer, which starts the
 * closing and notifies the observers. The flag answered_ is shared by all the ways out, so
 * whichever comes first blocks the others.
 */
#include "game/screens/common/solo_start_popup.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_helpers.h"

// Serves as a tag by its address, which is the event's kind; the value is not used.
const char DskSoloStartResultEvent = 0;

namespace {
constexpr int kPadConfirm = 1, kPadBack = 3;
}  // namespace

VYR_CLASS(DskSoloStartPopup, Vyr::GUIFrame)

DskSoloStartPopup::DskSoloStartPopup(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, false) {
  Setup(false);
}

DskSoloStartPopup::~DskSoloStartPopup() { DropButtons(); }

void DskSoloStartPopup::DropButtons() {
  for (Vyr::GUIButton** button : {&ok_, &cancel_}) {
    // Gives back the one reference held per button and clears the pointer, so Setup and the
    // destructor can both call this.
    if (*button) (*button)->Release();
    *button = nullptr;
  }
}

void DskSoloStartPopup::Setup(bool openAndStart) {
  // The owner sets the popup up again with its choice: the first layout must not stay beneath.
  OrvRemoveChildWidgets(*this);
  DskGUIHelpers::ImportFrameFile(*this, openAndStart ? kOpenAndStartLayout : kStartLayout);
  DropButtons();
  ok_ = GetWidgetOrCreateButton(this, "wnd_btn_ok");
  // The same button reports 101 or 102 depending on the layout, so observers can tell the two
  // starts apart by id.
  ok_->SetEventId(openAndStart ? kOpenAndStart : kStart);
  cancel_ = GetWidgetOrCreateButton(this, "wnd_btn_cancel");
  cancel_->SetEventId(kCancel);
  CenterOnScreen();
  RebuildPadNavigation(false);
}

int DskSoloStartPopup::Answer(int32_t id) {
  if (answered_) return 0;
  // Set before anyone is notified, so a call arriving from within the closing or an observer
  // returns 0 at once.
  answered_ = true;
  Vyr::StrongRef<DskSoloStartPopup> held(this);
  SwapBack(false);
  Vyr::Event result(&DskSoloStartResultEvent, id, this);
  return NotifyObservers(&result);
}

int DskSoloStartPopup::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    // The null check matters because an unset button pointer would otherwise match an event
    // without a sender.
    if (activated->sender && (activated->sender == ok_ || activated->sender == cancel_))
      return Answer(activated->param);
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskSoloStartPopup::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskSoloStartPopup> held(this);
  if (answered_) return Vyr::GUIFrame::UpdateWidget(dt, offset);
  if (IsPressedOutside(offset)) {
    // Marks the popup as answered without sending an event, so a late button activation cannot
    // produce a result.
    answered_ = true;
    SwapBack(false);
    return 0;
  }
  DskGamepadHelpers::UpdatePadLabel(ok_);
  DskGamepadHelpers::UpdatePadLabel(cancel_);
  // Stays 1 when no key was pressed; a 0 from the observers means consumed and skips the frame's
  // own update.
  int answer = 1;
  if (DskGamepadHelpers::PressWidgetOnKeys(ok_, {kPadConfirm}))
    answer = Answer(ok_->GetEventId());
  else if (DskGamepadHelpers::PressWidgetOnKeys(cancel_, {kPadBack}))
    answer = Answer(cancel_->GetEventId());
  if (answer == 0) return 0;
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
