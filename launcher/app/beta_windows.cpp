#include "launcher/app/beta_windows.h"

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/window_helpers.h"

using namespace OrvWindowSupport;

namespace {

constexpr int kKeyEscape = 27;

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace

void OrvWindowBeta::RegisterProperties(Vyr::CppClass* cls) {
  RegisterControls(cls);
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<OrvWindowBeta>("Initialize", [](OrvWindowBeta& w) { w.Initialize(); }));
}

void OrvWindowBetaWarning::RegisterProperties(Vyr::CppClass* cls) {
  RegisterControls(cls);
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<OrvWindowBetaWarning>("Initialize", [](OrvWindowBetaWarning& w) { w.Initialize(); }));
}

namespace {

// Beta windows read their frame straight from the packages, without the large-interface variant.
void LoadPlainFrame(Vyr::GUIFrame* frame, const char* file) {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return;
  OrvImportFrameFile(*frame, root->OpenFile(file, true), file, false);
}

bool AnyBetaProfile() {
  std::vector<Vyr::Object*> objects;
  Vyr::SaveManager2::Get()->EnumObjects(Vyr::SaveManager2::PROFILES, objects);
  for (Vyr::Object* object : objects)
    if (OrvProfile* profile = Vyr::Cast<OrvProfile>(object); profile && profile->GetBeta()) return true;
  return false;
}

}  // namespace

VYR_CLASS(OrvWindowBeta, Vyr::GUIFrame)
VYR_IMPLEMENT_CLASS(OrvWindowNoBeta, "OrvWindowNoBeta", &Vyr::NamedFactoryOf<OrvWindowNoBeta>,
                    &Vyr::DefaultFactoryOf<OrvWindowNoBeta>, nullptr, &RegisterControls,
                    VYR_BASE(OrvWindowNoBeta, Vyr::GUIFrame))
VYR_CLASS(OrvWindowBetaWarning, Vyr::GUIFrame)

// ---------------------------------------------------------------------------------------------

OrvWindowBeta::OrvWindowBeta(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
}

OrvWindowBeta::~OrvWindowBeta() { SetListener(nullptr); }

void OrvWindowBeta::SetListener(Vyr::Object* listener) {
  if (listener) listener->AddRef();
  if (listener_) listener_->Release();
  listener_ = listener;
}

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
      if (!OrvWindowManageProfiles::Instance() && HasGuiLayer()) {
        Vyr::StrongRef<OrvWindowManageProfiles> window(OrvWindowManageProfiles::Open());
        InsertIntoGuiLayer(window.Get());
      }
      return 0;
    default:
      return GUIFrame::ProcessEvent(event);
  }
}

// ---------------------------------------------------------------------------------------------

OrvWindowNoBeta::OrvWindowNoBeta(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
  if (auto* message = FindControl<Vyr::GUITextWidget>(this, "lblMsg")) {
    message->SetUseTable(false);
    message->SetLabel(WithProductName("wnd_nobeta_msg"));
  }
  if (auto* close = FindControl<Vyr::GUIButton>(this, kCloseButton)) close->SetEventId(EV_CLOSE);
}

OrvWindowNoBeta::~OrvWindowNoBeta() = default;

int OrvWindowNoBeta::ProcessEvent(Vyr::VyrEvent* event) {
  const Vyr::Event* e = AsWidgetEvent(event);
  if (e && e->kind == &Vyr::GUIEventActivated && e->param == EV_CLOSE) {
    SwapBack(false);
    return 0;
  }
  return GUIFrame::ProcessEvent(event);
}

// ---------------------------------------------------------------------------------------------

OrvWindowBetaWarning::OrvWindowBetaWarning(std::string name) : GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  LoadPlainFrame(this, kFrameFile);
}

OrvWindowBetaWarning::~OrvWindowBetaWarning() = default;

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

int OrvWindowBetaWarning::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (KeyPressed(kKeyEscape)) {
    Vyr::Log(Vyr::LOG_ERROR, "not ready!");
    SwapBack(false);
  }
  return GUIFrame::UpdateWidget(dt, offset);
}
