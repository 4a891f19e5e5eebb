// The game-wide overlay: queued overlays, drawing order, the relay of run events to the game
// object and the current hero across screen changes.
#include "game/screens/common/game_common_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_showcase.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/common/cards_frame.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/recording_lobby.h"
#include "game/rules/edges/game_edges.h"

namespace {

// Where each Layer notes its name while this is set. A test points it at a local vector, so
// TearDown must null it before a layer could be drawn again.
std::vector<std::string>* drawn = nullptr;

class Layer : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
  int Render(Vyr::VyrTime) override {
    if (drawn) drawn->push_back(GetName());
    return 1;
  }
};

// Stands in for the game object: keeps what reaches its handler.
class Handler : public Vyr::Object {
 public:
  using Vyr::Object::Object;
  // The kind decides the cast: wrapped exists only on a game notice, param and sender are read
  // only from a pause notice. What is kept are addresses, and the events often live on a test's
  // stack, so compare them and do not follow them later.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    if (event->kind == &DskEventGameNotify::kKind) wrapped.push_back(static_cast<DskEventGameNotify*>(event)->wrapped);
    if (event->kind == &DskEventPauseMenu::kKind) {
      auto* pause = static_cast<Vyr::Event*>(event);
      pauses.emplace_back(pause->param, pause->sender);
    }
    return 0;
  }
  std::vector<const void*> kinds;
  // The param of each pause notice with its sender, which is the pause window or null, in the
  // order they came.
  std::vector<std::pair<int32_t, Vyr::Object*>> pauses;
  std::vector<Vyr::VyrEvent*> wrapped;
};

class CommonGuiTest : public VyrTest::FreshRootTest {
 protected:
  // The bound handler is a local of the test and already gone here, so the binding is dropped
  // before the overlay is released and could send something to it.
  void TearDown() override {
    drawn = nullptr;
    DskGameEvents::BindHandler(nullptr);
    gui.Reset();
    FreshRootTest::TearDown();
  }
  // Names in the group's own order, front first. The front is drawn last and so lies on top, which
  // makes back() the element behind all others.
  std::vector<std::string> Elements() {
    std::vector<Vyr::Object*> members;
    gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->EnumInto(members);
    std::vector<std::string> names;
    for (Vyr::Object* member : members) names.push_back(member->GetName());
    return names;
  }
  Vyr::StrongRef<DskGameCommonGUI> gui;
};

TEST_F(CommonGuiTest, TheClassHasItsTwoGroupsAndOneInstanceAtATime) {
  Vyr::CppClass* cls = DskGameCommonGUI::StaticClass();
  EXPECT_EQ(cls->GetName(), "DskGameCommonGUI");
  EXPECT_EQ(Vyr::Class::FindClass("DskGameCommonGUI"), cls) << "the navigator finds it by name";
  // Made through the class object and cast back, the way code that knows only the class name has
  // to do it.
  gui = Vyr::Cast<DskGameCommonGUI>(cls->CreateObjInstance(DskGameCommonGUI::kInstanceName));
  ASSERT_TRUE(gui);
  EXPECT_EQ(gui->GetName(), "Game Common GUI");
  EXPECT_EQ(DskGameCommonGUI::Instance(), gui.Get());
  // Group 0 takes application objects only; group 1 one hero.
  Vyr::StrongRef<Vyr::Object> plain(new Vyr::Object("plain"));
  // A refused insert is reported by the returned group, not by an error, so callers have to look
  // at it.
  EXPECT_EQ(gui->InsertObject(plain.Get(), DskGameCommonGUI::GUI_ELEMENTS), Vyr::VYR_GROUP_NONE);
  Vyr::StrongRef<DskCharacterInstanceSingle> first(new DskCharacterInstanceSingle("first"));
  Vyr::StrongRef<DskCharacterInstanceSingle> second(new DskCharacterInstanceSingle("second"));
  EXPECT_NE(gui->InsertObject(first.Get(), DskGameCommonGUI::CHARACTER), Vyr::VYR_GROUP_NONE);
  // A second hero is turned away and does not replace the first. To change the hero, the group
  // must be cleared before the insert.
  EXPECT_EQ(gui->InsertObject(second.Get(), DskGameCommonGUI::CHARACTER), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(gui->GetCharacter(), first.Get());
  // The fixture holds the only reference, so this destroys the overlay, and Instance() must then
  // give null and not an old address.
  gui.Reset();
  EXPECT_EQ(DskGameCommonGUI::Instance(), nullptr);
}

TEST_F(CommonGuiTest, QueuedOverlaysEnterOnTheNextUpdateAndTheNewestIsDrawnOnTop) {
  gui = new DskGameCommonGUI("Game Common GUI");
  Vyr::StrongRef<Layer> bar(new Layer("bar"));
  // With 1 as the last argument the bar goes to the back of the group, behind the two bars the
  // overlay makes itself.
  gui->InsertObject(bar.Get(), DskGameCommonGUI::GUI_ELEMENTS, 1);
  gui->AddOverlay(new Layer("first"));
  gui->AddOverlay(new Layer("second"));
  EXPECT_EQ(Elements(), (std::vector<std::string>{"Options Bar", "Info Bar", "bar"}))
      << "nothing enters before the update; the top bars are there from the start";
  EXPECT_EQ(gui->GetPendingOverlayCount(), 2u);

  // The queue is emptied in the order it was filled, each overlay going to the front: first
  // enters, then second goes before it.
  gui->Update(0.016f);
  EXPECT_EQ(Elements(), (std::vector<std::string>{"second", "first", "Options Bar", "Info Bar", "bar"}));
  EXPECT_EQ(gui->GetPendingOverlayCount(), 0u);

  std::vector<std::string> order;
  drawn = &order;
  // Drawing runs from the back of the group to its front, the reverse of Elements(). The two top
  // bars are no Layers and leave no name.
  gui->Render(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"bar", "first", "second"}));
}

// The frames' background effect needs a device with shaders.
class CommonGuiDeviceTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
  }
  void TearDown() override {
    // The overlay and its frames are let go while the renderer still stands; the base TearDown
    // follows.
    gui.Reset();
    RendererTest::TearDown();
  }
  Vyr::StrongRef<DskGameCommonGUI> gui;
};

