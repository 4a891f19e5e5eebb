/*
 * Takes the single-player party screen from binding a hero to the start of a battle, by way of the
 * path choice, the endless draft, the banners and a companion's change of path. A base fixture
 * puts the screen into an application; two derived ones add an endless manager, or companions and
 * torments. Tests bind a sample hero with Init, act through click events, keys or direct calls,
 * then read the ready status, the hero's run map and the objects in the application. Play succeeds
 * only after Init and a chosen path, and on an endless draft floor also after a modifier. Choices
 * are stored on the hero, so a change made there directly needs UpdateReadyStatus before the
 * screen shows it.
 */
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/progress_bar_boss_node.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/character_look.h"
#include "game/screens/run_screens/stay_in_party_frame.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "launcher/gui/gui_utils.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "tools/content_builder/dsk_party_screen_frames.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/gui/widget_grid.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/common/navigator.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "tests/game/screens/run_screens/progress_bar_fixture.h"

namespace ProgressBarTest {
namespace {

using Vyr::StrongRef;

// lobby is a counted reference, so a test can still use the screen after a battle has removed it
// from the application. app is a plain pointer that the root holds. navigator stays null unless a
// test makes one, and its presence decides whether Play starts the battle at once or at a screen
// switch.
class GameLobbyTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function. Without this check the code
    // below would go on with a root that may not have been made.
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    lobby = new DskGameLobbyGUISingle("Lobby");
    app->InsertObject(lobby.Get());
  }
  void TearDown() override {
    navigator.Reset();
    // The screen and what it shows go while the root's textures are still there, and so does the
    // application with the debug font it holds.
    if (app && lobby) app->RemoveObject(lobby.Get());
    lobby.Reset();
    if (app) root->RemoveObject(app);
    app = nullptr;
    Fixture::TearDown();
  }

  // The ready button as a click sends it.
  void ClickReady() {
    // The event goes to the screen and not through the button, so a disabled button does not stop
    // it. The test of refused heroes relies on this to show that the screen itself ignores the
    // press.
    Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, lobby->GetReadyButton());
    lobby->ProcessEvent(&click);
  }
  // The screen's open bar takes the key on its next frame.
  void ChoosePathWithKey(int key) {
    DskProgressBarFrame* bar = lobby->GetProgressBar();
    // A failed assertion leaves only this helper. The calling test goes on, already marked as
    // failed.
    ASSERT_NE(bar, nullptr);
    // The bar has to be open before it takes a key, and the key is read in the frame that follows,
    // so the three steps keep this order.
    Open(bar);
    PressKey(key);
    Frame(bar);
  }
  template <class T>
  std::vector<T*> InApp() {
    // Picks objects by type from what the application lists. The pointers are not counted, so they
    // are good only as long as the application keeps the objects.
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(0, objects);
    std::vector<T*> found;
    for (Vyr::Object* object : objects)
      if (T* t = Vyr::Cast<T>(object)) found.push_back(t);
    return found;
  }
  void ExpectBattleStartedFor(DskCharacterInstanceSingle* hero) {
    const std::vector<DskBattleGUI*> screens = InApp<DskBattleGUI>();
    const std::vector<DskBattleRunner*> runners = InApp<DskBattleRunner>();
    // Exactly one of each is required, so a battle started twice fails here. The assertions also
    // guard the element access below.
    ASSERT_EQ(screens.size(), 1u);
    ASSERT_EQ(runners.size(), 1u);
    auto* controller = Vyr::Cast<DskBattleControllerSingle>(runners[0]->GetBattleController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(screens[0]->GetName(), "Battle GUI");
    EXPECT_EQ(controller->GetScreen(), screens[0]);
    EXPECT_EQ(controller->GetLocalCharacter(), hero);
    // The party screen made way for the battle.
    EXPECT_TRUE(InApp<DskGameLobbyGUISingle>().empty());
  }
  void EndBattle() {
    // InApp returns its own vector, so removing objects inside the loop does not disturb it. The
    // runners go first, because their controller points to the battle screen and would otherwise
    // still drive it.
    for (DskBattleRunner* runner : InApp<DskBattleRunner>()) app->RemoveObject(runner);
    for (DskBattleGUI* screen : InApp<DskBattleGUI>()) app->RemoveObject(screen);
  }

  OrvApp* app = nullptr;
  StrongRef<DskGameLobbyGUISingle> lobby;
  StrongRef<DskGUINavigator> navigator;
};

TEST_F(GameLobbyTest, AFreshHeroWaitsForFloorOnesPathAndTheReadyButtonShowsThePaths) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  EXPECT_EQ(lobby->GetHero(), hero.Get());
  // Nothing but Init has touched the hero's location, so binding alone records the entry to the
  // lobby.
  EXPECT_EQ(hero->GetLastEnteredLocation(), std::optional<uint8_t>(DskEnterLocationEvent::LOBBY));
  // The hero entered the lobby: the achievements follow it from here.
  EXPECT_EQ(DuskvaneGame::Instance()->GetAchievements()->GetHero(), hero.Get());
  EXPECT_EQ(DuskvaneGame::Instance()->GetAchievements()->GetReceived()[DskAchievementEvents::KIND_ENTERED_LOBBY], 1u);
  EXPECT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
  EXPECT_TRUE(lobby->GetReadyButton()->IsEnabled());

  ClickReady();
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetCharacter(), hero.Get());
  ASSERT_NE(bar->FindRegularNode(1), nullptr);
  EXPECT_TRUE(bar->FindRegularNode(1)->HasCurrentMarker());
  EXPECT_NE(lobby->GetProgressBarTitle(), nullptr);
  // Without the common overlay the screen draws the bar itself.
  device->ClearLog();
  // The draw log was emptied just before, so whatever it holds now comes from this one Render
  // call.
  lobby->Render(0.016f);
  EXPECT_FALSE(device->Draws().empty());
}

