/*
 * Takes the launcher from a bare root to its main menu in two stages. Run does the blocking work
 * in a fixed order: saves, packages and resolution checks come before VyrInit, which needs the
 * display record, while the application, languages, profile and managers come after it. In mode -1
 * it then adds an object of this class to the application, whose Update polls the logos, the
 * loader and the language window until Finish replaces it with the main menu. Damage met while
 * mounting packages collects in one record shared by both stages, which Finish reports through
 * TellDamagedFiles.
 */
#include "launcher/app/startup_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"
#include "engine/app/logo_screen_sequence.h"
#include "engine/app/program_entry.h"
#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/app/window_proc.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/log.h"
#include "engine/storage/matrix_manager.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/game_entry.h"
#include "launcher/app/loader.h"
#include "launcher/app/startup_config.h"
#include "launcher/core/game_layer.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/menu/main_menu.h"
#include "launcher/services/launcher_config_manager.h"
#include "platform/win32/window.h"

namespace {

// Dereferences the instance without a check, so the settings must exist before any code here runs.
OrvSettings& Settings() { return *OrvSettings::Instance(); }

std::string AccountText(uint32_t account) {
  // Room enough for the longest value: 4294967295 has ten digits, plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%u", account);
  return text;
}

// Chooses the save folder, migrates the old shared one when that is safe, and loads the saves.
void LoadSaves() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  OrvOnlinePlatform* online = OrvDevices::Online();
  // No online platform and a platform without an account id come to the same thing: no account, so
  // the shared folder is used.
  std::optional<uint32_t> account = online ? online->AccountId() : std::nullopt;
  std::string shared = Vyr::MakeSaveDirectory(OrvEntry::kSaveFolderName, "");
  std::string folder = shared;
  if (account) {
    // Printed as the user data folder prints it, so one account never gets two folders.
    folder = Vyr::MakeSaveDirectory(OrvEntry::kSaveFolderName, "", AccountText(*account));
    // The general file stands for a whole set of saves. Migration runs only when the account
    // folder lacks it and the shared folder has it, so an account that already has saves is not
    // migrated over.
    const char* general = Vyr::SaveManager2::kGeneralFileName;
    if (!DiskUtils::IsRegularFile(Vyr::JoinPath(folder, general)) &&
        DiskUtils::IsRegularFile(Vyr::JoinPath(shared, general)))
      OrvStartupLogic::MigrateSaveFolder(shared, folder);
  }
  Vyr::Log(Vyr::LOG_INFO, "SaveManager2::Load(%s, %s) ...", OrvEntry::kSaveFolderName, "");
  saves->SetSavePath(folder);
  saves->LoadInternal(13);
  Vyr::Log(Vyr::LOG_INFO, "SaveManager2::Load() ... DONE");
}

// What the start-up found damaged, told once when the main menu takes over.
struct DamagedLauncherFiles {
  std::vector<std::string> packages;
  // A package holding the fonts is among them: text in the window may not be readable.
  bool fonts = false;
  // The damaged resources counted when the start-up mounted its first package.
  std::optional<size_t> resourcesBefore;
};

// Built on first use and shared by the mounting helper and the static members, so packages mounted
// by Run and by the constructor end up in the same record.
DamagedLauncherFiles& Damaged() {
  static DamagedLauncherFiles damaged;
  return damaged;
}

// Mounts a launcher package from its pack (else its folder); a pack that cannot be read whole is
// logged and kept for the damaged-files notice.
void MountLauncherPackage(const char* name, bool inMemory, bool holdsFonts = false) {
  DamagedLauncherFiles& damaged = Damaged();
  // The baseline is taken before the first mount, so damage found during that mount counts too;
  // later mounts keep it.
  if (!damaged.resourcesBefore) damaged.resourcesBefore = Vyr::DamagedResources::Count();
  Vyr::Package* package = Vyr::Root::Get()->LoadPackage(name, inMemory, true);
  if (!package || package->IsWhole()) return;
  const std::string& mounted = package->GetName();
  // The list is keyed by the name the package was mounted under, not by the argument, so a package
  // mounted twice is logged and listed once.
  if (std::find(damaged.packages.begin(), damaged.packages.end(), mounted) != damaged.packages.end()) return;
  Vyr::Log(Vyr::LOG_ERROR, "OrvStartupLogic -> package %s could not be read whole", mounted.c_str());
  damaged.packages.push_back(mounted);
  damaged.fonts = damaged.fonts || holdsFonts;
}

