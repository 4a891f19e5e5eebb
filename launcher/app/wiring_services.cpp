// Binds the start-up hooks to the launcher's configuration and side buttons.
#include "launcher/app/startup_hooks.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/side_button.h"

namespace {

// Lets start-up code create and use the configuration manager and side buttons through generic
// object pointers, with the bindings made during static initialisation.
const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.createConfigManager = []() -> Vyr::Object* {
    auto* manager = new OrvLauncherConfigManager("Launcher Config Manager");
    manager->AddRef();
    // The download starts after AddRef(), so the manager is already held while it runs.
    manager->StartDownload();
    return manager;
  };
  h.newestNewsId = [] {
    OrvLauncherConfigManager* manager = OrvLauncherConfigManager::Instance();
    // The id is 0 until a manager exists and has loaded.
    return manager && manager->IsLoaded() ? manager->GetNewestNewsId() : 0;
  };
  h.createSideButton = [](const std::string& name, int kind) -> Vyr::AppObject* {
    return new OrvSideButton(name, kind);
  };
  h.sideButtonWidth = [](Vyr::AppObject* button) {
    // The button must be an OrvSideButton, since the static cast does not check. Only the
    // difference of two edges is used, so any shift common to both cancels out.
    Vyr::GUIRect r = static_cast<OrvSideButton*>(button)->GetRect(Vyr::Point3D<float>{0, 0, 0});
    return r.right - r.left;
  };
  h.setSideButtonPosition = [](Vyr::AppObject* button, float position) {
    static_cast<OrvSideButton*>(button)->verticalOffset = position;
  };
  return true;
}();

}  // namespace
