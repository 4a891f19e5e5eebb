// The arena: ids and maps, the next monster id after SetServer, rounds, busy state, logic objects,
// monster helpers and the board operations.
#include <cmath>
#include <numbers>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "game/rules/board/arena_music.h"
#include "launcher/app/app.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_music.h"

namespace BattleTest {
namespace {

// A logic object whose answers the test sets; it records the events it receives.
class ProbeLogic : public DskDungeonLogicObj {
 public:
  // Records the step as the arena passes it on, after any speed factor, then runs the test's hook
  // if one is set.
  void Update(float dt, DskDungeon* arena) override {
    steps.push_back(dt);
    if (onUpdate) onUpdate(arena);
  }
  // Event kinds are told apart by the address of their kKind, so the cast is made only once the
  // kind matches. The kind alone is stored, because the tests' events live on the stack and are
  // gone when the lists are read.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    events.push_back(event->kind);
    if (event->kind == &DskDungeon::EventRoundChanged::kKind)
      rounds.push_back(static_cast<DskDungeon::EventRoundChanged*>(event)->round);
    return 1;
  }
  bool IsFinished(DskDungeon*) override { return finished; }
  void Abort(DskDungeon*) override { ++aborts; }
  bool IsBusy() override { return busy; }
  // Contexts match by the address of their params, not by content. While heldParams is null, a
  // context with null params matches as well.
  bool UsesCardContext(const DskCardContext& context) override { return context.params == heldParams; }

  std::function<void(DskDungeon*)> onUpdate;
  std::vector<float> steps;
  std::vector<const void*> events;
  std::vector<int32_t> rounds;
  // A probe is busy unless a test says otherwise, so merely putting one on the active list is
  // enough to make the arena busy.
  bool finished = false, busy = true;
  int aborts = 0;
  DskCardParams* heldParams = nullptr;
};

// Records what the arena tells its observers.
class Observer : public Vyr::Object {
 public:
  // The param is read before the kind is looked at, so this observer suits events that derive from
  // Vyr::Event.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    values.push_back(static_cast<Vyr::Event*>(event)->param);
    kinds.push_back(event->kind);
    return 1;
  }
  std::vector<int32_t> values;
  std::vector<const void*> kinds;
};

using ArenaTest = BattleFixture;