TEST_F(CommonGuiDeviceTest, AQueuedFrameCountsItsBackgroundEffectOnlyOnceItIsInserted) {
  gui = new DskGameCommonGUI("Game Common GUI");
  // The count is static and shared by all frames of the process, so it is set to a known start
  // before the frame is made.
  Vyr::GUIFrame::PostProcessCount = 0;
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
  frame->SetDesaturate(0.6f);
  // Brings the frame into the state of an open window, active and counted, so that queueing has
  // something to take back.
  frame->RefreshPostProcess();
  ASSERT_TRUE(frame->IsPostProcessActive());
  ASSERT_EQ(Vyr::GUIFrame::PostProcessCount, 1);

  // Queueing suspends the effect and gives its count back; entering the group at the next update
  // takes it again. Without this, the screen would change a frame before its window is there.
  gui->AddOverlay(frame.Get());
  EXPECT_EQ(Vyr::GUIFrame::PostProcessCount, 0) << "a waiting frame darkens nothing";
  EXPECT_TRUE(frame->IsPostProcessSuspended());
  gui->Update(0.016f);
  EXPECT_EQ(Vyr::GUIFrame::PostProcessCount, 1);
  EXPECT_FALSE(frame->IsPostProcessSuspended());

  // Both references go, the overlay's and the test's, before the count is read. One left behind
  // would darken the screen with no window open.
  gui->RemoveObject(frame.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  frame.Reset();
  EXPECT_EQ(Vyr::GUIFrame::PostProcessCount, 0) << "the frame gave its count back";
}

TEST_F(CommonGuiTest, RunEventsAreRelayedToTheGameAndNothingIsConsumed) {
  gui = new DskGameCommonGUI("Game Common GUI");
  Vyr::StrongRef<Handler> game(new Handler("game"));
  DskGameEvents::BindHandler(game.Get());
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));

  DskCharacterRunEventPushedEvent pushed(hero.Get(), nullptr);
  // The result 1 lets the event travel on, even though the game has been told of it.
  EXPECT_EQ(gui->ProcessEvent(&pushed), 1);
  ASSERT_EQ(game->wrapped.size(), 1u);
  // The notice carries the address of the very event that came in, so it is good only while that
  // event is being handled.
  EXPECT_EQ(game->wrapped.front(), &pushed);

  Vyr::Event other(&DskEventCardMoved::kKind, 0, nullptr);
  EXPECT_EQ(gui->ProcessEvent(&other), 1);
  EXPECT_EQ(game->kinds.size(), 1u) << "only run events go to the game";
}

TEST_F(CommonGuiTest, TheHeroStaysForTheRunAndIsLetGoWhenTheRunIsEnteredAnewOrLeft) {
  struct Case {
    DskScreenId from, to;
    bool kept;
  };
  // The first four stay within a run or come to character selection from the main menu. The last
  // three drop the hero: entering the lobby from character selection, and going from a run screen
  // to the summary or the main menu.
  const Case cases[] = {
      {SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE, true},
      {SCREEN_BATTLE_MULTI, SCREEN_BATTLE_REWARD, true},
      {SCREEN_LOCATION, SCREEN_GAME_LOBBY_MULTI, true},
      {SCREEN_MAIN_MENU, SCREEN_CHARACTER_SELECTION_SINGLE, true},
      {SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE, false},  // no party screen to take one from
      {SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_SUMMARY, false},
      {SCREEN_GAME_LOBBY_MULTI, SCREEN_MAIN_MENU, false},
  };
  gui = new DskGameCommonGUI("Game Common GUI");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
    // The group holds one hero and refuses a second, so a hero kept by the case before would block
    // this insert and spoil the comparison.
    gui->GetGroup(DskGameCommonGUI::CHARACTER)->Clear(gui.Get(), DskGameCommonGUI::CHARACTER);
    gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
    DskNavigatorScreenChanged changed(c.from, c.to);
    EXPECT_EQ(gui->ProcessEvent(&changed), 1);
    EXPECT_EQ(gui->GetCharacter() == hero.Get(), c.kept);
  }
}

// The three bars follow the screens: the bottom bar is made on the first run screen and kept, the
// options and bottom bars show on every run screen, the info bar not on the party screens, and
// leaving the run lets the hero go and hides all three.
TEST_F(CommonGuiTest, TheBarsFollowTheScreensAndTheBottomBarIsMadeOnce) {
  gui = new DskGameCommonGUI("Game Common GUI");
  DskGameInfoBar* info = gui->GetInfoBar();
  // Hidden is more than a flag: the bar is also moved up by its own height, so that its lower edge
  // lies on the top of the screen.
  auto infoHidden = [&] { return !info->shown && info->GetPosition().y == -info->GetSize().y; };
  auto infoShown = [&] { return info->shown && info->GetPosition().x == 20 && info->GetPosition().y == 16; };
  // Sends the screen change straight to the overlay, so the bars are tested without a navigator.
  auto change = [&](DskScreenId from, DskScreenId to) {
    DskNavigatorScreenChanged changed(from, to);
    gui->ProcessEvent(&changed);
  };
  ASSERT_NE(gui->GetOptionsBar(), nullptr);
  EXPECT_TRUE(infoHidden());
  EXPECT_FALSE(gui->IsOptionsBarShown());
  EXPECT_EQ(gui->GetBottomBar(), nullptr) << "no bottom bar before a run";

  // The first run screen makes the bottom bar; the pointer is kept to prove that later changes
  // reuse the same object.
  change(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
  DskGameBottomBar* bottom = gui->GetBottomBar();
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->GetName(), "Game Bar");
  EXPECT_EQ(Elements().back(), "Game Bar") << "behind every overlay";
  EXPECT_TRUE(bottom->IsShown());
  EXPECT_EQ(bottom->screenId, SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_TRUE(gui->IsOptionsBarShown());
  EXPECT_TRUE(infoHidden()) << "the party screen keeps the info bar hidden";

  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  // The floor is set before the screen change, and the info bar must show 3 after it.
  hero->SetCharParam(CP_FLOOR, 3);
  gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  change(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE);
  EXPECT_EQ(gui->GetBottomBar(), bottom);
  EXPECT_TRUE(infoShown());
  EXPECT_EQ(info->GetFloor(), 3);
  EXPECT_EQ(gui->GetCharacter(), hero.Get());

  change(SCREEN_BATTLE_SINGLE, SCREEN_MAIN_MENU);
  EXPECT_EQ(gui->GetCharacter(), nullptr);
  EXPECT_FALSE(bottom->IsShown());
  EXPECT_FALSE(gui->IsOptionsBarShown());
  EXPECT_TRUE(infoHidden());

  // Coming back into a run after leaving it is where a second bottom bar could slip in, so both
  // the pointer and the number of elements with that name are checked.
  change(SCREEN_MAIN_MENU, SCREEN_GAME_LOBBY_MULTI);
  EXPECT_EQ(gui->GetBottomBar(), bottom) << "made once";
  const std::vector<std::string> names = Elements();
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string("Game Bar")), 1);
}

