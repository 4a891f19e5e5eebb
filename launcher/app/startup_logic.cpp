#include "launcher/app/startup_logic.h"

#include <cmath>
#include <cstdio>

#include "engine/app/app_hooks.h"
#include "engine/app/app_loader_layer.h"
#include "engine/app/program_entry.h"
#include "engine/app/script_manager.h"
#include "engine/app/window_proc.h"
#include "engine/gui/drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/storage/data_matrix.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "launcher/app/app.h"
#include "launcher/app/game_entry.h"
#include "launcher/app/loader.h"
#include "launcher/app/startup_hooks.h"
#include "launcher/app/version_text.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/mod_config.h"
#include "platform/win32/window.h"

namespace {

OrvStartupSettingsHooks& Settings() { return GetOrvStartupHooks().settings; }

template <class T, class Fn>
T Read(const Fn& fn, T fallback) {
  return fn ? fn() : fallback;
}

std::string AccountText(uint32_t account) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", account);
  return text;
}

// Chooses the save folder, migrates the old shared one when that is safe, and loads the saves.
void LoadSaves() {
  OrvStartupHooks& hooks = GetOrvStartupHooks();
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  std::optional<uint32_t> account = hooks.steamAccountId ? hooks.steamAccountId() : std::nullopt;
  std::string shared = Vyr::MakeSaveDirectory(OrvEntry::kSaveFolderName, "");
  std::string folder = shared;
  if (account) {
    // Printed as the user data folder prints it, so one account never gets two folders.
    folder = Vyr::MakeSaveDirectory(OrvEntry::kSaveFolderName, "", AccountText(*account));
    const char* general = Vyr::SaveManager2::kGeneralFileName;
    if (!DiskUtils::IsRegularFile(Vyr::JoinPath(folder, general)) &&
        DiskUtils::IsRegularFile(Vyr::JoinPath(shared, general)))
      OrvStartupLogic::MigrateSaveFolder(shared, folder);
  }
  Vyr::Root::Log(Vyr::LOG_INFO, "SaveManager2::Load(%s, %s) ...", OrvEntry::kSaveFolderName, "");
  saves->SetSavePath(folder);
  saves->LoadInternal(13);
  Vyr::Root::Log(Vyr::LOG_INFO, "SaveManager2::Load() ... DONE");
}

void MountPackages() {
  Vyr::Root* root = Vyr::Root::Get();
  root->LoadPackage("common", false, true);
  root->LoadPackage("common_shared_dsk", false, true);
  root->LoadPackage("common_memstr", true, true);
  root->LoadPackage("launcher", false, true);
  root->LoadPackage("launcher_movies", false, true);
  root->LoadPackage("launcher_memstr", true, true);
}

void ReleaseObject(Vyr::Object*& object) {
  if (object) object->Release();
  object = nullptr;
}

void InsertManager(Vyr::Object* manager) {
  if (!manager) return;
  Vyr::Root::Get()->InsertObject(manager);
  Vyr::SaveManager2::Get()->InsertObject(manager, Vyr::SaveManager2::OBSERVERS);
}

}  // namespace

OrvStartupLogic::OrvStartupLogic(std::string name, bool sameVersion)
    : Vyr::AppObject(std::move(name)), sameVersion_(sameVersion) {
  SetGroupCount(1);
  SetGroup(0, &children_);
  Vyr::Root::Get()->LoadPackage("logo_seq", false, true);
  EnterLoading();
  DuskvaneConfig::Instance();
}

OrvStartupLogic::~OrvStartupLogic() { RemoveAllGroups(true); }

std::pair<int32_t, int32_t> OrvStartupLogic::ChooseVirtualSize(int32_t width, int32_t height) {
  if (height == 0) return {0, 0};
  static const std::pair<int32_t, int32_t> kSizes[] = {{1920, 1080}, {1920, 1200}};
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  std::pair<int32_t, int32_t> best{0, 0};
  float bestDistance = 0;
  bool first = true;
  for (const auto& size : kSizes) {
    float distance = std::fabs(static_cast<float>(size.first) / static_cast<float>(size.second) - aspect);
    if (first || distance < bestDistance) {
      best = size;
      bestDistance = distance;
      first = false;
    }
  }
  return best;
}