// Heroes count up from 1 and monsters from 200, each with a counter of their own. The fixture's
// figure already holds id 1, so the next hero gets 2 however many monsters were created in
// between.
TEST_F(ArenaTest, IdsSeparateHeroesFromMonsters) {
  Vyr::StrongRef<DskMonsterObj> m1 = DskMonsterObj::CreateOn(*arena, 0, 0);
  Vyr::StrongRef<DskCharacterObj> h2 = arena->CreateCharacterObj(hero.Get());
  Vyr::StrongRef<DskMonsterObj> m2 = DskMonsterObj::CreateOn(*arena, 0, 0);
  EXPECT_EQ(figure->id, 1u);
  EXPECT_EQ(h2->id, 2u);
  EXPECT_EQ(m1->id, 200u);
  EXPECT_EQ(m2->id, 201u);
  EXPECT_EQ(arena->GetObjectById(200), m1.Get());
  EXPECT_EQ(arena->GetObjectById(2), h2.Get());
  EXPECT_EQ(arena->GetObjectById(199), nullptr);
  EXPECT_EQ(arena->GetObjectById(0), nullptr);

  // An explicit id does not move the counter; a taken id gives the monster that has it.
  {
    VyrTest::LogCapture log;
    // A last argument of 0 takes the next free id; any other value asks for that id.
    Vyr::StrongRef<DskMonsterObj> again = DskMonsterObj::CreateOn(*arena, 0, 200);
    EXPECT_EQ(again.Get(), m1.Get());
    EXPECT_TRUE(log.Contains("DskMonsterObj::CreateOn -> monster with id=200 already exists"));
  }
  Vyr::StrongRef<DskMonsterObj> m230 = DskMonsterObj::CreateOn(*arena, 0, 230);
  // Two monsters have drawn from the counter, 200 and 201, so it stands at 202 in spite of the
  // monster at 230.
  EXPECT_EQ(arena->GetNextMonsterId(), 202u);
  // An unlisted monster exists but cannot be found.
  Vyr::StrongRef<DskMonsterObj> unlisted = DskMonsterObj::CreateOn(*arena, 0, DskDungeon::kUnlistedMonsterId);
  EXPECT_EQ(arena->GetObjectById(DskDungeon::kUnlistedMonsterId), nullptr);
  // The three are 200, 201 and 230; the unlisted monster isn't counted.
  EXPECT_EQ(arena->CountLivingMonsters(), 3);

  // A destroyed figure is no longer found; removing leaves the map without it.
  m2.Reset();
  EXPECT_EQ(arena->GetObjectById(201), nullptr);
  // The test still holds h2 here, so the lookup fails because of the removal and not because the
  // figure died.
  arena->RemoveObject(h2.Get());
  EXPECT_EQ(arena->GetObjectById(2), nullptr);
  EXPECT_EQ(arena->CountLivingCharacters(), 1);

  // The floor is the lowest-id hero's.
  Vyr::StrongRef<TestHero> later(new TestHero("later"));
  later->floor = 9;
  Vyr::StrongRef<DskCharacterObj> laterFigure = arena->CreateCharacterObj(later.Get());
  // The fixture's hero, with id 1, is on floor 3. Once that figure is gone, the later hero has the
  // lowest id left and its floor 9 is the answer.
  EXPECT_EQ(arena->GetFloorIndex(), 3);
  figure.Reset();
  EXPECT_EQ(arena->GetFloorIndex(), 9);
}

// With id 1 taken by the fixture, the loop creates the figures 2 to 199 and uses up the heroes'
// range. The vector keeps them all alive meanwhile.
TEST_F(ArenaTest, HeroIdsStopBeforeTheMonsterRange) {
  std::vector<Vyr::StrongRef<DskCharacterObj>> figures;
  for (uint32_t i = 2; i < DskDungeon::kFirstMonsterId; ++i) figures.push_back(arena->CreateCharacterObj(hero.Get()));
  EXPECT_EQ(figures.back()->id, 199u);
  VyrTest::LogCapture log;
  // The call returns an empty reference and logs the reason; the lookup of 200 below checks that
  // no hero slipped into the monsters' range.
  EXPECT_FALSE(arena->CreateCharacterObj(hero.Get()));
  EXPECT_TRUE(log.Contains("past the characters' range"));
  EXPECT_EQ(arena->GetObjectById(200), nullptr);
}

TEST_F(ArenaTest, SetServerMovesTheNextMonsterIdPastTheIdsInUse) {
  arena->SetServer(true);  // an empty map at 200 stays
  EXPECT_EQ(arena->GetNextMonsterId(), 200u);
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
  monsters.push_back(DskMonsterObj::CreateOn(*arena, 0, 230));
  arena->SetServer(true);
  // The largest id in use is 230, so the counter moves to 231.
  EXPECT_EQ(arena->GetNextMonsterId(), 231u);
  arena->SetServer(true);  // the largest id below the next one: one further
  EXPECT_EQ(arena->GetNextMonsterId(), 232u);
  // Leaving the server role doesn't move the counter.
  arena->SetServer(false);
  EXPECT_EQ(arena->GetNextMonsterId(), 232u);
  EXPECT_FALSE(arena->IsServer());
  monsters.clear();
  // Removing null must be harmless.
  arena->RemoveObject(nullptr);
  Vyr::StrongRef<DskDungeon> empty(new DskDungeon());
  // The returned reference is dropped at the end of this statement, so the monster with id 200
  // dies at once and the counter stands at 201. Its leftover entry is still the largest id below
  // that, and SetServer moves the counter one further to 202.
  DskMonsterObj::CreateOn(*empty, 0, 0);  // its entry stays in the map after the figure died
  empty->SetServer(true);
  EXPECT_EQ(empty->GetNextMonsterId(), 202u);
}

