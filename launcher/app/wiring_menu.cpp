// Binds the start-up hooks to the launcher main menu and to its managers of achievements and avatars.
#include "engine/storage/save_manager.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/startup_hooks.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"
#include "launcher/app/loader.h"
#include "launcher/core/package_loading_task.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"

namespace {

// Supplies factories for the main menu and its managers, and lets the menu and the services reach
// the application without depending on it. The tables are filled during static initialisation,
// while the objects are made when a hook is called. Hooks that use the application or a manager
// look it up on each call and do nothing, or return null or false, when it is absent.
const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.createMainMenu = [](const std::string& name, bool invited, bool sameVersion, bool showNews) -> Vyr::AppObject* {
    return new OrvMainMenu(name, invited, sameVersion, showNews);
  };
  // The menu shown after a game has fixed constructor flags, and both skip fields are set before
  // the pointer is returned, so they are in place before the caller can insert the menu.
  h.createMainMenuAfterGame = [](const std::string& name) -> Vyr::AppObject* {
    auto* menu = new OrvMainMenu(name, true, false, false);
    menu->skipRequested = true;
    menu->skipPending = true;
    return menu;
  };
  h.createAchievementManager = []() -> Vyr::Object* {
    auto* manager = new OrvAchievManager();
    // The reference is taken before the pointer leaves, so the receiver gets a manager that is
    // already held; the avatar manager is handed over the same way.
    manager->AddRef();
    return manager;
  };
  h.createAvatarManager = []() -> Vyr::Object* {
    auto* manager = new OrvAvatarManager();
    manager->AddRef();
    return manager;
  };
  h.registerAchievements = [] {
    if (OrvAchievManager* manager = OrvAchievManager::Instance()) manager->SyncSteamAchievements();
  };
  h.reloadAvatarsAndAchievements = [] {
    // The two managers are checked separately, so a missing one does not stop the other from
    // reloading.
    if (OrvAvatarManager* avatars = OrvAvatarManager::Instance()) avatars->Load();
    if (OrvAchievManager* achievements = OrvAchievManager::Instance()) achievements->LoadAchievements();
  };

  OrvMenuHooks& menu = GetOrvMenuHooks();
  menu.startReturnLoader = [] {
    OrvApp* app = OrvApp::Instance();
    // Leaving before the loader is built means that nothing is allocated when no application can
    // take it.
    if (!app) return;
    auto* loader = new OrvLoader("OrvLoader");
    loader->SetReturnToMenu(true);
    // Both tasks and the resource list are added before the loader is inserted and started, so it
    // has its whole workload when Start() runs.
    loader->AddTask(new OrvPackageLoadingTask("launcher", true));
    loader->AddTask(new OrvPackageLoadingTask("launcher_memstr", true));
    loader->LoadResourceList("launcher.res");
    app->InsertObject(loader);
    loader->Start();
  };
  menu.insertIntoApp = [](Vyr::Object* object) {
    OrvApp* app = OrvApp::Instance();
    return app && app->InsertObject(object) != Vyr::VYR_GROUP_NONE;
  };
  menu.getFeedbackButton = []() -> OrvSideButton* {
    OrvApp* app = OrvApp::Instance();
    // The application hands out a more general type, so the button is cast back and a failed cast
    // gives null.
    return app ? Vyr::Cast<OrvSideButton>(app->GetFeedbackButton()) : nullptr;
  };
  menu.setFeedbackButton = [](OrvSideButton* button) {
    if (OrvApp* app = OrvApp::Instance()) app->SetFeedbackButton(button);
  };
  menu.getNewsletterButton = []() -> OrvSideButton* {
    OrvApp* app = OrvApp::Instance();
    return app ? Vyr::Cast<OrvSideButton>(app->GetNewsletterButton()) : nullptr;
  };

  OrvServicesHooks& services = GetOrvServicesHooks();
  services.setCursorHidden = [](bool hidden) {
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSuppressed(hidden);
  };
  services.screenHeight = [] { return static_cast<float>(Vyr::Root::Get()->GetSettings().DesignHeight()); };
  return true;
}();

}  // namespace
