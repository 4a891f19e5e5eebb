/*
 * Shows the stored lighting flags in three check boxes and writes them back when OK is pressed.
 * The names, the stored flags and boxes_ are matched purely by index, so all of them must keep the
 * order of the Make enum. ProcessEvent leads an OK press to Apply and then swaps the window back;
 * Apply itself does not close anything.
 */
#include "launcher/gui/window_extras.h"

#include "engine/audio/peripheral_fx.h"
#include "engine/gui/gui_checkbox.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

namespace {

constexpr int kOkId = 1;
constexpr const char* kBoxNames[OrvWindowExtras::kMakeCount] = {"chk_razer", "chk_logitech", "chk_steelseries"};

}  // namespace

OrvWindowExtras::OrvWindowExtras(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  OrvLoadFrameFile(*this, kFrameFile, false);
  OrvUseLauncherDrawer(*this);
  CenterOnScreen();
  RebuildPadNavigation(false);
  OrvSettings* settings = OrvSettings::Instance();
  const bool stored[kMakeCount] = {settings->GetRazerSupport(), settings->GetLogitechSupport(),
                                   settings->GetSteelseriesSupport()};
  for (int make = 0; make < kMakeCount; ++make) {
    auto* box = OrvFindChild<Vyr::GUICheckbox>(this, kBoxNames[make]);
    // Stored even when the frame has no such box: GetBox then gives null and Apply passes over
    // that make.
    boxes_[make] = Vyr::WeakRef(box);
    if (box) box->SetChecked(stored[make]);
  }
}

OrvWindowExtras::~OrvWindowExtras() = default;

Vyr::GUICheckbox* OrvWindowExtras::GetBox(Make make) const {
  return Vyr::Cast<Vyr::GUICheckbox>(static_cast<Vyr::Object*>(boxes_[make].Get()));
}

void OrvWindowExtras::Apply() {
  OrvSettings* settings = OrvSettings::Instance();
  Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
  // A make whose box the frame lacks keeps its flag and its lighting as they are.
  if (Vyr::GUICheckbox* box = GetBox(RAZER)) {
    const bool running = hub->FindImpl(Vyr::PeripheralImplInterface::KIND_RAZER) != nullptr;
    settings->SetRazerSupport(box->IsChecked(), true);
    // A make is added only when the hub found no implementation of its kind, so pressing OK again
    // with the box still checked does not add a second one.
    if (!running && box->IsChecked()) hub->AddRazer();
  }
  if (Vyr::GUICheckbox* box = GetBox(LOGITECH)) {
    const bool running = hub->FindImpl(Vyr::PeripheralImplInterface::KIND_LOGITECH) != nullptr;
    settings->SetLogitechSupport(box->IsChecked(), true);
    if (!running && box->IsChecked()) hub->AddLogitech();
  }
  if (Vyr::GUICheckbox* box = GetBox(STEELSERIES)) settings->SetSteelseriesSupport(box->IsChecked(), true);
}

int OrvWindowExtras::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kOkId) {
    // Keeps the window alive until this method returns, whatever references SwapBack lets go of.
    Vyr::StrongRef<OrvWindowExtras> hold(this);
    Apply();
    SwapBack(false);
  }
  return 1;
}

int OrvWindowExtras::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

VYR_CLASS(OrvWindowExtras, Vyr::GUIFrame)
