/*
 * Fills the hook tables through which lower layers reach the application, its windows, the loader
 * and the devices. Bind handles the launcher's tables and BindEngine the engine's edges; neither
 * calls the other, so start-up needs both. Hooks that need the application look it up when called
 * instead of capturing it, so they can be installed before it exists. Until then they do nothing
 * or return false, null or an empty text.
 */
#include "launcher/app/wiring.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/app/crash_handler.h"
#include "engine/app/input_bridge.h"
#include "engine/app/script_interface.h"
#include "engine/audio/audio.h"
#include "engine/gui/app_services.h"
#include "engine/gui/input_box.h"
#include "engine/gui/pad_keyboard.h"
#include "engine/online/platform_overlay.h"
#include "engine/online/steam_api.h"
#include "engine/render/graphics.h"
#include "engine/storage/root.h"
#include "engine/text/app_fonts.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/loader.h"
#include "launcher/app/surveys.h"
#include "launcher/app/window_manage_profiles.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "launcher/services/survey_widget.h"
#include "platform/win32/window.h"

namespace OrvWiring {
namespace {

void BindDevices() {
  // The edges receive the addresses of the objects these functions return, so those objects must
  // live as long as the edges are used.
  GetOrvDeviceEdges().online.Bind(&OrvDevices::EngineOnline());
  GetOrvDeviceEdges().sound.Bind(&OrvDevices::EngineSound());
  GetOrvDeviceEdges().lighting.Bind(&OrvDevices::EngineLighting());

  BindGamepadKeyboard();
  // The platform's overlay is ours to draw.
  Vyr::PlatformOverlay::Bind();
}

void BindGui() {
  OrvGuiHooks& gui = GetOrvGuiHooks();
  gui.applyDisplaySettings = [] { OrvApp::ApplyDisplaySettings(); };
  gui.restart = [] {
    if (OrvApp* app = OrvApp::Instance()) app->Restart();
  };
  gui.getCursorHidden = [] { return OrvApp::Instance() && OrvApp::Instance()->IsCursorSuppressed(); };
  gui.setCursorHidden = [](bool on) {
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSuppressed(on);
  };
  gui.lastPadWasSteamInput = [] { return OrvApp::Instance() && OrvApp::Instance()->GetSteamInputPad(); };

  // The game ids of the configuration's enabled game lists, in list order.
  gui.enabledGameIds = [] {
    // A missing configuration gives an empty list and empty pedestals are skipped. Duplicates
    // stay: pedestals holding 4 and 7, then nothing, then 7 give 4, 7, 7.
    std::vector<int> ids;
    OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
    if (!config) return ids;
    for (int i = 0; i < OrvLauncherConfigManager::kPedestalCount; ++i)
      if (const auto& pedestal = config->GetPedestal(i))
        for (const OrvLauncherGameInfo& game : pedestal->games) ids.push_back(game.gameId);
    return ids;
  };
  gui.reloadLauncherConfig = [] {
    if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->Reload();
  };
  gui.loadSupporterStrings = [] {
    // The supporters object is tested apart from the application, which can exist without it.
    if (OrvApp* app = OrvApp::Instance())
      if (OrvSupportersManager* supporters = app->GetSupporters()) supporters->LoadSupporters();
  };
  // The box goes into the application itself, not into the launcher's GUI layer.
  gui.showAboveAll = [](Vyr::GUIFrame* box) {
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(box);
  };
  gui.mainMenuExists = [] { return OrvMainMenu::Instance() != nullptr; };
  // Each call creates another widget, and the raw pointer leaves it to the caller to take charge
  // of it.
  gui.createSurveyWidget = []() -> Vyr::Object* { return new OrvSurveyWidget("survey_widget"); };
}

void BindCore() {
  OrvLauncherHooks& core = GetOrvLauncherHooks();
  // The settings are used without a null test, so they must exist before this hook is called.
  core.unloadLanguageDataPackage = [](int gameId) { OrvSettings::Instance()->UnloadLanguageDataPackage(gameId); };
  core.application = []() -> Vyr::App* { return OrvApp::Instance(); };
  core.playMusic = [](const std::string& name, float fadeOut) {
    // An empty name reaches PlayMusic as a null pointer, not as an empty string.
    if (OrvApp* app = OrvApp::Instance())
      app->PlayMusic(name.empty() ? nullptr : name.c_str(), 0, nullptr, false, 0, fadeOut);
  };
}

void BindMenu() {
  OrvMenuHooks& menu = GetOrvMenuHooks();
  menu.startReturnLoader = [] {
    if (OrvApp* app = OrvApp::Instance()) OrvLoader::StartReturnToMenu(app);
  };
  // False means either that there is no application or that it refused the object; the caller
  // cannot tell which.
  menu.insertIntoApp = [](Vyr::Object* object) {
    OrvApp* app = OrvApp::Instance();
    return app && app->InsertObject(object) != Vyr::VYR_GROUP_NONE;
  };
  // Null also comes back when the object held by the application is not an OrvSideButton.
  menu.getFeedbackButton = []() -> OrvSideButton* {
    OrvApp* app = OrvApp::Instance();
    return app ? Vyr::Cast<OrvSideButton>(app->GetFeedbackButton()) : nullptr;
  };
  menu.setFeedbackButton = [](OrvSideButton* button) {
    if (OrvApp* app = OrvApp::Instance()) app->SetFeedbackButton(button);
  };
  menu.getNewsletterButton = []() -> OrvSideButton* {
    OrvApp* app = OrvApp::Instance();
    return app ? Vyr::Cast<OrvSideButton>(app->GetNewsletterButton()) : nullptr;
  };
  // This flag and the invite state live in the application, so a menu that is destroyed and built
  // again still finds them.
  menu.getAutoStartDone = [] { return OrvApp::Instance() && OrvApp::Instance()->autoStartDone; };
  menu.setAutoStartDone = [](bool done) {
    if (OrvApp* app = OrvApp::Instance()) app->autoStartDone = done;
  };
  menu.startupInviteConsumed = [] { return OrvApp::Instance() && OrvApp::Instance()->startupInviteConsumed; };
  menu.getPendingInvite = [] { return OrvApp::Instance() ? OrvApp::Instance()->GetPendingInvite() : std::string(); };
  menu.setPendingInvite = [](const std::string& lobby) {
    if (OrvApp* app = OrvApp::Instance()) app->SetPendingInvite(lobby);
  };
  // Looks through the members the application enumerates and stops at the first OrvMessageBox2.
  // Message boxes of unrelated classes do not count.
  menu.appHoldsMessageBox = [] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return false;
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, members);
    return std::any_of(members.begin(), members.end(),
                       [](Vyr::Object* member) { return Vyr::Cast<OrvMessageBox2>(member) != nullptr; });
  };
  menu.setCursorHidden = [](bool hidden) {
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSuppressed(hidden);
  };
  menu.openManageProfiles = [] {
    // The local reference keeps the new window alive during the insertion. Afterwards the
    // application has to hold it; with no application, the window is let go when this function
    // ends.
    Vyr::StrongRef<OrvWindowManageProfiles> window(OrvWindowManageProfiles::Open());
    if (OrvApp* app = OrvApp::Instance()) app->InsertObject(window.Get());
  };
}

