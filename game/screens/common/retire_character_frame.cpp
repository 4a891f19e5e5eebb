/*
 * Loads the prompt's layout by mode, binds its two buttons and waits for one answer from mouse or
 * pad. Button clicks arrive through ProcessEvent and pad presses through UpdateWidget; both share
 * answered_, so a confirmation is announced at most once. Either answer closes the prompt.
 */
#include "game/screens/common/retire_character_frame.h"

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

// Events are told apart by this variable's address, so its value does not matter.
const char DskRetireCharacterConfirmedEvent = 0;

namespace {

constexpr int kPadConfirm = 1, kPadBack = 3;

}  // namespace

void DskRetireCharacterFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskRetireCharacterFrame, Vyr::GUIFrame)

DskRetireCharacterFrame::DskRetireCharacterFrame(int32_t mode)
    : Vyr::GUIFrame(mode == ABANDON ? "Abandon" : "Retire", {300, 200, 0}) {
  Build(mode);
}

DskRetireCharacterFrame::DskRetireCharacterFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  Build(RETIRE);
}

DskRetireCharacterFrame::~DskRetireCharacterFrame() = default;

void DskRetireCharacterFrame::Build(int32_t mode) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(mode == ABANDON ? kAbandonLayout : kRetireLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    // The frame file names its frame; the prompt keeps the name of its mode.
    const std::string name = GetName();
    Import(0, file);
    SetName(name);
  }
  SetBlockInput(true);
  // The buttons are looked up after the import so that those of the layout are used; if it lacks
  // one, or no file was loaded, a button is created in its place. Their event ids are what
  // ProcessEvent switches on.
  ok_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_ok"));
  ok_->SetEventId(OK);
  cancel_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "wnd_btn_cancel"));
  cancel_->SetEventId(CANCEL);
  CenterOnScreen();
  RebuildPadNavigation(true);
}

void DskRetireCharacterFrame::Confirm() {
  // A prompt answers once: a click and the pad in the same frame confirm one retirement.
  if (answered_) return;
  answered_ = true;
  // Closing the prompt or an observer's reaction may release the last other reference, so the
  // frame holds itself until SwapBack has returned.
  Vyr::StrongRef<DskRetireCharacterFrame> held(this);
  Vyr::Event confirmed(&DskRetireCharacterConfirmedEvent, 0, nullptr);
  NotifyObservers(&confirmed);
  SendEventToParents(&confirmed);
  SwapBack(false);
}

int DskRetireCharacterFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case OK:
        Confirm();
        return 0;
      case CANCEL:
        // Marks the prompt as answered, so a later confirm from mouse or pad does nothing.
        answered_ = true;
        SwapBack(false);
        return 0;
      default:
        // Activations with other ids end here and do not reach the base frame.
        return 1;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskRetireCharacterFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskRetireCharacterFrame> held(this);
  DskGamepadHelpers::UpdatePadLabel(ok_.Get());
  DskGamepadHelpers::UpdatePadLabel(cancel_.Get());
  // Confirm is tested first, so it wins when both pad buttons are pressed in one frame.
  if (!answered_) {
    if (DskGamepadHelpers::PressWidgetOnKeys(ok_.Get(), {kPadConfirm})) {
      Confirm();
    } else if (DskGamepadHelpers::PressWidgetOnKeys(cancel_.Get(), {kPadBack})) {
      answered_ = true;
      SwapBack(false);
    }
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
