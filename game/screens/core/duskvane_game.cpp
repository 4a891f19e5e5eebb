#include "game/screens/core/duskvane_game.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "dungeon/gui/lightning_presets.h"
#include "dungeon/gui/loader_layer.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/app/app.h"
#include "engine/app/app_loader_layer.h"
#include "engine/app/fade_transition.h"
#include "engine/audio/peripheral_fx.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/online/steam_multiplayer.h"
#include "engine/storage/crash_notifier.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/log.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/package.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/frame_pacer.h"
#include "game/screens/core/game_parts.h"
#include "game/screens/core/game_script_interface.h"
#include "game/screens/pad_input/controller_glyph_initializer.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "game/screens/services/analytics_crash_guard.h"
#include "game/screens/services/discord_richpresence.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/services/steam_game_version_check.h"
#include "game/screens/services/twitch_drops_api.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "launcher/core/game_info.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/package_loading_task.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/settings.h"
#include "platform/analytics/analytics_client.h"

namespace {

Vyr::App* Application() { return OrvApp::Instance(); }

IDskGameParts* Parts() { return GetDskGamePartsEdges().Parts.Get(); }

// The started game until its loader completes: the game object enters the root's tree only then.
Vyr::StrongRef<DuskvaneGame>& StartedGame() {
  static Vyr::StrongRef<DuskvaneGame> started;
  return started;
}

// The package tasks the loader ran for this game, read back by the completion.
std::vector<OrvPackageLoadingTask*>& QueuedPackageTasks() {
  static std::vector<OrvPackageLoadingTask*> tasks;
  return tasks;
}

}  // namespace

void DuskvaneGame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Managers", DuskvaneGame::MANAGERS, Vyr::Object::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Update", DuskvaneGame::SERVICES, Vyr::Object::StaticClass()));
}

VYR_CLASS(DuskvaneGame, Vyr::Object, OrvGameBase)

void DuskvaneGame::StartGame(Vyr::Object* picture) {
  if (Vyr::SingletonEx<DuskvaneGame>::Instance()) {
    Vyr::Log(Vyr::LOG_WARNING, "DuskvaneGame::StartGame() -> Emberwold dsk game already started...");
    return;
  }
  Vyr::Root* root = Vyr::Root::Get();
  if (!Vyr::SaveRecentLogOutput::Instance()) {
    Vyr::StrongRef<Vyr::SaveRecentLogOutput> recent(new Vyr::SaveRecentLogOutput("SaveRecentLog", 128));
    root->InsertObject(recent.Get());
  }
  BogusFrameRenderer pacer(picture);
  pacer.frameInterval = BogusFrameRenderer::IntervalForRate(BogusFrameRenderer::QueryRefreshRate());
  StartedGame() = new DuskvaneGame(kInstanceName);
  StartedGame()->InitLoader(picture);
}

DuskvaneGame::DuskvaneGame(std::string name)
    : DynGroupHelper(std::move(name)), damagedResourcesAtStart_(Vyr::DamagedResources::Count()) {
  gameId = 2;
  managers_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  services_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  analytics_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(3);
  SetGroup(MANAGERS, &managers_);
  SetGroup(SERVICES, &services_);
  SetGroup(ANALYTICS, &analytics_);
  if (IDskGameParts* parts = Parts()) parts->AddProgressCollectors(*this);
  DskGameEvents::BindHandler(this);
}

DuskvaneGame::~DuskvaneGame() {
  // The analytics go first, before anything they could report on.
  analyticsServices_.clear();
  analytics_.Clear(this, ANALYTICS);
  EmwLightningPresets::Unregister();
  // The cached widgets draw through the provider and its caches: they go first.
  CardWidgetCache::Get().Clear();
  delete CardRendererProvider::Instance();
  CardWidgetDefaults::SetDefaultCacheProvider(nullptr);
  // The resources the content asked for, then the game's own list when the content was whole.
  if (!resourceListNames_.empty()) Vyr::ResListParser::ParseResourceList(resourceListNames_, 2);
  if (contentComplete) {
    if (Vyr::File* opened = Vyr::Root::Get()->OpenFile("dsk.res")) {
      Vyr::StrongRef<Vyr::File> file(opened);
      Vyr::ResListParser::ParseResourceList(file.Get(), 2, nullptr);
    }
  }
  RemoveAllGroups(true);
  if (auto* drawer = drawer_.GetAs<DskDuskvaneGUIDrawer>()) {
    const bool current = Vyr::IGUIDrawer::PeekCurrent() == drawer;
    Vyr::IGUIDrawer::Unregister(drawer);
    // The launcher's drawer draws again once the game's is gone.
    if (current) Vyr::IGUIDrawer::SetCurrent(previousDrawer_.GetAs<Vyr::IGUIDrawer>());
  }
  previousDrawer_.Reset();
  resourceListNames_.clear();
  achievements_.Reset();
  lightingHub_.Reset();
  multiplayerCheck_.Reset();
  transport_.reset();
}

