// The game-wide overlay: queued overlays, drawing order, the relay of run events to the game
// object and the current hero across screen changes.
#include "game/screens/common_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/battle_events.h"
#include "game/content/influence_battle_hooks.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/core/duskvane_game.h"
#include "game/screens/navigator.h"
#include "game/screens/tutorials.h"
#include "tests/support/fresh_root.h"

namespace {

// Where layers note their names when rendered. Null means no recording; a test points it at its
// own local list, so it must be cleared when that test ends.
std::vector<std::string>* drawn = nullptr;

// An application object, as the overlay group accepts no other kind, that draws nothing and only
// records that it was asked to.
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
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    // Kinds are told apart by address, and the cast is valid only after this check. The wrapped
    // event is kept as a bare pointer, good only while the test's event exists.
    if (event->kind == &DskEventGameNotify::kKind) wrapped.push_back(static_cast<DskEventGameNotify*>(event)->wrapped);
    return 0;
  }
  std::vector<const void*> kinds;
  std::vector<Vyr::VyrEvent*> wrapped;
};

// Holds the overlay under test. Each test makes its own, since there is one instance at a time.
class CommonGuiTest : public VyrTest::FreshRootTest {
 protected:
  void TearDown() override {
    drawn = nullptr;
    // The binding is global and would otherwise carry a finished test's handler into the next one.
    DskGameEvents::BindHandler(nullptr);
    gui.Reset();
    FreshRootTest::TearDown();
  }
  // Names in group order, front first, which is the reverse of the drawing order.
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
  gui = Vyr::Cast<DskGameCommonGUI>(cls->CreateObjInstance(DskGameCommonGUI::kInstanceName));
  ASSERT_TRUE(gui);
  EXPECT_EQ(gui->GetName(), "Game Common GUI");
  EXPECT_EQ(DskGameCommonGUI::Instance(), gui.Get());
  // Group 0 takes application objects only; group 1 one hero.
  Vyr::StrongRef<Vyr::Object> plain(new Vyr::Object("plain"));
  EXPECT_EQ(gui->InsertObject(plain.Get(), DskGameCommonGUI::GUI_ELEMENTS), Vyr::VYR_GROUP_NONE);
  Vyr::StrongRef<DskCharacterInstanceSingle> first(new DskCharacterInstanceSingle("first"));
  Vyr::StrongRef<DskCharacterInstanceSingle> second(new DskCharacterInstanceSingle("second"));
  EXPECT_NE(gui->InsertObject(first.Get(), DskGameCommonGUI::CHARACTER), Vyr::VYR_GROUP_NONE);
  // A second hero is refused and does not replace the first, so the old one has to be removed
  // before another is put in.
  EXPECT_EQ(gui->InsertObject(second.Get(), DskGameCommonGUI::CHARACTER), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(gui->GetCharacter(), first.Get());
  // This was the last reference, and the instance pointer is cleared along with the object.
  gui.Reset();
  EXPECT_EQ(DskGameCommonGUI::Instance(), nullptr);
}

TEST_F(CommonGuiTest, QueuedOverlaysEnterOnTheNextUpdateAndTheNewestIsDrawnOnTop) {
  gui = new DskGameCommonGUI("Game Common GUI");
  Vyr::StrongRef<Layer> bar(new Layer("bar"));
  gui->InsertObject(bar.Get(), DskGameCommonGUI::GUI_ELEMENTS, 1);
  gui->AddOverlay(new Layer("first"));
  gui->AddOverlay(new Layer("second"));
  EXPECT_EQ(Elements(), std::vector<std::string>{"bar"}) << "nothing enters before the update";
  EXPECT_EQ(gui->GetPendingOverlayCount(), 2u);

  gui->Update(0.016f);
  // Each queued overlay goes in at the front, in the order of adding: first gives first, bar;
  // second then gives second, first, bar.
  EXPECT_EQ(Elements(), (std::vector<std::string>{"second", "first", "bar"}));
  EXPECT_EQ(gui->GetPendingOverlayCount(), 0u);

  std::vector<std::string> order;
  drawn = &order;
  gui->Render(0.016f);
  // Rendering runs from the back of the group to the front, so the front element is drawn last and
  // ends up on top.
  EXPECT_EQ(order, (std::vector<std::string>{"bar", "first", "second"}));
}

TEST_F(CommonGuiTest, RunEventsAreRelayedToTheGameAndNothingIsConsumed) {
  gui = new DskGameCommonGUI("Game Common GUI");
  Vyr::StrongRef<Handler> game(new Handler("game"));
  DskGameEvents::BindHandler(game.Get());
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));

  DskCharacterRunEventPushedEvent pushed(hero.Get(), nullptr);
  // A result of 1 leaves the event for others, even though it was relayed.
  EXPECT_EQ(gui->ProcessEvent(&pushed), 1);
  ASSERT_EQ(game->wrapped.size(), 1u);
  // The game gets a notification around the very same event, not a copy of it.
  EXPECT_EQ(game->wrapped.front(), &pushed);

  Vyr::Event other(&DskEventCardMoved::kKind, 0, nullptr);
  EXPECT_EQ(gui->ProcessEvent(&other), 1);
  EXPECT_EQ(game->kinds.size(), 1u) << "only run events go to the game";
}