// The screen updates and draws its controls: the ready and leave buttons are members of them, so
// a mouse click reaches the ready button.
TEST_F(GameLobbyTest, TheReadyAndLeaveButtonsAreAmongTheScreensControls) {
  // Asked first without a hero: the two buttons belong to the screen from its construction and do
  // not depend on Init.
  std::vector<Vyr::Object*> controls;
  lobby->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
  EXPECT_NE(std::find(controls.begin(), controls.end(), lobby->GetReadyButton()), controls.end());
  EXPECT_NE(std::find(controls.begin(), controls.end(), lobby->GetLeaveButton()), controls.end());
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  // Emptied so that the count of five below speaks for the listing after Init alone.
  controls.clear();
  lobby->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
  // The buttons and the three slots: the hero does not add controls of its own.
  EXPECT_EQ(controls.size(), 5u);
  for (int place = 0; place < DskGameLobbyGUI::kSlotCount; ++place)
    EXPECT_NE(std::find(controls.begin(), controls.end(), lobby->GetSlot(place)), controls.end());
}

TEST_F(GameLobbyTest, PickingAPathHighlightsItAndTurnsReadyIntoPlay) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  // Held by a counted reference because the choice closes the popup and the screen may let go of
  // it, while the checks below still read its nodes and state.
  StrongRef<DskProgressBarFrame> bar(lobby->GetProgressBar());
  ChoosePathWithKey(kKey2);
  // Floors and paths are stored from 0 while the player counts from 1. Floor 1 is therefore at
  // index 0, and key 2 selects path 1, which the node shows on its right side.
  const DskRunMapFloor& floor = hero->GetRunMap().Floors()[0];
  EXPECT_TRUE(floor.hasSelection);
  EXPECT_EQ(floor.selectedPath, 1);
  EXPECT_EQ(bar->FindRegularNode(1)->GetChosenSide(), DskProgressBarRegularNode::RIGHT);
  EXPECT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_PLAY);
  // A popup bar closes on the choice, and its title goes with it.
  EXPECT_EQ(bar->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(lobby->GetProgressBarTitle(), nullptr);
}

TEST_F(GameLobbyTest, PlayBeforeAPathIsChosenStartsNothing) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  EXPECT_FALSE(lobby->Play());
  // Enter asks for the path instead.
  PressKey(kKeyEnter);
  // The screen reads the keys in Update. They are cleared right after it, so Enter does not act
  // again in a later frame.
  lobby->Update(0.016f);
  ClearKeys();
  EXPECT_NE(lobby->GetProgressBar(), nullptr);
  EXPECT_TRUE(InApp<DskBattleGUI>().empty());
  EXPECT_TRUE(InApp<DskBattleControllerSingle>().empty());
}

TEST_F(GameLobbyTest, PlayMakesTheBattleControllerAndBattleScreen) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  ChoosePathWithKey(kKey1);
  ASSERT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_PLAY);
  // Without a navigator the battle starts at once.
  ClickReady();
  ExpectBattleStartedFor(hero.Get());
  // The runner drives the battle as the application does: the board is built (planned on a worker)
  // and the hero's first turn begins.
  ASSERT_EQ(InApp<DskBattleRunner>().size(), 1u);
  DskBattleRunner* runner = InApp<DskBattleRunner>().front();
  // The state is asked for anew at each call, since the controller moves from state to state. The
  // cast gives null until the hero's turn is reached.
  auto heroTurn = [runner] { return Vyr::Cast<DskPlayerTurnBattleStateSingle>(runner->GetBattleController()->GetState()); };
  // The board is planned on another thread in real time, so each round sleeps as well as updating.
  // The limit of 4000 rounds is 200 units of battle time but at least four seconds of waiting,
  // after which the test fails instead of hanging.
  for (int frame = 0; frame < 4000 && !heroTurn(); ++frame) {
    runner->Update(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(heroTurn(), nullptr) << "the battle stopped in the start states";
  EndBattle();
}

TEST_F(GameLobbyTest, ThroughTheNavigatorTheBattleStartsAtTheSwitch) {
  // The configuration is one shared instance, so the last line of the test sets this back to 0.
  // Left at 1 it would change the transitions of later tests.
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  navigator = new DskGUINavigator("GUI Navigator");
  // Brings the navigator to the party screen first, so that the transition Play queues starts from
  // the screen the player is on.
  navigator->QueueTransition(
      StrongRef<DskGUIScreenTransition>(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_GAME_LOBBY_SINGLE)).Get());
  navigator->Update(0.016f);
  ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);

  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  // The path is set on the hero and not through the bar, so the screen has to work out its ready
  // status again before Play is called.
  ASSERT_TRUE(hero->SetSelectedPath(1, 0));
  lobby->UpdateReadyStatus();
  ASSERT_TRUE(lobby->Play());
  // With a navigator, true from Play means only that the switch is queued. The battle's objects do
  // not exist before the navigator's next update.
  EXPECT_TRUE(InApp<DskBattleGUI>().empty());
  // A second start while the switch is pending queues nothing more.
  EXPECT_FALSE(lobby->GetReadyButton()->IsEnabled());
  // Without fades the next navigator frame switches to the battle.
  navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SINGLE);
  ExpectBattleStartedFor(hero.Get());
  EndBattle();
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

