/*
 * Gives the pause window its pad targets on activation and afterwards only watches for the button
 * that opens the feedback window. The window is held by a weak reference, so the state keeps
 * nothing alive and counts as finished once that reference is empty.
 */
#include "game/screens/gamepad/pause_state.h"

#include "engine/storage/root.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/services/feedback_window.h"

GamepadPause::GamepadPause(GamepadController* owner, DskPauseWindow* window)
    : GamepadControllerState(owner), window_(window) {}

DskPauseWindow* GamepadPause::GetWindow() const { return window_.GetAs<DskPauseWindow>(); }

void GamepadPause::Activate() {
  if (DskPauseWindow* window = GetWindow()) {
    window->RebuildPadNavigation(true);
    window->AddPadTarget("Avatar", nullptr, 0, 0, 0, 0, 0, 0);
  }
  LogActivation("GamepadPause", true);
}

void GamepadPause::Deactivate() { LogActivation("GamepadPause", false); }

void GamepadPause::Update(float) {
  Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!pad) return;
  GamepadScopedInput input(*pad);
  if (!input.Pressed(Vyr::VyrController::BUTTON_BACK)) return;
  OrvApp* app = OrvApp::Instance();
  // One feedback window at a time.
  if (!app || app->FindObject(nullptr, OrvFeedbackWindow::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) return;
  // The strong reference holds the window until InsertObject has taken it. From the next press on,
  // the search above finds it and returns early.
  Vyr::StrongRef<OrvFeedbackWindow> feedback(new OrvFeedbackWindow("feedback"));
  app->InsertObject(feedback.Get());
}

bool GamepadPause::IsFinished() { return GetWindow() == nullptr; }