int DuskvaneGame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &EmwEventLoaderFinished) {
    OnLoaderComplete(Vyr::Cast<Vyr::AppLoaderLayer>(static_cast<Vyr::Event*>(event)->sender));
    return 0;
  }
  // Battle events handed on for the lighting; without a hub they end here. A round banner is
  // posted as it is and handed on the same way.
  if (event && event->kind == &DskEventGameNotify::kKind) {
    if (Vyr::StrongRef<Vyr::Object> hub = lightingHub_) hub->ProcessEvent(event);
    return 0;
  }
  if (event && event->kind == &DskEventRoundTransition::kKind) {
    DskEventGameNotify relay(event);
    if (Vyr::StrongRef<Vyr::Object> hub = lightingHub_) hub->ProcessEvent(&relay);
    return 0;
  }
  // Achievement events are the collector's alone.
  if (event && event->kind == &DskAchievementEvents::kTag) {
    if (Vyr::StrongRef<Vyr::Object> collector = achievements_) collector->ProcessEvent(event);
    return 1;
  }
  DuskvaneAnalyticsEvent* analyticsEvent = AsAnalyticsEvent(event);
  bool analytics = analyticsEvent != nullptr;
  if (analyticsEvent)
    for (const std::unique_ptr<IGameAnalytics>& service : analyticsServices_) analyticsEvent->Send(*service);
  auto& group = analytics ? analytics_.Members() : services_.Members();
  std::vector<Vyr::Object*> services(group.begin(), group.end());
  for (Vyr::Object* service : services) {
    Vyr::StrongRef<Vyr::Object> held(service);
    if (!service->ProcessEvent(event) && !analytics) return 0;
  }
  return analytics ? 0 : 1;
}

int DuskvaneGame::Update(Vyr::VyrTime elapsed) {
  // The hub repaints every device each frame between the clear and the send.
  const bool lighting = lightingHub_.Get() != nullptr;
  if (lighting) Vyr::VyrPeripheralFx::Instance()->ClearAll();
  DynGroupHelper::Update(elapsed);
  if (lighting) Vyr::VyrPeripheralFx::Instance()->ApplyAll();
  if (pendingSave_) {
    pendingSave_ = false;
    DskLoaderSaver::SaveDuskvaneData(data_);
  }
  return 1;
}

bool DuskvaneGame::IsLightingWanted() {
  static const bool wanted = DiskUtils::Exists("peripheral.txt");
  return wanted;
}

void DuskvaneGame::SetUpLighting() {
  if (!IsLightingWanted()) return;
  IDskGameParts* parts = Parts();
  if (!parts) return;
  Vyr::StrongRef<Vyr::Object> hub = parts->NewLightingHub();
  InsertObject(hub.Get(), SERVICES, 1);
  Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Loader init");
  lightingHub_ = hub.Get();
}

Vyr::AppLoaderLayer* DuskvaneGame::GetLoader() const { return Vyr::Cast<Vyr::AppLoaderLayer>(loader_.Get()); }

void DuskvaneGame::OnAchievementUnlocked(int, int) { OrvMetaShare::Synchronize(); }

// ---- languages ----