// The system's box, for when the window's own text may have lost its fonts; in plain English, as
// the string table may be gone with them.
std::string PlainDamagedFilesText(const std::vector<std::string>& packages) {
  std::string text = "Some of Duskvane's files are damaged and could not be read whole";
  // The first name follows a colon and the rest follow commas: "common" and "launcher" give
  // "whole: common, launcher". An empty list adds nothing, and the sentence still ends properly.
  for (size_t i = 0; i < packages.size(); ++i) text += (i == 0 ? ": " : ", ") + packages[i];
  return text +
         ". Parts of the program may be missing or unreadable until the game is reinstalled or its files are "
         "verified.";
}

void SetSoundDefaultLimits() {
  Vyr::SoundManager* sound = Vyr::SoundManager::Instance();
  sound->SetDefaultMinInterval(0.1f);
  sound->SetDefaultMaxInstances(16);
  sound->SetChannelLimit(512);
  sound->SetPriorityLimit(static_cast<Vyr::SoundPriority>(2), 0);
  sound->SetPriorityLimit(static_cast<Vyr::SoundPriority>(1), 0);
  Vyr::Log(Vyr::LOG_INFO, "Sound default limits set");
}

// Keeps the settings in line with the mode the window really got.
void AdoptDisplayMode(const Vyr::GraphicsSettings& got) {
  // Each setter is called only when its value differs, so a mode granted exactly as requested
  // leaves the settings alone.
  OrvSettings& s = Settings();
  if (got.width != s.GetResolutionWidth() || got.height != s.GetResolutionHeight())
    s.SetResolution(got.width, got.height, true);
  if (got.windowMode != s.GetFullscreen()) s.SetFullscreen(got.windowMode, true);
  if (got.proportionalScaling != s.GetScreenPropScaling()) s.SetScreenPropScaling(got.proportionalScaling, true);
}

void CreateLauncherDrawer() {
  auto* drawer = new OrvGUIDrawer();
  Vyr::IGUIDrawer::Register(drawer);
  Vyr::IGUIDrawer::SetCurrent(drawer);
}

// Held by the start-up until it ends; the root updates it and the save manager tells it its events.
template <class Manager>
Vyr::StrongRef<Manager> CreateManager() {
  // The reference is taken before the object is inserted anywhere and is handed back to Run, whose
  // locals keep the manager alive until the start-up ends.
  Vyr::StrongRef<Manager> manager(new Manager());
  Vyr::Root::Get()->InsertObject(manager.Get());
  Vyr::SaveManager2::Get()->InsertObject(manager.Get(), Vyr::SaveManager2::OBSERVERS);
  return manager;
}

// Without a windows layer the answer is no, which lets Update go on to Finish instead of waiting
// for a window that was not opened.
bool LanguageWindowOpen() {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!layer) return false;
  std::vector<Vyr::Object*> windows;
  layer->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, windows);
  for (Vyr::Object* window : windows)
    if (Vyr::Cast<OrvWindowLanguageSelect>(window)) return true;
  return false;
}

}  // namespace

void OrvStartupLogic::MountPackages() {
  // The fonts live in the two common packages.
  MountLauncherPackage("common", false, true);
  MountLauncherPackage("common_shared_dsk", false);
  MountLauncherPackage("common_memstr", true, true);
  MountLauncherPackage("launcher", false);
  MountLauncherPackage("launcher_movies", false);
  MountLauncherPackage("launcher_memstr", true);
}

std::vector<std::string> OrvStartupLogic::GetDamagedPackages() { return Damaged().packages; }

void OrvStartupLogic::TellDamagedFiles() {
  DamagedLauncherFiles& damaged = Damaged();
  // Compares the running count with the baseline: 2 before the first mount and 3 now means one
  // resource was damaged during the start-up. Without a baseline the comparison is with 0.
  const bool resources = Vyr::DamagedResources::Count() > damaged.resourcesBefore.value_or(0);
  if (damaged.packages.empty() && !resources) return;
  if (damaged.fonts)
    OrvUtils::ShowMessageBox("Duskvane", PlainDamagedFilesText(damaged.packages), 0, 1);
  else
    OrvMessageBox2::ShowDamagedFiles(OrvApp::Instance());
  damaged = {};
}

// Run reads the leaderboard exclusions near its beginning, so they must be filled in before Run is
// called.
OrvStartupConfig& GetOrvStartupConfig() {
  static OrvStartupConfig config;
  return config;
}