TEST_F(GameLobbyTest, TheLastFloorOffersItsFinalBoss) {
  // Floor 12 is the last one of the sample run. Its boss node stands where other floors have a
  // regular one, yet a path still has to be chosen before the button turns to play.
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(12);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  DskProgressBarBossNode* boss = bar->FindBossNode(12);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetVariant(), DskProgressBarBossNode::FINAL);
  EXPECT_TRUE(boss->IsCurrent());
  ChoosePathWithKey(kKey1);
  EXPECT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_PLAY);
}

TEST_F(GameLobbyTest, AHeroWithoutUsableRunDataIsRefusedWithAMessage) {
  EXPECT_FALSE(lobby->Init(nullptr));
  EXPECT_TRUE(log->Contains("DskGameLobbyGUISingle::Init -> no hero"));

  struct Case {
    const char* what;
    void (*spoil)(DskCharacterInstanceSingle*);
  };
  // Each entry spoils one thing in a hero that would otherwise be accepted: a map with no floors,
  // a floor number the map does not reach, and a floor that exists but offers nothing to choose.
  // The hero is on floor 1, so Floors()[0] is its current floor.
  const Case cases[] = {
      {"no floors", [](DskCharacterInstanceSingle* h) { h->GetRunMap().Clear(); }},
      {"floor past the map", [](DskCharacterInstanceSingle* h) { h->SetCharParam(CP_FLOOR, 30); }},
      {"floor without paths", [](DskCharacterInstanceSingle* h) { h->GetRunMap().Floors()[0].paths.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
    c.spoil(hero.Get());
    EXPECT_FALSE(lobby->Init(hero.Get()));
    EXPECT_TRUE(log->Contains("the run cannot continue"));
    // A refused hero is not kept. The same screen serves all three cases, so each one also starts
    // without a hero left from the one before.
    EXPECT_EQ(lobby->GetHero(), nullptr);
    EXPECT_FALSE(lobby->GetReadyButton()->IsEnabled());
    EXPECT_FALSE(lobby->Play());
    // The press reaches the screen although the button is disabled, and it still must not open a
    // bar, as there is no hero to show.
    ClickReady();
    EXPECT_EQ(lobby->GetProgressBar(), nullptr);
  }
}

// Endless heroes draft on the party screen: a manager with one draftable and one permanent class.
class EndlessLobbyTest : public GameLobbyTest {
 protected:
  void SetUp() override {
    GameLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    // The manager is reached through a static Instance. One left from another test would bring its
    // own modifier classes into the draft, so the setup stops here if it finds one.
    ASSERT_EQ(DskEndlessManager::Instance(), nullptr);
    endless = new DskEndlessManager("Endless");
    plain = new DskTormentClass("plain");
    lasting = new DskTormentClass("lasting");
    drafted = AddClass("drafted", plain.Get(), false);
    permanent = AddClass("permanent", lasting.Get(), true);
  }
  void TearDown() override {
    endless.Reset();
    GameLobbyTest::TearDown();
  }
  // The torment is what the modifier adds to a battle: "plain" for the drafted class and "lasting"
  // for the permanent one. Tests recognise by these names which modifier has been applied. The
  // class has no duration, so running out plays no part.
  DskEndlessModifierClass* AddClass(const std::string& name, DskTormentClass* torment, bool isPermanent) {
    auto* cls = new DskEndlessModifierClass(name);
    cls->InsertObject(torment, 0, 0);
    cls->isPermanent = isPermanent;
    cls->hasDuration = false;
    endless->InsertObject(cls, 0, 1);
    return cls;
  }
  StrongRef<DskCharacterInstanceSingle> MakeEndlessHero(int32_t floor) {
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(floor);
    // The variant has to be set before Init, because Init makes the draft controller only for an
    // endless hero.
    hero->gameVariant = GAME_VARIANT_ENDLESS;
    return hero;
  }
  // Lists the names of the torments the character takes into battle, leaving out those without a
  // class. The order is that of the enumeration, so a test that expects two names sorts them
  // first.
  static std::vector<std::string> BattleTorments(DskCharacterInstanceBase* hero) {
    std::vector<Vyr::Object*> members;
    hero->EnumObjects(DskCharacterInstanceBase::BATTLE_TORMENTS, members);
    std::vector<std::string> names;
    for (Vyr::Object* member : members)
      if (auto* torment = Vyr::Cast<DskTormentInstance>(member); torment && torment->GetTormentClass())
        names.push_back(torment->GetTormentClass()->GetName());
    return names;
  }

  StrongRef<DskEndlessManager> endless;
  StrongRef<DskTormentClass> plain, lasting;
  // Plain pointers to classes that AddClass put into the manager. They are good until TearDown
  // lets endless go.
  DskEndlessModifierClass* drafted = nullptr;
  DskEndlessModifierClass* permanent = nullptr;
};

TEST_F(EndlessLobbyTest, TheReadyButtonAsksForTheModifierOnDraftFloorsOnly) {
  // afterPath is the status expected once a path is chosen. The same floor 2 leads to play for a
  // standard hero and to the draft for an endless one, while floor 3 leads an endless hero
  // straight to play.
  struct Case {
    const char* name;
    bool endless;
    int32_t floor;
    int32_t afterPath;
  } cases[] = {
      {"standard hero", false, 2, DskGameLobbyGUI::READY_PLAY},
      {"endless hero on an even floor", true, 2, DskGameLobbyGUI::READY_CHOOSE_MODIFIER},
      {"endless hero on an odd floor", true, 3, DskGameLobbyGUI::READY_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, so neither the draft controller nor an open selection carries
    // over.
    StrongRef<DskGameLobbyGUISingle> screen(new DskGameLobbyGUISingle("Lobby"));
    StrongRef<DskCharacterInstanceSingle> hero = c.endless ? MakeEndlessHero(c.floor) : MakeRunHero(c.floor);
    ASSERT_TRUE(screen->Init(hero.Get()));
    EXPECT_EQ(screen->GetDraftController() != nullptr, c.endless);
    if (c.endless) {
      EXPECT_EQ(screen->GetDraftController()->GetName(), "Endless Draft Controller");
    }
    EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
    ASSERT_TRUE(hero->SetSelectedPath(c.floor, 0));
    screen->UpdateReadyStatus();
    EXPECT_EQ(screen->GetReadyStatus(), c.afterPath);
    // The button uses the ready status itself as its state number, so the two have to stay equal
    // whenever UpdateReadyStatus runs.
    EXPECT_EQ(screen->GetReadyButton()->GetState(), c.afterPath);
    // The rest concerns the open draft, which the other two cases never reach.
    if (c.afterPath != DskGameLobbyGUI::READY_CHOOSE_MODIFIER) continue;
    EXPECT_EQ(screen->GetReadyButton()->GetLabel(), "ready_btn_endless_not_selected");
    // Play waits for the modifier; the ready button opens the draft on this screen instead.
    EXPECT_FALSE(screen->Play());
    Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, screen->GetReadyButton());
    screen->ProcessEvent(&click);
    auto* selection = Vyr::Cast<DskEndlessModifierSelectGUI>(screen->GetModifierSelection());
    ASSERT_NE(selection, nullptr);
    std::vector<Vyr::Object*> controls;
    screen->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
    EXPECT_NE(std::find(controls.begin(), controls.end(), selection), controls.end());
    // The drafted class and skip; the permanent class is granted, never drafted.
    ASSERT_EQ(selection->GetCards().size(), 2u);
    EXPECT_EQ(selection->GetCards()[0]->GetModifier()->GetModifierClass(), drafted);
    EXPECT_TRUE(selection->GetCards()[1]->GetModifier()->IsSkip());
    // A second press while it is open opens no second one.
    screen->ProcessEvent(&click);
    EXPECT_EQ(screen->GetModifierSelection(), selection);
    // The choice makes the modifier the floor's; the button plays.
    screen->GetDraftController()->OnModifierChosen(selection->GetCards()[0]->GetModifier());
    EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), selection->GetCards()[0]->GetModifier());
    screen->UpdateReadyStatus();
    EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_PLAY);
  }
}

