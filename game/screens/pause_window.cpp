/*
 * Shows the pause menu: a frame filled from a layout file, whose buttons send their index as the
 * event parameter that ProcessEvent switches on. The pad's start button is turned into the same
 * activation event as the resume button, so both leave by one path. While the window lives it also
 * drives the application's feedback tab, and its destruction resets the tab and reports the pause
 * as closed.
 */
#include "game/screens/pause_window.h"

#include "engine/core/property.h"
#include "engine/gui/button.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/gamepad/gamepad_helpers.h"
#include "game/screens/common_gui.h"
#include "game/screens/gui_frame.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/services/side_button.h"

namespace {

OrvSideButton* FeedbackButton() {
  OrvApp* app = OrvApp::Instance();
  return app ? Vyr::Cast<OrvSideButton>(app->GetFeedbackButton()) : nullptr;
}

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

// Indexed by event id from AVATAR to RESUME, so the order has to match that enum.
constexpr const char* kButtonPaths[] = {"Avatar",       "Profile/Awards", "Buttons/Options", "Buttons/Abandon",
                                        "Buttons/Leave", "Buttons/Exit",   "Bottom/Resume"};

}  // namespace

VYR_IMPLEMENT_CLASS(DskPauseWindow, "DskPauseWindow", &Vyr::NamedFactoryOf<DskPauseWindow>,
                    &Vyr::DefaultFactoryOf<DskPauseWindow>, nullptr, &RegisterProperties,
                    VYR_BASE(DskPauseWindow, Vyr::GUIFrame))

DskPauseWindow::DskPauseWindow(bool abandonAllowed) : Vyr::GUIFrame(kName, {300, 200, 0}) { Build(abandonAllowed); }

// The given name is not used; the window is built under `kName` with abandoning allowed.
DskPauseWindow::DskPauseWindow(std::string) : DskPauseWindow(true) {}

DskPauseWindow::~DskPauseWindow() {
  if (OrvSideButton* feedback = FeedbackButton()) feedback->shownTime = -2.0f;
  // The overlay tells its observers and the battle that the pause is over.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) {
    // Sent from the destructor, so the pause is reported as over however the window goes away.
    DskEventPauseMenu closed(DskEventPauseMenu::CLOSED);
    gui->ProcessEvent(&closed);
  }
}

void DskPauseWindow::Build(bool abandonAllowed) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  // Has to follow the import: buttons are looked up by path and created when absent, so binding
  // first would not find those of the layout.
  BindButtons(abandonAllowed);
  CenterOnScreen();
  RebuildPadNavigation(false);
  SetCustomDrawer("DskDuskvaneGUIDrawer");
  // The feedback tab is drawn above the window: last in the application's first group.
  if (OrvSideButton* feedback = FeedbackButton()) {
    // Holds the tab between removal and insertion, when the application may have dropped its own
    // reference. The application is not null here, since the tab was reached through it.
    Vyr::StrongRef<OrvSideButton> held(feedback);
    OrvApp* app = OrvApp::Instance();
    app->RemoveObject(feedback);
    app->InsertObject(feedback, Vyr::VYR_GROUP_DEFAULT, 1);
  }
}

void DskPauseWindow::BindButtons(bool abandonAllowed) {
  for (int id = AVATAR; id <= RESUME; ++id) {
    Vyr::GUIButton* button = GetWidgetOrCreateButton(this, kButtonPaths[id]);
    buttons_[id] = button;
    // Gives back the reference from the helper, only after the slot has been set.
    button->Release();
    button->SetEventId(id);
  }
  buttons_[ABANDON]->SetEnabled(abandonAllowed);
}

Vyr::GUIButton* DskPauseWindow::GetButton(EventId id) const { return buttons_[id].Get(); }

int DskPauseWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The feedback tab stays out while the game is paused.
  if (OrvSideButton* feedback = FeedbackButton()) feedback->shownTime = 1.0f;
  DskGamepadHelpers::UpdatePadLabel(buttons_[RESUME].Get());
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.activePad && input.activePad->IsPressed(Vyr::VyrController::BUTTON_START)) {
    Vyr::Event resume(&Vyr::GUIEventActivated, RESUME, buttons_[RESUME].Get());
    ProcessEvent(&resume);
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int DskPauseWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    // The cast relies on the kind checked above. Options and exit go on to the frame's own
    // handling, while resume returns at once.
    switch (static_cast<Vyr::Event*>(event)->param) {
      case OPTIONS:
        // The common GUI swaps this window for the options window.
        if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenOptions();
        break;
      case EXIT:
        Vyr::Root::Get()->Close();
        break;
      case RESUME:
        SwapBack(false);
        return 0;
      default:
        break;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}
