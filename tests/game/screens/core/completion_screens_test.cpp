// What the load completion builds around the screens: the common GUI with its observers, the
// gamepad's subscriptions, the application's activation copy and the top layer that moves into the
// common GUI; and the loader's start-up pieces around the sprite table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/gui/loader_layer.h"
#include "engine/app/fade_transition.h"
#include "engine/app/transition.h"
#include "engine/storage/missing_resources.h"
#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/rules/board/battle_events.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/pad_input/controller_glyph_initializer.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/app/app.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/core/mod_config.h"
#include "tests/game/screens/core/child_check.h"
#include "tests/launcher/app/startup_fixture.h"

namespace {

using Vyr::StrongRef;

// Runs the game's load completion, and in one test its loader start, against an application
// object, then checks what appeared in the application's layers and the game's services. The
// fixture supplies the root and the application; a test creates the game itself, after arranging
// whatever must exist beforehand, and calls OnLoaderComplete or InitLoader directly. The common
// GUI joins the application and is not a child of the game, so a test that runs a second game
// detaches it by hand. Marker is a bare layer to look for by name, while Listener shows how far an
// event travels through the services.
class Marker : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
};

// Counts what it hears and answers as told.
class Listener : public Vyr::Object {
 public:
  // The default answer 1 means the event was not consumed; 0 keeps it, and then services after
  // this one do not hear it.
  explicit Listener(std::string name, int answer_ = 1) : Vyr::Object(std::move(name)), answer(answer_) {}
  int ProcessEvent(Vyr::VyrEvent*) override {
    // Counted before answering, so a listener that keeps the event still shows that it heard it.
    ++heard;
    return answer;
  }
  int heard = 0;
  int answer;
};

class CompletionScreensTest : public StartupTest::StartupFixture {
 protected:
  // No game is made here, because what happens before its construction matters to some tests, such
  // as noted damage or the activation state. The base set-up runs first, as the application is
  // inserted into its root.
  void SetUp() override {
    StartupFixture::SetUp();
    OrvModConfig::SetFolder(Path("config"));
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
  }
  // The game may be null: the death test builds it only in the child process, so the parent
  // reaches this point without one. Where there is a game, it leaves its parents and is released
  // before the configuration is destroyed.
  void TearDown() override {
    if (game) {
      game->DetachFromParents();
      game.Reset();
    }
    // The configuration is a singleton of the whole process, so values left in it would carry over
    // into the next test.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    StartupFixture::TearDown();
  }
  // The names of the application's layers, front first.
  std::vector<std::string> Layers() {
    std::vector<Vyr::Object*> members;
    app->GetGroup(Vyr::App::ACTIVE_LAYERS)->EnumInto(members);
    std::vector<std::string> names;
    for (Vyr::Object* member : members) names.push_back(member->GetName());
    return names;
  }
  // Gives the position of the first match, or -1 if no layer has that name. The type is signed so
  // that a missing layer stays distinct from index 0.
  static ptrdiff_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<ptrdiff_t>(i);
    return -1;
  }

  // The application is a plain pointer, since the root it was inserted into holds it. The game is
  // held by reference because tests detach it and replace it.
  OrvApp* app = nullptr;
  StrongRef<DuskvaneGame> game;
};

TEST_F(CompletionScreensTest, TheCommonGuiJoinsTheApplicationAndHearsTheNavigator) {
  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  // Called directly with a null argument, so completion is tested without a loader having run.
  game->OnLoaderComplete(nullptr);

  DskGameCommonGUI* gui = DskGameCommonGUI::Instance();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->GetName(), "Game Common GUI");
  EXPECT_EQ(app->FindObject("Game Common GUI", DskGameCommonGUI::StaticClass(), Vyr::App::ACTIVE_LAYERS), gui);
  EXPECT_EQ(game->FindObject(nullptr, DskGameCommonGUI::StaticClass()), nullptr) << "not one of the game's children";
  // Added before the fade, so the fade is drawn above it.
  const std::vector<std::string> layers = Layers();
  // Needed before the order check: a missing fade would give -1, which is below the GUI's real
  // index, and the comparison would pass with no fade at all. A missing GUI needs no such guard,
  // because an index of 0 or more is not below -1.
  ASSERT_GE(IndexOf(layers, "fade"), 0);
  EXPECT_LT(IndexOf(layers, "fade"), IndexOf(layers, "Game Common GUI"));

  // The navigator tells the common GUI: leaving the run lets its hero go.
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  ASSERT_NE(navigator, nullptr);
  StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  // The hero has to be in the slot first, or the null check at the end would hold without the
  // event doing anything.
  gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  // The screen being left comes first and the new one second, so this reads as going from the
  // battle to the main menu.
  DskNavigatorScreenChanged leftRun(SCREEN_BATTLE_SINGLE, SCREEN_MAIN_MENU);
  navigator->NotifyObservers(&leftRun);
  EXPECT_EQ(gui->GetCharacter(), nullptr);
}

