/*
 * Lets the user pick one of three window modes and tries the choice out at once. The button event
 * ids double as mode numbers and as indices into buttons_, which ties the constructor,
 * RefreshButtons and ProcessEvent together. A new choice is set unsaved, applied and handed to the
 * confirmation window; if that one restores the old mode, it calls RefreshButtons here through the
 * singleton.
 */
#include "launcher/gui/window_resolution_mode.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_display_mode.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/gui/window_resolution_confirm.h"

using namespace OrvWindowDisplayModeShared;

namespace {
// A child of the frame's groups looked up group after group, first match cast to a button.
Vyr::GUIButton* FindButton(Vyr::GUIFrame& frame, const char* name) {
  return OrvFindChild<Vyr::GUIButton>(&frame, name);
}
}  // namespace

VYR_CLASS(OrvWindowResolutionMode, Vyr::GUIFrame)

OrvWindowResolutionMode::OrvWindowResolutionMode(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  OrvUseLauncherDrawer(*this);
  // Centring has to come before the loop, because the gamepad targets are computed from the
  // frame's position at that moment.
  CenterOnScreen();
  Vyr::PadNavigationList* navigation = GetNavigation();
  const struct {
    const char* name;
    int32_t id;
  } modes[] = {{"btn_fullscreen", ID_FULLSCREEN}, {"btn_window", ID_WINDOW}, {"btn_borderless", ID_BORDERLESS}};
  for (const auto& mode : modes) {
    Vyr::GUIButton* button = FindButton(*this, mode.name);
    // Stored even when the lookup failed, so that GetModeButton yields null for that mode and
    // RefreshButtons passes over it.
    buttons_[mode.id] = Vyr::WeakRef(button);
    if (!button) continue;
    button->SetEventId(mode.id);
    // Gamepad targets take screen coordinates: a frame at 300, 200 with a button at 20, 40 gives p
    // = 320, 240.
    const Vyr::Point3D<float> p = GetPosition() + button->GetPosition();
    if (navigation)
      Vyr::AddPadNavigationTarget(*navigation, false, button, -1, p.x + 150, p.y, p.x, p.y, p.x + 250, p.y + 20, 0, 0);
  }
  if (Vyr::GUIButton* close = FindButton(*this, "btn_close")) {
    close->SetEventId(ID_CLOSE);
    const Vyr::Point3D<float> p = GetPosition() + close->GetPosition();
    if (navigation)
      Vyr::AddPadNavigationTarget(*navigation, true, close, -1, p.x + 100, p.y + 20, p.x, p.y, p.x + 150, p.y + 25, 0,
                                  0);
  }
  RefreshButtons();
}

OrvWindowResolutionMode::~OrvWindowResolutionMode() = default;

Vyr::GUIButton* OrvWindowResolutionMode::GetModeButton(int mode) const {
  // Keeps the index inside the three entries of buttons_; ID_CLOSE, being 100, is turned away here
  // too.
  if (mode < 0 || mode > 2) return nullptr;
  return Vyr::Cast<Vyr::GUIButton>(static_cast<Vyr::Object*>(buttons_[mode].Get()));
}

void OrvWindowResolutionMode::RefreshButtons() {
  // Every found button is written, not just the new one, so the button of the former mode is
  // released in the same pass.
  const uint8_t current = OrvSettings::Instance()->GetFullscreen();
  for (int mode = 0; mode < 3; ++mode)
    if (Vyr::GUIButton* button = GetModeButton(mode)) button->down = button->GetEventId() == current;
}

int OrvWindowResolutionMode::ProcessEvent(Vyr::VyrEvent* event) {
  // Events not handled here go to GUIWidget directly, passing over the ProcessEvent of the
  // immediate base GUIFrame.
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIWidget::ProcessEvent(event);
  auto* widgetEvent = static_cast<Vyr::Event*>(event);
  const int32_t id = widgetEvent->param;
  if (id == ID_WINDOW || id == ID_FULLSCREEN || id == ID_BORDERLESS) {
    auto* sender = Vyr::Cast<Vyr::GUIButton>(widgetEvent->sender);
    if (!sender) return 0;
    OrvSettings* settings = OrvSettings::Instance();
    // Choosing the mode already in force changes nothing and asks for no confirmation; the button
    // is just kept pressed.
    if (id == settings->GetFullscreen()) {
      sender->down = true;
      return 0;
    }
    // Swapping frames may release this dialog while the method is still running, hence the extra
    // reference.
    Vyr::StrongRef<OrvWindowResolutionMode> hold(this);
    // The supported modes are listed again for the new mode.
    settings->SetFullscreen(static_cast<uint8_t>(id), false);
    settings->InvalidateDisplayModes();
    GetOrvGuiHooks().applyDisplaySettings();
    // Reads the mode back from the settings, so it has to follow SetFullscreen.
    RefreshButtons();
    TellOptions(this);
    // The countdown is already set when Open returns. The strong reference holds the new window
    // until SwapFrame has taken it in.
    Vyr::StrongRef<OrvWindowResolutionConfirm> confirm(OrvWindowResolutionConfirm::Open());
    SwapFrame(confirm.Get(), true, 0, false);
    return 0;
  }
  if (id == ID_CLOSE) {
    SwapBack(false);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int OrvWindowResolutionMode::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowResolutionMode> hold(this);
  // A press outside closes the dialog only when it is fully open and no game runs; the base update
  // is then skipped, as the frame is on its way out.
  if (GetState() == OPEN && !OrvWindowInput::GameRuns() && IsPressedOutside(offset)) {
    SwapBack(true);
    return 0;
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  return 1;
}

int OrvWindowResolutionMode::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  int result = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  Vyr::VyrPadEmulator::Get();
  return result;
}