// The options bar's deck button reaches the overlay, which opens the hero's deck in a card window
// that Q closes; without a hero nothing opens.
TEST_F(CommonGuiTest, TheDeckOpensInACardWindowOnlyWithAHero) {
  gui = new DskGameCommonGUI("Game Common GUI");
  Vyr::Event open(&DskEventOpenDeck, 0, nullptr);
  // The event is consumed with or without a hero, so the result does not tell whether a window was
  // queued; the count of waiting overlays does.
  EXPECT_EQ(gui->ProcessEvent(&open), 0);
  EXPECT_EQ(gui->GetPendingOverlayCount(), 0u);

  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  EXPECT_EQ(gui->ProcessEvent(&open), 0);
  // A step of zero is enough, as a waiting overlay enters at the next update whatever time has
  // passed.
  gui->Update(0);
  std::vector<Vyr::Object*> members;
  gui->GetGroup(DskGameCommonGUI::GUI_ELEMENTS)->EnumInto(members);
  // The newest overlay stands at the front of the group, before the bars, so the card window is
  // the first member.
  auto* window = Vyr::Cast<DskCardsFrame>(members.front());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "Cards");
  // The title is a string key, which is why the flag that has it translated must be set too.
  EXPECT_EQ(window->GetTitle(), "deck_label");
  EXPECT_TRUE(window->GetTranslateTitle());
  EXPECT_EQ(window->Shortcuts().Count(), 1u);
}

class QueueTutorialTest : public CommonGuiTest {
 protected:
  // The game object holds the settings and the list of shown tutorials, the manager holds the
  // tutorials themselves. Both stand before the overlay is made and go after it.
  void SetUp() override {
    CommonGuiTest::SetUp();
    game = new DuskvaneGame("game");
    tutorials = new DskTutorialManager("Tutorials");
    AddTutorial("battle", DskTutorialManager::FULL);
    AddTutorial("influence", DskTutorialManager::CONTEXTUAL);
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  }
  void TearDown() override {
    gui.Reset();
    tutorials.Reset();
    game.Reset();
    CommonGuiTest::TearDown();
  }
  // The manager keeps the tutorial, so the returned pointer owns nothing. The content path names a
  // file the tests do not provide, and an empty followUp means that nothing comes after it.
  DskTutorialClass* AddTutorial(const std::string& name, Vyr::VyrGroup group, const std::string& followUp = {}) {
    Vyr::StrongRef<DskTutorialClass> tutorial(new DskTutorialClass(name));
    tutorial->contentPath = "tutorials\\content\\" + name;
    tutorial->followUp = followUp;
    tutorials->InsertObject(tutorial.Get(), group, 1);
    return tutorial.Get();
  }
  std::vector<std::string> QueuedNames() {
    std::vector<std::string> names;
    for (const TutorialQueueEntry& entry : gui->GetTutorialQueue()) names.push_back(entry.tutorial->GetName());
    return names;
  }
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskTutorialManager> tutorials;
};

TEST_F(QueueTutorialTest, RefusedTutorialsQueueNothing) {
  struct Case {
    const char* what;
    std::string name;
    int32_t kind;
    bool tutorialsOn;
    bool seen;
  };
  // Each row breaks one condition and keeps the others good, so a refusal points to that
  // condition. Kind 0 looks among the full tutorials, 1 among the contextual ones, 2 in both;
  // influence is contextual, so kind 0 does not find it.
  const Case cases[] = {
      {"tutorials off", "influence", 1, false, false},
      {"unknown name", "nothing", 2, true, false},
      {"already shown", "influence", 1, true, true},
      {"other group", "influence", 0, true, false},
      {"no such kind", "influence", 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskDuskvaneData& data = game->GetDuskvaneData();
    data.tutorialsOn = c.tutorialsOn;
    // The data belongs to the game object and lasts through the loop, so a name marked as shown by
    // one case has to go before the next.
    data.tutorialsSeen.clear();
    if (c.seen) data.tutorialsSeen.insert(c.name);
    EXPECT_FALSE(gui->QueueTutorial(c.name, c.kind, {1, 2, 3}, true));
    EXPECT_TRUE(gui->GetTutorialQueue().empty());
  }
}

TEST_F(QueueTutorialTest, AcceptedTutorialsQueueInOrderWithTheirPlace) {
  EXPECT_TRUE(gui->QueueTutorial("influence", 1, {10, 20, 30}, true));
  EXPECT_TRUE(gui->QueueTutorial("battle", 2, {}, false)) << "kind 2 looks in every group";
  // The same tutorial may wait twice, because it counts as shown only when its window opens, not
  // when it is queued.
  EXPECT_TRUE(gui->QueueTutorial("influence", 2, {}, false));
  ASSERT_EQ(gui->GetTutorialQueue().size(), 3u);
  const TutorialQueueEntry& first = gui->GetTutorialQueue()[0];
  EXPECT_EQ(first.tutorial->GetName(), "influence");
  EXPECT_EQ(first.kind, 1);
  EXPECT_TRUE(first.hasPosition);
  EXPECT_EQ(first.position.y, 20.0f);
  EXPECT_EQ(gui->GetTutorialQueue()[1].tutorial->GetName(), "battle");
  // The entry keeps the kind that was asked for, here 2, and not the group in which the tutorial
  // was found.
  EXPECT_EQ(gui->GetTutorialQueue()[2].kind, 2);
}

TEST_F(QueueTutorialTest, WithoutAGameObjectNothingIsQueued) {
  // The manager is still there and knows the name, so the refusal comes from the missing game
  // object alone.
  game.Reset();
  EXPECT_FALSE(gui->QueueTutorial("influence", 1, {}, false));
  EXPECT_TRUE(gui->GetTutorialQueue().empty());
}

TEST_F(QueueTutorialTest, TutorialsStartOneAtATimeOnceTheShownOneIsGoneAndFollowUpsWaitTheirTurn) {
  AddTutorial("first", DskTutorialManager::FULL, "after first");
  AddTutorial("second", DskTutorialManager::FULL);
  AddTutorial("third", DskTutorialManager::FULL);
  AddTutorial("after first", DskTutorialManager::FULL);
  for (const char* name : {"first", "second", "third"}) ASSERT_TRUE(gui->QueueTutorial(name, 0, {}, false));

  // One update opens the first entry, takes it from the queue and puts its follow-up at the end:
  // second and third were there before and keep their turn.
  gui->Update(0.016f);
  auto* shown = Vyr::Cast<DskTutorialFrame>(gui->GetCurrentTutorial());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetName(), "Tutorial");
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"second", "third", "after first"}));
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("first"), 1u);
  // Marking a tutorial as shown changes saved data, so a save must be asked for in the same step.
  EXPECT_TRUE(game->IsPendingSave());
  EXPECT_FALSE(gui->QueueTutorial("first", 0, {}, false)) << "a shown tutorial is not queued again";

  // Two further updates give a wrong second start its chance; the window and the three waiting
  // entries must be unchanged.
  gui->Update(0.016f);
  gui->Update(0.016f);
  EXPECT_EQ(gui->GetCurrentTutorial(), shown) << "nothing starts while the frame is open";
  EXPECT_EQ(gui->GetTutorialQueue().size(), 3u);
  EXPECT_TRUE(gui->HasOpenOverlay());

  // Taking the frame out is what frees the place. The next update then starts the following entry.
  gui->RemoveObject(shown);
  EXPECT_EQ(gui->GetCurrentTutorial(), nullptr);
  gui->Update(0.016f);
  ASSERT_NE(gui->GetCurrentTutorial(), nullptr);
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"third", "after first"}));
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("second"), 1u);
}

