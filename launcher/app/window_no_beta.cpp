/*
 * Tells the user that the product has no beta and goes away again when its close button is
 * pressed. The constructor loads the frame, fills the label and gives the button the event id;
 * ProcessEvent later matches that id and swaps the window back.
 */
#include "launcher/app/window_no_beta.h"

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

VYR_IMPLEMENT_CLASS(OrvWindowNoBeta, "OrvWindowNoBeta", &Vyr::NamedFactoryOf<OrvWindowNoBeta>,
                    &Vyr::DefaultFactoryOf<OrvWindowNoBeta>, nullptr, &RegisterControls,
                    VYR_BASE(OrvWindowNoBeta, Vyr::GUIFrame))

OrvWindowNoBeta::OrvWindowNoBeta(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
  if (auto* message = FindControl<Vyr::GUITextWidget>(this, "lblMsg")) {
    // The label receives finished text that already holds the product name, not a string id, so
    // the table lookup is switched off before the text is set.
    message->SetUseTable(false);
    message->SetLabel(WithProductName("wnd_nobeta_msg"));
  }
  if (auto* close = FindControl<Vyr::GUIButton>(this, kCloseButton)) close->SetEventId(EV_CLOSE);
}

OrvWindowNoBeta::~OrvWindowNoBeta() = default;

int OrvWindowNoBeta::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  // Other widget events go on to the base class.
  if (e && e->kind == &Vyr::GUIEventActivated && e->param == EV_CLOSE) {
    SwapBack(false);
    return 0;
  }
  return GUIFrame::ProcessEvent(event);
}