TEST_F(EndlessLobbyTest, OpeningTheModifierSelectionAsksThePadNavigationToFocusItsFirstCard) {
  // Hears what the common overlay passes on.
  struct Listener : Vyr::Object {
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // The kind is compared before the cast, so only an event known to carry a sender is read as
      // a Vyr::Event.
      if (event && event->kind == &DskEventLobbyFocus::kKind)
        senders.push_back(static_cast<Vyr::Event*>(event)->sender);
      return 1;
    }
    std::vector<Vyr::Object*> senders;
  };
  // The overlay has to exist before the selection opens: the focus request passes through it, and
  // the listener hears it only as the overlay's observer.
  StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  StrongRef<Listener> listener(new Listener);
  overlay->AddObserver(listener.Get());
  StrongRef<DskGameLobbyGUISingle> screen(new DskGameLobbyGUISingle("Lobby"));
  StrongRef<DskCharacterInstanceSingle> hero = MakeEndlessHero(2);
  ASSERT_TRUE(screen->Init(hero.Get()));
  ASSERT_TRUE(hero->SetSelectedPath(2, 0));
  screen->UpdateReadyStatus();
  ASSERT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_MODIFIER);
  EXPECT_TRUE(listener->senders.empty());
  Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, screen->GetReadyButton());
  screen->ProcessEvent(&click);
  auto* selection = Vyr::Cast<DskEndlessModifierSelectGUI>(screen->GetModifierSelection());
  ASSERT_NE(selection, nullptr);
  ASSERT_FALSE(selection->GetCards().empty());
  // One request, sent by the first card. Comparing the whole vector also fails on a request for a
  // second card.
  EXPECT_EQ(listener->senders, (std::vector<Vyr::Object*>{selection->GetCards().front().Get()}));
  screen->ProcessEvent(&click);  // no second selection, no second request
  EXPECT_EQ(listener->senders.size(), 1u);
  // Taken apart in order: the observer comes off first, then the screen goes, and last the overlay
  // that carried its request.
  overlay->RemoveObserver(listener.Get());
  screen.Reset();
  overlay.Reset();
}

TEST_F(EndlessLobbyTest, PermanentModifiersAreGrantedAppliedAndAnnouncedOneNoticeAtATime) {
  // Floor 3 is odd, so no draft takes part and the permanent class is the only source of a
  // modifier.
  StrongRef<DskCharacterInstanceSingle> hero = MakeEndlessHero(3);
  SampleBattle::AddCompanion(hero.Get());
  ASSERT_EQ(hero->GetCompanions().size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceBase>(hero->GetCompanions()[0]);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  // Granted on binding, and already part of the hero's and the companion's battle torments.
  ASSERT_EQ(lobby->GetPendingModifierInfos().size(), 1u);
  // The pending list gives this instance up in the Update below, after which the notice has to
  // return the very same one. That is why the pointer is kept here.
  DskEndlessModifierInstance* granted = lobby->GetPendingModifierInfos()[0].Get();
  EXPECT_EQ(granted->GetModifierClass(), permanent);
  EXPECT_TRUE(granted->pickedUp);
  EXPECT_EQ(BattleTorments(hero.Get()), (std::vector<std::string>{"lasting"}));
  EXPECT_EQ(BattleTorments(companion), (std::vector<std::string>{"lasting"}));

  // One Update moves one modifier from the pending list to the notice on screen and marks it as
  // announced.
  lobby->Update(0.016f);
  auto* notice = Vyr::Cast<DskEndlessPermanentModifierInfoGUI>(lobby->GetModifierInfo());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetModifier(), granted);
  EXPECT_TRUE(granted->announced);
  EXPECT_TRUE(lobby->GetPendingModifierInfos().empty());
  // An announced modifier is not presented again by a later screen.
  StrongRef<DskGameLobbyGUISingle> later(new DskGameLobbyGUISingle("Lobby"));
  // The hero leaves the first screen before the second one binds it. The announced mark is kept on
  // the modifier and not on the screen, so the later Init finds nothing to present.
  lobby->RemoveObject(hero.Get(), DskGameLobbyGUI::CHARACTER_INSTANCE);
  ASSERT_TRUE(later->Init(hero.Get()));
  EXPECT_TRUE(later->GetPendingModifierInfos().empty());
}

