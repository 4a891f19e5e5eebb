// Binds the start-up hooks to the launcher's configuration, supporters and side buttons.
#include <memory>

#include "launcher/app/startup_hooks.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/side_button.h"
#include "launcher/services/supporters_manager.h"

namespace {

// The application's supporters service: made with the first frame, ended with the application.
std::unique_ptr<OrvSupportersManager>& Supporters() {
  static std::unique_ptr<OrvSupportersManager> supporters;
  return supporters;
}

const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.createConfigManager = []() -> Vyr::Object* {
    auto* manager = new OrvLauncherConfigManager("Launcher Config Manager");
    manager->AddRef();
    manager->StartDownload();
    return manager;
  };
  h.newestNewsId = [] {
    OrvLauncherConfigManager* manager = OrvLauncherConfigManager::Instance();
    return manager && manager->IsLoaded() ? manager->GetNewestNewsId() : 0;
  };
  h.supportersTick = [] {
    if (!Supporters()) Supporters() = std::make_unique<OrvSupportersManager>();
    Supporters()->Update();
  };
  h.supportersShutdown = [] { Supporters().reset(); };
  h.createSideButton = [](const std::string& name, int kind) -> Vyr::AppObject* {
    return new OrvSideButton(name, kind);
  };
  h.sideButtonWidth = [](Vyr::AppObject* button) {
    Vyr::GUIRect r = static_cast<OrvSideButton*>(button)->GetRect(Vyr::Point3D<float>{0, 0, 0});
    return r.right - r.left;
  };
  h.setSideButtonPosition = [](Vyr::AppObject* button, float position) {
    static_cast<OrvSideButton*>(button)->verticalOffset = position;
  };
  return true;
}();

}  // namespace
