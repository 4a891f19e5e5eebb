/*
 * Shows a warning frame that either button or the Escape key swaps back after logging a message.
 * The constructor loads the frame, and Initialize finds the controls and assigns the event ids
 * that ProcessEvent compares. The key takes a separate path, as UpdateWidget polls it on each
 * update.
 */
#include "launcher/app/window_beta_warning.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/app/beta_windows.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;
using namespace OrvBetaWindowsShared;

namespace {
constexpr int kKeyEscape = 27;
}  // namespace

VYR_CLASS(OrvWindowBetaWarning, Vyr::GUIFrame)

void OrvWindowBetaWarning::RegisterProperties(Vyr::CppClass* cls) {
  RegisterControls(cls);
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<OrvWindowBetaWarning>("Initialize", [](OrvWindowBetaWarning& w) { w.Initialize(); }));
}

OrvWindowBetaWarning::OrvWindowBetaWarning(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
}

OrvWindowBetaWarning::~OrvWindowBetaWarning() = default;

// The control pointers are dropped before the load so that none outlives the earlier frame's
// controls; they stay null until Initialize runs.
bool OrvWindowBetaWarning::Import(int type, const std::string& path) {
  message_ = nullptr;
  accept_ = reject_ = nullptr;
  return GUIFrame::Import(type, path);
}

void OrvWindowBetaWarning::Initialize() {
  message_ = FindControl<Vyr::GUITextWidget>(this, "lblMsg");
  accept_ = FindControl<Vyr::GUIButton>(this, "btnAccept");
  reject_ = FindControl<Vyr::GUIButton>(this, "btnReject");
  if (reject_) reject_->SetEventId(EV_REJECT);
  if (accept_) accept_->SetEventId(EV_ACCEPT);
  CenterOnScreen();
}

// Tooltip requests and frame swap notices can carry a button's id too, so they are passed to the
// base class; otherwise they would close the window without a click.
int OrvWindowBetaWarning::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  // Accepting and rejecting are not built yet: both only close the warning.
  if (e && (e->param == EV_REJECT || e->param == EV_ACCEPT) && e->kind != &Vyr::GUIEventTooltipRequest &&
      e->kind != &Vyr::GUIEventFrameSwapped) {
    Vyr::Log(Vyr::LOG_ERROR, "not ready!");
    SwapBack(false);
    return 0;
  }
  return GUIFrame::ProcessEvent(event);
}

// The base update still runs after Escape has swapped the window back, and its result is what the
// caller gets.
int OrvWindowBetaWarning::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (KeyPressed(kKeyEscape)) {
    Vyr::Log(Vyr::LOG_ERROR, "not ready!");
    SwapBack(false);
  }
  return GUIFrame::UpdateWidget(dt, offset);
}