TEST_F(EndlessLobbyTest, LeavingForTheFloorPicksUpItsModifierAndAppliesEveryModifier) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeEndlessHero(2);
  SampleBattle::AddCompanion(hero.Get());
  auto* companion = Vyr::Cast<DskCharacterInstanceBase>(hero->GetCompanions()[0]);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ASSERT_TRUE(hero->SetSelectedPath(2, 0));
  StrongRef<DskEndlessModifierInstance> pick(new DskEndlessModifierInstance(drafted, 2, 1));
  // Takes the place of the whole draft: the modifier becomes the floor's choice without a
  // selection being opened.
  lobby->GetDraftController()->SetFloorModifier(pick.Get());
  lobby->UpdateReadyStatus();
  // Chosen but not picked up: not yet a battle torment.
  EXPECT_EQ(BattleTorments(hero.Get()), (std::vector<std::string>{"lasting"}));
  // Cleared by hand, so that the true found after Play can only come from Play.
  hero->endlessModifiersPending = false;
  ASSERT_TRUE(lobby->Play());
  EXPECT_TRUE(pick->pickedUp);
  EXPECT_TRUE(hero->endlessModifiersPending);
  std::vector<std::string> expected{"lasting", "plain"};
  std::vector<std::string> heroTorments = BattleTorments(hero.Get()), companionTorments = BattleTorments(companion);
  // What matters is which torments are there and not the order they were added in, so both lists
  // are sorted before the comparison.
  std::sort(heroTorments.begin(), heroTorments.end());
  std::sort(companionTorments.begin(), companionTorments.end());
  EXPECT_EQ(heroTorments, expected);
  EXPECT_EQ(companionTorments, expected);
  ExpectBattleStartedFor(hero.Get());
  EndBattle();
}

}  // namespace
namespace {

// The banners of the party screen and the companion's destination, which costs one of the hero's map changes.
class PartyBannerTest : public GameLobbyTest {
 protected:
  // Gives the companion the hero's floor and a copy of the hero's floors, so a path number means
  // the same on both maps. A negative chosenPath leaves the floor without a choice. Call it before
  // Init, which is when the screen fills its places from the hero's party.
  StrongRef<DskCharacterInstanceCompanion> AddCompanion(DskCharacterInstanceSingle* hero, int32_t chosenPath) {
    StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("squire"));
    SampleBattle::SetUpSampleHero(squire.Get(), hero->GetCurrentFloor());
    // A local copy is handed over, so the hero's own map stays as it is whatever TakeFloors does
    // with the vector.
    std::vector<DskRunMapFloor> floors = hero->GetRunMap().Floors();
    squire->GetRunMap().TakeFloors(floors);
    if (chosenPath >= 0) squire->SetSelectedPath(squire->GetCurrentFloor(), chosenPath);
    hero->InsertObject(squire.Get(), DskCharacterInstanceBase::PARTY, 1);
    return squire;
  }
  // The field is unsigned, so a negative level is stored wrapped: -4 becomes 65532. The banner has
  // to read it back as signed to show 1 and -4 as -3. The torments vector keeps the classes alive
  // for the whole test.
  DskTormentClass* Torment(const std::string& name, int16_t level) {
    torments.emplace_back(new DskTormentClass(name));
    torments.back()->tormentPoints = static_cast<uint16_t>(level);
    return torments.back().Get();
  }
  // The question is found among the screen's controls by type and by its name "Confirm", so
  // another message box is not taken for it. Null means that no question is open.
  DskMessageBox* ConfirmBox() {
    std::vector<Vyr::Object*> controls;
    lobby->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
    for (Vyr::Object* control : controls)
      if (auto* box = Vyr::Cast<DskMessageBox>(control); box && box->GetName() == "Confirm") return box;
    return nullptr;
  }
  // The slot is the sender, and from it the screen learns whose map to open.
  void ClickBannerNode(int place) {
    DskCharacterSlotWidget* slot = lobby->GetSlot(place);
    Vyr::Event clicked(&DskBannerNodeClickedEvent, 0, slot);
    lobby->ProcessEvent(&clicked);
  }
  bool HasLine(const std::string& text) const {
    return std::any_of(log->lines.begin(), log->lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  std::vector<StrongRef<DskTormentClass>> torments;
};

TEST_F(PartyBannerTest, TheBannerShowsNoNodeOnFloorZeroAndTheTormentTotalOnlyWhenItIsNotZero) {
  struct Case {
    const char* label;
    int32_t floor;
    std::vector<int16_t> levels;
    bool node;
    std::string text;
    uint8_t alpha;
  };
  const Case cases[] = {
      {"floor 0", 0, {}, false, "0", 0},
      {"levels cancelling out", 3, {2, -2}, true, "0", 0},
      {"a negative total", 3, {1, -4}, true, "-3", 255},
      {"a positive total", 3, {3, 2}, true, "5", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log->Clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(3);
    // A record's floor is at least 1, but the party code reads its low 16 bits: a peer's 65536 is floor 0.
    hero->SetCharParam(CP_FLOOR, c.floor == 0 ? 65536 : c.floor);
    // Gives each torment of a case its own number, so that two of them are never taken for the
    // same one.
    int16_t id = 1;
    for (int16_t level : c.levels) {
      StrongRef<DskTormentInstance> torment(new DskTormentInstance(Torment("t" + std::to_string(id), level), id));
      hero->InsertObject(torment.Get(), DskCharacterInstanceBase::TORMENTS, 1);
      ++id;
    }
    // A torment whose class no manager holds counts nothing and shows nothing.
    StrongRef<DskTormentInstance> unknown(new DskTormentInstance(nullptr, 99));
    hero->InsertObject(unknown.Get(), DskCharacterInstanceBase::TORMENTS, 1);
    StrongRef<DskLobbyPlayerBannerWidget> banner(new DskLobbyPlayerBannerWidget("Banner"));
    banner->SetCharacter(hero.Get(), false);
    EXPECT_EQ(banner->GetNode() != nullptr, c.node);
    EXPECT_EQ(HasLine("DskLobbyPlayerBannerWidget::CreateRunMapNode -> Wrong floor (0)"), !c.node);
    EXPECT_EQ(banner->GetTormentText()->GetLabel(), c.text);
    // A total of zero is hidden by its alpha and not by removing the text. Levels 2 and -2
    // therefore still leave the label "0" at alpha 0, while the grid goes on listing both
    // torments.
    EXPECT_EQ(banner->GetTormentText()->GetColor().a(), c.alpha);
    EXPECT_EQ(banner->GetTormentIcon()->GetColor().a(), c.alpha);
    std::vector<Vyr::Object*> listed;
    banner->GetTormentGrid()->EnumObjects(Vyr::GUIWidget::WIDGETS, listed);
    EXPECT_EQ(listed.size(), c.levels.size()) << "the grid lists every known torment";
    EXPECT_EQ(banner->GetFloorValue()->GetLabel(), std::to_string(c.floor));
  }
}

// The node carries no floor number of its own, on a path and as a plain floor: the floor value says it once.
TEST_F(PartyBannerTest, TheBannerSaysItsFloorOnceAndTintsItsColourStrips) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(3);
  hero->SetSectorColor(0xFF8040C0u);
  StrongRef<DskLobbyPlayerBannerWidget> banner(new DskLobbyPlayerBannerWidget("Banner"));
  ASSERT_TRUE(banner->IsLoaded());
  banner->SetCharacter(hero.Get(), false);
  EXPECT_EQ(banner->GetFloorValue()->GetLabel(), "3");
  // Gives an empty text for a node without a number, but "not a node" for any other widget, so
  // that a wrong or missing widget cannot pass as a node without a number.
  auto numberOf = [](Vyr::GUIWidget* node) -> std::string {
    if (auto* regular = Vyr::Cast<DskProgressBarRegularNode>(node))
      return regular->GetFloorNumber() ? regular->GetFloorNumber()->GetLabel() : "";
    if (auto* boss = Vyr::Cast<DskProgressBarBossNode>(node))
      return boss->GetFloorNumber() ? boss->GetFloorNumber()->GetLabel() : "";
    return "not a node";
  };
  ASSERT_NE(banner->GetNode(), nullptr);
  EXPECT_EQ(numberOf(banner->GetNode()), "");
  // The same check is made again after the switch to the plain floor, since the number must not
  // come back with the other way of showing it.
  banner->ShowPlainFloor();
  EXPECT_EQ(numberOf(banner->GetNode()), "");
  // The strips are the atlas's white art, tinted: the strip at three quarters of the colour, the glow at a quarter alpha.
  Vyr::GUISpriteWidget* strip = banner->GetPlayerColor();
  Vyr::GUISpriteWidget* glow = banner->GetPlayerColorGlow();
  ASSERT_NE(strip->GetTexture(), nullptr);
  ASSERT_NE(glow->GetTexture(), nullptr);
  EXPECT_EQ(strip->GetSpriteId(), Vyr::Content::kBannerColorStripSprite);
  EXPECT_EQ(glow->GetSpriteId(), Vyr::Content::kBannerColorGlowSprite);
  EXPECT_TRUE(strip->HasValidSprite());
  // The colour 0xFF8040C0 has red 0x80 and blue 0xC0. Three quarters of 128 is 96 and of 192 is
  // 144. The glow's alpha is 255 / 4, which whole-number division makes 63.
  EXPECT_EQ(strip->GetColor().r(), 0x80 * 3 / 4);
  EXPECT_EQ(strip->GetColor().b(), 0xC0 * 3 / 4);
  EXPECT_EQ(glow->GetColor().a(), 0xFF / 4);
  // Stretched across the banner.
  EXPECT_FLOAT_EQ(strip->GetRect({0, 0, 0}).right - strip->GetRect({0, 0, 0}).left, banner->GetSize().x);
}

// The middle place stands before the town's first billboard, the companions' places before the other two.
TEST_F(PartyBannerTest, TheTownBillboardsShowTheHeroInTheMiddleAndItsCompanionBeside) {
  StrongRef<DskTown> town(new DskTown("town"));
  auto* billboard = new DskTownCharBillboard(DskTown::kCharactersBillboard);
  for (int i = 0; i < 3; ++i) billboard->InsertObject(new DskCharacterWidget("hero"), DskTownCharBillboard::WIDGETS, 1);
  town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(3);
  StrongRef<DskCharacterLook> heroLook(new DskCharacterLook("hero look"));
  heroLook->animObj = "animations\\hero.vyr";
  hero->SetLook(heroLook.Get());
  StrongRef<DskCharacterInstanceCompanion> squire = AddCompanion(hero.Get(), -1);
  StrongRef<DskCharacterLook> squireLook(new DskCharacterLook("squire look"));
  squireLook->animObj = "animations\\squire.vyr";
  squire->SetLook(squireLook.Get());
  const std::vector<DskCharacterWidget*>& figures = billboard->Widgets();
  // Gives the third figure a hero from before, so that its emptying is a visible change and not
  // just its starting state.
  figures[2]->SetAnimObjPath("animations\\left_over.vyr");
  ASSERT_TRUE(lobby->Init(hero.Get()));
  // The billboard's order differs from the screen's. Place 1, the middle, goes to figure 0, place
  // 0 to figure 1 and place 2 to figure 2.
  EXPECT_EQ(figures[0]->GetRequestedPath(), "animations\\hero.vyr");
  EXPECT_EQ(figures[1]->GetRequestedPath(), "animations\\squire.vyr") << "place 0 stands before billboard 1";
  EXPECT_TRUE(figures[2]->IsSwapPending()) << "the empty place's billboard lets its old hero go";
  EXPECT_EQ(figures[2]->GetRequestedPath(), "");
  for (DskCharacterWidget* figure : figures) EXPECT_EQ(figure->currentState, 0);
}

// Opened from the party screen, the bar asks for its tutorial once, queued beside its top right corner.
TEST_F(PartyBannerTest, TheProgressBarsTutorialIsQueuedOnceBesideItsTopRightCorner) {
  // Uses the game instance if there is one and makes one otherwise. The reference keeps it alive
  // for the length of the test in both cases.
  StrongRef<DuskvaneGame> game(DuskvaneGame::Instance() ? DuskvaneGame::Instance() : new DuskvaneGame("game"));
  StrongRef<DskTutorialManager> tutorials(new DskTutorialManager("Tutorials"));
  StrongRef<DskTutorialClass> tutorial(new DskTutorialClass(DskGameLobbyGUI::kProgressBarTutorial));
  tutorials->InsertObject(tutorial.Get(), DskTutorialManager::CONTEXTUAL, 1);
  StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(3);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  // Three updates and not one: the request has to be queued the first time and must not be
  // repeated in the frames after it.
  for (int i = 0; i < 3; ++i) bar->UpdateWidget(0.02f, {0, 0, 0});
  ASSERT_EQ(overlay->GetTutorialQueue().size(), 1u);
  const TutorialQueueEntry& entry = overlay->GetTutorialQueue().front();
  EXPECT_EQ(entry.tutorial.Get(), tutorial.Get());
  EXPECT_TRUE(entry.hasPosition);
  // The spot is 25 past the bar's right edge and 7 less than its y. A bar at (100, 50) that is 400
  // wide would give (525, 43).
  EXPECT_FLOAT_EQ(entry.position.x, bar->GetPosition().x + bar->GetSize().x + 25);
  EXPECT_FLOAT_EQ(entry.position.y, bar->GetPosition().y - 7);
  overlay.Reset();
}

// The stay prompt is built from its layout file: both answers in the bottom row, nothing made up for want of a part.
TEST_F(PartyBannerTest, TheStayPromptComesFromItsLayoutWithBothAnswersInTheBottomRow) {
  log->Clear();
  Vyr::StrongRef<DskStayInPartyFrame> prompt(new DskStayInPartyFrame(DskStayInPartyFrame::kInstanceName));
  // This log text would mean that a part was missing from the layout and had been created in code.
  // The log is emptied before the prompt is built, so the line can only come from this prompt.
  EXPECT_FALSE(HasLine("not found, creating"));
  for (Vyr::GUIButton* button : {prompt->GetStayButton(), prompt->GetLeaveButton()}) {
    ASSERT_NE(button, nullptr);
    // The lookup goes through Bottom, so a button that hangs elsewhere in the prompt is not found
    // and the comparison fails.
    EXPECT_EQ(GUIUtils::FindByPath(prompt.Get(), std::string("Bottom/") + button->GetName()), button);
    EXPECT_FALSE(button->GetLabel().empty());
  }
  EXPECT_EQ(prompt->GetStayButton()->GetEventId(), DskStayInPartyFrame::kStayId);
  EXPECT_EQ(prompt->GetLeaveButton()->GetEventId(), DskStayInPartyFrame::kLeaveId);
}

TEST_F(PartyBannerTest, AClassNoManagerHoldsShowsNoNameAndNoIcon) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(2);
  StrongRef<DskLobbyPlayerBannerWidget> known(new DskLobbyPlayerBannerWidget("Banner"));
  known->SetCharacter(hero.Get(), false);
  // Shows first that the same hero does get a class name. Without this, the empty text below could
  // also come from a banner that never shows one.
  EXPECT_FALSE(known->GetClassText()->GetLabel().empty());
  hero->SetCharacterClass(nullptr);
  StrongRef<DskLobbyPlayerBannerWidget> banner(new DskLobbyPlayerBannerWidget("Banner"));
  banner->SetCharacter(hero.Get(), false);
  EXPECT_EQ(banner->GetClassText()->GetLabel(), "");
}

TEST_F(PartyBannerTest, AHeroWithoutCompanionsLeavesBothSidePlacesEmpty) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  EXPECT_EQ(lobby->GetSlot(1)->GetCharacter(), hero.Get());
  // With nobody to fill them, the places beside the hero are closed and locked instead of left
  // open for a player to join.
  EXPECT_EQ(lobby->GetSlot(0)->GetEmptyState(), SLOT_CLOSED_LOCKED);
  EXPECT_EQ(lobby->GetSlot(2)->GetEmptyState(), SLOT_CLOSED_LOCKED);
}

