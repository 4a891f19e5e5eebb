/*
 * Loads the consent prompt from a frame file and turns the player's answer into a marker file or
 * nothing. The answer arrives in two ways, as button events in ProcessEvent and as Enter or Escape
 * in UpdateWidget, and both end in Accept or Decline. Either one starts the closing through
 * SwapBack, and from then on the DISAPPEARING state blocks a second answer. The policy label works
 * as a link that UpdatePolicyLink handles from the mouse state, apart from the button events.
 */
#include "launcher/services/window_feedback_agreement.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/services_hooks.h"

namespace {
constexpr int kKeyEnter = 13, kKeyEscape = 27;
}  // namespace

OrvWindowFeedbackAgreement::OrvWindowFeedbackAgreement(std::string name)
    : Vyr::GUIFrame(name, {300, 200, 0}, true, true) {
  // Looked up in the mounted packages only: the large interface has no variant of this prompt.
  if (Vyr::File* file = Vyr::Root::Get()->OpenFile(kFrameFile, true)) {
    // Holds the opened file for the length of the import and lets go of it at the end of the
    // block.
    Vyr::StrongRef<Vyr::File> hold(file);
    Import(0, file);
  }
  // Set again after the import, so the window carries the caller's name whatever the frame file
  // holds.
  SetName(name);
  // Escape has to go through Decline in UpdateWidget; a plain close by the frame would leave no
  // marker.
  SetCloseOnEscape(false);
  if (auto* cancel = OrvFindChild<Vyr::GUIButton>(this, "btnCancel")) cancel->SetEventId(CANCEL);
  if (auto* ok = OrvFindChild<Vyr::GUIButton>(this, "btnOk")) ok->SetEventId(OK);
  policy_ = Vyr::WeakRef(OrvFindChild<Vyr::GUITextWidget>(this, "lblPolicy"));
  CenterOnScreen();
  if (Vyr::PadNavigationList* navigation = GetNavigation()) {
    // The selected widget is read before Clear empties the list, then handed on so that the
    // rebuilt list can start from it.
    Vyr::GUIWidget* selected = Vyr::Cast<Vyr::GUIWidget>(OrvSelectedPadObject(*navigation));
    navigation->Clear();
    CollectPadTargets(this, {}, selected, 99, &Vyr::GUIFrame::IsDefaultPadTarget);
  }
  GetOrvServicesHooks().setCursorHidden(false);
}

OrvWindowFeedbackAgreement::~OrvWindowFeedbackAgreement() = default;

bool OrvWindowFeedbackAgreement::Import(int type, const std::string& path) {
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  // A file that does not open returns false here, before the other overload removes the present
  // contents.
  return file->IsOpen() && Import(type, file.Get());
}

bool OrvWindowFeedbackAgreement::Import(int type, Vyr::File* file) {
  OrvRemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, file);
}

Vyr::GUITextWidget* OrvWindowFeedbackAgreement::GetPolicyLabel() const {
  return policy_.GetAs<Vyr::GUITextWidget>();
}

void OrvWindowFeedbackAgreement::Accept() { SwapBack(false); }

void OrvWindowFeedbackAgreement::Decline() {
  // Created empty, or emptied: the marker is never appended to. A folder that cannot take it
  // leaves reports on, and the window closes all the same.
  { Vyr::StrongRef<Vyr::DiskFile> marker(new Vyr::DiskFile(kMarkerFile, "w")); }
  SwapBack(false);
}

int OrvWindowFeedbackAgreement::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated || GetState() == DISAPPEARING) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case OK:
      Accept();
      return 0;
    case CANCEL:
      Decline();
      return 0;
    default:
      return 1;
  }
}

void OrvWindowFeedbackAgreement::UpdatePolicyLink() {
  Vyr::GUITextWidget* label = GetPolicyLabel();
  if (!label) return;
  const bool inside = Vyr::IsMouseInRect(OrvServiceWindows::ScreenRect(label));
  label->SetColor(Vyr::Color(inside ? kPolicyHoverColour : kPolicyColour));
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The release is consumed before the page opens, so the frame's update that follows does not
  // also take it as a click.
  if (inside && !input.blocked && (input.keys[1] & Vyr::KEY_RELEASED)) {
    OrvServiceWindows::ConsumeInput();
    const std::string& page = GetOrvServicesSettings().privacyPolicyUrl;
    if (!page.empty()) OrvUtils::OpenURL({}, page);
  }
}

int OrvWindowFeedbackAgreement::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Answering or updating may drop the last outside reference; the hold keeps the members valid
  // until the return.
  Vyr::StrongRef<OrvWindowFeedbackAgreement> hold(this);
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // A closing window answers nothing more: the marker is written once.
  if (GetState() != DISAPPEARING) {
    // Escape is tested first, so with both keys down in one frame the answer is a refusal.
    if (input.IsKeyPressed(kKeyEscape))
      Decline();
    else if (input.IsKeyPressed(kKeyEnter))
      Accept();
  }
  UpdatePolicyLink();
  // Must run before the input is consumed below, or the window's own buttons would not see it.
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Modal: nothing beneath the window gets this frame's input.
  OrvServiceWindows::ConsumeInput();
  return 1;
}

VYR_IMPLEMENT_CLASS(OrvWindowFeedbackAgreement, "OrvWindowFeedbackAgreement",
                    &Vyr::NamedFactoryOf<OrvWindowFeedbackAgreement>,
                    &Vyr::DefaultFactoryOf<OrvWindowFeedbackAgreement>, nullptr, &OrvServiceWindows::RegisterControls,
                    VYR_BASE(OrvWindowFeedbackAgreement, Vyr::GUIFrame))