Vyr::GraphicsSettings OrvStartupLogic::BuildDisplayRecord() {
  OrvStartupSettingsHooks& s = Settings();
  Vyr::GraphicsSettings record;
  record.width = Read(s.width, 1024);
  record.height = Read(s.height, 768);
  record.refreshCap = Read(s.refreshRate, 0);
  record.adapter = 0;
  record.windowTitle = "Duskvane";
  // The saved mode as it is: folding the borderless window into full screen here would make the
  // settings check below store full screen over the player's choice.
  const uint8_t mode = Read(s.fullscreen, uint8_t{0});
  record.windowMode = mode <= Vyr::GraphicsSettings::FULL_WINDOW ? mode : uint8_t{Vyr::GraphicsSettings::WINDOWED};
  record.vsync = Read(s.vsync, true);
  record.depthBuffer = false;
  record.proportionalScaling = Read(s.propScaling, true);
  record.resizable = false;
  auto [virtualWidth, virtualHeight] = ChooseVirtualSize(record.width, record.height);
  record.designWidth = virtualWidth;
  record.designHeight = virtualHeight;
  return record;
}

void OrvStartupLogic::OnDeviceFailure(int32_t code) {
  if (code != kDeviceFailureCode) return;
  OrvStartupSettingsHooks& s = Settings();
  if (s.setRefreshRate) s.setRefreshRate(0);
  if (s.fullscreen && s.setFullscreen && s.fullscreen() != 0) s.setFullscreen(0, false);
  if (s.setResolution) s.setResolution(1024, 768, false);
  if (s.save) s.save();
}

