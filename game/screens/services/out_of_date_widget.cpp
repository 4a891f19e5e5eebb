/*
 * Fills the prompt from its layout file and turns its two buttons, or their pad keys, into one of
 * two outcomes: closing the root, or sending an event to the parents. Clicks come in through
 * ProcessEvent and pad presses are polled in UpdateWidget, and both end in the same Quit and Back.
 * Nothing here hides or removes the prompt, so that is left to whoever receives the close event.
 */
#include "game/screens/services/out_of_date_widget.h"

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

// Receivers know the event by the address of this constant; the value 0 carries no meaning.
const char DskOutOfDateCloseEvent = 0;

void DskOutOfDateWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskOutOfDateWidget, Vyr::GUIFrame)

DskOutOfDateWidget::DskOutOfDateWidget(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  DskGUIHelpers::ImportFrameFile(*this, kLayoutFile);
  quit_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Quit"));
  back_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Back"));
  quit_->SetEventId(QUIT);
  back_->SetEventId(BACK);
  SetBlockInput(true);
  CenterOnScreen();
}

DskOutOfDateWidget::~DskOutOfDateWidget() = default;

void DskOutOfDateWidget::Quit() { Vyr::Root::Get()->Close(); }

void DskOutOfDateWidget::Back() {
  // A parent may drop its last reference to the prompt while handling the event, so this one keeps
  // the object alive until the send returns.
  Vyr::StrongRef<DskOutOfDateWidget> held(this);
  Vyr::Event close(&DskOutOfDateCloseEvent, 0, this);
  SendEventToParents(&close);
}

int DskOutOfDateWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case QUIT:
      Quit();
      return 0;
    case BACK:
      Back();
      return 0;
    default:
      return 1;
  }
}

int DskOutOfDateWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskOutOfDateWidget> held(this);
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(false);
  DskGamepadHelpers::UpdatePadLabel(quit_.Get());
  DskGamepadHelpers::UpdatePadLabel(back_.Get());
  // A handled key returns at once, so one update can't both quit and go back, and the base update
  // is not run on a prompt its parents may just have let go.
  if (DskGamepadHelpers::PressWidgetOnKeys(quit_.Get(), {Vyr::VyrController::BUTTON_Y})) {
    Quit();
    return 1;
  }
  if (DskGamepadHelpers::PressWidgetOnKeys(back_.Get(), {Vyr::VyrController::BUTTON_B})) {
    Back();
    return 1;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