OrvStartupLogic::OrvStartupLogic(std::string name, bool sameVersion, bool versionChanged)
    : Vyr::AppObject(std::move(name)), sameVersion_(sameVersion), versionChanged_(versionChanged) {
  // The child list must be registered as group 0 before EnterLoading, which inserts the loader and
  // the logos into that group.
  SetGroupCount(1);
  SetGroup(0, &children_);
  // Mounted here, apart from MountPackages, and ahead of EnterLoading, which builds the logo
  // sequence from logo_seq.def.
  MountLauncherPackage("logo_seq", false);
  EnterLoading();
  DuskvaneConfig::Instance();
}

// Empties the groups in the body, while children_ still exists; members are destroyed only after
// the body has run.
OrvStartupLogic::~OrvStartupLogic() { RemoveAllGroups(true); }

std::pair<int32_t, int32_t> OrvStartupLogic::ChooseVirtualSize(int32_t width, int32_t height) {
  if (height == 0) return {0, 0};
  static const std::pair<int32_t, int32_t> kSizes[] = {{1920, 1080}, {1920, 1200}};
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  std::pair<int32_t, int32_t> best{0, 0};
  float bestDistance = 0;
  bool first = true;
  for (const auto& size : kSizes) {
    // For 2560 x 1600 the aspect is 1.6: 1920 x 1080 is about 0.178 away and 1920 x 1200 is 0
    // away, so the second wins. For 2560 x 1440 the first is exact and the second is not nearer,
    // so the first stays.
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
  OrvSettings& s = Settings();
  Vyr::GraphicsSettings record;
  record.width = s.GetResolutionWidth();
  record.height = s.GetResolutionHeight();
  record.refreshCap = s.GetRefreshRate();
  record.adapter = 0;
  record.windowTitle = "Duskvane";
  // The saved mode as it is: folding the borderless window into full screen here would make the
  // settings check below store full screen over the player's choice.
  const uint8_t mode = s.GetFullscreen();
  // A stored value above FULL_WINDOW falls back to a window instead of reaching the renderer as an
  // unknown mode.
  record.windowMode = mode <= Vyr::GraphicsSettings::FULL_WINDOW ? mode : uint8_t{Vyr::GraphicsSettings::WINDOWED};
  record.vsync = s.GetVSync();
  record.depthBuffer = false;
  record.proportionalScaling = s.GetScreenPropScaling();
  record.resizable = false;
  // Uses the resolution already in the record, so Run has to replace an unset or unsupported
  // resolution before it calls this method.
  auto [virtualWidth, virtualHeight] = ChooseVirtualSize(record.width, record.height);
  record.designWidth = virtualWidth;
  record.designHeight = virtualHeight;
  return record;
}

void OrvStartupLogic::OnDeviceFailure(int32_t code) {
  if (code != kDeviceFailureCode) return;
  OrvSettings& s = Settings();
  s.SetRefreshRate(0);
  if (s.GetFullscreen() != 0) s.SetFullscreen(0, false);
  s.SetResolution(1024, 768, false);
  // Saved last, so that the refresh rate, the window mode and the resolution set above are stored
  // together. Other codes return earlier and leave the settings untouched.
  s.Save();
}

void OrvStartupLogic::Run(int mode) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "OrvStartupLogic::Run");
  Vyr::Root* root = Vyr::Root::Get();
  OrvSettings& settings = Settings();

  if (OrvOnlinePlatform* online = OrvDevices::Online())
    online->SetLeaderboardExclusions(GetOrvStartupConfig().leaderboardExclusions);
  Vyr::SaveManager2::Get()->SetSaveOnDelete(false);
  LoadSaves();
  SetupPeripherals();
  MountPackages();
  SetSoundDefaultLimits();

  const std::string version = OrvVersion::GetVersionString();
  const std::string recorded = settings.GetCompilation();
  const bool sameVersion = recorded == version;
  // With nothing recorded both flags are false; with "1.4" recorded and "1.5" running only
  // versionChanged is true; with "1.5" recorded only sameVersion is true.
  const bool versionChanged = !recorded.empty() && !sameVersion;
  // This includes a first start, so the version is recorded then too and the next start can match
  // it. The flags were worked out above because the stored value is replaced here.
  if (!sameVersion) {
    ArchiveLanguageFolders();
    settings.SetCompilation(version);
  }

  {
    Vyr::LogScope resolution(Vyr::LOG_INFO, "Setting up resolution");
    const int32_t width = settings.GetResolutionWidth(), height = settings.GetResolutionHeight();
    // A first start has no resolution at all: it takes the defaults too, whatever the mode.
    const bool unset = width < 1 || height < 1;
    // Only mode 1 is checked against the supported resolutions; in the other modes an unusual but
    // positive size is kept.
    const bool unsupported = settings.GetFullscreen() == 1 && !settings.IsResolutionSupported(width, height);
    if (unset || unsupported) settings.SetDefaultResolution();
  }

  Vyr::ScriptManager* scripts = Vyr::ScriptManager::Instance();
  scripts->RegistrationFlags = 0xFFFFFFFFu;
  scripts->InsertObject(new Vyr::ScriptModule("default", false));

  // Installed before VyrInit, so that a device failure during initialisation already reaches the
  // callback and the fallback display settings are stored.
  DX8::SetFatalErrorCallback(&OrvStartupLogic::OnDeviceFailure);
  root->VyrInit(BuildDisplayRecord());

  // This reference keeps the manager alive until the root receives it near the end of Run, after
  // the strings are loaded and the configuration has been read again.
  Vyr::StrongRef<OrvLauncherConfigManager> configManager(new OrvLauncherConfigManager("Launcher Config Manager"));
  configManager->StartDownload();

  // Must follow VyrInit, as the root's settings are compared here with what was requested, and
  // must precede ApplyDisplaySettings at the end, which would otherwise work from the old values.
  AdoptDisplayMode(root->GetSettings());

  // No system touch gestures are laid over the window on this platform: nothing to switch off.
  if (scripts->GetEngine()) Vyr::RegisterAnimationScriptTypes(scripts->GetEngine());

  Vyr::SetSystemCursor(false);
  if (Vyr::IsCursorOverWindow()) Win32::SetCursor(nullptr);
  settings.SetShadersSupported(DX8::ShadersSupported());

  auto* app = new OrvApp("Duskvane");
  app->SetVersionText(version);
  root->InsertObject(app);
  // EnterLanguage and LanguageWindowOpen look this layer up through its instance, so it must be in
  // place before the start-up object begins to update.
  if (mode == -1) {
    app->InsertObject(new OrvGUILayer("GUILayer"));
    app->SetCursorSuppressed(true);
  }
  app->SetCursorSprite(OrvApp::kDefaultCursorSprite);

  Vyr::MatrixManager* matrices = Vyr::MatrixManager::Get();
  matrices->AddStringPool(33000, 5);
  matrices->AddStringPool(6400, 12);
  matrices->AddStringPool(4800, 50);

  settings.SetupLanguage();
  settings.MountSharedLanguagePackage();
  // The configuration was read before any language: the running game's entry took its product name
  // from a string table without it. Read again now that the strings are in.
  configManager->Reload();
  CreateLauncherDrawer();
  if (settings.GetBigUI()) Vyr::GUILargeTextVariant = 1;

  SetupProfile();

  Vyr::StrongRef<OrvAchievManager> achievements = CreateManager<OrvAchievManager>();
  Vyr::StrongRef<OrvAvatarManager> avatars = CreateManager<OrvAvatarManager>();
  OrvMetaShare::Synchronize();
  achievements->SyncSteamAchievements();

  Vyr::Log(Vyr::LOG_INFO, ">>> Orv VERSION: %s", version.c_str());
  root->InsertObject(configManager.Get());

  // The two flags travel with the object: sameVersion decides whether Update checks for a stale
  // translation, versionChanged whether Finish asks for the changelog.
  if (mode == -1)
    app->InsertObject(new OrvStartupLogic("StartupLogic", sameVersion, versionChanged), Vyr::VYR_GROUP_DEFAULT, 1);
  else if (mode == 2)
    OrvGameLayer::Start();

  settings.ApplyDisplaySettings();
}

