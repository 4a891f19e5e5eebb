/*
 * Runs the single-player party screen with a run hero and follows its ready button from choosing a
 * path to the start of a battle. Init must accept the hero first; the ready status then decides
 * whether a click opens the progress bar or calls for the battle. Picking a path in the bar
 * changes that status. Without a navigator the battle starts within the click, with one it waits
 * for the screen switch. The tests recognise a started battle by the runner and battle screen that
 * appear among the app's objects, where the party screen used to be.
 */
#include "game/coop/game_lobby_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "game/battle/battle_controller.h"
#include "game/battle/battle_runner.h"
#include "game/battle/player_turn_states.h"
#include "game/battle/dungeon.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/run/run_events.h"
#include "game/screens/navigator.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "tests/game/run_screens/progress_bar_fixture.h"

namespace ProgressBarTest {
namespace {

using Vyr::StrongRef;

class GameLobbyTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before root is used.
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    lobby = new DskGameLobbyGUISingle("Lobby");
    app->InsertObject(lobby.Get());
  }
  void TearDown() override {
    // The references held by this fixture go before the base set-up they were built on.
    navigator.Reset();
    lobby.Reset();
    Fixture::TearDown();
  }

  // The ready button as a click sends it.
  void ClickReady() {
    // The event goes directly to the screen and passes over the button, so it arrives even when
    // the button is disabled. The screen itself has to turn down a click it cannot serve.
    Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, lobby->GetReadyButton());
    lobby->ProcessEvent(&click);
  }
  // The screen's open bar takes the key on its next frame.
  void ChoosePathWithKey(int key) {
    DskProgressBarFrame* bar = lobby->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    Open(bar);
    PressKey(key);
    Frame(bar);
  }
  // Collects the app's objects of one type, in the order the app lists them. The pointers are
  // plain ones, good only as long as the objects stay.
  template <class T>
  std::vector<T*> InApp() {
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(0, objects);
    std::vector<T*> found;
    for (Vyr::Object* object : objects)
      if (T* t = Vyr::Cast<T>(object)) found.push_back(t);
    return found;
  }
  // The sizes are asserted before the first elements are used. The controller is reached through
  // its runner, then checked against both the screen and the hero, so all the parts must belong to
  // the same battle.
  void ExpectBattleStartedFor(DskCharacterInstanceSingle* hero) {
    const std::vector<DskBattleGUI*> screens = InApp<DskBattleGUI>();
    const std::vector<DskBattleRunner*> runners = InApp<DskBattleRunner>();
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
  // InApp returns a separate list, so removing objects does not disturb the loops. The runner goes
  // first because its controller still refers to the battle screen.
  void EndBattle() {
    for (DskBattleRunner* runner : InApp<DskBattleRunner>()) app->RemoveObject(runner);
    for (DskBattleGUI* screen : InApp<DskBattleGUI>()) app->RemoveObject(screen);
  }

  OrvApp* app = nullptr;
  // Starting a battle takes the screen out of the app; this reference keeps it usable for the
  // checks afterwards.
  StrongRef<DskGameLobbyGUISingle> lobby;
  // Stays null unless a test creates one, and that decides which way the battle starts.
  StrongRef<DskGUINavigator> navigator;
};

TEST_F(GameLobbyTest, AFreshHeroWaitsForFloorOnesPathAndTheReadyButtonShowsThePaths) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  EXPECT_EQ(lobby->GetHero(), hero.Get());
  EXPECT_EQ(hero->GetLastEnteredLocation(), std::optional<uint8_t>(DskEnterLocationEvent::LOBBY));
  EXPECT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
  // The button is enabled although no path is chosen, because in this status a click leads to the
  // paths.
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
  // The device log was emptied just before, so any draw found must come from this one call.
  lobby->Render(0.016f);
  EXPECT_FALSE(device->Draws().empty());
}

// The screen updates and draws its controls: the ready and leave buttons are members of them, so
// a mouse click reaches the ready button.
TEST_F(GameLobbyTest, TheReadyAndLeaveButtonsAreAmongTheScreensControls) {
  std::vector<Vyr::Object*> controls;
  lobby->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
  EXPECT_NE(std::find(controls.begin(), controls.end(), lobby->GetReadyButton()), controls.end());
  EXPECT_NE(std::find(controls.begin(), controls.end(), lobby->GetLeaveButton()), controls.end());
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  controls.clear();
  lobby->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
  // Still two after Init: it neither adds the buttons again nor puts other controls beside them.
  EXPECT_EQ(controls.size(), 2u);
}