TEST_F(QueueTutorialTest, ADelayedTutorialWaitsAtTheFrontAndClosesItselfAfterItsDisplayTime) {
  AddTutorial("later", DskTutorialManager::FULL);
  // The last two arguments are the delay, 1 second, and the display time, 2 seconds. Left out,
  // there is no delay and the window does not close by itself.
  ASSERT_TRUE(gui->QueueTutorial("battle", 0, {}, false, 1.0f, 2.0f));
  ASSERT_TRUE(gui->QueueTutorial("later", 0, {}, false));
  gui->Update(0.5f);
  EXPECT_EQ(gui->GetCurrentTutorial(), nullptr) << "still waiting";
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"battle", "later"})) << "what queues behind it waits too";
  // 0.5 + 0.6 = 1.1 seconds, past the delay of 1, so the entry starts now and not before.
  gui->Update(0.6f);
  Vyr::Object* shown = gui->GetCurrentTutorial();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("battle"), 1u);
  gui->Update(1.0f);
  EXPECT_EQ(gui->GetCurrentTutorial(), shown) << "shown for its display time";
  // Taken while the window is alive, since the plain pointer cannot be used once it closes. A weak
  // reference does not keep the window, so it can tell that it is gone.
  Vyr::WeakRef first(shown);
  // 1.0 + 1.1 = 2.1 seconds, past the display time of 2. In the same update the window closes and
  // the next entry opens.
  gui->Update(1.1f);
  EXPECT_FALSE(first.IsAlive()) << "closed by itself";
  ASSERT_NE(gui->GetCurrentTutorial(), nullptr) << "the next one follows at once";
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("later"), 1u);
  EXPECT_TRUE(QueuedNames().empty());
  // Without a display time the window waits for the player.
  for (int i = 0; i < 10; ++i) gui->Update(30.0f);
  EXPECT_NE(gui->GetCurrentTutorial(), nullptr);
}

TEST_F(QueueTutorialTest, SkippingInATutorialFrameEmptiesTheQueueAndTurnsTutorialsOff) {
  AddTutorial("second", DskTutorialManager::FULL);
  ASSERT_TRUE(gui->QueueTutorial("battle", 0, {}, false));
  ASSERT_TRUE(gui->QueueTutorial("second", 0, {}, false));
  ASSERT_TRUE(gui->QueueTutorial("influence", 1, {}, false));
  gui->Update(0.016f);
  auto* frame = Vyr::Cast<DskTutorialFrame>(gui->GetCurrentTutorial());
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(gui->GetTutorialQueue().size(), 2u);

  // The event that the skip button would send, handed straight to the frame, so no click has to be
  // placed.
  Vyr::Event skip(&Vyr::GUIEventActivated, DskTutorialFrame::kSkipEventId, nullptr);
  EXPECT_EQ(frame->ProcessEvent(&skip), 1);
  EXPECT_TRUE(gui->GetTutorialQueue().empty());
  EXPECT_FALSE(game->GetDuskvaneData().tutorialsOn);
  EXPECT_TRUE(game->IsPendingSave());
  // The tutorial was never shown and is still known to the manager, so only the switched-off
  // setting can refuse it.
  EXPECT_FALSE(gui->QueueTutorial("second", 0, {}, false));
}

TEST_F(QueueTutorialTest, SkippingTurnsOffLaterTutorialsAndTheFollowUpOfTheSkippedOne) {
  AddTutorial("intro", DskTutorialManager::FULL, "after intro");
  AddTutorial("after intro", DskTutorialManager::FULL);
  ASSERT_TRUE(gui->QueueTutorial("intro", 0, {}, false));
  gui->Update(0.016f);
  auto* frame = Vyr::Cast<DskTutorialFrame>(gui->GetCurrentTutorial());
  ASSERT_NE(frame, nullptr);
  // The follow-up is queued when its tutorial opens, not when it closes, so skipping has to remove
  // an entry that already waits.
  ASSERT_EQ(QueuedNames(), std::vector<std::string>{"after intro"}) << "the follow-up waits behind the frame";

  Vyr::Event skip(&Vyr::GUIEventActivated, DskTutorialFrame::kSkipEventId, nullptr);
  frame->ProcessEvent(&skip);
  EXPECT_TRUE(gui->GetTutorialQueue().empty());
  // The open frame would hold back the queue anyway. With it gone, the updates below would show
  // whatever had been left waiting.
  gui->RemoveObject(frame);
  for (int i = 0; i < 3; ++i) gui->Update(0.016f);
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen, std::set<std::string>{"intro"}) << "nothing else opened";
  for (const char* name : {"after intro", "battle", "influence"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(gui->QueueTutorial(name, 2, {}, false));
  }
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("after intro"), 0u);

  // Closing without skipping ends only that tutorial.
  game->GetDuskvaneData().tutorialsOn = true;
  ASSERT_TRUE(gui->QueueTutorial("battle", 0, {}, false));
  gui->Update(0.016f);
  frame = Vyr::Cast<DskTutorialFrame>(gui->GetCurrentTutorial());
  ASSERT_NE(frame, nullptr);
  Vyr::Event close(&Vyr::GUIEventActivated, DskTutorialFrame::kCloseEventId, nullptr);
  frame->ProcessEvent(&close);
  EXPECT_TRUE(game->GetDuskvaneData().tutorialsOn);
  // Accepted for two reasons that skipping would have changed or hidden: tutorials are still on,
  // and this one was dropped before it was ever shown.
  EXPECT_TRUE(gui->QueueTutorial("after intro", 0, {}, false));
}