TEST_F(CommonGuiTest, TheHeroStaysForTheRunAndIsLetGoWhenTheRunIsEnteredAnewOrLeft) {
  // One screen change, and whether the hero put in before it is still held after it.
  struct Case {
    DskScreenId from, to;
    bool kept;
  };
  // Moves between lobby, location, battle and reward stay within a run and keep the hero. Leaving
  // for the summary or the main menu lets it go, and so does going from character selection into
  // the lobby, which starts a run. Opening character selection from the main menu does not.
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
    // The group takes one hero only, so one kept from the previous case would make the insertion
    // below fail.
    gui->GetGroup(DskGameCommonGUI::CHARACTER)->Clear(gui.Get(), DskGameCommonGUI::CHARACTER);
    gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
    DskNavigatorScreenChanged changed(c.from, c.to);
    EXPECT_EQ(gui->ProcessEvent(&changed), 1);
    // Compares identity, so an empty group and a different hero both count as not kept.
    EXPECT_EQ(gui->GetCharacter() == hero.Get(), c.kept);
  }
}

// Adds what queueing a tutorial consults: the game's data for the switch and the list of those
// seen, and the manager with one tutorial in each group.
class QueueTutorialTest : public CommonGuiTest {
 protected:
  void SetUp() override {
    CommonGuiTest::SetUp();
    game = new DuskvaneGame("game");
    tutorials = new DskTutorialManager("Tutorials");
    AddTutorial("battle", DskTutorialManager::FULL);
    AddTutorial("influence", DskTutorialManager::CONTEXTUAL);
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  }
  void TearDown() override {
    // Released in the reverse order of making, so the overlay goes before the manager and the game
    // it uses.
    gui.Reset();
    tutorials.Reset();
    game.Reset();
    CommonGuiTest::TearDown();
  }
  void AddTutorial(const std::string& name, Vyr::VyrGroup group) {
    Vyr::StrongRef<DskTutorialClass> tutorial(new DskTutorialClass(name));
    tutorials->InsertObject(tutorial.Get(), group, 1);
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
  // Each case breaks a single condition and meets the rest. Influence is in the contextual group,
  // which is kind 1, so kind 0 misses it, and 5 is no kind at all.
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
    // The game is shared by all cases, so the name marked as seen in one must not refuse the next.
    data.tutorialsSeen.clear();
    if (c.seen) data.tutorialsSeen.insert(c.name);
    EXPECT_FALSE(gui->QueueTutorial(c.name, c.kind, {1, 2, 3}, true));
    EXPECT_TRUE(gui->GetTutorialQueue().empty());
  }
}

TEST_F(QueueTutorialTest, AcceptedTutorialsQueueInOrderWithTheirPlace) {
  EXPECT_TRUE(gui->QueueTutorial("influence", 1, {10, 20, 30}, true));
  EXPECT_TRUE(gui->QueueTutorial("battle", 2, {}, false)) << "kind 2 looks in every group";
  // The same tutorial is accepted twice: queueing neither marks it as seen nor looks for it in the
  // queue.
  EXPECT_TRUE(gui->QueueTutorial("influence", 2, {}, false));
  ASSERT_EQ(gui->GetTutorialQueue().size(), 3u);
  const TutorialQueueEntry& first = gui->GetTutorialQueue()[0];
  EXPECT_EQ(first.tutorial->GetName(), "influence");
  EXPECT_EQ(first.kind, 1);
  EXPECT_TRUE(first.hasPosition);
  EXPECT_EQ(first.position.y, 20.0f);
  EXPECT_EQ(gui->GetTutorialQueue()[1].tutorial->GetName(), "battle");
  // The entry keeps the kind asked for, 2, and not the group where the tutorial was found.
  EXPECT_EQ(gui->GetTutorialQueue()[2].kind, 2);
}

TEST_F(QueueTutorialTest, WithoutAGameObjectNothingIsQueued) {
  // The manager and the overlay are still there, so the refusal comes from the missing game alone.
  game.Reset();
  EXPECT_FALSE(gui->QueueTutorial("influence", 1, {}, false));
  EXPECT_TRUE(gui->GetTutorialQueue().empty());
}

}  // namespace