void OrvStartupLogic::EnterLoading() {
  state_ = STATE_LOADING;
  logo_ = new Vyr::LogoScreenSequence("logo_seq.def");
  loader_ = new OrvLoader("OrvLoader");
  loader_->LoadResourceList("launcher.res");
  // The mode and the resource list are set before Start, so the loader has both when it begins.
  loader_->mainThreadMode = 0;
  loader_->Start();
  // logo_ and loader_ are plain pointers, set while their objects are children. Update clears each
  // one as it removes the object, and takes both being null as the end of loading.
  InsertObject(loader_, 0, 0);
  InsertObject(logo_, 0, 0);
}

void OrvStartupLogic::EnterLanguage() {
  // The state changes even when there is no layer to show the window; the next Update then finds
  // no window open and finishes the start-up.
  state_ = STATE_LANGUAGE;
  if (OrvGUILayer* layer = OrvGUILayer::Instance()) layer->InsertObject(new OrvWindowLanguageSelect(""));
}

bool OrvStartupLogic::IsTranslationStale() {
  OrvSettings& s = Settings();
  // Only the exact text "true" counts as stale. When index 0 already says so, the reloads below
  // are skipped.
  if (s.GetConfigString(0, "is_stale") == "true") return true;
  auto reload = [&s] {
    s.SetMainLanguage(s.GetMainLanguage(), false);
    s.LoadLanguage(false);
  };
  reload();
  // Read between two reloads of the main language. The value is held in a string of its own, so
  // the second reload cannot change the answer.
  std::string firstGame = s.GetConfigString(1, "is_stale");
  reload();
  return firstGame == "true";
}