// A names B and B names A. Without the check against the shown tutorials the two would open each
// other without end.
TEST_F(QueueTutorialTest, AFollowUpChainBackToItsStartShowsEachTutorialOnce) {
  AddTutorial("A", DskTutorialManager::FULL, "B");
  AddTutorial("B", DskTutorialManager::FULL, "A");
  ASSERT_TRUE(gui->QueueTutorial("A", 0, {}, false));
  // Each opened frame adds its tutorial to the shown set; the frame is closed at once.
  std::vector<std::string> shown;
  std::set<std::string> before;
  // Two frames would do for A and B; the others give a third window the chance to appear.
  for (int frame = 0; frame < 8; ++frame) {
    gui->Update(0.016f);
    if (Vyr::Object* open = gui->GetCurrentTutorial()) {
      for (const std::string& name : game->GetDuskvaneData().tutorialsSeen)
        if (!before.count(name)) shown.push_back(name);
      // The shown names are a set and do not keep their order, so the order is found by comparing
      // with the set of the frame before.
      before = game->GetDuskvaneData().tutorialsSeen;
      gui->RemoveObject(open);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen, (std::set<std::string>{"A", "B"}));
  EXPECT_TRUE(gui->GetTutorialQueue().empty()) << "the second A finds A shown";
}

TEST_F(QueueTutorialTest, APopupWithoutContentIsLoggedAndNotMarkedShown) {
  ASSERT_TRUE(gui->QueueTutorial("influence", 1, {}, false));
  // The entry leaves the queue even though its popup cannot be made; otherwise it would be tried
  // again at each update and hold up what waits behind it.
  gui->Update(0.016f);
  EXPECT_EQ(gui->GetCurrentTutorial(), nullptr);
  EXPECT_TRUE(log->Contains("DskContextualTutorialFrame::Create('tutorials\\content\\influence') -> failed"));
  EXPECT_TRUE(log->Contains("DskGameCommonGUI::ShowTutorial(influence, 1) -> missing content"));
  // A tutorial is marked as shown only once its window exists, so a failed one is not lost to the
  // player.
  EXPECT_EQ(game->GetDuskvaneData().tutorialsSeen.count("influence"), 0u);
  EXPECT_TRUE(gui->QueueTutorial("influence", 1, {}, false)) << "it may come again";
}

TEST_F(QueueTutorialTest, AnEntryLookedUpInEveryGroupShowsAsTheGroupHoldingIt) {
  ASSERT_TRUE(gui->QueueTutorial("battle", 2, {}, false));
  gui->Update(0.016f);
  // Kind 2 says only where to look. Which window opens is decided by the group that holds the
  // tutorial: battle is a full one and gets the full frame.
  EXPECT_NE(Vyr::Cast<DskTutorialFrame>(gui->GetCurrentTutorial()), nullptr);
  EXPECT_FALSE(log->Contains("missing content"));
}

TEST_F(QueueTutorialTest, APlacedTutorialStaysTenUnitsInsideTheScreen) {
  Vyr::GraphicsSettings screen;
  screen.width = 1280;
  screen.height = 720;
  // The limits come from the root's screen size, so the root has to be started with 1280 by 720
  // before a tutorial is placed.
  ASSERT_TRUE(root->VyrInit(screen));
  const float width = 1280, height = 720;
  struct Case {
    const char* what;
    Vyr::Point3D<float> asked;
    Vyr::Point3D<float> placed;  // a negative coordinate: at the far margin
  };
  // x = -50 and y = 5 both lie below the margin and become 10, while (100, 200) is left alone. The
  // far limit depends on the frame's own size, so the table can only mark it with -1.
  const Case cases[] = {
      {"above and left of the screen", {-50, 5, 7}, {10, 10, 7}},
      {"inside", {100, 200, 7}, {100, 200, 7}},
      {"beyond the far edges", {50000, 50000, 7}, {-1, -1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same tutorial is used for each case, so its shown mark is cleared or the next one would
    // be refused.
    game->GetDuskvaneData().tutorialsSeen.clear();
    gui->Update(0.016f);
    // Only one tutorial is open at a time, so the window of the case before must go or the new one
    // would stay in the queue.
    if (Vyr::Object* open = gui->GetCurrentTutorial()) gui->RemoveObject(open);
    ASSERT_TRUE(gui->QueueTutorial("battle", 0, c.asked, true));
    gui->Update(0.016f);
    auto* frame = Vyr::Cast<Vyr::GUIWidget>(gui->GetCurrentTutorial());
    ASSERT_NE(frame, nullptr);
    const Vyr::Point2D<float> size = frame->GetSize();
    const Vyr::Point3D<float> at = frame->GetPosition();
    // The far limit is the screen less the frame and the margin: a frame 400 wide would stand at
    // 1280 - 400 - 10 = 870.
    EXPECT_EQ(at.x, c.placed.x < 0 ? width - size.x - 10 : c.placed.x);
    EXPECT_EQ(at.y, c.placed.y < 0 ? height - size.y - 10 : c.placed.y);
    EXPECT_EQ(at.z, 7);
  }
}

// ---- pause menu

class PauseMenuTest : public CommonGuiTest {
 protected:
  // The navigator is made first, as the overlay asks it for the current screen when Escape is
  // pressed. The observer stands in for whoever listens to the pause notices.
  void SetUp() override {
    CommonGuiTest::SetUp();
    navigator = new DskGUINavigator("GUI Navigator");
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    observer = new Handler("observer");
    gui->AddObserver(observer.Get());
  }
  void TearDown() override {
    gui.Reset();
    navigator.Reset();
    observer.Reset();
    CommonGuiTest::TearDown();
  }
  // Queueing alone changes nothing; the update carries out the change. The ASSERT leaves only this
  // helper, so a test goes on after a failure here.
  void GoTo(DskScreenId screen) {
    Vyr::StrongRef<DskGUIScreenTransition> to(new DskGUIScreenTransition(navigator->GetCurrentScreen(), screen));
    navigator->QueueTransition(to.Get());
    navigator->Update(0.016f);
    ASSERT_EQ(navigator->GetCurrentScreen(), screen);
  }
  void PressEscape() {
    Vyr::InputState& input = root->GetInputState();
    // Cleared before the press and not after it, so a test can read afterwards whether the overlay
    // took the key.
    input.blocked = 0;
    input.keys[27] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    gui->Update(0.016f);
    input.keys[27] = 0;
  }
  // Looks the window up anew each time and gives null when there is none, so tests need not keep a
  // pointer to a window that may have closed.
  DskPauseWindow* PauseWindow() {
    return Vyr::Cast<DskPauseWindow>(gui->FindObject(nullptr, DskPauseWindow::StaticClass()));
  }
  Vyr::StrongRef<DskGUINavigator> navigator;
  Vyr::StrongRef<Handler> observer;
};

TEST_F(PauseMenuTest, EscapeOpensThePauseWindowByScreen) {
  struct Case {
    DskScreenId screen;
    bool opens;
    bool abandonAllowed;
  };
  const Case cases[] = {
      {SCREEN_BATTLE_SUMMARY, false, false}, {SCREEN_MAIN_MENU, false, false},
      {SCREEN_BATTLE_SINGLE, true, true},    {SCREEN_LOCATION, true, true},
      {SCREEN_GAME_LOBBY_MULTI, true, true}, {SCREEN_CHARACTER_SELECTION_SINGLE, true, false},
      {SCREEN_STATISTICS, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenIdToString(c.screen));
    // An open window is a frame and would keep the next case from pausing. It goes before the
    // notes are cleared, since its removal sends a notice as well.
    if (DskPauseWindow* open = PauseWindow()) gui->RemoveObject(open);
    observer->kinds.clear();
    GoTo(c.screen);
    PressEscape();
    DskPauseWindow* window = PauseWindow();
    ASSERT_EQ(window != nullptr, c.opens);
    EXPECT_EQ(root->GetInputState().blocked != 0, c.opens) << "the key press is taken when it pauses";
    if (!window) {
      EXPECT_TRUE(observer->kinds.empty());
      // Asked directly, the run summary still takes the key and opens nothing.
      gui->OpenPauseMenu();
      EXPECT_TRUE(root->GetInputState().blocked);
      // The main menu ignores the key but opens the window when asked directly; the run summary
      // refuses both ways.
      EXPECT_EQ(PauseWindow() != nullptr, c.screen != SCREEN_BATTLE_SUMMARY);
      continue;
    }
    EXPECT_EQ(window->GetName(), "Dsk Pause");
    EXPECT_EQ(window->GetButton(DskPauseWindow::ABANDON)->IsEnabled(), c.abandonAllowed);
    ASSERT_EQ(observer->kinds.size(), 1u) << "no application: only the notice with the window";
  }
}

TEST_F(PauseMenuTest, NoPauseWhileAFrameOrTheCommunicationMenuIsOpenOrTheInputIsTaken) {
  GoTo(SCREEN_BATTLE_SINGLE);
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("Some Frame"));
  gui->InsertObject(frame.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  EXPECT_FALSE(gui->CanOpenPauseMenu());
  PressEscape();
  EXPECT_EQ(PauseWindow(), nullptr);
  // Taking out the same frame makes pausing possible again, which shows that the frame was the
  // reason and not the screen.
  gui->RemoveObject(frame.Get());
  EXPECT_TRUE(gui->CanOpenPauseMenu());

  // Escape closes a tutorial popup instead of pausing under it.
  Vyr::StrongRef<DskContextualTutorialFrame> popup(new DskContextualTutorialFrame("popup"));
  gui->InsertObject(popup.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  PressEscape();
  EXPECT_EQ(PauseWindow(), nullptr);
  // The popup only starts to close on the key press and leaves the overlay at the next update, so
  // its parents are counted after that.
  EXPECT_TRUE(popup->IsClosing());
  gui->Update(0.016f);
  EXPECT_EQ(popup->GetParentCount(), 0u);

  Vyr::InputState& input = root->GetInputState();
  // Set by hand because PressEscape clears blocked, and here the input has to count as taken
  // before the overlay sees the key.
  input.keys[27] = Vyr::KEY_PRESSED;
  input.blocked = 1;
  gui->Update(0.016f);
  input.keys[27] = 0;
  EXPECT_EQ(PauseWindow(), nullptr) << "a key another widget took does not pause";

  PressEscape();
  EXPECT_NE(PauseWindow(), nullptr);
  EXPECT_FALSE(gui->CanOpenPauseMenu()) << "the pause window is a frame itself";
}

TEST_F(PauseMenuTest, ThePadsStartResumesAndTheExitButtonClosesTheRoot) {
  GoTo(SCREEN_BATTLE_SINGLE);
  PressEscape();
  DskPauseWindow* window = PauseWindow();
  ASSERT_NE(window, nullptr);
  Vyr::VyrController pad("pad");
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  input.blocked = 0;
  // An update with the pad connected but no button down, to show that the pad alone does not close
  // the window.
  window->UpdateWidget(0.016f, {});
  EXPECT_NE(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  pad.buttons[Vyr::VyrController::BUTTON_START] = Vyr::KEY_PRESSED;
  input.blocked = 1;
  window->UpdateWidget(0.016f, {});
  EXPECT_NE(window->GetState(), Vyr::GUIFrame::DISAPPEARING) << "a press another widget took does not resume";
  // The button has stayed pressed since the update before; only blocked changes, so the closing
  // can be put down to it.
  input.blocked = 0;
  window->UpdateWidget(0.016f, {});
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The pad is a local of this test, so the input state must not keep its address.
  input.activePad = nullptr;

  Vyr::Event activated(&Vyr::GUIEventActivated, DskPauseWindow::RESUME, nullptr);
  EXPECT_EQ(window->ProcessEvent(&activated), 0) << "resuming is consumed";
}

TEST_F(PauseMenuTest, WithTheApplicationObserversHearTheWindowTheNoticeAndTheClosing) {
  Vyr::StrongRef<OrvApp> app(new OrvApp("Duskvane"));
  GoTo(SCREEN_LOCATION);
  PressEscape();
  DskPauseWindow* window = PauseWindow();
  ASSERT_NE(window, nullptr);
  using Pauses = std::vector<std::pair<int32_t, Vyr::Object*>>;
  // With the application there are two notices for one opening: the first brings the window as
  // sender, the second has none. The observer must not take the null sender for a closing; only
  // the param tells that.
  EXPECT_EQ(observer->pauses, (Pauses{{DskEventPauseMenu::IN_RUN, window}, {DskEventPauseMenu::IN_RUN, nullptr}}));
  observer->pauses.clear();
  gui->RemoveObject(window);
  EXPECT_EQ(observer->pauses, (Pauses{{DskEventPauseMenu::CLOSED, nullptr}}));
  EXPECT_EQ(PauseWindow(), nullptr) << "the closing notice opens nothing";
  gui.Reset();
  app.Reset();
}

// A new display mode, chosen in the overlay's own windows, reaches the overlay first: every screen of
// the application then lays out again, each once, and the overlay stays in the application.
TEST_F(PauseMenuTest, ANewDisplayModeGoesOnFromTheOverlayToEveryScreenOnce) {
  // Counts the layout events it gets and lets them pass on, so an event sent twice shows as 2.
  struct Screen : Vyr::AppObject {
    explicit Screen(const char* name) : AppObject(name) {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &OrvResolutionChangedEvent) ++layouts;
      return 1;
    }
    int layouts = 0;
  };
  Vyr::StrongRef<OrvApp> app(new OrvApp("Duskvane"));
  Vyr::StrongRef<Screen> party(new Screen("party")), rewards(new Screen("rewards"));
  app->InsertObject(party.Get(), Vyr::App::ACTIVE_LAYERS);
  // The overlay goes in between the two screens, so one stands on each side of it and a relay that
  // stops at the overlay, or starts from it, misses one of them.
  app->InsertObject(gui.Get(), Vyr::App::ACTIVE_LAYERS);
  app->InsertObject(rewards.Get(), Vyr::App::ACTIVE_LAYERS);
  Vyr::Event changed(&OrvResolutionChangedEvent, 0, nullptr);
  // Given to the overlay alone, as its own windows would do. The overlay is itself a layer of the
  // application, so passing the event on must not bring it round a second time.
  gui->ProcessEvent(&changed);
  EXPECT_EQ(party->layouts, 1);
  EXPECT_EQ(rewards->layouts, 1);
  EXPECT_EQ(app->FindObject(nullptr, DskGameCommonGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE), gui.Get());
  // The application holds a reference too, so the overlay is taken out before both are let go.
  app->RemoveObject(gui.Get());
  gui.Reset();
  app.Reset();
}

TEST_F(PauseMenuTest, ClosingThePauseWindowOnlyNotifies) {
  GoTo(SCREEN_BATTLE_SINGLE);
  PressEscape();
  DskPauseWindow* window = PauseWindow();
  ASSERT_NE(window, nullptr);
  observer->kinds.clear();
  gui->RemoveObject(window);
  EXPECT_EQ(PauseWindow(), nullptr);
  // The closing notice goes through the same handling as an opening one, so a new window could be
  // waiting in the queue as well as standing in the group. Both are checked, then once more after
  // an update.
  EXPECT_EQ(gui->GetPendingOverlayCount(), 0u);
  gui->Update(0.016f);
  EXPECT_EQ(PauseWindow(), nullptr) << "the closing notice opens nothing";
}

// ---- communication items

using VyrTest::RecordingLobby;

// Builds the bytes expected for one item: the type, the length in four bytes with the lowest
// first, then the text without an ending zero. For type 12 and "smile" that is 12, 5, 0, 0, 0 and
// the five letters.
std::vector<uint8_t> Message(uint8_t type, const std::string& text) {
  std::vector<uint8_t> bytes{type};
  const uint32_t length = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

TEST_F(CommonGuiTest, TheCurrentHerosDetailsNeedAHeroAndTheCommunicationMenuToggles) {
  gui = new DskGameCommonGUI("Game Common GUI");
  gui->OpenCurrenctCharacterDetails();
  EXPECT_TRUE(log->Contains("DskGameCommonGUI::OpenCurrenctCharacterDetails -> character not set"));
  EXPECT_EQ(gui->GetPendingOverlayCount(), 0u);
  gui->ToggleCommunicationMenu();
  EXPECT_TRUE(gui->IsCommunicationMenuOpen());
  // The same call opens and closes the menu, so a caller that needs a certain state has to ask for
  // it first.
  gui->ToggleCommunicationMenu();
  EXPECT_FALSE(gui->IsCommunicationMenuOpen());
}

TEST_F(CommonGuiTest, CoopItemsGoToTheLobbyWithTheirTypeAndTheTextsOwnLength) {
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  Vyr::StrongRef<DskLobbyConnection> connection(new DskLobbyConnection());
  auto lobby = std::make_shared<RecordingLobby>();
  connection->SetLobby(lobby);
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("hero"));
  // The hero stands in two places: as the connection's local player, and below as the overlay's
  // current hero. The items find their way to the lobby through these two.
  ASSERT_NE(connection->InsertObject(hero.Get(), DskLobbyConnection::LOCAL_INSTANCE), Vyr::VYR_GROUP_NONE);
  gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  Vyr::StrongRef<Vyr::Object> sword(new Vyr::Object("Sword")), axe(new Vyr::Object("Great Axe"));

  gui->SendVoiceline("vl_hello");
  gui->SendEmoticon("smile");
  gui->SendCardAddedMessage(sword.Get());
  gui->SendCardRemovedMessage(axe.Get());
  // Two cards travel as one text, their names joined by a colon with the old one first.
  gui->SendCardUpgradedMessage(sword.Get(), axe.Get());
  // A length that does not fit in one byte: 300 is 1 * 256 + 44, so the length bytes are 44, 1, 0,
  // 0. Cut to one byte, it would tell the other side 44.
  gui->SendVoiceline(std::string(300, 'v'));
  const std::vector<std::vector<uint8_t>> expected = {
      Message(11, "vl_hello"),          Message(12, "smile"),
      Message(13, "Sword"),             Message(14, "Great Axe"),
      Message(15, "Sword:Great Axe"),   Message(11, std::string(300, 'v')),
  };
  EXPECT_EQ(lobby->sent, expected);
  EXPECT_TRUE(gui->GetCommunicationCenter().GetQueue().empty()) << "co-op items are not shown locally";

  lobby->state = Vyr::MultiplayerLobby::JOINING;
  gui->SendEmoticon("smile");
  // While the lobby is still joining, the item is dropped with a log line and not kept for later.
  EXPECT_EQ(lobby->sent.size(), expected.size());
  EXPECT_TRUE(log->Contains("DskLobbyConnection::BroadcastMessage -> Lobby not ready"));
}

TEST_F(CommonGuiTest, SinglePlayerItemsAreShownLikeATeammatesAndOtherStatesOnlyLog) {
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  gui->SendVoiceline("vl_hello");
  EXPECT_TRUE(log->Contains("DskGameCommonGUI::SendVoiceline -> unexpected communication state"));
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> stranger(new DskCharacterInstanceMultiRemote("stranger"));
  gui->InsertObject(stranger.Get(), DskGameCommonGUI::CHARACTER);
  // Null cards on purpose: the state has to be checked before the names of the cards are read.
  gui->SendCardUpgradedMessage(nullptr, nullptr);
  EXPECT_TRUE(log->Contains("DskGameCommonGUI::SendCardUpgradedMessage -> unexpected communication state"));
  EXPECT_TRUE(gui->GetCommunicationCenter().GetQueue().empty());
  // The group takes one hero, so the remote one must leave before the single-player hero can
  // enter.
  gui->GetGroup(DskGameCommonGUI::CHARACTER)->Clear(gui.Get(), DskGameCommonGUI::CHARACTER);

  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  Vyr::StrongRef<Vyr::Object> sword(new Vyr::Object("Sword")), axe(new Vyr::Object("Great Axe"));
  gui->SendVoiceline("vl_hello");
  gui->SendCardUpgradedMessage(sword.Get(), axe.Get());
  // The same entries a teammate's items arriving over the lobby make.
  DskEventCommunication fromLobby(DskEventCommunication::INCOMING_VOICELINE, {hero.Get(), "vl_hello", ""});
  gui->ProcessEvent(&fromLobby);
  const auto& queue = gui->GetCommunicationCenter().GetQueue();
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0].sender.Get(), hero.Get());
  EXPECT_EQ(queue[0].text, "vl_hello");
  EXPECT_EQ(queue[0].kind, 0);
  EXPECT_EQ(queue[1].text, "Sword:Great Axe");
  // Kinds count from 0 while the lobby's types start at 11: a voice line is 0 and 11, an upgraded
  // card 4 and 15.
  EXPECT_EQ(queue[1].kind, 4);
  EXPECT_EQ(queue[2].text, queue[0].text);
  EXPECT_EQ(queue[2].kind, queue[0].kind);
}

// ---- gamepad mark

TEST_F(CommonGuiTest, TheGamepadMarkSitsOnItsTargetInsideTheScreen) {
  Vyr::GraphicsSettings screen;
  screen.width = 1280;
  screen.height = 720;
  ASSERT_TRUE(root->VyrInit(screen));
  Vyr::StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("sprites"));
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  gui->SetGamepadMark(nullptr, "A");
  EXPECT_EQ(gui->GetGamepadMark(), nullptr) << "no target makes no mark";

  struct Case {
    const char* what;
    Vyr::StrongRef<Vyr::GUIWidget> target;
    Vyr::Point3D<float> at;
    Vyr::Point2D<float> size;
    Vyr::Point2D<float> mark;
  };
  // The mark is 24 units wide, so centring takes off 12: the button's corner (100, 200) gives (88,
  // 188). The showcase gives 215 + 340 / 2 - 12 = 373 across and 307 + 300 / 2 - 30 = 427 down,
  // where the 30 is measured to the mark's upper edge. The last two are held at 10, and at 1280 -
  // 10 and 720 - 10.
  Case cases[] = {
      {"a widget: centred on its corner", new Vyr::GUIWidget("button"), {100, 200, 0}, {50, 50}, {88, 188}},
      {"a card set: centred, a fifth of its height higher", new CardHand("hand"), {400, 500, 0}, {600, 200},
       {688, 538}},
      {"a showcase: centred across, 30 above its middle", new CardShowcase("Showcase"), {215, 307, 0}, {340, 300},
       {373, 427}},
      {"kept 10 inside the top left", new Vyr::GUIWidget("corner"), {0, 0, 0}, {10, 10}, {10, 10}},
      {"kept 10 inside the bottom right", new Vyr::GUIWidget("far"), {1400, 900, 0}, {10, 10}, {1270, 710}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Place and size are set before the mark is asked for, as its position is worked out in that
    // call.
    c.target->SetPosition(c.at);
    c.target->SetSize(c.size);
    gui->SetGamepadMark(c.target.Get(), "(A)");
    Vyr::GUITextWidget* mark = gui->GetGamepadMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetName(), "gamepad_mark");
    EXPECT_EQ(mark->GetSize().x, 24);
    // Only the five masked flags are compared: the one with value 2 must be set and the other four
    // clear. Further flags may change without failing the test.
    EXPECT_EQ(mark->GetTextFlags() & (1u | 2u | 4u | 8u | 32u), 2u);
    EXPECT_EQ(mark->GetLabel(), "(A)");
    EXPECT_EQ(mark->GetTextIcons(), sprites->GetSpriteTable()) << "the glyphs are the shared sprite table's";
    EXPECT_EQ(mark->GetPosition().x, c.mark.x);
    EXPECT_EQ(mark->GetPosition().y, c.mark.y);
  }
  // A showcase's mark takes the showcase's own depth.
  cases[2].target->SetPosition({215, 307, 3});
  gui->SetGamepadMark(cases[2].target.Get(), "(A)");
  EXPECT_EQ(gui->GetGamepadMark()->GetPosition().z, 3);
  Vyr::StrongRef<Vyr::Object> notAWidget(new Vyr::Object("thing"));
  gui->SetGamepadMark(notAWidget.Get(), "(A)");
  // An object that is no widget has no place on the screen, so the text is emptied while the mark
  // itself stays.
  EXPECT_EQ(gui->GetGamepadMark()->GetLabel(), "");
  // Gives the mark a text again; otherwise the next check would pass on the empty label left by
  // the call before.
  gui->SetGamepadMark(cases[0].target.Get(), "(B)");
  gui->SetGamepadMark(nullptr, "(B)");
  EXPECT_EQ(gui->GetGamepadMark()->GetLabel(), "") << "no target empties the mark";
}

TEST_F(CommonGuiTest, TheGamepadMarkOfABoardObjectStandsAtItsScreenPointInsideTheBattleArea) {
  Vyr::GraphicsSettings screen;
  screen.width = 1280;
  screen.height = 720;
  ASSERT_TRUE(root->VyrInit(screen));
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  Vyr::StrongRef<EmwDungeonBase> board(new EmwDungeonBase("board"));
  // The board must be the current one and have its view set before a world point can be turned
  // into a screen point.
  board->MakeCurrent();
  board->ResetViewRect();
  Vyr::StrongRef<EmwDungObj> thing(new EmwDungObj());
  Vyr::StrongRef<DskCharacterObj> hero(new DskCharacterObj());
  const Vyr::Point2D<float> middle = board->WorldToScreen(0, 0);
  // A point of the world that lies far outside the screen.
  const Vyr::Point2D<float> far = board->WorldToScreen(100000, 100000);
  // Makes sure that the far point really lies beyond the right and lower edges, or the last case
  // would test no limit.
  ASSERT_GT(far.x, 1280);
  ASSERT_GT(far.y, 720);
  struct Case {
    const char* what;
    EmwDungObj* target;
    float wx, wy;
    Vyr::Point2D<float> mark;
  };
  // Half the mark's width, 12, is taken off across, and 5 is added below the floor point. For a
  // hero 170 comes off that, 5 - 170 = -165, but the mark does not rise above 100. The far case
  // stops at 1280 - 40 and 720 - 240.
  const Case cases[] = {
      {"an object: centred below its floor point", thing.Get(), 0, 0, {middle.x - 12, middle.y + 5}},
      {"a hero: 170 higher", hero.Get(), 0, 0, {middle.x - 12, std::max(100.0f, middle.y - 165)}},
      {"kept off the edges and above the hand", thing.Get(), 100000, 100000, {1240, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.target->x = c.wx;
    c.target->y = c.wy;
    gui->SetGamepadMark(c.target, "(A)");
    Vyr::GUITextWidget* mark = gui->GetGamepadMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetLabel(), "(A)");
    // Compared with a tolerance, since the expected place comes out of the board's projection and
    // not from whole numbers.
    EXPECT_FLOAT_EQ(mark->GetPosition().x, c.mark.x);
    EXPECT_FLOAT_EQ(mark->GetPosition().y, c.mark.y);
    EXPECT_EQ(mark->GetPosition().z, 0);
  }
}

}  // namespace