TEST_F(ArenaTest, RoundsNotifyUnfinishedLogicObjectsOnlyWhenTheyGrow) {
  Vyr::StrongRef<ProbeLogic> active(new ProbeLogic), background(new ProbeLogic), done(new ProbeLogic);
  done->finished = true;
  arena->AddLogicObject(active.Get(), false);
  arena->AddLogicObject(background.Get(), true);
  arena->AddLogicObject(done.Get(), true);
  // Going up to 2 sends the event, setting 2 again sends nothing, and going back to 1 changes the
  // stored round without an event. Hence each unfinished probe has the single entry 2.
  arena->SetRound(2);
  arena->SetRound(2);
  arena->SetRound(1);
  EXPECT_EQ(arena->GetRound(), 1);
  EXPECT_EQ(active->rounds, (std::vector<int32_t>{2}));
  EXPECT_EQ(background->rounds, (std::vector<int32_t>{2}));
  EXPECT_TRUE(done->rounds.empty());
}

TEST_F(ArenaTest, OnlyActiveWorkMakesTheArenaBusy) {
  Vyr::StrongRef<ProbeLogic> background(new ProbeLogic);
  arena->AddLogicObject(background.Get(), true);
  // The background probe answers that it is busy, yet work on the background list doesn't count.
  EXPECT_FALSE(arena->IsBusy());
  // Each cause of being busy is tried by itself: a queued controller, a running one, then an
  // active logic object. Each controller is cleared before the next check, so that it cannot
  // answer for the next cause.
  figure->queuedControllers.emplace_back(new DskDungeonObjController);
  EXPECT_TRUE(arena->IsBusy());
  figure->queuedControllers.clear();
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->runningController = new DskDungeonObjController;
  EXPECT_TRUE(arena->IsBusy());
  monster->runningController.Reset();
  Vyr::StrongRef<ProbeLogic> active(new ProbeLogic);
  arena->AddLogicObject(active.Get(), false);
  EXPECT_TRUE(arena->IsBusy());

  // Card contexts are asked of the active list only.
  DskCardParams params;
  DskCardContext context;
  context.params = &params;
  background->heldParams = &params;
  EXPECT_FALSE(arena->IsCardContextInUse(context));
  active->heldParams = &params;
  EXPECT_TRUE(arena->IsCardContextInUse(context));

  // Both lists are aborted. The active probe would still call itself busy, so the arena can only
  // be idle here because it no longer asks it.
  arena->StopAllActions();
  EXPECT_EQ(active->aborts, 1);
  EXPECT_EQ(background->aborts, 1);
  EXPECT_FALSE(arena->IsBusy());
}

