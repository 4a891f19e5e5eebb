/*
 * Runs a frame whose buttons cancel, open the form for a new beta profile or open the profile
 * manager. The constructor loads the frame file, Initialize finds the controls and gives them
 * event ids, and ProcessEvent acts on those ids. Each choice swaps this window back before a
 * follow-up window goes into the GUI layer. The listener is only held here and handed on to the
 * profile form.
 */
#include "launcher/app/window_beta.h"

#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/app/beta_windows.h"
#include "launcher/app/window_manage_profiles.h"
#include "launcher/app/window_profile.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;
using namespace OrvBetaWindowsShared;

namespace {
// Stops at the first beta profile; enumerated objects that are not profiles fail the cast and are
// skipped, and an empty list gives false.
bool AnyBetaProfile() {
  std::vector<Vyr::Object*> objects;
  Vyr::SaveManager2::Get()->EnumObjects(Vyr::SaveManager2::PROFILES, objects);
  for (Vyr::Object* object : objects)
    if (OrvProfile* profile = Vyr::Cast<OrvProfile>(object); profile && profile->GetBeta()) return true;
  return false;
}
}  // namespace

VYR_CLASS(OrvWindowBeta, Vyr::GUIFrame)

void OrvWindowBeta::RegisterProperties(Vyr::CppClass* cls) {
  RegisterControls(cls);
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<OrvWindowBeta>("Initialize", [](OrvWindowBeta& w) { w.Initialize(); }));
}

OrvWindowBeta::OrvWindowBeta(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
}

OrvWindowBeta::~OrvWindowBeta() { SetListener(nullptr); }

// The new reference is taken before the old one is released, so setting the object already held
// cannot free it in between. Null only drops the old reference, which is how the destructor uses
// it.
void OrvWindowBeta::SetListener(Vyr::Object* listener) {
  if (listener) listener->AddRef();
  if (listener_) listener_->Release();
  listener_ = listener;
}

// The cached pointers are cleared before the load, so none can refer to a control of the earlier
// frame; Initialize finds them again.
bool OrvWindowBeta::Import(int type, const std::string& path) {
  message_ = nullptr;
  change_ = create_ = cancel_ = nullptr;
  return GUIFrame::Import(type, path);
}

void OrvWindowBeta::Initialize() {
  message_ = FindControl<Vyr::GUITextWidget>(this, "lblMsg");
  change_ = FindControl<Vyr::GUIButton>(this, "btnChange");
  create_ = FindControl<Vyr::GUIButton>(this, "btnCreate");
  cancel_ = FindControl<Vyr::GUIButton>(this, "btnCancel");
  if (cancel_) cancel_->SetEventId(EV_CANCEL);
  if (create_) create_->SetEventId(EV_CREATE);
  if (change_) {
    change_->SetEventId(EV_CHANGE);
    // Switching is offered only if a beta profile exists at this moment; the state is not
    // refreshed later.
    change_->SetEnabled(AnyBetaProfile());
  }
  CenterOnScreen();
}

int OrvWindowBeta::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  if (!e || e->kind != &Vyr::GUIEventActivated) return GUIFrame::ProcessEvent(event);
  switch (e->param) {
    case EV_CANCEL:
      SwapBack(false);
      return 0;
    case EV_CREATE:
      SwapBack(false);
      if (HasGuiLayer()) {
        Vyr::StrongRef<OrvWindowProfile> window(new OrvWindowProfile("Profile"));
        window->Setup(OrvWindowProfile::MODE_NEW_BETA, nullptr, listener_);
        InsertIntoGuiLayer(window.Get());
      }
      return 0;
    case EV_CHANGE:
      SwapBack(false);
      // With a profile manager already open, this window just closes and no second one is created.
      if (!OrvWindowManageProfiles::Instance() && HasGuiLayer()) {
        Vyr::StrongRef<OrvWindowManageProfiles> window(OrvWindowManageProfiles::Open());
        InsertIntoGuiLayer(window.Get());
      }
      return 0;
    default:
      return GUIFrame::ProcessEvent(event);
  }
}
