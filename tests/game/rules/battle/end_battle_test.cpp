// The end state on a real battle of the sample content: what a victory, a defeat, an abandonment
// and an error leave in the hero's run, which saves follow, and the start's errors 209 and 210.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "game/rules/board/arena_generator.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/core/mod_config.h"
#include "game/rules/run/score_run_event.h"
#include "tests/dungeon/scene/board_fingerprint.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/run_bottom_bar.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

// Gives the tests below loaded sample content and a way to bring a battle past its start. A test
// makes a hero, builds a battle on it, calls PassTheStart and then sets the end state. What that
// left behind is read from the hero, the state and the event log.
class EndBattleTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    // Taken before the base set-up and the content load, so that the directory restored in
    // TearDown is the one from before the test, whatever either of them changes.
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    const fs::path folder = VyrTest::MakeScratchFolder("end_battle");
    fs::create_directories(folder / "lang_en");
    std::string error;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
  }
  void TearDown() override {
    RenderFixture::TearDown();
    // Comes last, so the base class still tears down in the directory the test ran in.
    fs::current_path(previous_);
  }

  // Frames until the battle start has installed its arena (or ended).
  static void PassTheStart(SampleBattle::Battle& battle) {
    // The cast gives null as soon as another state has taken over, which ends the loop for a
    // started battle and for a failed start alike. The limit of 200 frames of 0.05 s is 10 s of
    // battle time; when it runs out the helper returns without a failure, and the caller's own
    // expectations have to notice.
    for (int i = 0; i < 200 && Vyr::Cast<DskInitializeBattleStateSingle>(battle.Controller()->GetState()); ++i) {
      auto* start = Vyr::Cast<DskInitializeBattleStateSingle>(battle.Controller()->GetState());
      // Waits in real time while the start's worker thread runs, so that the 200 frames are not
      // used up on a slow machine. With no thread there is nothing to wait for and the frame runs
      // at once.
      while (start->GetThread() && !start->GetThread()->IsFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      battle.Frame(0.05f);
    }
  }

  // Turns the events from index `from` onwards into text. Passing an earlier log size gives just
  // the events added since; if none were added the result is empty.
  static std::vector<std::string> Log(DskCharacterInstanceBase* hero, size_t from = 0) {
    std::vector<std::string> lines;
    const auto& events = hero->GetEventLog();
    for (size_t i = from; i < events.size(); ++i) lines.push_back(events[i]->ToString(hero));
    return lines;
  }
  // rfind with position 0 can match at the start of a line and nowhere else. A short prefix
  // therefore covers a family of events: "RUN_CLOSE" counts both "RUN_CLOSE (Win)" and "RUN_CLOSE
  // (Death)".
  static size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  // A member rather than a local of SetUp, so that the loaded content lasts through the test body
  // and TearDown.
  SampleBattle::Content content_;

 private:
  fs::path previous_;
};

// Floors 11 and 12 lie on either side of the last floor of a standard run, and the endless row
// shows that floor 12 ends nothing there. The results are read right after SetState with no frame
// in between, so the end state has to do all this work while it is being set.
TEST_F(EndBattleTest, VictoryAndDefeatCloseTheRunOrGoOnByFloor) {
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t floor;
    bool endless;
    bool runOver;
    bool savedFinished;
    const char* close;
    int32_t next;  // the screen the battle leaves for
  } cases[] = {
      {"victory on floor 11 goes on", END_VICTORY, 11, false, false, false, nullptr, SCREEN_BATTLE_REWARD},
      {"victory on floor 12 wins the run", END_VICTORY, 12, false, true, true, "RUN_CLOSE (Win)",
       SCREEN_BATTLE_SUMMARY},
      {"victory on endless floor 12 goes on", END_VICTORY, 12, true, false, false, nullptr, SCREEN_BATTLE_REWARD},
      {"defeat closes the run", END_DEFEAT, 3, false, true, true, "RUN_CLOSE (Death)", SCREEN_BATTLE_SUMMARY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = SampleBattle::MakeHero(c.floor);
    if (c.endless) hero->gameVariant = GAME_VARIANT_ENDLESS;
    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    // Events of the set-up and the battle start lie before this index, so the counts below concern
    // the end state alone.
    const size_t before = hero->GetEventLog().size();
    auto* end = new DskEndBattleState(c.kind);
    // Keeps the state alive for the reads below, whatever the controller does with its own
    // reference.
    Vyr::StrongRef<DskEndBattleState> held(end);
    battle.Controller()->SetState(end);
    const std::vector<std::string> lines = Log(hero.Get(), before);
    EXPECT_EQ(end->runOver, c.runOver);
    EXPECT_EQ(end->savedFinished, c.savedFinished);
    // The two saves exclude each other: a run that is over is saved as finished, and one that goes
    // on is saved as continuing.
    EXPECT_EQ(end->savedContinuing, !c.savedFinished);
    // The 20 points belong to the won battle and not to the run, so all three victory rows have
    // them, whether or not the run closes.
    EXPECT_EQ(Count(lines, "SCORE (BattleWon, 20)"), c.kind == END_VICTORY ? 1u : 0u);
    EXPECT_EQ(Count(lines, "BATTLE_FINISHED"), 1u) << ::testing::PrintToString(lines);
    if (c.close) EXPECT_EQ(Count(lines, c.close), 1u);
    else EXPECT_EQ(Count(lines, "RUN_CLOSE"), 0u);
    // By now the hero is detached from the arena, so code running after the end state can't reach
    // battle values through this component.
    EXPECT_EQ(hero->GetDungeonComponent(), nullptr);
    EXPECT_EQ(end->nextScreen, c.next);
    // A battle that gives rewards leaves them pending in the saved hero, with the seed of their choices.
    EXPECT_EQ(hero->locationState.pending, c.next == SCREEN_BATTLE_REWARD ? 1 : 0);
  }
}