TEST_F(ArenaTest, LogicObjectsAddedDuringAnUpdateRunFromTheNext) {
  Vyr::StrongRef<ProbeLogic> spawner(new ProbeLogic), spawned(new ProbeLogic);
  // The hook runs inside the arena's own update and adds to the list being worked through, which
  // is the situation under test. It captures by reference, so both probes must outlive the
  // updates.
  spawner->onUpdate = [&](DskDungeon* a) {
    if (spawned->steps.empty() && spawner->steps.size() == 1) a->AddLogicObject(spawned.Get(), false);
    spawner->finished = true;
  };
  arena->AddLogicObject(spawner.Get(), false);
  arena->SetSpeedFactor(0.5f);
  arena->Update(0.2f);
  // The speed factor scales the step before logic objects see it: 0.2 * 0.5 = 0.1.
  EXPECT_EQ(spawner->steps, (std::vector<float>{0.1f}));
  EXPECT_TRUE(spawned->steps.empty());
  // The one object left is the spawned probe, which joined the list during the update but has not
  // yet had a step of its own.
  ASSERT_EQ(arena->GetLogicObjects(false).size(), 1u);  // the finished spawner left
  arena->Update(0.2f);
  EXPECT_EQ(spawned->steps.size(), 1u);

  // Play requests reach unfinished logic objects; other events go to the observers.
  Vyr::StrongRef<Observer> observer(new Observer);
  arena->AddObserver(observer.Get());
  // The arena passes a play request to its logic objects and keeps it from the observers, as the
  // empty list below shows.
  DskEventPlayCard play(nullptr, nullptr, DskCardContext{}, false);
  EXPECT_EQ(arena->ProcessEvent(&play), 1);
  EXPECT_EQ(spawned->events.back(), &DskEventPlayCard::kKind);
  EXPECT_TRUE(observer->kinds.empty());
  DskEventTimeScale other(nullptr, 1);
  arena->ProcessEvent(&other);
  EXPECT_EQ(observer->kinds, (std::vector<const void*>{&DskEventTimeScale::kKind}));
}

TEST_F(ArenaTest, GlobalParamsLiveForTheFrame) {
  arena->SetGlobalParam("x", 4, true);
  arena->SetGlobalParam("y", 5, true);
  // Passing false takes the parameter out again, so only "x" is left. The next Update then clears
  // what remains.
  arena->SetGlobalParam("y", 0, false);
  EXPECT_EQ(arena->GetGlobalParams().size(), 1u);
  arena->Update(0.01f);
  EXPECT_TRUE(arena->GetGlobalParams().empty());
}

// Both classes carry the boss flag and differ only in their floor ranges, so it is the range that
// makes one a boss and the other a miniboss.
TEST_F(ArenaTest, GoneMonstersAreCountedAndReported) {
  Vyr::StrongRef<Observer> observer(new Observer);
  arena->AddObserver(observer.Get());
  Vyr::StrongRef<DskMonsterObj> boss = DskMonsterObj::CreateOn(*arena, 0, 0);
  Vyr::StrongRef<DskMonsterObj> mini = DskMonsterObj::CreateOn(*arena, 0, 0);
  Vyr::StrongRef<DskMonsterClass> bossClass(new DskMonsterClass("boss")), miniClass(new DskMonsterClass("mini"));
  bossClass->boss = miniClass->boss = true;
  bossClass->floorRange = {12, 12};
  miniClass->floorRange = {4, 6};
  boss->SetMonsterClass(bossClass.Get());
  mini->SetMonsterClass(miniClass.Get());
  // Hit points at zero and, further down, the dying state are two ways for a monster to stop
  // counting as living. The values the observer gets, 1 and then 0, match the number of monsters
  // still living.
  boss->hitPoints = 0;
  arena->OnMonsterGone(boss->GetRank());
  EXPECT_EQ(arena->bossesKilled, 1);
  EXPECT_EQ(observer->values, (std::vector<int32_t>{1}));
  mini->state = DskMonsterObj::kStateDying;
  arena->OnMonsterGone(mini->GetRank());
  EXPECT_EQ(arena->minibossesKilled, 1);
  EXPECT_EQ(observer->values.back(), 0);
  EXPECT_EQ(observer->kinds.back(), &DskEventMonsterDied::kKind);
}