void OrvStartupLogic::Run(int mode) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "OrvStartupLogic::Run");
  OrvStartupHooks& hooks = GetOrvStartupHooks();
  OrvStartupSettingsHooks& s = hooks.settings;
  Vyr::Root* root = Vyr::Root::Get();

  if (hooks.setLeaderboardExclusions) hooks.setLeaderboardExclusions(GetOrvStartupConfig().leaderboardExclusions);
  Vyr::SaveManager2::Get()->SetSaveOnDelete(false);
  LoadSaves();
  SetupPeripherals();
  MountPackages();

  if (hooks.setSoundLimits) hooks.setSoundLimits(0.1f, 16, 512);
  if (hooks.reserveNoChannels) {
    hooks.reserveNoChannels(2);
    hooks.reserveNoChannels(1);
  }
  Vyr::Root::Log(Vyr::LOG_INFO, "Sound default limits set");

  const std::string version = OrvVersionText::Version();
  const bool sameVersion = Read(s.compilation, std::string()) == version;
  if (!sameVersion) {
    ArchiveLanguageFolders();
    if (s.setCompilation) s.setCompilation(version);
  }

  {
    Vyr::LogScope resolution(Vyr::LOG_INFO, "Setting up resolution");
    const int32_t width = Read(s.width, 0), height = Read(s.height, 0);
    // A first start has no resolution at all: it takes the defaults too, whatever the mode.
    const bool unset = width < 1 || height < 1;
    const bool unsupported = Read(s.fullscreen, uint8_t{0}) == 1 && s.isResolutionSupported &&
                             !s.isResolutionSupported(width, height);
    if ((unset || unsupported) && s.setDefaultResolution) s.setDefaultResolution();
  }

  Vyr::ScriptManager* scripts = Vyr::ScriptManager::Instance();
  scripts->RegistrationFlags = 0xFFFFFFFFu;
  scripts->InsertObject(new Vyr::ScriptModule("default", false));

  DX8::SetFatalErrorCallback(&OrvStartupLogic::OnDeviceFailure);
  root->VyrInit(BuildDisplayRecord());

  Vyr::Object* configManager = hooks.createConfigManager ? hooks.createConfigManager() : nullptr;

  // Keep the settings in line with the mode the window really got.
  const Vyr::GraphicsSettings& got = root->GetSettings();
  if ((got.width != Read(s.width, got.width) || got.height != Read(s.height, got.height)) && s.setResolution)
    s.setResolution(got.width, got.height, true);
  if (s.fullscreen && s.setFullscreen && got.windowMode != s.fullscreen()) s.setFullscreen(got.windowMode, true);
  if (s.propScaling && s.setPropScaling && got.proportionalScaling != s.propScaling())
    s.setPropScaling(got.proportionalScaling, true);

  // No system touch gestures are laid over the window on this platform: nothing to switch off.
  if (hooks.registerAnimationScripts && scripts->GetEngine()) hooks.registerAnimationScripts(scripts->GetEngine());

  Vyr::SetSystemCursor(false);
  if (Vyr::IsCursorOverWindow()) Win32::SetCursor(nullptr);
  if (s.setShadersSupported) s.setShadersSupported(DX8::ShadersSupported());

  auto* app = new OrvApp("Duskvane");
  app->SetVersionText(version);
  root->InsertObject(app);
  if (mode == -1) {
    if (hooks.createGuiLayer)
      if (Vyr::AppObject* layer = hooks.createGuiLayer()) app->InsertObject(layer);
    app->SetCursorSuppressed(true);
  }
  app->SetCursorSprite(OrvApp::kDefaultCursorSprite);

  Vyr::MatrixManager* matrices = Vyr::MatrixManager::Get();
  matrices->AddStringPool(33000, 5);
  matrices->AddStringPool(6400, 12);
  matrices->AddStringPool(4800, 50);

  if (s.setupLanguage) s.setupLanguage();
  if (s.mountSharedLanguagePackage) s.mountSharedLanguagePackage();
  if (hooks.createLauncherDrawer) hooks.createLauncherDrawer();
  if (Read(s.bigUI, false)) Vyr::GUILargeTextVariant = 1;

  SetupProfile();

  Vyr::Object* achievements = hooks.createAchievementManager ? hooks.createAchievementManager() : nullptr;
  InsertManager(achievements);
  Vyr::Object* avatars = hooks.createAvatarManager ? hooks.createAvatarManager() : nullptr;
  InsertManager(avatars);
  OrvMetaShare::Synchronize();
  if (hooks.registerAchievements) hooks.registerAchievements();

  Vyr::Root::Log(Vyr::LOG_INFO, ">>> Orv VERSION: %s", version.c_str());
  if (configManager) root->InsertObject(configManager);

  if (mode == -1)
    app->InsertObject(new OrvStartupLogic("StartupLogic", sameVersion), Vyr::VYR_GROUP_DEFAULT, 1);
  else if (mode == 2 && hooks.startGame)
    hooks.startGame();

  if (s.applyDisplaySettings) s.applyDisplaySettings();
  ReleaseObject(configManager);
  ReleaseObject(achievements);
  ReleaseObject(avatars);
}

void OrvStartupLogic::EnterLoading() {
  state_ = STATE_LOADING;
  logo_ = new Vyr::LogoScreenSequence("logo_seq.def");
  loader_ = new OrvLoader("OrvLoader");
  loader_->LoadResourceList("launcher.res");
  loader_->mainThreadMode = 0;
  loader_->Start();
  InsertObject(loader_, 0, 0);
  InsertObject(logo_, 0, 0);
}

void OrvStartupLogic::EnterLanguage() {
  state_ = STATE_LANGUAGE;
  if (auto open = GetOrvStartupHooks().openLanguageSelectWindow) open();
}

