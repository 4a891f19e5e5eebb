// Binds the start-up hooks to the launcher's settings, version, windows layer, drawer and message
// boxes, and the GUI layer's upward hooks to the application object.
#include "engine/app/app.h"
#include "engine/gui/drawer.h"
#include "launcher/app/app.h"
#include "launcher/app/startup_hooks.h"
#include "launcher/app/surveys.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "launcher/gui/window_language_select.h"

namespace {

// Connects callers that know only the hook tables to the settings, the GUI layer and the
// application. The kWired lambda runs during static initialisation, fills the start-up table, with
// its settings part handled by WireSettings, and then fills the GUI table for calls in the other
// direction. Nothing is created at that point: the objects are looked up or built when a hook is
// called. Hooks that need the GUI layer or the application instance check for it first, while the
// settings hooks expect their object to exist.
OrvSettings* S() { return OrvSettings::Instance(); }

// The lambdas capture nothing and go through S() on each call, so they can be bound before the
// settings object exists. They use the result without a check, so a hook may be called only once
// the settings are there.
void WireSettings(OrvStartupSettingsHooks& h) {
  h.width = [] { return S()->GetResolutionWidth(); };
  h.height = [] { return S()->GetResolutionHeight(); };
  h.refreshRate = [] { return S()->GetRefreshRate(); };
  h.setResolution = [](int32_t w, int32_t hh, bool save) { S()->SetResolution(w, hh, save); };
  h.setRefreshRate = [](int32_t r) { S()->SetRefreshRate(r); };
  h.fullscreen = [] { return S()->GetFullscreen(); };
  h.setFullscreen = [](uint8_t m, bool save) { S()->SetFullscreen(m, save); };
  h.propScaling = [] { return S()->GetScreenPropScaling(); };
  h.vsync = [] { return S()->GetVSync(); };
  h.setPropScaling = [](bool on, bool save) { S()->SetScreenPropScaling(on, save); };
  h.isResolutionSupported = [](int32_t w, int32_t hh) { return S()->IsResolutionSupported(w, hh); };
  h.setDefaultResolution = [] { S()->SetDefaultResolution(); };
  h.applyDisplaySettings = [] { S()->ApplyDisplaySettings(); };
  h.save = [] { return S()->Save(); };
  h.compilation = [] { return S()->GetCompilation(); };
  h.setCompilation = [](const std::string& v) { S()->SetCompilation(v); };
  h.setShadersSupported = [](bool on) { S()->SetShadersSupported(on); };
  h.setupLanguage = [] { S()->SetupLanguage(); };
  h.mountSharedLanguagePackage = [] { S()->MountSharedLanguagePackage(); };
  h.loadLanguage = [](bool initial) { S()->LoadLanguage(initial); };
  h.bigUI = [] { return S()->GetBigUI(); };
  // The first-run answer is the settings' incomplete state; no separate count of starts is
  // consulted.
  h.firstRun = [] { return S()->IsIncomplete(); };
  h.osLanguageSeen = [] { return S()->GetOSLanguageSeen(); };
  h.setOSLanguageSeen = [] { S()->SetOSLanguageSeen(); };
  h.osLanguage = [] { return S()->GetOSLanguage(); };
  h.isLanguageSupported = [](const std::string& c) { return S()->IsLanguageSupported(c); };
  h.mainLanguage = [] { return S()->GetMainLanguage(); };
  h.setMainLanguage = [](const std::string& c, bool save) { S()->SetMainLanguage(c, save); };
  h.configString = [](int32_t id, const std::string& key) { return S()->GetConfigString(id, key); };
  h.lastNews = [] { return S()->GetLastNews(); };
  // The second argument is fixed to true here, so a caller of the hook cannot choose it, unlike in
  // setMainLanguage, which passes its save flag on.
  h.setLastNews = [](int32_t id) { S()->SetLastNews(id, true); };
  h.defaultProfileName = [] { return S()->GetDefaultProfileName(); };
  h.userId = [] { return S()->GetUserId(); };
  h.logitechSupport = [] { return S()->GetLogitechSupport(); };
  h.steelseriesSupport = [] { return S()->GetSteelseriesSupport(); };
  h.nearestGameSize = [] { return S()->GetNearestGameSize(); };
}

// Collects the layer's objects for VYR_GROUP_MULTIPLE and tests each one by type, so the answer
// follows what the layer holds now and no flag has to be kept in step. Without a layer the answer
// is false.
bool LanguageWindowOpen() {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!layer) return false;
  std::vector<Vyr::Object*> windows;
  layer->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, windows);
  for (Vyr::Object* window : windows)
    if (Vyr::Cast<OrvWindowLanguageSelect>(window)) return true;
  return false;
}

const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  WireSettings(h.settings);
  h.versionString = [] { return OrvVersion::GetVersionString(); };
  h.launcherGitHash = [] { return OrvVersion::GetLauncherGitHash(); };
  h.frameworkGitHash = [] { return OrvVersion::GetFrameworkGitHash(); };
  h.buildId = [] { return OrvVersion::GetBuildId(); };
  // The new layer is returned without being stored here, so the caller has to take charge of it.
  h.createGuiLayer = []() -> Vyr::AppObject* { return new OrvGUILayer("GUILayer"); };
  h.guiLayer = []() -> Vyr::AppObject* { return OrvGUILayer::Instance(); };
  h.createLauncherDrawer = [] {
    auto* drawer = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
  };
  h.openLanguageSelectWindow = [] {
    // The layer is checked before the window is built, so no window is allocated when there is
    // nowhere to insert it.
    if (OrvGUILayer* layer = OrvGUILayer::Instance()) layer->InsertObject(new OrvWindowLanguageSelect(""));
  };
  h.languageWindowOpen = &LanguageWindowOpen;
  h.updateSurveyWidget = [] {
    if (OrvGUILayer* layer = OrvGUILayer::Instance()) layer->ShowSurveyWidget(OrvSurveys::ShouldShowSurveyWidget());
  };
  // The number is passed by reference, so ShowPendingSurvey can change the caller's own variable.
  h.showPendingSurvey = [](int32_t& pending) { OrvSurveys::ShowPendingSurvey(pending); };
  // The box is set up with its owner before it is returned, but it is not inserted anywhere; that
  // is left to the caller.
  h.createSyncFailedBox = [](OrvApp* owner) -> Vyr::AppObject* {
    auto* box = new OrvMessageBox2("msg_tit_info");
    box->Setup(owner, "msg_synchronize_save_error", 1, true, true, true);
    return box;
  };

  OrvGuiHooks& gui = GetOrvGuiHooks();
  gui.applyDisplaySettings = [] { OrvApp::ApplyDisplaySettings(); };
  gui.restart = [] {
    if (OrvApp* app = OrvApp::Instance()) app->Restart();
  };
  // Testing the instance first makes the answer false, with no null access, while there is no
  // application.
  gui.getCursorHidden = [] { return OrvApp::Instance() && OrvApp::Instance()->IsCursorSuppressed(); };
  gui.setCursorHidden = [](bool on) {
    if (OrvApp* app = OrvApp::Instance()) app->SetCursorSuppressed(on);
  };
  gui.lastPadWasSteamInput = [] { return OrvApp::Instance() && OrvApp::Instance()->GetSteamInputPad(); };
  return true;
}();

}  // namespace