// With fades skipped, a handful of navigator updates is enough to complete a transition. The
// configuration is a shared instance, so the flag goes back to 0 after the last row.
TEST_F(EndBattleTest, TheQueuedTransitionLeavesTheBattleForItsScreen) {
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t errorCode;
    int32_t floor;
    int32_t start;  // where the navigator stands during the battle
    int32_t screen;
  } cases[] = {
      {"rewards after a victory on floor 11", END_VICTORY, 0, 11, SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_REWARD},
      {"the summary after the last floor", END_VICTORY, 0, 12, SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_SUMMARY},
      {"the summary after a defeat", END_DEFEAT, 0, 4, SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_SUMMARY},
      {"the party screen after an error", END_ERROR, 211, 2, SCREEN_BATTLE_SINGLE, SCREEN_GAME_LOBBY_SINGLE},
      {"nothing after an abandoned battle", END_ABANDONED, 0, 2, SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_SINGLE},
      {"a debug battle over the main menu stays", END_VICTORY, 0, 11, SCREEN_MAIN_MENU, SCREEN_MAIN_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The end state is not handed this navigator, yet the queue checked below is this one's, so it
    // has to exist before the battle ends. Its first transition puts it on the row's starting
    // screen.
    Vyr::StrongRef<DskGUINavigator> navigator(new DskGUINavigator("Navigator"));
    navigator->QueueTransition(
        Vyr::StrongRef<DskGUIScreenTransition>(new DskGUIScreenTransition(SCREEN_LAUNCHER, c.start)).Get());
    navigator->Update(0.016f);
    ASSERT_EQ(navigator->GetCurrentScreen(), c.start);
    auto hero = SampleBattle::MakeHero(c.floor);
    {
      // The inner scope destroys the battle before the navigator is updated again, so the queued
      // transition has to work without the battle that queued it.
      SampleBattle::Battle battle(hero.Get(), 7);
      PassTheStart(battle);
      battle.Controller()->SetState(new DskEndBattleState(c.kind, c.errorCode));
      // Rows whose screen equals their start expect an empty queue, not a transition to the same
      // screen. The last row is a floor 11 victory like the first; standing on the main menu is
      // what keeps it from queueing the rewards.
      EXPECT_EQ(navigator->GetQueuedCount(), c.screen == c.start ? 0u : 1u);
    }
    for (int i = 0; i < 4; ++i) navigator->Update(0.016f);
    EXPECT_EQ(navigator->GetCurrentScreen(), c.screen);
    EXPECT_FALSE(log->Contains("Invalid transition"));
  }
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

TEST_F(EndBattleTest, AWonRunMarksTheFirstVictoryAndOpensTheLockedClasses) {
  DuskvaneGame* game = DuskvaneGame::Instance();
  ASSERT_NE(game, nullptr);
  DskCharacterManager* characters = DskCharacterManager::Instance();
  ASSERT_NE(characters, nullptr);
  // The sample classes may all be open from the start, so a class made here gives the victory
  // something to unlock. It goes into the shared manager, and the last line of the test takes it
  // out again.
  Vyr::StrongRef<DskCharacterClass> locked(new DskCharacterClass("locked_class"));
  characters->InsertObject(locked.Get(), 0);
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t floor;
    bool won;
  } cases[] = {
      {"victory on the last floor", END_VICTORY, 12, true},
      {"victory on floor 11", END_VICTORY, 11, false},
      {"defeat on the last floor", END_DEFEAT, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskDuskvaneData& data = game->GetDuskvaneData();
    // The progress belongs to the game and outlives a row. Without this reset the won first row
    // would leave its flag, torment level and unlocked class behind, and the two rows that expect
    // none of them would fail.
    data.gameModeFlag = false;
    data.unlockData.maxWonTorment = 0;
    for (DskCharacterClass* cls : characters->Classes().Members()) game->GetClassProgress(cls->GetName()).classUnlocked = false;
    auto hero = SampleBattle::MakeHero(c.floor);
    Vyr::StrongRef<DskTormentClass> torment(new DskTormentClass("heavy"));
    // These 3 points are what a won run records as maxWonTorment, starting from the 0 set above.
    // In the other two rows it stays 0.
    torment->tormentPoints = 3;
    hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    battle.Controller()->SetState(new DskEndBattleState(c.kind));
    EXPECT_EQ(data.gameModeFlag, c.won);
    EXPECT_EQ(data.unlockData.maxWonTorment, c.won ? 3 : 0);
    EXPECT_EQ(game->GetClassProgress("locked_class").classUnlocked, c.won);
    // A class open from the start needs no marker.
    for (DskCharacterClass* cls : characters->Classes().Members())
      if (cls->IsUnlockedFromStart()) {
        EXPECT_FALSE(game->GetClassProgress(cls->GetName()).classUnlocked) << cls->GetName();
      }
  }
  characters->RemoveObject(locked.Get(), 0);
}

TEST_F(EndBattleTest, AnEndlessVictoryUploadsItsFloorUnlessAModifierWasSkipped) {
  DskLeaderboardCollection* boards = DuskvaneGame::Instance()->GetLeaderboards();
  ASSERT_NE(boards, nullptr);
  // A reference to the board's live list, not a copy: it shows what the end state adds, and
  // clearing it in the loop empties the real list, so an earlier row's upload isn't counted again.
  auto& uploads = boards->GetBoard(DskLeaderboardCollection::ENDLESS_FLOOR_V2)->PendingUploads();
  struct Case {
    const char* name;
    uint8_t kind;
    bool endless;
    bool skipped;
    bool uploaded;
  } cases[] = {
      {"endless victory", END_VICTORY, true, false, true},
      {"endless victory after a skip", END_VICTORY, true, true, false},
      {"standard victory", END_VICTORY, false, false, false},
      {"endless defeat: the summary uploads it", END_DEFEAT, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uploads.clear();
    auto hero = SampleBattle::MakeHero(5);
    if (c.endless) hero->gameVariant = GAME_VARIANT_ENDLESS;
    // A modifier instance without a class stands for a skipped choice. Its presence in the hero's
    // group is the sole difference between the first two rows.
    if (c.skipped)
      hero->InsertObject(new DskEndlessModifierInstance(nullptr, 4, 0), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    battle.Controller()->SetState(new DskEndBattleState(c.kind));
    ASSERT_EQ(uploads.size(), c.uploaded ? 1u : 0u);
    // The list is empty in these rows, so reading uploads[0] below would be out of bounds.
    if (!c.uploaded) continue;
    EXPECT_EQ(uploads[0].score, 5);
    EXPECT_EQ(uploads[0].boardName, "endless_floor_v2_singl_" + hero->GetCharacterClass()->GetName());
  }
}

TEST_F(EndBattleTest, AQuickWinScoresFiftyOnlyAtTheFinalBossesLocation) {
  // This class is not registered with the monster manager; the local reference keeps it alive
  // while the run map points to it. Floor range 12 to 12 together with the boss flag makes it the
  // final boss in the first row.
  Vyr::StrongRef<DskMonsterClass> finalBoss(new DskMonsterClass("final_boss"));
  finalBoss->boss = true;
  finalBoss->floorRange = {12, 12};
  struct Case {
    const char* name;
    DskMonsterClass* pathMonster;
    size_t quickWins;
  } cases[] = {
      {"the final boss's location", finalBoss.Get(), 1},
      {"a miniboss's location", DskMonsterManager::Instance()->FindByName(Vyr::Content::kSampleMonsterRatKing), 0},
      {"a regular floor", DskMonsterManager::Instance()->FindByName(Vyr::Content::kSampleMonsterRat), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.pathMonster, nullptr);
    auto hero = SampleBattle::MakeHero(12);
    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    // Floors are stored from index 0, so floor 12 is entry 11. The change comes after the start,
    // which means the fight itself is the same in the three rows and the bonus must be read from
    // the map when the battle ends.
    hero->GetRunMap().Floors()[11].paths[0].monsterClass = c.pathMonster;
    battle.Controller()->SetState(new DskEndBattleState(END_VICTORY));
    EXPECT_EQ(Count(Log(hero.Get()), "SCORE (QuickWinWithFinalBoss, 50)"), c.quickWins);
  }
}

// The bonuses share one base and don't build on each other: a quarter of 1000 is 250 each time,
// where a second bonus taken from 1250 would give 312. Floor 25 makes three blocks because a block
// counts once begun: 24 floors fill two and the 25th opens the third.
TEST_F(EndBattleTest, RunEndBonusesTakeAQuarterOfTheScorePerTormentPointAndEndlessBlock) {
  auto hero = SampleBattle::MakeHero(25);
  hero->gameVariant = GAME_VARIANT_ENDLESS;
  Vyr::StrongRef<DskTormentClass> torment(new DskTormentClass("heavy"));
  torment->tormentPoints = 3;
  hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
  SampleBattle::Battle battle(hero.Get(), 7);
  PassTheStart(battle);
  // The constructor takes the kind of score and the points are then overwritten, giving 600 + 400
  // = 1000. Ending in a defeat keeps the 20 points of a won battle out of that base; with them a
  // quarter would be 255.
  for (int32_t points : {600, 400}) {
    Vyr::StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(400));
    score->points = points;
    hero->PushRunEvent(score.Get());
  }
  battle.Controller()->SetState(new DskEndBattleState(END_DEFEAT));
  const std::vector<std::string> lines = Log(hero.Get());
  // 1000 points before the bonuses: 250 for each of 3 torment points, and 3 blocks of 12 floors.
  EXPECT_EQ(Count(lines, "SCORE (TormentBonus, 250)"), 3u);
  EXPECT_EQ(Count(lines, "SCORE (EndlessBonus, 250)"), 3u);
}

// Each bonus of a won battle or run, earned and missed by the one value it rests on. Three kinds share
// one name, so the events are counted by kind.
TEST_F(EndBattleTest, EachWinBonusRestsOnItsOwnCondition) {
  using Setup = std::function<void(DskCharacterInstanceSingle*, SampleBattle::Battle&)>;
  auto nothing = [](DskCharacterInstanceSingle*, SampleBattle::Battle&) {};
  // The deck made of these sample classes alone.
  auto deckOf = [](std::vector<std::string> classes) {
    // The names are captured by value because the returned setup runs long after deckOf has
    // returned. The ASSERT inside leaves just this lambda: a missing card class marks the test as
    // failed, but the case still runs on.
    return [classes](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) {
      std::vector<Vyr::Object*> cards;
      // The cards are gathered into a separate list first, so that removing them doesn't change
      // the group while it is being walked.
      hero->EnumObjects(DskCharacterInstanceBase::CARDS, cards);
      for (Vyr::Object* card : cards) hero->RemoveObject(card, DskCharacterInstanceBase::CARDS);
      for (const std::string& cls : classes) ASSERT_TRUE(SampleBattle::AddDeckCard(hero, cls)) << cls;
    };
  };
  // Holds the artifact classes until the test ends, since the instances are made from bare
  // pointers to them. The setups capture this list by reference, so it has to be declared before
  // the cases that store them.
  std::vector<Vyr::StrongRef<DskArtifactClass>> madeClasses;
  // The hero's artifacts replaced by `count` of a new class of that type and visibility.
  auto artifactsOf = [&madeClasses](int count, uint8_t type, bool visible) {
    return [&madeClasses, count, type, visible](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) {
      std::vector<Vyr::Object*> held;
      hero->EnumObjects(DskRunHooks::kArtifactsGroup, held);
      for (Vyr::Object* artifact : held) hero->RemoveObject(artifact, DskRunHooks::kArtifactsGroup);
      Vyr::StrongRef<DskArtifactClass> cls(new DskArtifactClass("bonus_test_artifact"));
      cls->type = type;
      cls->isVisible = visible;
      madeClasses.push_back(cls);
      for (int i = 0; i < count; ++i)
        hero->InsertObject(new DskArtifactInstance(cls.Get(), int16_t(hero->GenerateArtifactInstanceId())),
                           DskRunHooks::kArtifactsGroup, 1);
    };
  };
  auto gemstones = [](int32_t value) {
    return [value](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) { hero->SetCharParam(CP_GEMSTONES, value); };
  };
  // A deck of one strike whose class has that rarity.
  DskCardClass* strike = DskCardManager::Instance()->FindCardClass("wayfarer_strike");
  ASSERT_NE(strike, nullptr);
  // The rarity sits on the class shared by all cards of that kind, not on the hero's card, so the
  // original value is kept here and put back after each run of the loop.
  const auto strikeRarity = strike->rarity;
  auto rarity = [strike, deckOf](int r) {
    // The deck is cut down to the one strike first. No other card's rarity can then decide the
    // bonus, and changing the class decides it alone.
    return [strike, r, deck = deckOf({"wayfarer_strike"})](DskCharacterInstanceSingle* hero, SampleBattle::Battle& b) {
      deck(hero, b);
      strike->rarity = static_cast<decltype(strike->rarity)>(r);
    };
  };
  // The plain and the honed strike count as two different classes here, so this deck still has no
  // duplicates, while two plain strikes miss the bonus.
  const std::vector<std::string> distinct = {"wayfarer_strike", "wayfarer_strike_honed", "common_cinder"};
  std::vector<std::string> many;
  for (int i = 0; i < 26; ++i) many.push_back("wayfarer_strike");
  // One card fewer, 25 against 26, pins the limit exactly. The gemstone rows do the same with 9
  // against 8 and 21 against 20.
  std::vector<std::string> fewer(many.begin(), many.end() - 1);
  struct Case {
    const char* name;
    int32_t floor;  // 11: the battle is won, 12: the run is won too
    uint32_t kind;
    Setup earn, miss;
  } cases[] = {
      {"104 every hero alive", 11, 104, nothing,
       [](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) {
         hero->GetDungeonComponent()->GetCharacterObj()->state = DskCharacterObj::kStateDead;
       }},
      {"105 a miniboss within 10 rounds", 11, 105,
       [](DskCharacterInstanceSingle*, SampleBattle::Battle& b) {
         // Both setups of this case record one miniboss killed, so only the round differs: round
         // 10 still earns the bonus and round 11 misses it.
         b.Controller()->GetArena()->minibossesKilled = 1;
         b.Controller()->round = 10;
       },
       [](DskCharacterInstanceSingle*, SampleBattle::Battle& b) {
         b.Controller()->GetArena()->minibossesKilled = 1;
         b.Controller()->round = 11;
       }},
      {"200 no damage over the run", 12, 200,
       [](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) { hero->damageTaken = 0; },
       [](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) { hero->damageTaken = 1; }},
      {"201 never fell", 12, 201,
       [](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) { hero->healingReceived = 0; },
       [](DskCharacterInstanceSingle* hero, SampleBattle::Battle&) { hero->healingReceived = 1; }},
      {"202 no two cards of a class", 12, 202, deckOf(distinct), deckOf({"wayfarer_strike", "wayfarer_strike"})},
      {"203 no card of rarity 1 or 2", 12, 203, rarity(3), rarity(2)},
      {"203 rarity 1 is rare too", 12, 203, rarity(0), rarity(1)},
      {"204 no artifact of another type", 12, 204, artifactsOf(3, 0, true), artifactsOf(1, 2, true)},
      {"205 ten visible artifacts", 12, 205, artifactsOf(10, 0, true), artifactsOf(10, 0, false)},
      {"206 nine gemstones", 12, 206, gemstones(9), gemstones(8)},
      {"207 twenty-one gemstones", 12, 207, gemstones(21), gemstones(20)},
      {"208 a deck of 26 cards", 12, 208, deckOf(many), deckOf(fewer)},
  };
  // Other kinds of event fail the cast and are skipped. Comparing scoreType rather than the text
  // keeps apart the kinds that print the same name.
  auto countOf = [](DskCharacterInstanceBase* hero, uint32_t kind) {
    size_t n = 0;
    for (const auto& event : hero->GetEventLog())
      if (auto* score = dynamic_cast<const DskScoreRunEvent*>(event.Get()); score && score->scoreType == kind) ++n;
    return n;
  };
  for (const Case& c : cases) {
    for (bool earned : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (earned ? ", earned" : ", missed"));
      auto hero = SampleBattle::MakeHero(c.floor);
      SampleBattle::Battle battle(hero.Get(), 7);
      // The setups have to run after the start, because some of them reach into the hero's dungeon
      // component and the controller's arena, which the start installs.
      PassTheStart(battle);
      (earned ? c.earn : c.miss)(hero.Get(), battle);
      // The bonus is measured as a difference, so a score of the same kind logged earlier doesn't
      // count. The log only grows here, so the unsigned subtraction can't wrap.
      const size_t before = countOf(hero.Get(), c.kind);
      battle.Controller()->SetState(new DskEndBattleState(END_VICTORY));
      EXPECT_EQ(countOf(hero.Get(), c.kind) - before, earned ? 1u : 0u);
      // The remaining changes end with this row's hero and battle, but the strike class is shared,
      // so a changed rarity would leak into the next deck.
      strike->rarity = strikeRarity;
    }
  }
}

TEST_F(EndBattleTest, AHeroLeftAtZeroByAWonBattleGoesOnWithOneHitPointAndNoHealingBonus) {
  auto hero = SampleBattle::MakeHero(12);
  SampleBattle::Battle battle(hero.Get(), 7);
  PassTheStart(battle);
  // Sets the hit points alone and leaves the hero's state untouched, unlike the setup of case 104,
  // which marks the character as dead. That is why the NoDeaths score is still expected below.
  hero->GetDungeonComponent()->SetHP(0, "");
  battle.Controller()->SetState(new DskEndBattleState(END_VICTORY));
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 1);
  // The one hit point given back is booked as healing, and this count of 1 is what costs the
  // NoHealing bonus, just as in the missed half of case 201.
  EXPECT_EQ(hero->healingReceived, 1);
  const std::vector<std::string> lines = Log(hero.Get());
  // The prefix stops before the points, so a NoHealing score of any amount would be caught.
  EXPECT_EQ(Count(lines, "SCORE (NoHealing"), 0u);
  EXPECT_EQ(Count(lines, "SCORE (NoDeaths, 100)"), 1u);
}