TEST_F(ArenaTest, MonsterHelpers) {
  Vyr::StrongRef<DskMonsterObj> a = DskMonsterObj::CreateOn(*arena, 0, 0), b = DskMonsterObj::CreateOn(*arena, 0, 0),
                                c = DskMonsterObj::CreateOn(*arena, 0, 0);
  a->x = 10.9f;
  a->y = 30;
  b->x = 10.2f;
  b->y = 20.5f;
  c->x = 5;
  c->y = 90;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Collecting keeps the order of creation, which here is also the order of ids.
  EXPECT_EQ(monsters, (std::vector<DskMonsterObj*>{a.Get(), b.Get(), c.Get()}));
  DskMonsterObj::SortByPosition(monsters);
  // The order is by ascending x: 5, then 10.2, then 10.9.
  EXPECT_EQ(monsters, (std::vector<DskMonsterObj*>{c.Get(), b.Get(), a.Get()}));

  Vyr::StrongRef<DskMonsterActionBase> intent(new DskMonsterSpecialAction("attack"));
  a->SetIntent(intent.Get());
  DskMonsterObj::ClearIntentsOn(*arena);
  EXPECT_EQ(a->GetIntent(), nullptr);
  // The count is 2 after one SetIntent and one clearing, so taking an intent away counts as a
  // change just as setting it does.
  EXPECT_EQ(a->intentRefreshCount, 2u);
  EXPECT_EQ(b->intentRefreshCount, 0u);  // no intent, nothing to refresh
}

TEST_F(ArenaTest, BoardOperations) {
  const float pi = std::numbers::pi_v<float>;
  // The two angles are one step of pi/8 apart and give neighbouring directions; the smaller angle
  // has the higher number, 11 against 10.
  EXPECT_EQ(DskDungeonHelpers::AngleToDirection(pi / 16), 10);
  EXPECT_EQ(DskDungeonHelpers::AngleToDirection(pi / 16 - pi / 8), 11);
  // Turned along each compass direction, by the figures' one facing rule.
  for (const FacingTest::Compass& c : FacingTest::kCompass) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DskDungeonHelpers::DirectionOfVector(c.dx, c.dy), c.direction);
    DskDungeonHelpers::TurnObjTowards(figure.Get(), {40 * c.dx, 40 * c.dy});
    EXPECT_EQ(figure->direction, c.direction);
  }
  // The angle form measures as atan2(dx, dy): from straight down the board towards +x.
  DskDungeonHelpers::TurnObjToAngle(figure.Get(), pi / 2);
  EXPECT_EQ(figure->direction, 6);

  // Sectors of 3 around (800, 800): sector 0 starts straight below.
  Vyr::StrongRef<DskCharacterObj> second = arena->CreateCharacterObj(hero.Get());
  figure->x = 400;  // left: sector 0
  figure->y = 800;
  second->x = 800;  // straight below: the last sector, 2
  second->y = 1100;
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->x = 810;  // right of straight below: sector 2
  monster->y = 1300;
  // The monster and the second hero lie on either side of the line straight down, yet share sector
  // 2. The first hero, to the left, belongs to sector 0 and must not be returned.
  EXPECT_EQ(DskDungeonHelpers::FindCharacterInSameSector(arena.Get(), monster.Get()), second.Get());
  monster->x = 800;  // above: sector 1, nobody there
  monster->y = 300;
  EXPECT_EQ(DskDungeonHelpers::FindCharacterInSameSector(arena.Get(), monster.Get()), nullptr);

  // A move keeps to the requested subsector, away from the ring border.
  monster->radius = 20;
  // The sector is taken from a point straight to the right, 300 from the centre, while the monster
  // itself stands above the centre. The search therefore has to find a place in a sector other
  // than the monster's own.
  const int32_t sector = arena->GetSpace().GetSectorIndex(1100, 800);
  auto destination = DskDungeonHelpers::FindMoveDestination(arena.Get(), monster.Get(), sector, 0);
  // The checks below dereference the optional, so an empty one must end the test here.
  ASSERT_TRUE(destination.has_value());
  EXPECT_EQ(arena->GetSpace().GetSectorIndex(destination->x, destination->y), sector);
  EXPECT_EQ(arena->GetSpace().GetRangeRing(destination->x, destination->y), 0);
  // The best score reaches the cap of 100, the same limit that CheckScores applies to the ring
  // score.
  EXPECT_EQ(arena->GetSpace().GetMaxScore(), 100.0f);
}