void DuskvaneGame::MountPackage(const std::string& name, bool inMemory, bool packed, bool required) {
  Vyr::Package* package = Vyr::Root::Get()->LoadPackage(name, inMemory, packed);
  // The root falls back to a folder of that name when no pack exists; for a required package only
  // the pack itself counts, while the folder is still mounted.
  const bool found = package && !(packed && Vyr::Cast<Vyr::FolderPackage>(package));
  if (!found && packed && required) contentComplete = false;
  if (!package) return;
  // A pack that is there but cannot be read whole is damaged, whether the game needs it or not.
  if (!package->IsWhole()) ReportDamagedPackage(package);
  if (std::find(ownedPackages.begin(), ownedPackages.end(), package) != ownedPackages.end()) return;
  package->AddRef();
  ownedPackages.push_back(package);
}

void DuskvaneGame::ReportDamagedPackage(Vyr::Package* package) {
  Vyr::Log(Vyr::LOG_ERROR, "DuskvaneGame -> package %s could not be read whole", package->GetName().c_str());
  contentComplete = false;
}

void DuskvaneGame::MountLanguage(const std::string& language, bool required) {
  const std::string plain = "dsk_lang_" + language;
  MountPackage(plain, false, true, required);
  MountPackage(plain, false, false, required);
  const std::string memory = plain + "_memstr";
  MountPackage(memory, true, true, required);
  MountPackage(memory, true, false, required);
}

void DuskvaneGame::OnLanguageChanged() {
  UnloadLanguagePackages();
  MountLanguage("en", true);
  const std::string& language = OrvSettings::Instance()->GetMainLanguage();
  if (language != "en") MountLanguage(language, false);
  // A table without this game's entry is a broken build: the lookup throws as any map lookup would.
  const std::vector<std::string>& files = OrvGameInfo::GameStringFiles().at(gameId);
  for (const std::string& file : files) Vyr::Root::Get()->LoadStrings(file);
}

// ---- loading ----

namespace {

// One content manager of the loader's table: created, put in group 0 and its folders queued.
struct ManagerEntry {
  std::function<Vyr::StrongRef<Vyr::Object>()> create;
  std::vector<std::string> folders;  // one per variant, in variant order
  // The octopus voicelines' manager comes from the game's parts, which queue its tasks too.
  bool octopus = false;
};

template <class T>
std::function<Vyr::StrongRef<Vyr::Object>()> Make(const char* name) {
  return [name] { return Vyr::StrongRef<Vyr::Object>(new T(name)); };
}

}  // namespace

Vyr::IGUIDrawer* DuskvaneGame::GetGUIDrawer() const { return drawer_.GetAs<DskDuskvaneGUIDrawer>(); }