// The battle start sends the heroes' artifacts out of their bottom-bar sections; a battle after which
// the run goes on gives every hero's section its artifacts back, so that icons show and new ones are
// added again.
TEST_F(EndBattleTest, ARunThatGoesOnGivesEveryHerosSectionItsArtifactsBack) {
  // Run once with a single section and once with two, so that restoring the first hero's section
  // alone would not pass. Floor 11 is chosen because a victory there lets the run go on.
  for (bool companion : {false, true}) {
    SCOPED_TRACE(companion ? "with a companion" : "alone");
    auto hero = SampleBattle::MakeHero(11);
    if (companion) SampleBattle::AddCompanion(hero.Get());
    Vyr::StrongRef<DskGameCommonGUI> common = VyrTest::CommonGUIWithBottomBar(hero.Get());
    DskGameBottomBar* bar = common->GetBottomBar();
    ASSERT_NE(bar, nullptr);
    bar->screenId = SCREEN_BATTLE_SINGLE;
    std::vector<DskGameBottomBarSection*> sections;
    for (const DskGameBottomBar::Entry& entry : bar->GetSectionList())
      sections.push_back(entry.section.GetAs<DskGameBottomBarSection>());
    ASSERT_EQ(sections.size(), companion ? 2u : 1u);

    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    // Both flags are cleared by hand after the start, so finding them true below can only be the
    // work of the end state.
    for (DskGameBottomBarSection* section : sections) {
      section->artifactsEnabled = false;  // as the artifacts' disappearance leaves them
      section->artifactsDirty = false;
    }
    battle.Controller()->SetState(new DskEndBattleState(END_VICTORY));
    for (size_t i = 0; i < sections.size(); ++i) {
      EXPECT_TRUE(sections[i]->artifactsEnabled) << i;
      EXPECT_TRUE(sections[i]->artifactsDirty) << i;
    }
  }
}