TEST_F(ArenaTest, KeepsTheScenesGroupBesideItsProxies) {
  ASSERT_EQ(arena->GetGroupCount(), 2u);
  ASSERT_NE(arena->GetGroup(0), nullptr);
  EXPECT_NE(arena->GetGroup(0), arena->GetGroup(1));
  // An app object goes first into the scene's group; the proxies list is updated by the arena.
  struct Counting : Vyr::AppObject {
    Counting() : Vyr::AppObject("proxy") {}
    // Counts calls, so that two arena updates must give exactly two. An object updated twice in a
    // frame would show up as well.
    int Update(Vyr::VyrTime) override {
      ++updates;
      return 1;
    }
    int updates = 0;
  };
  Vyr::StrongRef<Counting> proxy(new Counting);
  // The object goes into group 1, beside the scene's group 0.
  EXPECT_EQ(arena->InsertObject(proxy.Get(), 1, 1), 1);
  arena->Update(0.1f);
  arena->Update(0.1f);
  EXPECT_EQ(proxy->updates, 2);
}

TEST_F(ArenaTest, SceneSlotsAnswerFromTheArena) {
  // An engine with the same seed predicts the arena's draws. This holds only while nothing has
  // drawn from the arena's engine earlier in the test. The mask keeps the low three bits, so
  // variants run from 0 to 7.
  Vyr::RandomEngine twin(5489u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(arena->RandomVariant(), static_cast<int>(twin.Next() & 7u));
  arena->musicFile = "music\\arena1_0.ogg";
  EXPECT_EQ(arena->GetMusicName(), "music\\arena1_0.ogg");
  EXPECT_EQ(arena->GetMusicVolume(), 1.0f);
  EXPECT_EQ(arena->GetAmbientVolume(), 0.0f);
  // The monsters' turn lowers the music from 1 to 0.9 and raises the ambient layer from silence to
  // 0.9.
  arena->monsterTurn = true;
  EXPECT_EQ(arena->GetMusicVolume(), 0.9f);
  EXPECT_EQ(arena->GetAmbientVolume(), 0.9f);
  arena->SetSpeedFactor(0.0f);
  EXPECT_EQ(arena->GetTimeScale(), 0.0f);
}

TEST_F(ArenaTest, TheArenaMusicReplacesWhatPlayedAtItsTurnLevel) {
  VyrTest::RecordingMusic music;
  // The recorder is a local object bound to a global edge, so it has to be unbound at the end,
  // before it goes out of scope.
  GetOrvDeviceEdges().sound.Bind(&music);
  auto* app = new OrvApp("app");
  root->InsertObject(app);
  // Gives the arena something to replace; without it there would be no fade in the first case.
  app->PlayMusic("music\\town.ogg", 0, nullptr, false, 0, 0);
  arena->musicFile = "music\\arena1_2.ogg";
  arena->battleLayerFile = "music\\arena1_2_battle.ogg";
  struct Case {
    bool monsterTurn;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {false, {"music\\town.ogg fade 0.500000", "music\\arena1_2.ogg play 1", "music\\arena1_2.ogg volume 1.000000"}},
      // Started again while the monsters act: the same music goes on, at their level.
      {true, {"music\\arena1_2.ogg volume 0.900000"}},
  };
  for (const Case& c : cases) {
    // Drops the calls made so far, among them those for the town music, so each case sees only
    // what starting the arena music did.
    music.calls.clear();
    arena->monsterTurn = c.monsterTurn;
    DskStartArenaMusic(arena.Get());
    EXPECT_EQ(app->GetMusicName(), "music\\arena1_2.ogg");
    EXPECT_EQ(music.calls, c.calls) << c.monsterTurn;
  }
  // The app leaves the root while the recorder is still bound; only then is the binding removed.
  app->DetachFromParents();
  GetOrvDeviceEdges().sound.Bind(nullptr);
}

// Runs the battle fixture on the real audio system, with a package in memory to load the tone
// from.
class BattleLayerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    package = new VyrTest::MemoryPackage("tones");
    root->InsertObject(package);
    // The result is kept for the test to assert.
    ready = Vyr::Audio::Init();
  }
  // The base class goes first, so that the arena and what it holds are released while the audio
  // system is still up.
  void TearDown() override {
    BattleFixture::TearDown();
    Vyr::Audio::Shutdown();
  }
  VyrTest::MemoryPackage* package = nullptr;
  bool ready = false;
};

