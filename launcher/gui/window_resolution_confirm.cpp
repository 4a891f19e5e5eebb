/*
 * Counts down on a new display setting, then keeps it or puts the saved one back. Open creates the
 * window, finds its label and buttons and gives the buttons their event ids. UpdateWidget runs the
 * clock and turns its end into the activation event of the No button, so a timeout and a press
 * share one path through ProcessEvent to Revert. Both answers end in SwapBack, which returns to
 * the window that opened this one.
 */
#include "launcher/gui/window_resolution_confirm.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/core/singleton.h"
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
#include "launcher/gui/window_resolution_mode.h"

using namespace OrvWindowDisplayModeShared;
using Vyr::Root;

VYR_CLASS(OrvWindowResolutionConfirm, Vyr::GUIFrame)

OrvWindowResolutionConfirm::OrvWindowResolutionConfirm(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  ResetCountdown();
  OrvLoadFrameFile(*this, kFrameFile, true);
  OrvUseLauncherDrawer(*this);
  // The constructor leaves the child pointers null; Open fills them, so a window built without
  // Open has no label to refresh.
  reverting_ = nullptr;
  yes_ = no_ = nullptr;
}

OrvWindowResolutionConfirm::~OrvWindowResolutionConfirm() = default;

void OrvWindowResolutionConfirm::ResetCountdown() {
  // Both values must start from the same number, because UpdateWidget compares remaining_ with
  // shown_ - 1 to find the next second.
  remaining_ = kCountdown;
  shown_ = 8;
}

OrvWindowResolutionConfirm* OrvWindowResolutionConfirm::Open() {
  auto* window = new OrvWindowResolutionConfirm("Confirm Resolution");
  window->ResetCountdown();
  window->reverting_ = OrvFindChild<Vyr::GUITextWidget>(window, "lblReverting");
  window->no_ = OrvFindChild<Vyr::GUIButton>(window, "btnNo");
  window->yes_ = OrvFindChild<Vyr::GUIButton>(window, "btnYes");
  if (window->no_) window->no_->SetEventId(ID_NO);
  if (window->yes_) window->yes_->SetEventId(ID_YES);
  window->RefreshText();
  window->CenterOnScreen();
  // Without its frame nobody can confirm the new mode: the previous one comes back at once.
  if (window->IsAbandoned()) window->RestoreSavedMode();
  return window;
}

bool OrvWindowResolutionConfirm::Import(int type, const std::string& path) {
  // These are raw pointers into the child groups, so they are cleared before the children are
  // removed and would dangle otherwise.
  reverting_ = nullptr;
  yes_ = no_ = nullptr;
  ResetCountdown();
  OrvRemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, path);
}

void OrvWindowResolutionConfirm::RefreshText() {
  if (!reverting_) return;
  Vyr::StringTable& table = Root::Get()->GetStringTable();
  reverting_->SetUseTable(false);
  reverting_->SetLabel(table.GetString("wnd_res_reverting_beg") + " " + std::to_string(shown_) + " " +
                       table.GetString("wnd_res_reverting_end"));
}

void OrvWindowResolutionConfirm::RestoreSavedMode() {
  // Loading comes first: it overwrites the setting on trial, and the windows refreshed below read
  // their selection from OrvSettings.
  OrvSettings::Instance()->Load();
  GetOrvGuiHooks().applyDisplaySettings();
  TellOptions(this);
  if (OrvWindowResolution* resolution = OrvWindowResolution::Instance()) resolution->SelectCurrent();
  if (OrvWindowResolutionMode* modes = OrvWindowResolutionMode::Instance()) modes->RefreshButtons();
}

void OrvWindowResolutionConfirm::Revert() {
  // SwapBack may drop the last other reference to this window, so the local one keeps it alive
  // until the method returns.
  Vyr::StrongRef<OrvWindowResolutionConfirm> hold(this);
  RestoreSavedMode();
  Vyr::Event changed(&OrvResolutionChangedEvent, 1, this);
  SendEventToParents(&changed);
  CenterOnScreen();
  SwapBack(false);
}

int OrvWindowResolutionConfirm::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &OrvResolutionChangedEvent) {
    CenterOnScreen();
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == ID_NO) {
    Revert();
  } else if (id == ID_YES) {
    Vyr::StrongRef<OrvWindowResolutionConfirm> hold(this);
    OrvSettings* settings = OrvSettings::Instance();
    // The values on trial are already the current ones; they are set again with true as the last
    // argument, where the mode dialog passed false.
    settings->SetResolution(settings->GetResolutionWidth(), settings->GetResolutionHeight(), true);
    settings->SetFullscreen(settings->GetFullscreen(), true);
    if (OrvWindowOptions* options = OrvWindowOptions::Instance()) {
      Vyr::RootEvent refresh;
      refresh.kind = &Root::kNotifyEvent;
      refresh.parameter = 1001;
      options->ProcessEvent(&refresh);
    }
    SwapBack(false);
  }
  return 1;
}

int OrvWindowResolutionConfirm::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowResolutionConfirm> hold(this);
  if (remaining_ > -1.0f) {
    remaining_ -= dt;
    // The label shows seconds rounded up: at 6.98 left with 8 shown, 6.98 <= 7 holds and int(7.98)
    // gives 7. A long frame may skip numbers, since the value comes from remaining_ and not from a
    // decrement.
    if (remaining_ <= static_cast<float>(shown_) - 1) {
      shown_ = static_cast<int32_t>(remaining_ + 1.0f);
      RefreshText();
    }
    if (remaining_ < 0) {
      // Marked as expired before the event goes out, so the test against -1 fails from here on and
      // the timeout fires once.
      remaining_ = kExpired;
      Vyr::Event timeout(&Vyr::GUIEventActivated, ID_NO, no_);
      ProcessEvent(&timeout);
    }
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  RebuildPadNavigation(false);
  if (GetBlockInput()) OrvWindowInput::Consume();
  return 1;
}