// The hit points are noted before the battle, then lowered by 5 on the dungeon component. The hero
// must still hold the first number afterwards: abandoning drops the battle's values instead of
// writing them back, and the run is saved as continuing.
TEST_F(EndBattleTest, AnAbandonedBattleLeavesTheHeroesValuesAndSaysSo) {
  auto hero = SampleBattle::MakeHero(2);
  const int32_t hp = hero->GetCharParam(CP_CURRENT_HP);
  SampleBattle::Battle battle(hero.Get(), 7);
  PassTheStart(battle);
  hero->GetDungeonComponent()->SetHP(static_cast<int16_t>(hp - 5), "");
  // Goes through the controller instead of setting the state directly, so it also checks that
  // AbandonBattle itself leads to an end state.
  battle.Controller()->AbandonBattle();
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), hp);
  const std::vector<std::string> lines = Log(hero.Get());
  EXPECT_EQ(lines.back(), "MARKER (Battle abandoned)");
  auto* end = Vyr::Cast<DskEndBattleState>(battle.Controller()->GetState());
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->savedContinuing);
}

// Nothing here sets the end state: the start fails by itself, and PassTheStart returns because the
// end state has replaced it. The marker must be the last event, so nothing may be logged after the
// error.
TEST_F(EndBattleTest, StartErrorsEndTheBattleWithTheirCodes) {
  struct Case {
    const char* name;
    int32_t floor;
    const char* tileset;
    int32_t code;
  } cases[] = {
      {"no arena description for the floor", 40, nullptr, 209},
      {"no tileset of that name", 2, "tilesets\\missing.vyr", 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = SampleBattle::MakeHero(c.floor);
    // Has to happen before the battle is built, since the start reads the map. All floors are
    // changed, so it doesn't matter which entry is looked up. The first row leaves the tilesets
    // alone, and its error comes from floor 40 itself.
    if (c.tileset)
      for (DskRunMapFloor& floor : hero->GetRunMap().Floors()) floor.tileset = c.tileset;
    SampleBattle::Battle battle(hero.Get(), 7);
    PassTheStart(battle);
    auto* end = Vyr::Cast<DskEndBattleState>(battle.Controller()->GetState());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, END_ERROR);
    EXPECT_EQ(end->errorCode, c.code);
    EXPECT_EQ(Log(hero.Get()).back(), "MARKER (Error: " + std::to_string(c.code) + ")");
  }
}