TEST_F(PartyBannerTest, ChangingACompanionsPathAsksOnceAndYesUsesTheLastChange) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  // One change is allowed and the companion already stands on path 0. Choosing path 1 is then a
  // real change that uses up the allowance, which the second half of the test depends on.
  hero->companionMapChanges = 1;
  StrongRef<DskCharacterInstanceCompanion> squire = AddCompanion(hero.Get(), 0);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ASSERT_EQ(lobby->GetSlot(0)->GetCharacter(), squire.Get());
  ASSERT_NE(lobby->GetSlot(0)->GetBanner(), nullptr);
  EXPECT_TRUE(lobby->GetSlot(0)->GetBanner()->IsClickable());

  ClickBannerNode(0);
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetCharacter(), squire.Get());
  EXPECT_TRUE(bar->keysSelectPath);

  // The other path: asked first, nothing changes yet and the bar takes no more choices.
  Vyr::Event other(&DskProgressBarPathSelectedEvent, 1, bar);
  // The number in the event is the path chosen on the bar, counted from 0. Here it is 1 while the
  // companion's own is 0, so the screen has to ask.
  lobby->ProcessEvent(&other);
  DskMessageBox* box = ConfirmBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), DskGameLobbyGUISingle::kConfirmTitle);
  EXPECT_EQ(squire->GetRunMap().GetFloor(1)->selectedPath, 0);
  EXPECT_EQ(hero->companionMapChanges, 1);
  EXPECT_FALSE(bar->keysSelectPath);
  // While the box is open Enter does not reach the ready button.
  PressKey(13);
  lobby->Update(0.016f);
  ClearKeys();
  // The hero has no path yet, so a ready press would have opened the hero's own bar. The
  // companion's bar still being there shows that the open question held the key back.
  EXPECT_EQ(lobby->GetProgressBar(), bar);

  // Only the answer carries the change out: the companion's path goes from 0 to 1, the hero's
  // allowance from 1 to 0, and the bar closes.
  box->Accept();
  EXPECT_EQ(squire->GetRunMap().GetFloor(1)->selectedPath, 1);
  EXPECT_EQ(hero->companionMapChanges, 0);
  EXPECT_EQ(lobby->GetProgressBar(), nullptr) << "the companion's bar closes";

  // No change left: the companion's map opens locked on its chosen path.
  ClickBannerNode(0);
  bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  // With the allowance at 0 the map can still be looked at, but it takes no keys and its node is
  // not offered as the current one.
  EXPECT_FALSE(bar->keysSelectPath);
  ASSERT_NE(bar->FindRegularNode(1), nullptr);
  EXPECT_FALSE(bar->FindRegularNode(1)->IsCurrent());
}