void DuskvaneGame::InitLoader(Vyr::Object* picture) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DuskvaneGame::InitLoader");
  Vyr::Root* root = Vyr::Root::Get();

  // Main-thread work that the loader's tasks rely on.
  DskGameScript::RegisterOnce();
  MountPackage(DskManagerHelper::kContentPackage, false, true, true);
  MountPackage(DskManagerHelper::kContentPackage, false, false, false);
  OnLanguageChanged();
  OrvSettings::Instance()->LoadLanguageDataPackage(gameId);
  EmwLightningPresets::Register();
  delete CardRendererProvider::Instance();
  new CardRendererProvider;
  CardWidgetDefaults::SetDefaultCacheProvider(std::make_shared<DskCardWidgetCacheProvider>());
  CardWidgetCache::Get().Clear();
  CardWidgetCache::Get().Configure(16, 4);
  SetUpLighting();

  Vyr::StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  // The controller glyphs of the sprite table come with gamepad navigation.
  auto glyphs = std::make_unique<DskControllerGlyphSet>();
  DskControllerGlyphSet* glyphSet = glyphs.get();
  sprites->SetGlyphSprites(std::move(glyphs));
  InsertObject(sprites.Get(), MANAGERS, 1);
  sprites->Load();

  Vyr::StrongRef<DskControllerGlyphInitializer> glyphInitializer(new DskControllerGlyphInitializer(
      "glyph_initializer", glyphSet->GetGeneratedGlyphs(), glyphSet->GetStoredGlyphs()));
  if (Vyr::App* app = Application()) app->InsertObject(glyphInitializer.Get());

  Vyr::StrongRef<EmwLoaderLayer> loader(new EmwLoaderLayer(this, picture));
  loader_ = loader.Get();
  loader->SetInlineImages(sprites->GetSpriteTable());
  loader->LoadResourceList("dsk.res");

  QueuedPackageTasks().clear();
  for (const char* name : {"dsk_memstr", "dsk_movies"}) {
    for (bool packed : {true, false}) {
      auto* task = new OrvPackageLoadingTask(name, packed);
      QueuedPackageTasks().push_back(task);
      loader->AddTask(task);
    }
  }

  const ManagerEntry managers[] = {
      {Make<DskCharacterManager>("Characters"), {"characters"}},
      {Make<DskCharacterLookManager>("Outfits"), {"outfits"}},
      {Make<DskEmoticonManager>("Emoticons"), {"emoticons"}},
      {Make<DskInfluenceManager>("Influences"), {"influences"}},
      {Make<DskCompanionManager>("Companions"), {"companions"}},
      // The balance data lies in the manager's own sub-folder, where its "Save All" writes it.
      {Make<DskMonsterManager>("Monsters"), {DskMonsterManager::kFolder, DskMonsterManager::BalanceFolder()}},
      {Make<DskCardIconManager>("Card Icons"), {"card_icons"}},
      {Make<DskCardManager>("Cards"), {}},
      {Make<DskArtifactManager>("Artifacts"), {"artifacts"}},
      {Make<DskVoicelineManager>("Voicelines"), {"voicelines"}},
      {Make<DskLocationManager>("Locations"), {"locations"}},
      {Make<DskCommonEffectsManager>("Common Effects"), {"card_effects"}},
      {Make<DskTutorialManager>("Tutorials"), {}},
      {[] { return Parts() ? Parts()->NewOctopusVoicelines() : Vyr::StrongRef<Vyr::Object>(); }, {}, true},
      {Make<DskTormentManager>("Torments"), {"torments", "special_torments"}},
      {Make<DskEndlessManager>("Endless"), {"endless"}},
  };
  for (const ManagerEntry& entry : managers) {
    Vyr::StrongRef<Vyr::Object> manager = entry.create();
    if (!manager) continue;
    InsertObject(manager.Get(), MANAGERS, 1);
    // These three list their own folders.
    if (auto* cards = Vyr::Cast<DskCardManager>(manager.Get())) {
      cards->QueueLoadTasks(loader.Get(), &resourceListNames_);
      continue;
    }
    if (auto* tutorials = Vyr::Cast<DskTutorialManager>(manager.Get())) {
      tutorials->QueueLoadTasks(loader.Get(), &resourceListNames_);
      continue;
    }
    if (entry.octopus) {
      Parts()->QueueOctopusVoicelines(manager.Get(), loader.Get(), &resourceListNames_);
      continue;
    }
    for (size_t variant = 0; variant < entry.folders.size(); ++variant)
      DskManagerHelper::QueueLoadTasks(manager.Get(), loader.Get(), entry.folders[variant],
                                       static_cast<Vyr::VyrGroup>(variant), &resourceListNames_);
  }

  // The worker runs the tasks; the main loop only draws the loader meanwhile.
  loader->mainThreadMode = 0;
  loader->flagA = 0;
  if (!loader->IsRunning()) loader->Start();
  if (Vyr::App* app = Application()) app->InsertObject(loader.Get());
  (void)root;
}