// A picture that did not decode while the game loaded is damaged content: the game leaves with the
// notice. One that failed before the game began is the launcher's to tell.
TEST_F(CompletionScreensTest, APictureDamagedWhileTheGameLoadedSendsItBackWithTheNotice) {
  // Noted before the game object exists, so completion has to leave it out of account and finish
  // as usual.
  Vyr::DamagedResources::Note("texture", "picture damaged before the game.tga");
  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  game->OnLoaderComplete(nullptr);
  EXPECT_TRUE(game->contentComplete);
  EXPECT_EQ(app->FindObject("msg_tit_info", OrvMessageBox2::StaticClass()), nullptr);
  game->DetachFromParents();
  // The second half expects no common GUI at all, so the one from this run has to go first.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->DetachFromParents();

  // The same two steps as above in the other order: the game is constructed first and the damage
  // noted after it. That order alone turns a normal completion into a refusal.
  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  Vyr::DamagedResources::Note("texture", "picture damaged while the game loaded.tga");
  game->OnLoaderComplete(nullptr);
  EXPECT_FALSE(game->contentComplete);
  EXPECT_EQ(DskGameCommonGUI::Instance(), nullptr) << "the game did not go on";
  auto* box = Vyr::Cast<OrvMessageBox2>(app->FindObject("msg_tit_info", OrvMessageBox2::StaticClass()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetMessage(), "msg_corrupt_files");
}

TEST_F(CompletionScreensTest, TheGamepadFollowsBothTheNavigatorAndTheCommonGui) {
  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  game->OnLoaderComplete(nullptr);
  // A newly built game has just two services, the leaderboards and the achievements, so the
  // gamepad found here was added by completion.
  auto* gamepad = Vyr::Cast<GamepadController>(game->FindObject("Gamepad", nullptr, DuskvaneGame::SERVICES));
  ASSERT_NE(gamepad, nullptr);
  DskGameCommonGUI* gui = DskGameCommonGUI::Instance();
  ASSERT_NE(gui, nullptr);

  // The casts give both sources the one pointer type that the list needs. Each is tried on its
  // own, so a subscription to just one of them fails the other pass.
  for (Vyr::Observable* source : {static_cast<Vyr::Observable*>(DskGUINavigator::Instance()),
                                  static_cast<Vyr::Observable*>(gui)}) {
    // Emptied in both passes; otherwise a state left by completion or by the first source would
    // satisfy the check with no event heard.
    gamepad->PopBaseState();
    ASSERT_TRUE(gamepad->GetStates().empty());
    DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
    source->NotifyObservers(&changed);
    EXPECT_FALSE(gamepad->GetStates().empty()) << "the gamepad built the screen's state";
  }
}

TEST_F(CompletionScreensTest, TheApplicationTakesTheRootsActivationAndGivesUpItsTopLayer) {
  struct Case {
    bool active;
    bool withOverlay;
  };
  // The first pass is active with an overlay, the second inactive without one, so a fixed
  // activation value or a GUI that is filled regardless would fail one of them.
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.active);
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, c.active ? 1 : 0, 0);
    // The application starts with the opposite of the root's state. In the first pass the root is
    // active and the application is not, so the expected true can only come from completion
    // copying it.
    app->SetActive(!c.active);
    StrongRef<Marker> overlay(new Marker("overlay"));
    if (c.withOverlay) {
      app->InsertObject(overlay.Get());
      // Placed in a second group on purpose: taking the overlay out of the active layers alone
      // would leave it here, and the search over all groups below would find it.
      app->InsertObject(overlay.Get(), Vyr::App::IDLE_LAYERS);
      app->SetTopLayer(overlay.Get());
    }
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->OnLoaderComplete(nullptr);
    EXPECT_EQ(app->IsActive(), c.active);

    DskGameCommonGUI* gui = DskGameCommonGUI::Instance();
    ASSERT_NE(gui, nullptr);
    // The overlay object exists in both passes, even when it is not inserted, so a failed search
    // gives null against a real pointer and reads as not moved.
    const bool moved = gui->FindObject("overlay", nullptr, DskGameCommonGUI::GUI_ELEMENTS) == overlay.Get();
    EXPECT_EQ(moved, c.withOverlay);
    EXPECT_EQ(app->FindObject("overlay", nullptr, Vyr::VYR_GROUP_MULTIPLE), nullptr) << "out of every group";

    game->DetachFromParents();
    game.Reset();
    // Without this the next pass could find the old GUI, with the overlay still inside it.
    if (DskGameCommonGUI* old = DskGameCommonGUI::Instance()) old->DetachFromParents();
    app->SetTopLayer(nullptr);
  }
}