TEST_F(EndBattleTest, AnErrorEndWithoutACodeUsesZero) {
  auto hero = SampleBattle::MakeHero(2);
  SampleBattle::Battle battle(hero.Get(), 7);
  PassTheStart(battle);
  // Drops the lines of the set-up, so the message found below can only come from this end state.
  log->Clear();
  battle.Controller()->SetState(new DskEndBattleState(END_ERROR));
  EXPECT_EQ(Log(hero.Get()).back(), "MARKER (Error: 0)");
  EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [](const std::string& line) {
    return line.find("DskEndBattleState::InitializeState_Error -> Error code not set") != std::string::npos;
  }));
}

}  // namespace

namespace {

using ArenaGeneratorTest = EndBattleTest;

// Finds the text anywhere in a line, unlike Count, which matches the beginning, because log lines
// may carry something in front of the message.
bool Logged(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(ArenaGeneratorTest, OneDescriptionGivesOneArenaSetUpForBattle) {
  DskArenaDescription description;
  description.tilesetName = "tilesets\\crypt.vyr";
  description.ruleSetName = "default";
  description.seed = 77;
  description.pathLength = 5000;
  description.buildModifier = 0.5f;
  EmwTileset* tileset = DskDungeonGenerator::FindTileset(description.tilesetName);
  ASSERT_NE(tileset, nullptr);
  // Two generators share one description and tileset but keep their own results. GenerateDungeon
  // comes first, as SetUpArena works on the board it made.
  DskDungeonGenerator a(1, description, tileset), b(1, description, tileset);
  ASSERT_NE(a.GenerateDungeon(), nullptr);
  ASSERT_NE(b.GenerateDungeon(), nullptr);
  a.SetUpArena();
  b.SetUpArena();
  EXPECT_EQ(a.centreX, b.centreX);
  EXPECT_EQ(a.centreY, b.centreY);
  // Equal next numbers show that both generators drew equally often from equal seeds. One extra
  // draw in either would shift its sequence even if the boards looked alike.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.GetResult()->GetRandom().Next(), b.GetResult()->GetRandom().Next());
  // The sample arena's template is 1600 x 800 units.
  auto* camera = Vyr::Cast<DskDungeonCamera>(a.GetResult()->GetCamera());
  ASSERT_NE(camera, nullptr);
  // With the 1600 x 800 template, the left and right bounds lie 12 units inside the tile (1600 -
  // 12 = 1588), while the bottom lies 64 beyond its height (800 + 64 = 864). The camera itself
  // starts 70 units below the centre.
  EXPECT_FLOAT_EQ(camera->bounds.left, 12);
  EXPECT_FLOAT_EQ(camera->bounds.top, 12);
  EXPECT_FLOAT_EQ(camera->bounds.right, 1588);
  EXPECT_FLOAT_EQ(camera->bounds.bottom, 864);
  EXPECT_FLOAT_EQ(camera->x, a.centreX);
  EXPECT_FLOAT_EQ(camera->y, a.centreY + 70);
  EXPECT_EQ(a.GetResult()->GetSpace().GetSectorCount(), 1u);
  EXPECT_EQ(a.GetResult()->sectorHighlights.size(), 2u);
  EXPECT_NE(a.GetResult()->FindSectorPartitionRenderer(), nullptr);

  // Without reference points the centre is the origin; a board of two tiles has no bounds.
  log->Clear();
  a.GetResult()->referencePoints.clear();
  a.GetCenter();
  EXPECT_EQ(a.centreX, 0);
  EXPECT_EQ(a.centreY, 0);
  a.GetResult()->placedTiles.push_back(a.GetResult()->placedTiles.front());
  // Starting from -1 shows that the function writes 0 itself when it gives up, rather than leaving
  // the arguments alone.
  int32_t width = -1, height = -1;
  a.GetBoundingRect(width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  // Back to a single tile, so that the count is accepted and the unknown template name is what
  // fails. Both failures yield 0, and the log lines below tell them apart.
  a.GetResult()->placedTiles.resize(1);
  a.GetResult()->placedTiles[0].templateName = "no_such_tile";
  a.GetBoundingRect(width, height);
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(Logged(log->lines, "GetCenter -> No ref point for center"));
  EXPECT_TRUE(Logged(log->lines, "DskDungeonGenerator::GetBoundingRect -> Abnormal tile construction, investigate"));
  EXPECT_TRUE(Logged(log->lines, "DskDungeonGenerator::GetBoundingRect -> Cannot find template: no_such_tile"));
}

// Builds the same arena twice, once by direct calls and once through the thread, and compares the
// results. Three seeds make it less likely that the two ways agree by chance.
TEST_F(ArenaGeneratorTest, TheArenaPlannedOnItsThreadIsTheArenaGeneratedInline) {
  for (int32_t seed : {77, 5, 123}) {
    DskArenaDescription description;
    description.tilesetName = "tilesets\\crypt.vyr";
    description.ruleSetName = "default";
    description.seed = seed;
    description.pathLength = 5000;
    description.buildModifier = 0.5f;
    EmwTileset* tileset = DskDungeonGenerator::FindTileset(description.tilesetName);
    ASSERT_NE(tileset, nullptr);
    DskDungeonGenerator inline_(2, description, tileset);
    DskDungeon* expected = inline_.GenerateDungeon();
    ASSERT_NE(expected, nullptr);
    expected->LoadDungSounds();
    inline_.SetUpArena();

    DskGenerateDungeonThread thread(2, description, tileset);
    // Asking too early gives null and spoils nothing: the same thread object still delivers its
    // arena once it has run.
    EXPECT_EQ(thread.BuildArena(), nullptr);  // nothing before the thread has run
    thread.Start();
    thread.Join();
    ASSERT_TRUE(thread.IsFinished());
    DskDungeon* made = thread.BuildArena();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(thread.BuildArena(), made);  // made once
    EXPECT_TRUE(made->IsArenaReady());
    // An empty string means that no line of the two board descriptions differs; otherwise the text
    // shows where they part.
    EXPECT_EQ(BoardPrint::FirstDifference(BoardPrint::Lines(expected), BoardPrint::Lines(made)), "") << seed;
    EXPECT_EQ(thread.Generator().centreX, inline_.centreX);
    EXPECT_EQ(thread.Generator().centreY, inline_.centreY);
    EXPECT_EQ(made->GetSpace().GetSectorCount(), expected->GetSpace().GetSectorCount());
    // Drawing advances both generators, so this comes after the other comparisons. It proves that
    // planning on the thread used up as many random numbers as the inline way.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(made->GetRandom().Next(), expected->GetRandom().Next());
  }
}

TEST_F(ArenaGeneratorTest, AMissingTilesetOrRuleSetGeneratesNothing) {
  log->Clear();
  EXPECT_EQ(DskDungeonGenerator::FindTileset("tilesets\\missing.vyr"), nullptr);
  EXPECT_TRUE(Logged(log->lines, "Could not find tileset tilesets\\missing.vyr"));
  DskArenaDescription description;
  description.tilesetName = "tilesets\\crypt.vyr";
  description.ruleSetName = "no_rules";
  DskDungeonGenerator generator(1, description, DskDungeonGenerator::FindTileset(description.tilesetName));
  EXPECT_EQ(generator.GenerateDungeon(), nullptr);
  EXPECT_TRUE(Logged(log->lines, "Could not find ruleset no_rules in tileset tilesets\\crypt.vyr"));
  // Null is what FindTileset returns for an unknown name, so its result can be passed straight on:
  // the generator accepts it and GenerateDungeon answers with null.
  DskDungeonGenerator without(1, description, nullptr);
  EXPECT_EQ(without.GenerateDungeon(), nullptr);
}

}  // namespace