// The battle layer loops beside the arena's track from its start, silent, and the arena's frames ramp
// it up while the monsters act and down again after: slowly while nearly silent, then 0.34 a second.
TEST_F(BattleLayerTest, TheBattleLayerStartsSilentAndRisesOnlyInTheMonsterTurn) {
  ASSERT_TRUE(ready);
  package->Put("music\\arena1_2_battle.ogg", VyrTest::MakeOggTone(1, 22050, 2.0f));
  arena->battleLayerFile = "music\\arena1_2_battle.ogg";
  DskStartArenaMusic(arena.Get());
  // The stream is looked up by its file together with the arena it was started for.
  Vyr::SoundStream* layer = Vyr::SoundManager::Instance()->FindStream("music\\arena1_2_battle.ogg", arena.Get());
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->IsPlaying());
  EXPECT_EQ(layer->GetVolume(), 0.0f);
  struct Step {
    bool monsterTurn;
    float gain;  // after one second
  };
  // From silence the gain rises by 0.05 a second to 0.1, then by 0.34 to 0.44 and 0.78. The next
  // step would reach 1.12 and is held at 0.9. Going down gives 0.56 and 0.22, and the last step
  // stops at 0 instead of -0.12.
  const Step steps[] = {
      {false, 0.0f}, {true, 0.05f}, {true, 0.1f},   {true, 0.44f},  {true, 0.78f},
      {true, 0.9f},  {true, 0.9f},  {false, 0.56f}, {false, 0.22f}, {false, 0.0f},
  };
  int second = 0;
  for (const Step& step : steps) {
    arena->monsterTurn = step.monsterTurn;
    // The level moves only as the arena is updated, so one call with a step of 1.0 stands for one
    // second of the ramp.
    arena->Update(1.0f);
    EXPECT_NEAR(layer->GetVolume(), step.gain, 1e-4f) << "second " << ++second;
  }
}

TEST_F(ArenaTest, TheCurrentArenaIsTheReadyOne) {
  // An arena that exists but isn't marked ready is not the current one.
  EXPECT_EQ(DskDungeon::GetCurrentArena(), nullptr);
  arena->SetArenaReady(true);
  EXPECT_EQ(DskDungeon::GetCurrentArena(), arena.Get());
  // Kept only to compare addresses after the arena has been destroyed; it must not be
  // dereferenced.
  DskDungeon* gone = arena.Get();
  arena.Reset();
  EXPECT_EQ(DskDungeon::GetCurrentArena(), nullptr);
  EXPECT_NE(DskDungeon::Instance(), gone);
}

TEST_F(ArenaTest, TheVisibleRectangleFollowsCameraZoomAndVerticalScale) {
  arena->viewLeft = 0;
  arena->viewTop = 0;
  arena->viewRight = 800;
  arena->viewBottom = 600;
  arena->cameraX = 1000;
  arena->cameraY = 900;
  arena->zoom = 2;
  arena->zoomMultiplier = 1;
  arena->verticalScale = 1.5f;
  // Across, half of 800 over a zoom of 2 is 200 on either side of the camera at 1000. Down, the
  // camera's 900 is divided by the vertical scale, 900 / 1.5 = 600, and half of 600 over the zoom
  // gives 150 either way.
  const DskDungeon::WorldRect rect = arena->GetVisibleWorldRect();
  EXPECT_FLOAT_EQ(rect.left, 800);
  EXPECT_FLOAT_EQ(rect.right, 1200);
  EXPECT_FLOAT_EQ(rect.top, 600 - 150);
  EXPECT_FLOAT_EQ(rect.bottom, 600 + 150);
}