bool OrvStartupLogic::IsTranslationStale() {
  OrvStartupSettingsHooks& s = Settings();
  if (!s.configString) return false;
  if (s.configString(0, "is_stale") == "true") return true;
  auto reload = [&s] {
    if (s.setMainLanguage && s.mainLanguage) s.setMainLanguage(s.mainLanguage(), false);
    if (s.loadLanguage) s.loadLanguage(false);
  };
  reload();
  std::string firstGame = s.configString(1, "is_stale");
  reload();
  return firstGame == "true";
}

void OrvStartupLogic::Finish() {
  state_ = STATE_FINISHED;
  OrvStartupHooks& hooks = GetOrvStartupHooks();
  OrvStartupSettingsHooks& s = hooks.settings;
  // Held until the end of this step: removal from the application may drop the last reference.
  AddRef();
  DetachFromParents();

  int32_t lastNews = Read(s.lastNews, 0);
  int32_t newest = Read(hooks.newestNewsId, 0);
  std::vector<std::string> args = Vyr::GetCommandLineArgs();
  bool invited = OrvStartup::FindConnectLobbyArg(args) != args.end();
  bool sameVersion = !invited && sameVersion_;
  bool showNews = !invited && lastNews < newest;
  if (OrvApp* app = OrvApp::Instance(); app && hooks.createMainMenu)
    if (Vyr::AppObject* menu = hooks.createMainMenu("Menu", invited, sameVersion, showNews))
      app->InsertObject(menu, Vyr::VYR_GROUP_DEFAULT, 1);
  if (lastNews < newest && s.setLastNews) s.setLastNews(newest);
  Release();
}

int OrvStartupLogic::Update(Vyr::VyrTime dt) {
  Vyr::AppObject::Update(dt);
  OrvStartupSettingsHooks& s = Settings();
  if (state_ == STATE_LOADING) {
    if (logo_ && logo_->currentScreen >= static_cast<int32_t>(logo_->screens.size())) {
      RemoveObject(logo_, Vyr::VYR_GROUP_MULTIPLE);
      logo_ = nullptr;
    }
    if (loader_ && loader_->IsFinished()) {
      RemoveObject(loader_, Vyr::VYR_GROUP_MULTIPLE);
      loader_ = nullptr;
    }
    if (logo_ || loader_) return 1;

    std::string osLanguage = Read(s.osLanguage, std::string());
    bool osSupported = s.isLanguageSupported && s.isLanguageSupported(osLanguage);
    if (Read(s.firstRun, false)) {
      EnterLanguage();
      if (osSupported && s.setOSLanguageSeen) s.setOSLanguageSeen();
      return 1;
    }
    if (!Read(s.osLanguageSeen, true) && osLanguage != Read(s.mainLanguage, std::string()) && osSupported) {
      EnterLanguage();
      if (s.setOSLanguageSeen) s.setOSLanguageSeen();
      return 1;
    }
    if (sameVersion_ && IsTranslationStale()) {
      EnterLanguage();
      return 1;
    }
    Finish();
    return 1;
  }
  if (state_ == STATE_LANGUAGE) {
    auto open = GetOrvStartupHooks().languageWindowOpen;
    if (open && open()) return 0;
    if (GetDefaultProfileCreated()) RenameDefaultProfile();
    if (s.applyDisplaySettings) s.applyDisplaySettings();
    Finish();
  }
  return 1;
}

int OrvStartupLogic::Render(Vyr::VyrTime dt) {
  Vyr::AppRenderer& r = Vyr::GetAppRenderer();
  r.FillScreen(false, 0, 0xFF000000u);
  children_.Render(dt);
  return 1;
}

VYR_IMPLEMENT_CLASS(OrvStartupLogic, "OrvStartupLogic", &Vyr::NamedFactoryOf<OrvStartupLogic>,
                    &Vyr::DefaultFactoryOf<OrvStartupLogic>, nullptr, nullptr,
                    VYR_BASE(OrvStartupLogic, Vyr::AppObject))
