/*
 * Builds the chooser from a frame file's template buttons and reports the picked network to its
 * listeners. Each button's event id is its choice value, so ProcessEvent can hand the id straight
 * to Choose, which notifies the listeners and then swaps the dialog back. The close button, a
 * press outside and the pad's B button swap it back without telling the listeners. Buttons and
 * listeners are held by weak references, so each use has to check that they still exist.
 */
#include "launcher/services/share_dialog.h"

#include <cstdio>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/share_windows.h"

using namespace OrvShareWindowsShared;
using Vyr::Root;

namespace {
// The requested name is dropped: the constructor always names the frame kName, so both factories
// build the same dialog.
Vyr::Object* NamedDialog(const char*) { return new OrvShareDialog(); }

Vyr::RefObj* DefaultDialog() { return new OrvShareDialog(); }

// True when the primary pad's B button is held and no widget took this frame's input.
bool BackHeld() {
  const Vyr::InputState& input = Root::Get()->GetInputState();
  return !input.blocked && input.activePad && input.activePad->IsDown(Vyr::VyrController::BUTTON_B);
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvShareDialog, "OrvShareDialog", &NamedDialog, &DefaultDialog, nullptr, nullptr,
                    VYR_BASE(OrvShareDialog, Vyr::GUIFrame))

OrvShareDialog::OrvShareDialog(std::string) : Vyr::GUIFrame(kName, {300, 200, 0}) {
  ImportFrame(*this, kFrameFile);
  Vyr::GUIButton* first = FindButton(this, "btn_template_0");
  Vyr::GUIButton* second = FindButton(this, "btn_template_1");
  if (first && second) {
    // The two templates only supply a look, a start and a spacing. With templates at y 60 and 100
    // the step is 40, so copy 1 lands on 60 and copy 2 on 100.
    const float step = second->GetPosition().y - first->GetPosition().y;
    static const char* const kLabels[3] = {nullptr, "share_facebook", "share_twitter"};
    for (int32_t n = 1; n <= 2; ++n) {
      char name[24];  // "share_" and any int32_t
      std::snprintf(name, sizeof name, "share_%02d", n);
      auto* button = Vyr::Cast<Vyr::GUIButton>(first->Duplicate(name));
      if (!button) continue;
      Vyr::Point3D<float> at = first->GetPosition();
      at.y += static_cast<float>(n - 1) * step;
      button->SetPosition(at);
      // The loop number serves as event id, label index and slot in shareButtons_, so it must stay
      // equal to the Choice values; slot 0 remains empty.
      button->SetEventId(n);
      button->SetLabel(kLabels[n]);
      button->SetUseTable(true);
      shareButtons_[n] = Vyr::WeakRef(button);
      InsertObject(button, WIDGETS);
    }
    // The size is saved and set again so that taking the templates out cannot change it. They go
    // only after the loop, which still duplicates and measures `first`.
    const Vyr::Point2D<float> size = GetSize();
    RemoveObject(first, WIDGETS);
    RemoveObject(second, WIDGETS);
    SetSize(size);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "ShareDialog: missing buttons");
  }
  if (Vyr::GUIButton* close = FindButton(this, "btn_close")) {
    close->SetEventId(ID_CLOSE);
    closeButton_ = Vyr::WeakRef(close);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "ShareDialog: missing close button");
  }
  // Centring comes before the pad targets, because their rectangles are computed once from the
  // frame's position.
  CenterOnScreen();
  if (Vyr::PadNavigationList* navigation = GetNavigation()) {
    navigation->Clear();
    const Vyr::Point3D<float> frame = GetPosition();
    // A positive `reach` replaces the button's width by a span around its centre: a button at x
    // 400 that is 40 wide has its centre at 420, and a reach of 100 makes the target run from 320
    // to 520. The first target added to the empty list is the one flagged true, normally the close
    // button.
    auto add = [&](Vyr::GUIButton* button, float reach) {
      const Vyr::Point3D<float> p = frame + button->GetPosition();
      const Vyr::Point2D<float> s = button->GetSize();
      const float cx = p.x + s.x / 2, cy = p.y + s.y / 2;
      const float left = reach > 0 ? cx - reach : p.x, right = reach > 0 ? cx + reach : p.x + s.x;
      Vyr::AddPadNavigationTarget(*navigation, navigation->targets.empty(), button, -1, cx, cy, left, p.y, right,
                                  p.y + s.y, 0, 0);
    };
    if (Vyr::GUIButton* close = GetCloseButton()) add(close, 100);
    for (int32_t n = 1; n <= 2; ++n)
      if (Vyr::GUIButton* button = GetShareButton(n)) add(button, 0);
  }
}

OrvShareDialog::~OrvShareDialog() {
  listeners_.clear();
  for (Vyr::WeakRef& ref : shareButtons_) ref = Vyr::WeakRef();
  closeButton_ = Vyr::WeakRef();
}

OrvShareDialog* OrvShareDialog::Create(const std::string& textId, Vyr::Object* listener) {
  auto* dialog = new OrvShareDialog();
  dialog->SetLabel(textId);
  dialog->SetUseTable(true);
  dialog->AddListener(listener);
  return dialog;
}

void OrvShareDialog::AddListener(Vyr::Object* listener) {
  // The growing order number keeps the set in the order of adding. It also makes each entry
  // distinct, so a listener added twice hears the choice twice.
  if (listener) listeners_.insert(Listener{nextOrder_++, Vyr::WeakRef(listener)});
}

Vyr::GUIButton* OrvShareDialog::GetShareButton(int32_t choice) const {
  return choice >= 0 && choice < 3 ? shareButtons_[choice].GetAs<Vyr::GUIButton>() : nullptr;
}

Vyr::GUIButton* OrvShareDialog::GetCloseButton() const { return closeButton_.GetAs<Vyr::GUIButton>(); }

void OrvShareDialog::Choose(int32_t choice) {
  // A listener's handler may drop the last outside reference to the dialog, which is still needed
  // for the later events and for SwapBack.
  Vyr::StrongRef<OrvShareDialog> hold(this);
  // A listener gone since it asked is skipped; the others still hear the choice.
  std::vector<Vyr::StrongRef<Vyr::Object>> alive;
  // Strong references are gathered before the first event goes out, so a handler can add listeners
  // or release another one without disturbing the walk.
  for (const Listener& listener : listeners_)
    if (auto* object = listener.object.GetAs<Vyr::Object>()) alive.emplace_back(object);
  for (const auto& object : alive) {
    Vyr::Event event(&OrvShareDialogEvent, choice, this);
    object->ProcessEvent(&event);
  }
  SwapBack(false);
}

int OrvShareDialog::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventActivated) return Vyr::GUIFrame::ProcessEvent(event);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == ID_CLOSE) {
    SwapBack(false);
    return 0;
  }
  if (id >= CHOICE_NONE && id <= CHOICE_TWITTER) {
    Choose(id);
    return 0;
  }
  // Activations with other ids end here too and do not reach the base class.
  return 0;
}

int OrvShareDialog::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvShareDialog> hold(this);
  if (GetState() == OPEN) {
    // A press outside ends the update at once, so the dialog's children do not see that press; the
    // B button below still lets the normal update run.
    if (IsPressedOutside(offset)) {
      SwapBack(false);
      return 1;
    }
    if (BackHeld()) SwapBack(false);
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