// The scores a move search stored, against the ring score of each passing cell's point. The
// search's origin is predicted from a copy of the space, whose engine draws the same jitter.
struct ScoreCheck {
  int cells = 0;
  int belowRingScore = 0;
};

ScoreCheck CheckScores(DskDungeon* arena, DskMonsterObj* monster, int32_t sector, uint8_t ring) {
  // The copy has to be made before the search, while both engines are in the same state. Drawing
  // from it leaves the arena's own engine untouched.
  DskDungeonSpace copy = arena->GetSpace();
  // Scales a 32-bit draw to the range from 0 to 16, the width of one cell. The first draw is for x
  // and the second for y, and swapping them would misplace every cell.
  const float jx = static_cast<float>(static_cast<double>(copy.Engine().Next()) * (1.0 / 4294967296.0) * 16.0);
  const float jy = static_cast<float>(static_cast<double>(copy.Engine().Next()) * (1.0 / 4294967296.0) * 16.0);
  // A reference, not a copy, because the scores read below are written by the search that follows.
  const DskDungeonSpace& space = arena->GetSpace();
  // The grid is 94 cells of 16 wide, 1504 in all, so its corner lies half of that, 752, before the
  // centre.
  const float ox = space.GetCentreX() - 752 + jx, oy = space.GetCentreY() - 752 + jy;
  EXPECT_TRUE(DskDungeonHelpers::FindMoveDestination(arena, monster, sector, ring).has_value());
  ScoreCheck check;
  for (int i = 0; i < DskDungeonSpace::kCellCount; ++i) {
    // Cells that failed the search's tests are left out, so their scores aren't compared.
    if (!space.CellPassed(i)) continue;
    // Cells are stored row by row: index 95 is column 1 of row 1, which puts its point 16 right of
    // and 16 below the origin.
    const float px = ox + 16.0f * static_cast<float>(i % 94), py = oy + 16.0f * static_cast<float>(i / 94);
    const float distance = std::hypot(px - space.GetCentreX(), py - space.GetCentreY());
    // The score grows by 3 for each unit away from the ring border at 370: at distance 380 it is
    // 30, and from about 33.3 away it stays at 100.
    const float ringScore = std::min(100.0f, 3.0f * std::fabs(distance - 370.0f));
    ++check.cells;
    // The ring score is an upper bound in each kind of search; the count beneath it tells whether
    // something else pulled a cell lower.
    EXPECT_LE(space.CellScore(i), ringScore + 0.01f);
    if (space.CellScore(i) < ringScore - 0.01f) ++check.belowRingScore;
  }
  return check;
}

TEST_F(ArenaTest, MoveSearchesScoreByRingOrAlongTheMonstersLine) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  // This is 500 from the centre, past the border at 370, hence ring 1.
  monster->x = 1300;  // sector 2, ring 1
  monster->y = 800;
  const int32_t sector = arena->GetSpace().GetSectorIndex(1300, 800);
  // Its own sector and ring: the ring score everywhere.
  ScoreCheck own = CheckScores(arena.Get(), monster.Get(), sector, 1);
  // Without a passing cell the zero below would hold for the wrong reason.
  EXPECT_GT(own.cells, 0);
  EXPECT_EQ(own.belowRingScore, 0);
  // Inward within its sector: cells away from its radial line score lower.
  ScoreCheck inward = CheckScores(arena.Get(), monster.Get(), sector, 0);
  EXPECT_GT(inward.belowRingScore, 0);
  // Another sector: the ring score again.
  EXPECT_EQ(CheckScores(arena.Get(), monster.Get(), (sector + 1) % 3, 0).belowRingScore, 0);
}

}  // namespace
}  // namespace BattleTest
