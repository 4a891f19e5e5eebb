/*
 * Asks a two-way question and reports a single answer to the frame's observers. A click reaches
 * ProcessEvent as a button id and a gamepad key is polled in UpdateWidget; both end in Answer,
 * where answered_ lets only the first one through.
 */
#include "game/screens/run_screens/stay_in_party_frame.h"

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_helpers.h"

// The tags are told apart by address, not by value: both hold 0, so they must remain two separate
// objects.
const char DskStayInPartyChosenEvent = 0;
const char DskLeavePartyChosenEvent = 0;

namespace {
constexpr int kPadStay = 1, kPadLeave = 3;

}  // namespace

void DskStayInPartyFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskStayInPartyFrame, Vyr::GUIFrame)

DskStayInPartyFrame::DskStayInPartyFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    ImportLayout(file);
  }
  // The frame owns one reference to each button, given back in the destructor. When the layout
  // file did not load, this call creates the button instead.
  stay_ = GetWidgetOrCreateButton(this, "Bottom/Stay");
  stay_->SetEventId(kStayId);
  leave_ = GetWidgetOrCreateButton(this, "Bottom/Leave");
  leave_->SetEventId(kLeaveId);
}

DskStayInPartyFrame::~DskStayInPartyFrame() {
  for (Vyr::GUIButton** button : {&stay_, &leave_}) {
    if (*button) (*button)->Release();
    *button = nullptr;
  }
}

int DskStayInPartyFrame::Answer(const char& kind) {
  if (answered_) return 0;
  answered_ = true;
  // SwapBack may drop the last outside reference, and this frame is still needed as the event's
  // sender.
  Vyr::StrongRef<DskStayInPartyFrame> held(this);
  SwapBack(false);
  Vyr::Event chosen(&kind, 0, this);
  return NotifyObservers(&chosen);
}

int DskStayInPartyFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kStayId) return Answer(DskStayInPartyChosenEvent);
    if (id == kLeaveId) return Answer(DskLeavePartyChosenEvent);
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskStayInPartyFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskStayInPartyFrame> held(this);
  // The buttons sit in the "Bottom" row, below the frame's own children.
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(true);
  if (!answered_) {
    DskGamepadHelpers::UpdatePadLabel(leave_);
    DskGamepadHelpers::UpdatePadLabel(stay_);
    // 1 stands for "no answer given". If both keys go down in the same update, leaving wins
    // because it is tested first.
    int answer = 1;
    if (DskGamepadHelpers::PressWidgetOnKeys(leave_, {kPadLeave}))
      answer = Answer(DskLeavePartyChosenEvent);
    else if (DskGamepadHelpers::PressWidgetOnKeys(stay_, {kPadStay}))
      answer = Answer(DskStayInPartyChosenEvent);
    // An observer consumed the answer, so the closed frame skips the rest of its update.
    if (answer == 0) return 0;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
