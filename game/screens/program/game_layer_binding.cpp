/*
 * Connects the launcher and the game's rules, which call upwards through slots named edges, to the
 * game object and the screens that answer them. Bind gives the launcher its starter and then runs
 * BindRulesEdges, which fills the game, screen and parts slots and goes on to the binders of the
 * other areas. The adapters hold no data of their own: they look up the game, the common screen or
 * the application when called, so binding can come before any of these exists. It has to come
 * before the first call through a slot.
 */
#include "game/screens/program/game_layer_binding.h"

#include "engine/core/class_registry.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/artifact_screens/artifact_screens_binding.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/coop_screens/coop_screens_binding.h"
#include "game/screens/coop_screens/debug_multiplayer.h"
#include "game/screens/coop_screens/friend_invite_listener.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/core/game_parts.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/lighting/peripheral_hub.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/monster_influence_edges.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/torments/monster_spawn_torments.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/pile_viewer.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/torment_screens/torment_screens_binding.h"
#include "launcher/app/app.h"
#include "launcher/core/game_layer.h"

namespace DskGameLayer {
namespace {

class GameStarter : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object* picture) override { DuskvaneGame::StartGame(picture); }
};

// GetScreen may return null, while GetScreenClass answers even when no screen exists, so callers
// can search or compare by type at any time.
class CommonScreen : public IDskCommonGUI {
 public:
  Vyr::Object* GetScreen() override { return DskGameCommonGUI::Instance(); }
  const Vyr::Class* GetScreenClass() override { return DskGameCommonGUI::StaticClass(); }
  int32_t BottomBarSlotOf(DskCharacterInstanceBase* hero) override { return DskGameCommonGUI::BottomBarSlotOf(hero); }
};

// The common screen as the battle screen and its bars reach it: its one instance, when there is one.
class CommonScreenBelow : public IDskCommonScreen {
 public:
  // An event that arrives while there is no common screen is dropped, not kept for a later one.
  void ProcessEvent(Vyr::VyrEvent* event) override {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->ProcessEvent(event);
  }
  // Nothing tells the caller whether the element was taken: the result of InsertObject is ignored,
  // and without a common screen the call does nothing.
  void InsertElement(Vyr::Object* element) override {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->InsertObject(element, DskGameCommonGUI::GUI_ELEMENTS, 0);
  }
  // A missing screen counts as having no overlay, so a caller that waits for overlays to close is
  // not held up by it. IsCommunicationMenuOpen follows the same rule.
  bool HasOpenOverlay() override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common && common->HasOpenOverlay();
  }
  bool IsCommunicationMenuOpen() override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common && common->IsCommunicationMenuOpen();
  }
  void OpenPauseMenu() override {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenPauseMenu();
  }
  DskGameBottomBar* GetBottomBar() override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common ? common->GetBottomBar() : nullptr;
  }
  // Passes the caller's position together with true; the battle shell's version sends a default
  // position with false and adds the delay and display times instead.
  bool QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position) override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common && common->QueueTutorial(name, kind, position, true);
  }
};

// Each analytics event goes to the game object, which hands it to its analytics services.
class RunAnalytics : public IDskRunAnalytics {
 public:
  void ChangeCharacter(DskCharacterClass* cls, int32_t tormentPoints, int32_t creationNumber) override {
    DuskvaneAnalyticsChangeCharacterEvent event(cls, tormentPoints, creationNumber);
    Post(&event);
  }
  void BattleStart(DskCharacterInstanceBase* hero) override {
    DuskvaneAnalyticsBattleStartEvent event(hero);
    Post(&event);
  }
  // Translates the outcome name by name, so the two enums need not share their numbers, unlike the
  // battle results, which are passed through as they are. An outcome other than WIN, DEATH or
  // RETIRE is reported as NONE, so a new kind of ending needs its own branch here.
  void RunEnd(DskCharacterInstanceBase* hero, uint8_t outcome) override {
    const int32_t result = outcome == DskCloseRunEvent::WIN      ? DuskvaneAnalyticsRunEndEvent::WIN
                           : outcome == DskCloseRunEvent::DEATH  ? DuskvaneAnalyticsRunEndEvent::DEATH
                           : outcome == DskCloseRunEvent::RETIRE ? DuskvaneAnalyticsRunEndEvent::RETIRE
                                                                 : DuskvaneAnalyticsRunEndEvent::NONE;
    DuskvaneAnalyticsRunEndEvent event(hero, result);
    Post(&event);
  }
  void Time(const std::string& id, float seconds) override {
    DuskvaneAnalyticsTimeEvent event(id, seconds);
    Post(&event);
  }
  // A card that was offered but not taken is reported too, under STARTING_NOT_CHOSEN, so both
  // choices leave an event.
  void StartingCard(DskCardClass* cls, bool taken) override {
    DuskvaneAnalyticsCardEvent event(cls, taken ? DuskvaneAnalyticsCardEvent::STARTING
                                                : DuskvaneAnalyticsCardEvent::STARTING_NOT_CHOSEN);
    Post(&event);
  }