TEST_F(GameLobbyTest, PickingAPathHighlightsItAndTurnsReadyIntoPlay) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  // Held by a strong reference, since the choice closes the bar and its state is read after that.
  StrongRef<DskProgressBarFrame> bar(lobby->GetProgressBar());
  ChoosePathWithKey(kKey2);
  const DskRunMapFloor& floor = hero->GetRunMap().Floors()[0];
  // Whether a path is chosen is kept apart from its index, because index 0 is a valid choice too.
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
  // The screen reads the key during its update. The keys are cleared right after so that the press
  // counts for this update alone.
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
  // Fetches the state again on every call, as the battle moves from one state to the next; null
  // means the hero's turn has not come yet.
  auto heroTurn = [runner] { return Vyr::Cast<DskPlayerTurnBattleStateSingle>(runner->GetBattleController()->GetState()); };
  for (int frame = 0; frame < 4000 && !heroTurn(); ++frame) {
    runner->Update(0.05f);
    // The planning runs on another thread and needs real time, not just battle time. With 4000
    // frames the loop allows it at least four seconds, and it ends as soon as the turn begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(heroTurn(), nullptr) << "the battle stopped in the start states";
  EndBattle();
}

TEST_F(GameLobbyTest, ThroughTheNavigatorTheBattleStartsAtTheSwitch) {
  // With the fades skipped, a switch needs only a few navigator updates; the loop below allows
  // five.
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  navigator = new DskGUINavigator("GUI Navigator");
  // Brings the navigator onto the party screen first, so that the later switch to the battle
  // starts from there.
  navigator->QueueTransition(
      StrongRef<DskGUIScreenTransition>(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_GAME_LOBBY_SINGLE)).Get());
  navigator->Update(0.016f);
  ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);

  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ASSERT_TRUE(hero->SetSelectedPath(1, 0));
  // The path was set on the hero directly, floor 1 and path 0, without the bar. The screen has to
  // be told to work out its status again before Play.
  lobby->UpdateReadyStatus();
  // True here means the switch is queued; the battle itself must not exist yet.
  ASSERT_TRUE(lobby->Play());
  EXPECT_TRUE(InApp<DskBattleGUI>().empty());
  // A second start while the switch is pending queues nothing more.
  EXPECT_FALSE(lobby->GetReadyButton()->IsEnabled());
  for (int i = 0; i < 5 && navigator->GetCurrentScreen() != SCREEN_BATTLE_SINGLE; ++i) navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SINGLE);
  ExpectBattleStartedFor(hero.Get());
  EndBattle();
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

TEST_F(GameLobbyTest, TheLastFloorOffersItsFinalBoss) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(12);
  ASSERT_TRUE(lobby->Init(hero.Get()));
  ClickReady();
  DskProgressBarFrame* bar = lobby->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  DskProgressBarBossNode* boss = bar->FindBossNode(12);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetVariant(), DskProgressBarBossNode::FINAL);
  EXPECT_TRUE(boss->IsCurrent());
  // The boss floor asks for a path like any other, and only the choice makes the run ready to
  // play.
  ChoosePathWithKey(kKey1);
  EXPECT_EQ(lobby->GetReadyStatus(), DskGameLobbyGUI::READY_PLAY);
}

TEST_F(GameLobbyTest, AHeroWithoutUsableRunDataIsRefusedWithAMessage) {
  EXPECT_FALSE(lobby->Init(nullptr));
  EXPECT_TRUE(log->Contains("DskGameLobbyGUISingle::Init -> no hero"));

  struct Case {
    const char* what;
    // A plain function pointer, which the lambdas below can convert to because they capture
    // nothing.
    void (*spoil)(DskCharacterInstanceSingle*);
  };
  const Case cases[] = {
      {"no floors", [](DskCharacterInstanceSingle* h) { h->GetRunMap().Clear(); }},
      {"floor past the map", [](DskCharacterInstanceSingle* h) { h->SetCharParam(CP_FLOOR, 30); }},
      {"floor without paths", [](DskCharacterInstanceSingle* h) { h->GetRunMap().Floors()[0].paths.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, or the message from the case before would satisfy the check.
    log->lines.clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
    c.spoil(hero.Get());
    EXPECT_FALSE(lobby->Init(hero.Get()));
    EXPECT_TRUE(log->Contains("the run cannot continue"));
    // A refused hero is not kept, so the calls after it find a screen without one.
    EXPECT_EQ(lobby->GetHero(), nullptr);
    EXPECT_FALSE(lobby->GetReadyButton()->IsEnabled());
    EXPECT_FALSE(lobby->Play());
    ClickReady();
    EXPECT_EQ(lobby->GetProgressBar(), nullptr);
  }
}

}  // namespace
}  // namespace ProgressBarTest