void DuskvaneGame::OnLoaderComplete(Vyr::AppLoaderLayer* loader) {
  Vyr::Log(Vyr::LOG_INFO, " >> DUSKVANE LOADER COMPLETE <<");
  // The start's reference moves to the root's tree below (or goes with the game when it is left).
  Vyr::StrongRef<DuskvaneGame> started;
  if (StartedGame().Get() == this) started = std::move(StartedGame());
  Vyr::StrongRef<Vyr::Object> heldLoader = std::move(loader_);
  // The loader's packages are the game's whether it stays or leaves: leaving unmounts them too.
  if (loader) {
    for (OrvPackageLoadingTask* task : QueuedPackageTasks()) {
      if (Vyr::Package* package = task->GetResult()) {
        package->AddRef();
        ownedPackages.push_back(package);
        if (!package->IsWhole()) ReportDamagedPackage(package);
      }
    }
  }
  QueuedPackageTasks().clear();
  // A picture that would not decode was said and counted as it loaded: the content is damaged too.
  if (Vyr::DamagedResources::Count() > damagedResourcesAtStart_) contentComplete = false;
  if (!contentComplete) {
    Vyr::StrongRef<Vyr::Object> self(this);
    ReturnToLauncher();
    OrvMessageBox2::ShowDamagedFiles(Application());
    return;
  }

  std::sort(resourceListNames_.begin(), resourceListNames_.end());
  resourceListNames_.erase(std::unique(resourceListNames_.begin(), resourceListNames_.end()),
                           resourceListNames_.end());
  if (!resourceListNames_.empty()) Vyr::ResListParser::ParseResourceList(resourceListNames_, 1);

  if (!drawer_.GetAs<DskDuskvaneGUIDrawer>()) {
    auto* drawer = new DskDuskvaneGUIDrawer();
    drawer_ = drawer;
    Vyr::IGUIDrawer::Register(drawer);
  }
  if (Vyr::IGUIDrawer* current = Vyr::IGUIDrawer::PeekCurrent(); current != drawer_.GetAs<DskDuskvaneGUIDrawer>())
    previousDrawer_ = current;
  Vyr::IGUIDrawer::SetCurrent(drawer_.GetAs<DskDuskvaneGUIDrawer>());
  EmwTilesetManager::Get();

  StartAnalytics();
  SetMultiplayer(std::make_unique<Vyr::SteamMultiplayer>());

  const std::string crashed = Vyr::VyrCrashNotifier::Get()->ReadVersion();
  if (!crashed.empty() && crashed != "0") {
    DuskvaneAnalyticsCrashEvent event(crashed);
    ProcessEvent(&event);
  }

  Vyr::App* app = Application();
  if (!DskTown::Instance()) {
    // A town file whose root is no town is refused before anything is made.
    if (DskTown* town = DskTown::Load()) {
      Vyr::StrongRef<DskTown> held(town);
      town->Release();
      if (app) app->InsertObject(town, Vyr::VYR_GROUP_DEFAULT, 1);
    }
  }

  Vyr::StrongRef<DskGUINavigator> navigator(new DskGUINavigator("GUI Navigator"));
  InsertObject(navigator.Get(), SERVICES, 1);
  Vyr::StrongRef<DskGameCommonGUI> commonGui(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  IDskGameParts* parts = Parts();
  if (Vyr::StrongRef<Vyr::Object> gamepad = parts ? parts->NewGamepadController() : Vyr::StrongRef<Vyr::Object>()) {
    InsertObject(gamepad.Get(), SERVICES, 1);
    navigator->AddObserver(gamepad.Get());
    commonGui->AddObserver(gamepad.Get());
  }

  // The main menu opens once the navigator runs this; only then is the progress file read.
  Vyr::StrongRef<DskGUIScreenTransition> toMenu(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_MAIN_MENU));
  Vyr::WeakRef weakGame(this);
  toMenu->onSwitch = [weakGame] {
    auto* game = Vyr::Cast<DuskvaneGame>(weakGame.GetAs<Vyr::Object>());
    if (!game) return;
    game->LoadGlobalProgress();
    Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    // A co-op game the last session lost may be rejoined.
    menu->reconnectionCheck = true;
    if (Vyr::App* application = Application()) application->InsertObject(menu.Get());
    if (IDskGameParts* debugParts = Parts()) debugParts->StartDebugPlay(*game);
  };
  navigator->QueueTransition(toMenu.Get());

  if (app) app->InsertObject(commonGui.Get());
  navigator->AddObserver(commonGui.Get());

  Vyr::Root* root = Vyr::Root::Get();
  root->InsertObject(this, Vyr::VYR_GROUP_DEFAULT, 1);
  // The save manager goes after the game object, so that a save queued by its update starts at once.
  Vyr::StrongRef<Vyr::SaveManager2> saves(Vyr::SaveManager2::Get());
  root->RemoveObject(saves.Get());
  root->InsertObject(saves.Get(), Vyr::VYR_GROUP_DEFAULT, 1);

  if (app) {
    Vyr::StrongRef<Vyr::FadeTransition> fade(new Vyr::FadeTransition("fade"));
    fade->duration = 1.0f;
    app->InsertObject(fade.Get());
    if (loader) {
      // Drawn above what was just added while it fades out.
      Vyr::StrongRef<Vyr::AppLoaderLayer> held(loader);
      app->RemoveObject(loader);
      app->InsertObject(loader);
    }
  }
  if (app) app->SetActive(root->IsActive());
  loadingPending = false;

  if (Vyr::StrongRef<Vyr::Object> invites = parts ? parts->NewFriendInviteListener() : Vyr::StrongRef<Vyr::Object>())
    InsertObject(invites.Get(), SERVICES, 1);
  Vyr::StrongRef<DskSteamGameVersionCheck> versionCheck(new DskSteamGameVersionCheck("Version checker"));
  InsertObject(versionCheck.Get(), SERVICES, 1);

  Vyr::StrongRef<DskMultiplayerCheck> check(new DskMultiplayerCheck("Multiplayer check"));
  SetMultiplayerCheck(check.Get());

  Vyr::StrongRef<DskDiscordRichpresence> discord(new DskDiscordRichpresence("Discord richpresence"));
  InsertObject(discord.Get(), SERVICES, 1);
  navigator->AddObserver(discord.Get());
  Vyr::StrongRef<DskTwitchDropsAPI> twitch(new DskTwitchDropsAPI("Twitch drops"));
  InsertObject(twitch.Get(), SERVICES, 1);

  if (lightingHub_) navigator->AddObserver(lightingHub_.Get());

  // The layer the application keeps on top of everything moves into the common GUI.
  if (OrvApp* orvApp = OrvApp::Instance()) {
    if (Vyr::StrongRef<Vyr::Object> overlay = orvApp->GetTopLayer()) {
      commonGui->InsertObject(overlay.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
      orvApp->RemoveObject(overlay.Get());
    }
  }
}

// ---- analytics ----

DuskvaneGame::AnalyticsKeys DuskvaneGame::ReadAnalyticsKeys() {
  // Deployment settings, never built in: an empty key leaves the analytics client off.
  auto read = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  return {read("DSK_ANALYTICS_GAME_KEY"), read("DSK_ANALYTICS_SECRET_KEY"), read("DSK_ANALYTICS_URL")};
}

void DuskvaneGame::StartAnalytics() {
  if (analyticsOff || !analyticsServices_.empty()) return;
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  if (!config->gameAnalytics) return;
  if (ShouldDisableAnalytics()) {
    config->gameAnalytics = 0;
    config->Save();
    return;
  }
  const OrvApp* app = OrvApp::Instance();
  analyticsConfig_ = DuskvaneAnalytics::BuildConfig(app ? app->GetVersionText() : std::string());

  // The client only with the deployment's keys; the keys themselves never reach a log line.
  const AnalyticsKeys keys = ReadAnalyticsKeys();
  if (keys.game.empty() || keys.secret.empty()) {
    Vyr::Log(Vyr::LOG_INFO, "DuskvaneGame -> no analytics keys configured, no analytics client");
  } else if (keys.game.size() != 32 || keys.secret.size() != 40) {
    Vyr::Log(Vyr::LOG_ERROR, "DuskvaneGame -> analytics keys have the wrong length, no analytics client");
  } else {
    // Without a collector address the client keeps and sends nothing.
    Analytics::Settings().collectorAddress = keys.address;
    analyticsServices_.push_back(std::make_unique<GameAnalytics>(keys.game, keys.secret, GameAnalytics::LOG_NONE));
    analyticsServices_.back()->Init(analyticsConfig_);
  }

  Vyr::StrongRef<AppendFileLogOutput> output(new AppendFileLogOutput(DebugGameAnalytics::LogPath()));
  analyticsServices_.push_back(std::make_unique<DebugGameAnalytics>(output.Get()));
  analyticsServices_.back()->Init(analyticsConfig_);
}

// ---- global progress ----

std::string DuskvaneGame::CorruptSaveMessage(const std::string& folder) {
  std::string text = Vyr::FormatString(Vyr::Root::Get()->GetStringTable().GetString("msg_corrupt_save_path"), 1,
                                       std::string_view(folder));
  // The box reads backslashes as escapes: a Windows path must keep its separators.
  return Vyr::ReplaceAll(text, "\\", "\\\\");
}

void DuskvaneGame::LoadGlobalProgress() {
  ReadGlobalProgress();
  data_.settings.ApplyCardUiSize(data_.settings.CurrentProfile().cardUiSize, false);
}

void DuskvaneGame::ReadGlobalProgress() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  if (DskLoaderSaver::LoadDuskvaneData(data_)) return;

  Vyr::Log(Vyr::LOG_ERROR, "DuskvaneGame -> Failed to load %s, changing save slot", DskDuskvaneData::kFileName);
  saves->SwapActiveProfileSlot();
  // After a failed first slot the second must hold the file: a missing one is no fallback.
  bool secondHasFile = false;
  if (Vyr::VectorFile* file = saves->LoadProfileFile(DskDuskvaneData::kFileName)) {
    secondHasFile = true;
    file->Release();
  }
  if (secondHasFile && DskLoaderSaver::LoadDuskvaneData(data_)) {
    DskLoaderSaver::SaveDuskvaneData(data_);
    return;
  }
  Vyr::Log(Vyr::LOG_ERROR, "DuskvaneGame -> Failed to load %s from second slot", DskDuskvaneData::kFileName);
  saves->SwapActiveProfileSlot();

  saves->WaitForSaveThread();
  if (Vyr::Object* profile = saves->GetCurProfile()) {
    const std::string& name = profile->GetName();
    for (bool slot : {true, false})
      if (!saves->GetCorruptedSlots().count({name, slot})) saves->HandleCorruptedProfile(name, slot, 1);
  }

  data_ = DskDuskvaneData();
  DskLoaderSaver::SaveDuskvaneData(data_);
  TellOfDamagedSaves();
}