TEST_F(PartyBannerTest, CancellingTheQuestionKeepsTheChangeAndLetsTheBarChooseAgain) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  hero->companionMapChanges = 2;
  StrongRef<DskCharacterInstanceCompanion> squire = AddCompanion(hero.Get(), 0);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickBannerNode(0);
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  Vyr::Event other(&DskProgressBarPathSelectedEvent, 1, bar);
  lobby->ProcessEvent(&other);
  ASSERT_NE(ConfirmBox(), nullptr);
  ConfirmBox()->Cancel();
  // The bar stopped taking choices when the question opened, so cancelling has to switch them on
  // again. Otherwise the player would be left with a bar that cannot be used.
  EXPECT_TRUE(bar->keysSelectPath);
  EXPECT_EQ(hero->companionMapChanges, 2);
  EXPECT_EQ(squire->GetRunMap().GetFloor(1)->selectedPath, 0);
  // The companion's own path again costs nothing and asks nothing.
  Vyr::Event same(&DskProgressBarPathSelectedEvent, 0, bar);
  // Path 0 is already the companion's own. The two changes left stay two, because only a different
  // path counts as a change.
  lobby->ProcessEvent(&same);
  EXPECT_EQ(hero->companionMapChanges, 2);
}

TEST_F(PartyBannerTest, ARetireRecordWithoutAHeroIsEmptyAndACompanionsIsOffline) {
  // A summary can be made without a character. It then carries a marker in place of the floor and
  // reports itself as not valid, so a reader has to ask Valid() before using the rest. defeated is
  // true even here.
  const DskRetireSummary empty(nullptr);
  EXPECT_EQ(empty.floor, DskRetireSummary::kFloorWithoutHero);
  EXPECT_FALSE(empty.Valid());
  EXPECT_FALSE(empty.singlePlayer);
  EXPECT_TRUE(empty.defeated);
  EXPECT_TRUE(empty.scoreEntries.empty());
  EXPECT_EQ(empty.character.Get(), nullptr);

  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(4);
  StrongRef<DskCharacterInstanceCompanion> squire = AddCompanion(hero.Get(), -1);
  StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(100));
  // The points are set apart from the 100 given to the constructor. The total of 40 checked below
  // shows that the summary adds up points and not that other number.
  score->points = 40;
  squire->PushRunEvent(score.Get());
  // A companion's summary counts as single player, and its floor 4 is the one AddCompanion took
  // over from the hero.
  const DskRetireSummary companion(squire.Get());
  EXPECT_TRUE(companion.singlePlayer);
  EXPECT_TRUE(companion.Valid());
  EXPECT_TRUE(companion.defeated);
  EXPECT_EQ(companion.floor, 4u);
  EXPECT_EQ(companion.totalScore, 40u);
  ASSERT_EQ(companion.scoreEntries.size(), 1u);
}

}  // namespace
}  // namespace ProgressBarTest