 private:
  // The callers build their events on the stack, so the pointer is valid just for this call and
  // must not be stored by a receiver. Without a game the event is lost.
  static void Post(Vyr::VyrEvent* event) {
    if (DuskvaneGame* game = DuskvaneGame::Instance()) game->ProcessEvent(event);
  }
};

// Creates the concrete parts and hands most of them out as plain objects, so the game object can
// hold them without naming their classes.
class GameParts : public IDskGameParts {
 public:
  // The two collectors take different ways in: the leaderboards join the SERVICES group, while the
  // achievements are handed over through SetAchievements. A refused leaderboard insertion is
  // logged and does not keep the achievements from being set.
  void AddProgressCollectors(DuskvaneGame& game) override {
    Vyr::StrongRef<DskLeaderboardCollection> leaderboards(new DskLeaderboardCollection("Leaderboards"));
    if (game.InsertObject(leaderboards.Get(), DuskvaneGame::SERVICES, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
    Vyr::StrongRef<DskAchievementCollector> achievements(
        new DskAchievementCollector(DskAchievementCollector::kInstanceName));
    game.SetAchievements(achievements.Get());
  }
  Vyr::StrongRef<Vyr::Object> NewLightingHub() override {
    return Vyr::StrongRef<Vyr::Object>(new DskPeripheralHub("Peripheral hub"));
  }
  Vyr::StrongRef<Vyr::Object> NewOctopusVoicelines() override {
    return Vyr::StrongRef<Vyr::Object>(new DskOctopusVoicelineManager("Octopus voicelines"));
  }
  // The manager comes back as the plain object that NewOctopusVoicelines returned, so its type is
  // recovered by a cast. An object of another type queues nothing, without an error.
  void QueueOctopusVoicelines(Vyr::Object* manager, Vyr::AppLoaderLayer* loader, DskResourceList* resources) override {
    if (auto* octopus = Vyr::Cast<DskOctopusVoicelineManager>(manager)) octopus->QueueLoadTasks(loader, resources);
  }
  // The PadController slot below searches the game's services for this very type, so another
  // controller class here needs the same change there.
  Vyr::StrongRef<Vyr::Object> NewGamepadController() override {
    return Vyr::StrongRef<Vyr::Object>(new GamepadController("Gamepad"));
  }
  Vyr::StrongRef<Vyr::Object> NewFriendInviteListener() override {
    Vyr::StrongRef<DskFriendInviteListener> invites(new DskFriendInviteListener("Friend Invite Listener"));
    // The startup invite is looked at before the listener is returned, and so before the game has
    // stored it anywhere.
    invites->CheckStartupInvite();
    // The returned reference is taken while the local one still holds the listener, so the object
    // survives the end of this function.
    return Vyr::StrongRef<Vyr::Object>(invites.Get());
  }
  void StartDebugPlay(DuskvaneGame& game) override {
    // Zero means that no debug battle is wanted, and RequestedSeed turns negative settings into
    // zero as well: -5 skips the start, 42 starts a battle with seed 42. The result of Start is
    // not examined, and the co-op quick play is added in either case.
    if (const uint32_t seed = DskDebugBattle::RequestedSeed()) DskDebugBattle::Start(seed);
    // Looks once for its file in the working folder and, when it is there, leaves the menu for co-op quick play.
    Vyr::StrongRef<DskDebugMultiplayer> quickPlay(new DskDebugMultiplayer("Debug multiplayer"));
    game.InsertObject(quickPlay.Get(), DuskvaneGame::SERVICES, 1);
  }
};

// Looks the class up by its registered name, so a misspelt or unregistered name gives null, just
// as a missing application or object does. The compiler cannot check the strings passed in.
Vyr::Object* FindInApp(const char* className) {
  OrvApp* app = OrvApp::Instance();
  const Vyr::Class* cls = Vyr::Class::FindClass(className);
  return app && cls ? app->FindObject(nullptr, cls, Vyr::VYR_GROUP_MULTIPLE) : nullptr;
}

// Two co-op screens can answer true, each by its own kind of popup. Any other screen id gives
// false, as does a screen object that is not found.
bool CoopPopupUp(int32_t screen) {
  if (screen == SCREEN_CHARACTER_SELECTION_MULTI) {
    auto* select = Vyr::Cast<DskCharacterSelectGUIMulti>(FindInApp("DskCharacterSelectGUIMulti"));
    return select && select->GetPopup();
  }
  if (screen == SCREEN_GAME_LOBBY_MULTI) {
    // The search names the multiplayer lobby's class, while the cast goes to DskGameLobbyGUI, the
    // type through which GetSoloPopup is called.
    auto* party = Vyr::Cast<DskGameLobbyGUI>(FindInApp("DskGameLobbyGUIMulti"));
    return party && party->GetSoloPopup();
  }
  return false;
}

// Without a renderer provider the size is not remembered here, so it has to be applied again once
// a provider exists.
void ApplyCardRenderersSize(uint8_t size, float textScale, bool refreshWidgets) {
  if (CardRendererProvider* renderers = CardRendererProvider::Instance())
    renderers->ApplyCardUiSize(size, textScale, refreshWidgets);
}

}  // namespace

void Bind() {
  // A plain static is enough for the starter, as it serves the start of the game; the adapters in
  // BindRulesEdges are allocated and never deleted because calls may still reach them at exit.
  static GameStarter starter;
  GetOrvGameLayerEdges().layer.Bind(&starter);
  BindRulesEdges();
}

// Repeated calls reuse the same adapters, because each static is initialised once, and then store
// the same values in the slots again.
void BindRulesEdges() {
  // Kept to process end, as the edges are: run state destroyed at exit may still call through them.
  static auto* common = new CommonScreen;
  static auto* analytics = new RunAnalytics;
  static auto* parts = new GameParts;
  // Asks for the instance at every call instead of storing a pointer, so the slot follows the game
  // as it is created and destroyed. The next slot returns the same object through its screens
  // interface.
  GetDskGameEdges().GameObject = []() -> IDskGame* { return DuskvaneGame::Instance(); };
  GetDskScreenEdges().GameObject = []() -> IDskScreensGame* { return DuskvaneGame::Instance(); };
  GetDskGamePartsEdges().Parts.Bind(parts);
  GetDskScreenEdges().CoopPopupUp = &CoopPopupUp;
  GetDskGameEdges().CommonGUI.Bind(common);
  GetDskGameEdges().RunAnalytics.Bind(analytics);
  GetDskGameEdges().CardRenderersSize = &ApplyCardRenderersSize;
  GetDskGameEdges().RetiredRunSummary = &DskRunSummaryGUI::OpenForRetired;
  static auto* commonBelow = new CommonScreenBelow;
  GetDskScreenEdges().CommonScreen.Bind(commonBelow);
  GetDskScreenEdges().ShowPile = &DskPileViewer::ShowPile;
  // Builds a new almanac on each call and gives the caller the strong reference; none is kept
  // here.
  GetDskScreenEdges().Almanac = [](DskCharacterClass* heroClass) {
    return Vyr::StrongRef<Vyr::AppObject>(new DskAlmanacGUI("Almanac", heroClass));
  };
  GetDskScreenEdges().PadController = []() -> Vyr::Object* {
    DuskvaneGame* game = DuskvaneGame::Instance();
    return game ? game->FindService<GamepadController>() : nullptr;
  };
  // The monsters' edges to the influences and torments above them, inside the rules.
  DskMonsterInfluenceEdges::BindMonsterEdges();
  DskMonsterSpawnTorments::BindMonsterEdges();
  DskCoopScreens::BindRulesEdges();
  DskArtifactScreens::BindRulesEdges();
  DskTormentScreens::BindRulesEdges();
  // Also fills the Navigator slot of the game edges, so that table is not complete until this call
  // has run.
  BindBattleEdges();
  BindBoardEdges();
  BindRunScreensEdges();
  BindMainMenuEdges();
}

}  // namespace DskGameLayer