// In a fresh child process: the loader's start registers the script interface once per process,
// which other tests of this binary must not see done.
TEST_F(CompletionScreensTest, TheLoaderDrawsWithTheSpriteTableAndTheGlyphsAreLaidOutOnce) {
  // In this style the child starts the test binary anew and runs the fixture's set-up again, so
  // the application exists there while no other test has run. The parent does not execute the
  // block.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An ordinary expectation failing in the child would not count in the parent, so the block uses
  // CHILD_CHECK, which exits with 1. Only reaching the last statement gives the expected 0, and
  // _Exit skips the fixture's teardown in the child.
  EXPECT_EXIT(
      {
        game = new DuskvaneGame(DuskvaneGame::kInstanceName);
        game->InitLoader(nullptr);
        auto* sprites =
            Vyr::Cast<DskSpriteInfoManager>(game->FindObject("Sprites Info", nullptr, DuskvaneGame::MANAGERS));
        CHILD_CHECK(sprites != nullptr);
        auto* loader = Vyr::Cast<EmwLoaderLayer>(game->GetLoader());
        CHILD_CHECK(loader != nullptr);
        loader->Join();
        CHILD_CHECK(loader->GetInlineImages() == sprites->GetSpriteTable());

        // The sprite table gets the controller glyphs, and the initializer lays out their texture.
        auto* glyphs = dynamic_cast<DskControllerGlyphSet*>(&sprites->GetGlyphSprites());
        CHILD_CHECK(glyphs != nullptr);
        auto* initializer = Vyr::Cast<DskControllerGlyphInitializer>(app->FindObject(
            "glyph_initializer", DskControllerGlyphInitializer::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
        CHILD_CHECK(initializer != nullptr);
        CHILD_CHECK(glyphs->GetGeneratedGlyphs() != nullptr);
        CHILD_CHECK(initializer->GetTarget() == glyphs->GetGeneratedGlyphs());
        CHILD_CHECK(initializer->GetStored() == glyphs->GetStoredGlyphs());

        // The card widgets draw through the game's own caches, and its widget cache starts empty.
        CHILD_CHECK(dynamic_cast<DskCardWidgetCacheProvider*>(CardWidgetDefaults::GetDefaultCacheProvider().get()));
        CHILD_CHECK(CardWidgetCache::Get().Capacity() == 16 && CardWidgetCache::Get().EvictionBatch() == 4);
        CHILD_CHECK(CardWidgetCache::Get().ClassEntryCount() == 0 && CardWidgetCache::Get().InstanceEntryCount() == 0);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(CompletionScreensTest, TheGameStartsWithBothCollectionsAndAchievementEventsReachOnlyTheCollector) {
  // OnLoaderComplete is not called here, so the two services found below come from the
  // constructor.
  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  std::vector<Vyr::Object*> services;
  game->GetGroup(DuskvaneGame::SERVICES)->EnumInto(services);
  ASSERT_EQ(services.size(), 2u);
  EXPECT_NE(Vyr::Cast<DskLeaderboardCollection>(services[0]), nullptr);
  EXPECT_EQ(services[0]->GetName(), "Leaderboards");
  EXPECT_EQ(services[1], game->GetAchievements());
  EXPECT_EQ(services[1]->GetName(), "Achievements");

  // Achievement events go to the collector alone and are never consumed; a service that keeps what
  // it hears stops other events.
  StrongRef<Listener> keeper(new Listener("keeper", 0));
  StrongRef<Listener> after(new Listener("after"));
  // The keeper goes in ahead of the other listener, so an event passed along the services meets it
  // first and stops there.
  game->InsertObject(keeper.Get(), DuskvaneGame::SERVICES, 1);
  game->InsertObject(after.Get(), DuskvaneGame::SERVICES, 1);
  DskAchievementEvents::DeckEvent deck(nullptr);
  DskAchievementEvents::PlayerDamaged battle(nullptr, nullptr, 3);
  DskAchievementEvents::TurnStarted turn(2);
  // The answer 1 means not consumed. Had these events gone through the services in the ordinary
  // way, the keeper would have answered 0 and counted them.
  for (Vyr::VyrEvent* event : std::vector<Vyr::VyrEvent*>{&deck, &battle, &turn})
    EXPECT_EQ(game->ProcessEvent(event), 1);
  EXPECT_EQ(keeper->heard, 0);
  EXPECT_EQ(after->heard, 0);
  const auto& received = game->GetAchievements()->GetReceived();
  for (auto kind : {DskAchievementEvents::KIND_DECK_EVENT, DskAchievementEvents::KIND_PLAYER_DAMAGED,
                    DskAchievementEvents::KIND_TURN_STARTED})
    EXPECT_EQ(received[kind], 1u) << kind;
  // A plain event takes the ordinary way through the services. The keeper's 0 becomes the game's
  // own answer, and the listener behind it hears nothing.
  Vyr::Event other(nullptr, 0, nullptr);
  EXPECT_EQ(game->ProcessEvent(&other), 0);
  EXPECT_EQ(keeper->heard, 1);
  EXPECT_EQ(after->heard, 0);
}

}  // namespace