void BindServices() {
  OrvServicesHooks& services = GetOrvServicesHooks();
  services.setCursorHidden = [](bool hidden) {
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSuppressed(hidden);
  };
  services.surveyAddress = [](bool shortForm) { return OrvSurveys::GetSurveyURL(shortForm); };
  // Keep this after the assignments above, so that any services hook used during the read is
  // already set.
  ReadOrvServicesSettings();
}

}  // namespace

void BindGamepadKeyboard() {
  // Text fields open the platform's on-screen keyboard when a pad is in use, and ours where the
  // platform draws none.
  Vyr::GUIGamepadKeyboard& keyboard = Vyr::GetGamepadKeyboard();
  // Asked anew on every call, so a pad picked up or put down while running changes the answer.
  keyboard.UsesGamepadTextInput = [] {
    return Vyr::VyrSteamAPI::UsesGamepadTextInput() || Vyr::GUIPadKeyboard::PadInUse();
  };
  keyboard.ShowGamepadTextInput = [](int mode, bool multiLine, uint32_t maxLength, const std::string& existing,
                                     const std::string& description) {
    // The platform's keyboard wins when both are possible. The engine's own keyboard takes no mode
    // or multi-line setting, so those two arguments are dropped on that path.
    if (Vyr::VyrSteamAPI::UsesGamepadTextInput())
      Vyr::VyrSteamAPI::ShowGamepadTextInputFor(mode, multiLine, maxLength, existing, description);
    else
      Vyr::GUIPadKeyboard::Open(maxLength, existing, description);
  };
  keyboard.TakeGamepadText = [] {
    // The platform is asked first, and an empty text from it counts as no text. If it returns ""
    // and the engine's keyboard holds "Ann", the result is "Ann"; if it returns a text, the
    // engine's keyboard is not asked in this call.
    std::string text = Vyr::VyrSteamAPI::TakeGamepadText();
    return text.empty() ? Vyr::GUIPadKeyboard::TakeSubmitted() : text;
  };
}

// Works only on the engine's own edges and touches none of the launcher's hook tables.
void BindEngine() {
  Vyr::BindWindowEdges();
  Vyr::BindCrashHandlerEdge();
  Vyr::BindScriptInterfaceEdge();
  Vyr::BindInputEdges();
  Vyr::DX8Graphics::BindRenderEdges();
  Vyr::Audio::BindAudioEdges();
  Vyr::BindFontEdges();
  Vyr::BindAppGuiEdges();
}

// BindDevices also binds the gamepad keyboard and the overlay, so a caller of Bind needs no
// separate call to BindGamepadKeyboard.
void Bind() {
  BindDevices();
  BindGui();
  BindCore();
  BindMenu();
  BindServices();
}

}  // namespace OrvWiring