void DuskvaneGame::TellOfDamagedSaves() {
  Vyr::App* app = Application();
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  if (!app || !saves || damagedSavesNotice_.IsAlive()) return;
  Vyr::StrongRef<DskMessageBox> box(ShowCorruptSaveBox(saves->GetSavePath()));
  app->InsertObject(box.Get());
  damagedSavesNotice_ = Vyr::WeakRef(box.Get());
}

DskMessageBox* DuskvaneGame::ShowCorruptSaveBox(const std::string& folder) {
  auto* box = new DskMessageBox("Message box");
  // The folder path makes the text long: the box and its text grow, the buttons move down.
  constexpr float kExtra = 100.0f;
  auto grow = [](Vyr::GUIWidget* widget) {
    Vyr::Point2D<float> size = widget->GetSize();
    size.y += kExtra;
    widget->SetSize(size);
  };
  grow(box);
  if (Vyr::GUITextWidget* description = box->GetDescription()) grow(description);
  if (Vyr::GUIWidget* bottom = box->GetBottomRow()) {
    Vyr::Point3D<float> position = bottom->GetPosition();
    position.y += kExtra;
    bottom->SetPosition(position);
  }
  box->SetLabel("msg_tit_info");
  box->SetUseTable(true);
  box->SetDescription(CorruptSaveMessage(folder), false);
  box->SetButtons(true, false);
  return box;
}

void DuskvaneGame::SetMultiplayer(std::unique_ptr<Vyr::Multiplayer> multiplayer) {
  transport_ = std::move(multiplayer);
}

void DuskvaneGame::SetMultiplayerCheck(DskMultiplayerCheck* check) {
  if (multiplayerCheck_.Get() == check) return;
  Vyr::StrongRef<DskMultiplayerCheck> held(check);
  if (multiplayerCheck_) RemoveObject(multiplayerCheck_.Get(), SERVICES);
  multiplayerCheck_ = check;
  if (check) InsertObject(check, SERVICES, 1);
}

void DuskvaneGame::SetAchievements(Vyr::Object* collector) {
  Vyr::StrongRef<Vyr::Object> previous = std::move(achievements_);
  if (previous) RemoveObject(previous.Get(), SERVICES);
  achievements_ = collector;
  if (collector && InsertObject(collector, SERVICES, 1) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
}

IDskRunLeaderboards* DuskvaneGame::GetRunLeaderboards() const {
  // The leaderboards service is the one that uploads runs.
  for (Vyr::Object* service : services_.Members())
    if (auto* boards = dynamic_cast<IDskRunLeaderboards*>(service)) return boards;
  return nullptr;
}