void OrvStartupLogic::Finish() {
  // Set first, so that a later Update matches neither the loading nor the language branch and
  // cannot open a second menu.
  state_ = STATE_FINISHED;
  OrvSettings& s = Settings();
  // Held until the end of this step: removal from the application may drop the last reference.
  AddRef();
  DetachFromParents();

  int32_t lastNews = s.GetLastNews();
  OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
  // A configuration that is absent or not loaded yields 0. With 12 stored and 15 newest, the news
  // is due and 15 is stored; with 12 stored and 0 here, nothing is shown and 12 stays.
  int32_t newest = config && config->IsLoaded() ? config->GetNewestNewsId() : 0;
  std::vector<std::string> args = Vyr::GetCommandLineArgs();
  bool invited = OrvStartup::FindConnectLobbyArg(args) != args.end();
  // The changelog is news of an update: a returning player on the same version starts as usual.
  bool showChangelog = !invited && versionChanged_;
  bool showNews = !invited && lastNews < newest;
  if (OrvApp* app = OrvApp::Instance())
    app->InsertObject(new OrvMainMenu("Menu", invited, showChangelog, showNews), Vyr::VYR_GROUP_DEFAULT, 1);
  TellDamagedFiles();
  if (lastNews < newest) s.SetLastNews(newest, true);
  // Balances the AddRef above and may destroy this object, so no member may be touched after it,
  // here or in Update once Finish returns.
  Release();
}

int OrvStartupLogic::Update(Vyr::VyrTime dt) {
  Vyr::AppObject::Update(dt);
  OrvSettings& s = Settings();
  if (state_ == STATE_LOADING) {
    // The sequence is over when the index has passed the last screen: with three screens, numbered
    // 0 to 2, that is at 3. The cast keeps the comparison signed.
    if (logo_ && logo_->currentScreen >= static_cast<int32_t>(logo_->screens.size())) {
      RemoveObject(logo_, Vyr::VYR_GROUP_MULTIPLE);
      logo_ = nullptr;
    }
    if (loader_ && loader_->IsFinished()) {
      RemoveObject(loader_, Vyr::VYR_GROUP_MULTIPLE);
      loader_ = nullptr;
    }
    // Whichever of the two ends first waits for the other, so the logos are not cut short by a
    // fast loader.
    if (logo_ || loader_) return 1;

    std::string osLanguage = s.GetOSLanguage();
    bool osSupported = s.IsLanguageSupported(osLanguage);
    if (s.IsIncomplete()) {
      EnterLanguage();
      // An unsupported system language is left unmarked, so the check below can still offer it if
      // it becomes supported later.
      if (osSupported) s.SetOSLanguageSeen();
      return 1;
    }
    // With the system in "de", the launcher in "en" and "de" supported, the window opens once;
    // marking the language as seen keeps this check from opening it at the next start.
    if (!s.GetOSLanguageSeen() && osLanguage != s.GetMainLanguage() && osSupported) {
      EnterLanguage();
      s.SetOSLanguageSeen();
      return 1;
    }
    // The order matters: after a version change the short circuit also skips the language reloads
    // inside IsTranslationStale.
    if (sameVersion_ && IsTranslationStale()) {
      EnterLanguage();
      return 1;
    }
    Finish();
    return 1;
  }
  if (state_ == STATE_LANGUAGE) {
    if (LanguageWindowOpen()) return 0;
    // Run set up the profile before the player could choose a language here, so a default profile
    // made by then is renamed only once the window is gone.
    if (GetDefaultProfileCreated()) RenameDefaultProfile();
    s.ApplyDisplaySettings();
    Finish();
  }
  return 1;
}

int OrvStartupLogic::Render(Vyr::VyrTime dt) {
  Vyr::AppRenderer& r = Vyr::GetAppRenderer();
  // The fill must come before the children, or it would cover the logos they draw.
  r.FillScreen(false, 0, 0xFF000000u);
  children_.Render(dt);
  return 1;
}

VYR_CLASS(OrvStartupLogic, Vyr::AppObject)
