// The hero figure: its controller queue on the battle clock, parallel controllers, hits, death,
// state changes, and what each hero controller does when it starts.
#include <algorithm>
#include <cmath>

#include "dungeon/objects/disappear_bounce_scale_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hierarchy_manager.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_death_controller.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_max_hp_controller.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "game/rules/presentation/teleport_mover.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/battle/figure_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

using Hero = DskCharacterObj;

// A controller whose duration and early finish the test sets.
class ProbeController : public DskCharacterObjController {
 public:
  // Probes in the queue can share the default type, since the queue takes several of one type.
  // Tests of parallel controllers pass their own types, because there the type is the key.
  explicit ProbeController(uint32_t duration_ = 100, uint8_t type_ = 200) : duration(duration_), type(type_) {}
  uint32_t GetDuration() override { return duration; }
  // Returning true ends the controller before its duration is over, so a test flips done between
  // two updates to force an early finish.
  bool Update(DskDungeon*, DskMultiplayerObj*) override { return done; }
  uint8_t GetTypeId() override { return type; }
  uint32_t duration;
  uint8_t type;
  bool done = false;
};

// Walks each grid cell and follows its linked list of objects, keeping those that cast to T. The
// result is in cell order, not in order of creation, so front() is not necessarily the oldest
// object.
template <class T>
std::vector<T*> ObjectsIn(DskDungeon* arena) {
  std::vector<T*> out;
  for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
    for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
      for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
        if (auto* found = Vyr::Cast<T>(object)) out.push_back(found);
  return out;
}

// Returns the first live mover of type T, or null. A replaced mover can still be in the list while
// it is being killed, so it has to be skipped, or a test would accept one that no longer counts.
// The figure must have a hierarchy instance, which SetUp gives it.
template <class T>
T* MoverOf(DskCharacterObj* figure) {
  for (Vyr::HierMover* mover = figure->GetInstance()->GetFirstMover(); mover; mover = mover->GetNext())
    if (auto* found = Vyr::Cast<T>(mover); found && !found->IsBeingKilled()) return found;
  return nullptr;
}

// Lists the queue only: a controller that has started has left the queue and is not in the result.
std::vector<uint32_t> Sequences(const DskMultiplayerObj& figure) {
  std::vector<uint32_t> out;
  for (const auto& queued : figure.queuedControllers) out.push_back(queued->sequence);
  return out;
}

using FigureTest = FigureFixture;

TEST_F(FigureTest, AHeroFigureStandsAsHighAsItsDrawingOrTheDefaultWithoutOne) {
  auto boxed = AnimTest::MakeBoxedFigure("hero\\boxed.hier");  // the manager keeps no reference
  Vyr::HierarchyManager::Get()->InsertObject(boxed.Get());
  struct Case {
    const char* hierarchy;
    bool drawn;
    float height;
  } cases[] = {{"hero\\boxed.hier", true, AnimTest::kBoxedFigureHeight}, {"", false, 120.0f}};
  for (const Case& c : cases) {
    // CreateCharacterObj takes the hierarchy from the hero, so the name has to be in place before
    // the figure is created.
    hero->hierarchy = c.hierarchy;
    Vyr::StrongRef<DskCharacterObj> drawn = arena->CreateCharacterObj(hero.Get());
    ASSERT_NE(drawn.Get(), nullptr);
    EXPECT_EQ(drawn->GetInstance() != nullptr, c.drawn) << c.hierarchy;
    EXPECT_EQ(drawn->heightOffset, c.height) << c.hierarchy;
  }
}

TEST_F(FigureTest, PushedControllersQueueBehindEachOtherWithRisingSequenceNumbers) {
  // The figure's own time is set apart from the battle clock, to show which of the two an empty
  // queue starts from.
  figure->time = 500;
  figure->dirty = false;
  auto first = Make<DskCharacterAppearController>();  // 1000 ms
  figure->PushController(first.Get());
  EXPECT_EQ(first->startTime, 500u);  // an empty figure starts at its own time
  EXPECT_EQ(first->sequence, 1u);
  EXPECT_TRUE(figure->dirty);

  auto early = Vyr::StrongRef<ProbeController>(new ProbeController(100));
  early->startTime = 20;
  figure->PushController(early.Get());
  // The first controller runs from 500 to 500 + 1000 = 1500, so the requested start of 20 is
  // raised to 1500 and this one ends at 1600.
  EXPECT_EQ(early->startTime, 1500u);  // moved to the end of the queue
  auto late = Vyr::StrongRef<ProbeController>(new ProbeController(100));
  late->startTime = 9000;
  figure->PushController(late.Get());
  // The gap from 1600 to 9000 stays open, because a push only ever moves a start later.
  EXPECT_EQ(late->startTime, 9000u);  // a later start is kept
  EXPECT_EQ(Sequences(*figure), (std::vector<uint32_t>{1, 2, 3}));
  // The last controller starts at 9000 and lasts 100.
  EXPECT_EQ(figure->GetControllersEndTime(), 9100u);
  EXPECT_TRUE(figure->runningController.Get() == nullptr);  // nothing starts on a push

  // With only a running controller, its end is the end of the queue.
  Step(500);
  EXPECT_EQ(figure->runningController.Get(), first.Get());
  // Emptying the queue by hand leaves the running controller alone, so the end falls back to its
  // 500 + 1000.
  figure->queuedControllers.clear();
  EXPECT_EQ(figure->GetControllersEndTime(), 1500u);
  // Pushing null is accepted and adds nothing.
  figure->PushController(nullptr);
  EXPECT_TRUE(figure->queuedControllers.empty());
}

TEST_F(FigureTest, TwoDueControllersStartInConsecutiveUpdates) {
  auto first = Vyr::StrongRef<ProbeController>(new ProbeController(300));
  auto second = Vyr::StrongRef<ProbeController>(new ProbeController(300));
  EventLog log;
  first->AddObserver(&log);
  second->AddObserver(&log);
  figure->PushController(first.Get());
  figure->PushController(second.Get());
  figure->dirty = false;

  // Both start times have passed at 2000, yet one update starts only one controller, and the other
  // stays queued.
  Step(2000);
  EXPECT_EQ(figure->runningController.Get(), first.Get());
  EXPECT_EQ(figure->queuedControllers.size(), 1u);
  EXPECT_EQ(log.kinds, (std::vector<const void*>{&DskEventObjControllerStarted::kKind}));

  // The same clock again: this update finds the first controller's 300 ms over, finishes it, and
  // then starts the second. The finish is told before the next start, and the finished sequence
  // number is recorded.
  Step(2000);
  EXPECT_EQ(figure->runningController.Get(), second.Get());
  EXPECT_TRUE(figure->queuedControllers.empty());
  EXPECT_EQ(figure->finishedSequences, (std::vector<uint32_t>{1}));
  EXPECT_EQ(log.kinds, (std::vector<const void*>{&DskEventObjControllerStarted::kKind,
                                                 &DskEventObjControllerFinished::kKind,
                                                 &DskEventObjControllerStarted::kKind}));
  // Starting and finishing queued controllers does not mark the figure.
  EXPECT_FALSE(figure->dirty);

  // A controller that says it is done finishes before its time; a controller not yet due waits.
  auto waiting = Vyr::StrongRef<ProbeController>(new ProbeController(300));
  waiting->startTime = 5000;
  figure->PushController(waiting.Get());
  // The second controller ends here through its own Update. The waiting one is queued but not due,
  // so the figure is left with no running controller.
  second->done = true;
  Step(2001);
  EXPECT_EQ(figure->runningController.Get(), nullptr);
  EXPECT_EQ(figure->finishedSequences, (std::vector<uint32_t>{1, 2}));
  // The start time is inclusive: at 4999 nothing runs yet, and at 5000 the controller starts.
  Step(4999);
  EXPECT_EQ(figure->runningController.Get(), nullptr);
  Step(5000);
  EXPECT_EQ(figure->runningController.Get(), waiting.Get());
}

TEST_F(FigureTest, ParallelControllersRunBesideTheQueueOnePerType) {
  EventLog log;
  // The long duration keeps both controllers from running out during the test, so they end only by
  // their done flag or by being replaced.
  auto frost = Vyr::StrongRef<ProbeController>(new ProbeController(100000, 10));
  auto stun = Vyr::StrongRef<ProbeController>(new ProbeController(100000, 11));
  frost->AddObserver(&log);
  stun->AddObserver(&log);
  figure->dirty = false;
  // Parallel controllers start inside this call: both start events are counted below before any
  // update has run.
  figure->SetParallelController(arena.Get(), frost.Get());
  figure->SetParallelController(arena.Get(), stun.Get());
  EXPECT_TRUE(figure->dirty);
  EXPECT_EQ(log.Count(&DskEventObjControllerStarted::kKind), 2u);
  auto queued = Vyr::StrongRef<ProbeController>(new ProbeController(100));
  figure->PushController(queued.Get());

  Step(50);
  EXPECT_EQ(figure->runningController.Get(), queued.Get());
  EXPECT_EQ(figure->parallelControllers.size(), 2u);

  // The mark is cleared so that the check below sees only what the finish does. Unlike a queued
  // controller, a parallel one marks the figure when it ends.
  figure->dirty = false;
  frost->done = true;
  Step(60);
  EXPECT_EQ(figure->GetParallelController(10), nullptr);
  EXPECT_EQ(figure->GetParallelController(11), stun.Get());
  EXPECT_TRUE(figure->dirty);
  EXPECT_EQ(log.Count(&DskEventObjControllerFinished::kKind), 1u);

  // A second of a type replaces the first, which finishes.
  auto stun2 = Vyr::StrongRef<ProbeController>(new ProbeController(100000, 11));
  figure->SetParallelController(arena.Get(), stun2.Get());
  EXPECT_EQ(figure->GetParallelController(11), stun2.Get());
  // The first finish came from the probe of type 10, the second from the replaced one of type 11.
  EXPECT_EQ(log.Count(&DskEventObjControllerFinished::kKind), 2u);
}

// Block absorbs the hit first and hit points take the rest: 10 against block 4 leaves block 0 and
// 30 - 6 = 24 hit points. With the flag that ignores block, the same hit leaves block at 4 and hit
// points at 20. The result is 0 when no hit points are lost, 1 when some are, and 2 when they
// reach 0.
TEST_F(FigureTest, TakeHitSplitsTheHitBetweenBlockAndHitPoints) {
  struct Case {
    const char* name;
    int16_t amount;
    uint8_t flags;
    int16_t block, hp;
    int result;
    int16_t blockAfter, hpAfter;
    std::vector<std::string> sounds;  // beside the hit sound
    bool hitSound;
  };
  const Case cases[] = {
      {"10 against block 4", 10, 0, 4, 30, 1, 0, 24, {"sound_emw\\shield_destroy.ogg"}, true},
      {"10 ignoring block", 10, Hero::kHitIgnoresBlock, 4, 30, 1, 4, 20, {}, true},
      {"3 into block 4", 3, 0, 4, 30, 0, 1, 30, {"sound_emw\\shield_hit.ogg"}, true},
      {"0", 0, 0, 4, 30, 0, 4, 30, {}, false},
      {"negative", -5, 0, 4, 30, 0, 4, 30, {}, false},
      {"more than HP", 50, 0, 0, 30, 2, 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values().block = c.block;
    Values().hitPoints = c.hp;
    Values().damageTaken = 0;
    figure->queuedControllers.clear();
    // The result is dropped on purpose: it clears the sounds of the previous case, so the checks
    // below see this hit alone.
    Played();
    EXPECT_EQ(figure->TakeHit(nullptr, {c.amount, c.flags}, arena.Get()), c.result);
    EXPECT_EQ(Values().block, c.blockAfter);
    EXPECT_EQ(Values().hitPoints, c.hpAfter);
    // Counts hit points really lost, not the size of the hit: 50 against 30 hit points adds 30,
    // and 3 taken wholly by block adds 0.
    EXPECT_EQ(Values().damageTaken, c.hp - c.hpAfter);
    std::vector<std::string> played = Played();
    // The hit sound has several numbered variants, so the search is for their common part and not
    // for one exact name.
    const bool hit = std::any_of(played.begin(), played.end(), [](auto& s) { return s.find("hit_player") != s.npos; });
    EXPECT_EQ(hit, c.hitSound);
    for (const std::string& sound : c.sounds)
      EXPECT_NE(std::find(played.begin(), played.end(), sound), played.end()) << sound;
    // The mover is checked only where a hit is expected. No update runs between the cases, so a
    // mover from an earlier hit may still be on the figure and its absence cannot be tested.
    if (c.hitSound) {
      EXPECT_NE(MoverOf<EmwHitMover>(figure.Get()), nullptr);
    }
  }
  // Every hit above 0 shows its number.
  std::vector<EmwTextObj*> numbers = ObjectsIn<EmwTextObj>(arena.Get());
  // The numbers of all the cases are on the board together, so this checks whichever one comes
  // first in cell order.
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.front()->text[0], '-');
}

TEST_F(FigureTest, ALethalHitQueuesManaDrainAndDeathBehindPendingControllersOnTheAuthoritativeFigureOnly) {
  for (bool authoritative : {true, false}) {
    SCOPED_TRACE(authoritative);
    figure->authoritative = authoritative;
    figure->queuedControllers.clear();
    auto pending = Vyr::StrongRef<ProbeController>(new ProbeController(700));
    figure->PushController(pending.Get());
    Values().hitPoints = 5;
    Values().block = 0;
    Values().mana = 3;
    // Both figures report a lethal hit, since 10 exceeds 5 hit points without block. Only the
    // authoritative one goes on to queue what follows from it.
    EXPECT_EQ(figure->TakeHit(nullptr, {10, 0}, arena.Get()), 2);
    if (!authoritative) {
      EXPECT_EQ(figure->queuedControllers.size(), 1u);
      continue;
    }
    // The pending controller keeps index 0, the drain comes next and the death last. Each starts
    // at the end of the one before, so the death cannot overtake a change that was already
    // waiting.
    ASSERT_EQ(figure->queuedControllers.size(), 3u);
    auto* drain = Vyr::Cast<DskCharacterManaController>(figure->queuedControllers[1].Get());
    auto* death = Vyr::Cast<DskCharacterDeathController>(figure->queuedControllers[2].Get());
    ASSERT_NE(drain, nullptr);
    ASSERT_NE(death, nullptr);
    // The drain takes all the mana the hero holds, here 3.
    EXPECT_EQ(drain->change, -3);
    EXPECT_EQ(drain->startTime, pending->GetEndTime());
    EXPECT_EQ(death->startTime, drain->GetEndTime());
  }
}

TEST_F(FigureTest, SetStateTakesEachStatesSteps) {
  // The state is written directly so that the next call is a real change. SetState does nothing
  // when asked for the state the figure is already in.
  figure->state = Hero::STATE_IDLE;
  figure->SetState(Hero::STATE_NONE);
  EXPECT_FALSE(figure->showA);
  EXPECT_EQ(figure->fadeA, 0.0f);

  figure->SetState(Hero::STATE_IDLE);
  auto* idle = Vyr::Cast<Vyr::HierMoverIdle>(figure->GetCurrentMover());
  ASSERT_NE(idle, nullptr);
  EXPECT_FLOAT_EQ(idle->speed, 0.2f);
  // The same state again changes nothing.
  figure->SetState(Hero::STATE_IDLE);
  EXPECT_EQ(figure->GetCurrentMover(), idle);

  // Discards earlier sounds, so the comparison after the teleport can demand exactly one name.
  Played();
  figure->SetState(Hero::STATE_APPEARING);
  EXPECT_TRUE(figure->showA);
  auto* teleport = Vyr::Cast<DskTeleportMover>(figure->GetCurrentMover());
  ASSERT_NE(teleport, nullptr);
  EXPECT_TRUE(teleport->appear);
  // Replacing the current mover marks the old one as being killed and does not drop it at once,
  // which is why it can still be read here.
  EXPECT_TRUE(idle->IsBeingKilled());
  std::vector<EmwLightFadeObj*> flashes = ObjectsIn<EmwLightFadeObj>(arena.Get());
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_FLOAT_EQ(flashes[0]->x, 100.0f);
  EXPECT_EQ(Played(), std::vector<std::string>{"sound_emw\\teleport_app.ogg"});

  figure->SetState(Hero::STATE_DISAPPEARING);
  auto* bounce = Vyr::Cast<EmwDisappearBounceScaleMover>(figure->GetCurrentMover());
  ASSERT_NE(bounce, nullptr);
  EXPECT_FLOAT_EQ(bounce->rate, 1.0f);  // over 1 s
  EXPECT_FALSE(figure->showA);

  figure->SetState(Hero::STATE_DEAD);
  // Death leaves the figure without a current mover, where the other changes put a new one in its
  // place.
  EXPECT_EQ(figure->GetCurrentMover(), nullptr);
  EXPECT_TRUE(bounce->IsBeingKilled());
  EXPECT_EQ(figure->state, Hero::STATE_DEAD);
  // Sounds were last collected before the figure began to disappear, so the single name here also
  // shows that disappearing made no sound.
  EXPECT_EQ(Played(), std::vector<std::string>{"sound_emw\\boulder_destroy.ogg"});
}

TEST_F(FigureTest, AppearingFigureBecomesIdleWhenItsMoverIsGoneAndADeadOneShowsItsDeathOnce) {
  // Starting from no state makes the controller's start a real change to appearing.
  figure->state = Hero::STATE_NONE;
  auto appear = Make<DskCharacterAppearController>();
  figure->PushController(appear.Get());
  Step(0);
  EXPECT_EQ(figure->state, Hero::STATE_APPEARING);
  // The clock and the time step advance together by 100 ms. The bound of 3000 makes a figure that
  // never leaves the appearing state fail the next check and not loop forever.
  for (uint32_t clock = 16; figure->state == Hero::STATE_APPEARING && clock < 3000; clock += 100) Step(clock, 0.1f);
  EXPECT_EQ(figure->state, Hero::STATE_IDLE);
  EXPECT_NE(Vyr::Cast<Vyr::HierMoverIdle>(figure->GetCurrentMover()), nullptr);

  // The death controller crumbles the figure; once the renderer is gone the death pose fades in.
  auto death = Make<DskCharacterDeathController>();
  death->startTime = 5000;
  figure->PushController(death.Get());
  Step(5000);
  EXPECT_EQ(figure->state, Hero::STATE_DEAD);
  // The update that starts the crumble does not show the death yet. That happens in the next one,
  // at 5016.
  EXPECT_FALSE(figure->deathShown);
  Step(5016);
  EXPECT_TRUE(figure->deathShown);
  EXPECT_NE(MoverOf<EmwFadeMover>(figure.Get()), nullptr);
}

TEST_F(FigureTest, ADeadHeroCrumblesWhereItStands) {
  const Vyr::StrongRef<Vyr::HierHierarchy> boxed = AnimTest::MakeBoxedFigure("hero\\boxed.vyr");
  Vyr::HierarchyManager::Get()->InsertObject(boxed.Get());
  // The position is far enough from the origin to tell the two apart: the tolerance of 200 below
  // allows x from 400 to 800, so pieces that glided to the origin would fail.
  figure->SetPos(600, 400);
  ASSERT_TRUE(figure->SetHierarchy("hero\\boxed.vyr", 0));
  auto death = Make<DskCharacterDeathController>();
  // The controller is started directly, without the queue, so the crumble renderer can be picked
  // up before any update of the figure.
  death->NotifyStart(arena.Get(), figure.Get());
  Vyr::StrongRef<Vyr::HierCrumbleRenderer> crumble(
      Vyr::Cast<Vyr::HierCrumbleRenderer>(figure->GetInstance()->GetRenderer()));
  ASSERT_NE(crumble.Get(), nullptr);
  ASSERT_FALSE(crumble->Pieces().empty());
  // A second into the crumble the pieces have fallen apart around the hero's foot point, not glided
  // off toward the board's origin.
  const float footY = 400 / EmwView::VerticalScale(arena.Get());
  float moved = 0;
  // Twenty steps of 0.05 s make the one second.
  for (int step = 0; step < 20; ++step) crumble->Update(0.05f);
  for (const auto* piece : crumble->Pieces()) {
    const Vyr::Point3D<float> at = piece->sprite->GetPosition();
    EXPECT_NEAR(at.x, 600, 200);
    EXPECT_NEAR(at.y, footY, 200);
    // Keeps the largest distance from a piece's start. The position checks alone would also pass
    // if the pieces had never moved.
    moved = std::max(moved, std::hypot(at.x - piece->start.x, at.y - piece->start.y));
  }
  EXPECT_GT(moved, 5.0f) << "the pieces fall apart";
}

// ---- the controllers ----

TEST_F(FigureTest, AppearShowsTheFiguresSectorAndTeleportsInOnce) {
  Vyr::StrongRef<DskSectorPartitionRendererObj> renderer(new DskSectorPartitionRendererObj);
  renderer->SetPos(100, 100);
  // The renderer has to be on the arena before the controller starts, since that is where the
  // start has to find it to show the sector.
  ASSERT_TRUE(arena->InsertDungObj(renderer.Get(), false));
  const int32_t sector = arena->GetSpace().GetSectorIndex(figure->x, figure->y);
  // Stops the test if the position has no sector: a negative index would turn into a huge one in
  // the cast below.
  ASSERT_GE(sector, 0);
  auto appear = Make<DskCharacterAppearController>();
  appear->NotifyStart(arena.Get(), figure.Get());
  EXPECT_TRUE(renderer->GetSectorState(static_cast<uint32_t>(sector)).shown);
  EXPECT_EQ(figure->state, Hero::STATE_APPEARING);
  EXPECT_TRUE(figure->showA);
  // Already appearing: no second teleport.
  appear->NotifyStart(arena.Get(), figure.Get());
  // Each teleport leaves one light flash on the board, so the count of flashes is the count of
  // teleports.
  EXPECT_EQ(ObjectsIn<EmwLightFadeObj>(arena.Get()).size(), 1u);
  // The finish alone makes the figure idle, without waiting for the teleport mover to run out.
  appear->NotifyFinish(arena.Get(), figure.Get());
  EXPECT_EQ(figure->state, Hero::STATE_IDLE);
}

TEST_F(FigureTest, HPControllerKeepsAliveOrKills) {
  for (bool keepAlive : {true, false}) {
    SCOPED_TRACE(keepAlive);
    Values().hitPoints = 10;
    figure->queuedControllers.clear();
    figure->runningController.Reset();
    auto hp = Make<DskCharacterHPController>();
    hp->change = -50;
    hp->keepAlive = keepAlive;
    hp->defaultEffect = false;
    VyrTest::LogCapture log;
    hp->NotifyStart(arena.Get(), figure.Get());
    // 10 - 50 would be -40. The value is held at 1 when the controller keeps the hero alive and at
    // 0 when it does not.
    EXPECT_EQ(Values().hitPoints, keepAlive ? 1 : 0);
    // A dying hero gets its mana drain and death queued.
    EXPECT_EQ(figure->queuedControllers.size(), keepAlive ? 0u : 2u);
  }
  // Healing is capped at the maximum; a heal the hero gave itself counts as healed.
  Values().hitPoints = 45;
  Values().healed = 0;
  auto healing = Make<DskCharacterHPController>();
  healing->change = 20;
  // The source has to be the figure itself for the heal to be counted.
  healing->sourceId = figure->id;
  healing->NotifyStart(arena.Get(), figure.Get());
  EXPECT_EQ(Values().hitPoints, 50);
  // Only the part that fits is counted: from 45 to the maximum of 50 is 5, although the change was
  // 20.
  EXPECT_EQ(Values().healed, 5);
  EXPECT_EQ(healing->GetDuration(), 500u);
  EXPECT_EQ(heal->spawns, 1);
  // The count holds at the top of its 16 bits: wrapped, a hero that healed would count as one that
  // never did.
  for (auto [before, after] : {std::pair<int16_t, int16_t>{32760, 32765}, {32765, 32767}, {32767, 32767}}) {
    Values().hitPoints = 45;
    Values().healed = before;
    healing->NotifyStart(arena.Get(), figure.Get());
    EXPECT_EQ(Values().healed, after) << before;
  }

  // Without the default effect the change takes 1 ms; a fast monster turn shortens the effect.
  healing->defaultEffect = false;
  EXPECT_EQ(healing->GetDuration(), 1u);
  healing->defaultEffect = true;
  arena->monsterSpeedFactor = 2.0f;
  // The 500 ms are divided by the speed factor: 500 / 2 = 250, and with the lower limit 500 / 0.1
  // = 5000.
  EXPECT_EQ(healing->GetDuration(), 250u);
  arena->monsterSpeedFactor = 0.0f;
  EXPECT_EQ(healing->GetDuration(), 5000u);  // a factor of 0 counts as 0.1
}

// The sound depends on both the direction and the ends of the change: a gain from 0 appears, a
// further gain blocks, a loss down to 0 destroys and a partial loss is a hit. Only gains spawn a
// particle effect, and a change of 0 does neither.
TEST_F(FigureTest, BlockControllerPlaysTheSoundOfItsChange) {
  struct Case {
    int16_t before;
    int32_t change;
    const char* sound;
    bool effect;
  };
  const Case cases[] = {
      {0, 5, "sound_emw\\shield_appear.ogg", true},
      {5, -5, "sound_emw\\shield_destroy.ogg", false},
      {3, 2, "sound_emw\\shield_block.ogg", true},
      {5, -2, "sound_emw\\shield_hit.ogg", false},
      {5, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    // Folds both values into one label that differs for each case, such as 5 * 100 - 2 = 498.
    SCOPED_TRACE(c.before * 100 + c.change);
    Values().block = c.before;
    // Effects of earlier cases stay on the board, so the check compares with the count before this
    // change.
    size_t effectsBefore = ObjectsIn<EmwPartFXObj>(arena.Get()).size();
    Played();
    auto block = Make<DskCharacterBlockController>();
    block->Setup(c.change, true, nullptr, false);
    block->NotifyStart(arena.Get(), figure.Get());
    EXPECT_EQ(Values().block, c.before + c.change);
    std::vector<std::string> played = Played();
    if (c.sound)
      EXPECT_EQ(played, std::vector<std::string>{c.sound});
    else
      EXPECT_TRUE(played.empty());
    EXPECT_EQ(ObjectsIn<EmwPartFXObj>(arena.Get()).size(), effectsBefore + (c.effect ? 1 : 0));
  }
}

TEST_F(FigureTest, ManaOnAFigureThatIsNotAuthoritativeOnlyPlaysItsEffect) {
  auto mana = Make<DskCharacterManaController>();
  mana->change = 2;
  figure->authoritative = false;
  mana->NotifyStart(arena.Get(), figure.Get());
  // Mana stays at the 3 from SetUp while the effect is still spawned. Once the figure is
  // authoritative, the same controller brings it to 3 + 2 = 5.
  EXPECT_EQ(Values().mana, 3);
  EXPECT_EQ(addMana->spawns, 1);
  figure->authoritative = true;
  mana->NotifyStart(arena.Get(), figure.Get());
  EXPECT_EQ(Values().mana, 5);

  VyrTest::LogCapture log;
  mana->change = -40;
  mana->NotifyStart(arena.Get(), figure.Get());
  // 5 - 40 is held at 0. The loss itself is applied, although there is no effect for it and that
  // is logged.
  EXPECT_EQ(Values().mana, 0);
  EXPECT_TRUE(log.Contains("DskCharacterManaController::NotifyStart -> No effect for negative mana change"));
}

TEST_F(FigureTest, AHitQueuedBehindDeathDoesNothing) {
  Values().hitPoints = 1;
  Values().block = 0;
  figure->TakeHit(nullptr, {5, 0}, arena.Get());  // queues the drain and the death
  auto hit = Make<DskCharacterHitController>();
  hit->hit = {7, 0};
  EventLog log;
  hit->AddObserver(&log);
  // Pushed after the lethal hit, this controller lands behind the drain and the death, so the hero
  // is already dead when its turn comes.
  figure->PushController(hit.Get());
  // The steps run up to 4900, which leaves time for the drain, the death and the hit to take their
  // turns one after another.
  for (uint32_t clock = 0; clock < 5000; clock += 100) Step(clock, 0.1f);
  EXPECT_TRUE(figure->IsDead());
  // It starts nothing and reports no damage; only its finish is told.
  EXPECT_EQ(log.kinds, std::vector<const void*>{&DskEventObjControllerFinished::kKind});
  EXPECT_EQ(hit->result, 0);
}

TEST_F(FigureTest, AHitControllerTellsItsObserversWhatTheHitDid) {
  auto hit = Make<DskCharacterHitController>();
  hit->hit = {10, 0};
  hit->swoosh = 4;
  EventLog log;
  hit->AddObserver(&log);
  hit->NotifyStart(arena.Get(), figure.Get());
  // The start is told before the damage, and the damage is told from within the start itself, not
  // from a later update.
  EXPECT_EQ(log.kinds, (std::vector<const void*>{&DskEventObjControllerStarted::kKind,
                                                 &DskEventCharacterDamaged::kKind}));
  // The hit of 10 breaks the block of 4 and takes 6 of the 30 hit points, so it damages without
  // killing.
  EXPECT_EQ(hit->result, 1);
  EXPECT_EQ(ObjectsIn<DskSwooshObj>(arena.Get()).size(), 1u);

  auto lethal = Make<DskCharacterHitController>();
  lethal->hit = {100, 0};
  lethal->AddObserver(&log);
  lethal->NotifyStart(arena.Get(), figure.Get());
  // Block is gone and 24 hit points are left, so 100 kills. The last event is then the kill and
  // not plain damage.
  EXPECT_EQ(log.kinds.back(), &DskEventCharacterKilled::kKind);
  // After a lethal hit the controller reports itself done at once, so the queue can move on to the
  // death.
  EXPECT_TRUE(lethal->Update(arena.Get(), figure.Get()));
}

// Keeps the card contexts that hero hits carry; writes channel 1 into each as an on-hit block would.
class HitContexts : public Vyr::Object {
 public:
  HitContexts() : Object("hit contexts") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind != &DskEventCharacterDamaged::kKind && event->kind != &DskEventCharacterKilled::kKind) return 1;
    // Both kinds are read through the same type, so this relies on a killed event being usable as
    // a damaged event.
    auto* hit = static_cast<DskEventCharacterDamaged*>(event);
    heard.push_back(hit->context);
    // An event may carry no context, or a context without params, so both are checked before the
    // write.
    if (hit->context && hit->context->params) hit->context->params->values[1] = 99;
    return 1;
  }
  // Holds one entry for each damage or kill event, empty when the event carried no play. The size
  // therefore tells how many events came, and the entries tell which had a context.
  std::vector<std::optional<DskCardContext>> heard;
};

TEST_F(FigureTest, AHeroHitRunsItsPlayOnTheLiveCardWithoutTheTargetsThatLeft) {
  auto card = MakeCard(7);
  hero->piles->InsertObject(card.Get(), PILE_HAND, 1);
  card->Params().values[1] = 4;
  // This cached value and the 4 in channel 1 are what the controller stores when it is given the
  // context.
  card->Params().SetCachedValue(3, -2);
  auto monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  auto gone = DskMonsterObj::CreateOn(*arena, 0, 0);
  DskCardContext context;
  context.dungeon = arena.Get();
  context.character = figure.Get();
  context.params = &card->Params();
  context.targets = {figure.Get(), gone.Get(), monster.Get()};
  auto hit = Make<DskCharacterHitController>();
  hit->hit = {3, 0};
  // Takes a snapshot of the play. The lines after it change the live card and the board, so the
  // checks can tell stored values from live ones.
  hit->SetContext(context);
  EXPECT_TRUE(hit->UsesCardContext(context));
  card->Params().cache.clear();
  card->Params().values[2] = 8;
  // This target leaves between the snapshot and the hit. It has to be missing from the rebuilt
  // list, while the other two keep their order.
  arena->RemoveObject(gone.Get());
  HitContexts contexts;
  hit->AddObserver(&contexts);
  hit->NotifyStart(arena.Get(), figure.Get());
  ASSERT_EQ(contexts.heard.size(), 1u);
  ASSERT_TRUE(contexts.heard[0]);
  EXPECT_EQ(contexts.heard[0]->targets, (std::vector<DskMultiplayerObj*>{figure.Get(), monster.Get()}));
  EXPECT_EQ(contexts.heard[0]->params, &card->Params());
  // The write reaches the card; the card takes the play's cached values and keeps its channels.
  EXPECT_EQ(card->Params().values[1], 99);
  EXPECT_EQ(card->Params().values[2], 8);
  EXPECT_EQ(card->Params().cache, (std::unordered_map<int32_t, int16_t>{{3, -2}}));
  // The stored copy still holds 4: the observer's 99 went to the live card, not into the snapshot.
  EXPECT_EQ(hit->cache->params->values[1], 4);
}

TEST_F(FigureTest, AHeroHitWhosePlayerLeftLogsAndTellsNoPlay) {
  Vyr::StrongRef<TestHero> other(new TestHero("other"));
  Vyr::StrongRef<DskCharacterObj> otherFigure = arena->CreateCharacterObj(other.Get());
  DskCardParams params;
  DskCardContext context;
  context.character = otherFigure.Get();
  context.params = &params;
  auto hit = Make<DskCharacterHitController>();
  hit->hit = {3, 0x20};  // piercing: the hero's block does not take it
  hit->SetContext(context);
  // The player leaves after the context was stored, so rebuilding it fails when the hit starts,
  // not when it is set up.
  arena->RemoveObject(otherFigure.Get());
  HitContexts contexts;
  EventLog events;
  hit->AddObserver(&contexts);
  hit->AddObserver(&events);
  const int32_t hp = Values().hitPoints;
  VyrTest::LogCapture log;
  hit->NotifyStart(arena.Get(), figure.Get());
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr character"));
  EXPECT_TRUE(log.Contains("DskCharacterHitController::NotifyStart -> Cannot create context from cache"));
  EXPECT_TRUE(contexts.heard.empty());
  // No damage event follows the start, because there is no play to report it for, even though the
  // hit points below do drop from 30 to 27.
  EXPECT_EQ(events.kinds, std::vector<const void*>{&DskEventObjControllerStarted::kKind});
  EXPECT_EQ(Values().hitPoints, hp - 3);  // the hit itself still lands
}

TEST_F(FigureTest, MeleeAttackAtSpeedTwoLasts500MsAndStrikesAt250) {
  auto monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->SetPos(300, 100);
  auto card = MakeCard(7);
  hero->piles->InsertObject(card.Get(), PILE_HAND, 1);
  DskCardContext context;
  context.dungeon = arena.Get();
  context.character = figure.Get();
  context.params = &card->Params();
  context.targets = {monster.Get()};

  auto melee = Make<DskCharacterMeleeAttackController>();
  melee->SetContext(context);
  // The duration is 1000 ms divided by the speed, so a new controller with speed 2 lasts 500.
  EXPECT_EQ(melee->GetDuration(), 500u);
  EXPECT_TRUE(melee->UsesCardContext(context));
  EventLog log;
  // Without the arena the log would record 0 for each clock, and the times below could not be
  // checked.
  log.arena = arena.Get();
  melee->AddObserver(&log);
  // A known facing is set before the swing, so the check at the end can tell that it was restored.
  figure->GetInstance()->SetCurrentDir(3);
  melee->startTime = 1000;
  figure->PushController(melee.Get());
  Step(1000);
  // The swing turns the hero towards its target, straight east of it.
  EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), FacingTest::DirectionOf("east"));
  EXPECT_EQ(figure->direction, FacingTest::DirectionOf("east"));
  // Steps of 10 ms land exactly on 1250 and 1500, which lets the clocks be compared for equality.
  // The loop runs past the end so that the finish is included.
  for (uint32_t clock = 1010; clock <= 1600; clock += 10) Step(clock);
  ASSERT_EQ(log.Count(&DskEventMeleeAttackPeak::kKind), 1u);
  // The index of the peak among the kinds is also its index among the clocks, as both vectors grow
  // together.
  const size_t peak = std::find(log.kinds.begin(), log.kinds.end(), &DskEventMeleeAttackPeak::kKind) - log.kinds.begin();
  EXPECT_EQ(log.clocks[peak], 1250u);
  EXPECT_EQ(log.clocks.back(), 1500u);  // finished at its end
  EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), 3);  // the facing comes back

  // Speeds at or below 0, from data or a peer, are clamped to 0.1: ten seconds, never a division by 0.
  for (float speed : {0.0f, -2.0f}) {
    melee->speed = speed;
    // 1000 / 0.1 = 10000, for 0 and for negative speeds alike.
    EXPECT_EQ(melee->GetDuration(), 10000u) << speed;
  }
}

// A hero and a monster of the battle that turn towards each other face each other, whichever compass
// direction parts them: the lone hero stands on the arena's centre with its start facing, the monster
// placed beside it turns towards the centre as the battle turns every placed monster, and the hero's
// swing at the monster turns the hero towards it. All turn by the figures' one facing rule, so the
// two facings are half a turn of the 16 apart; the hero's start facing is its animation's too.
TEST_F(FigureTest, AHeroAndAMonsterTurnedTowardsEachOtherFaceEachOther) {
  Vyr::StrongRef<DskMonsterManager> monsters(new DskMonsterManager("Monsters"));
  auto* rat = new DskMonsterClass("rat");
  rat->maxHp = 20;
  rat->startingHp = {20, 20};
  rat->monsterRadius = 10;
  monsters->InsertObject(rat, DskMonsterManager::MONSTERS, 1);
  const DskDungeonSpace& space = arena->GetSpace();
  const Vyr::Point2D<float> centre{space.GetCentreX(), space.GetCentreY()};
  const DskStartPosition start = DskComputeStartPosition(0, 1, centre);
  figure->SetPos(start.position.x, start.position.y);
  DskDungeonHelpers::SetFacing(figure.Get(), static_cast<uint8_t>(start.facing));
  EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), start.facing);
  auto card = MakeCard(7);
  hero->piles->InsertObject(card.Get(), PILE_HAND, 1);

  // The clock is shared by all directions and never goes back, so each swing is pushed after the
  // previous one has ended.
  uint32_t clock = 1000;
  for (const FacingTest::Compass& c : FacingTest::kCompass) {
    SCOPED_TRACE(c.name);
    const DskMonsterPlacement placement =
        DskMakeMonsterPlacement(rat, {centre.x + 150 * c.dx, centre.y + 150 * c.dy}, figure.Get());
    std::vector<DskMonsterObj*> before;
    DskMonsterObj::CollectOn(*arena, before);
    DskApplyMonsterPlacements(arena.Get(), {placement});
    std::vector<DskMonsterObj*> after;
    DskMonsterObj::CollectOn(*arena, after);
    ASSERT_EQ(after.size(), before.size() + 1);
    // Monsters of earlier directions remain on the arena. The size check shows that exactly one
    // was added, and taking the last entry relies on the collection listing the newest one last.
    DskMonsterObj* monster = after.back();
    EXPECT_EQ(monster->direction, FacingTest::Opposite(c.direction));  // towards the hero on the centre

    DskCardContext context;
    context.dungeon = arena.Get();
    context.character = figure.Get();
    context.params = &card->Params();
    // This monster is the only target, so the others standing around do not affect where the hero
    // turns.
    context.targets = {monster};
    auto melee = Make<DskCharacterMeleeAttackController>();
    melee->SetContext(context);
    melee->startTime = clock;
    figure->PushController(melee.Get());
    Step(clock);
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), c.direction);  // towards the monster
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), FacingTest::Opposite(monster->direction));
    // The end is fixed before the clock moves. From 1000 the loop runs through 2200 and leaves the
    // clock at 2210, well past the 500 ms swing and ready as the next start.
    for (const uint32_t end = clock + 1200; clock <= end; clock += 10) Step(clock);
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), start.facing);  // the swing over, its start facing again
  }
}

TEST_F(FigureTest, MeleeWhoseContextCannotBeRebuiltFinishesWithAnError) {
  DskCardContext context;
  context.character = figure.Get();
  auto melee = Make<DskCharacterMeleeAttackController>();
  melee->SetContext(context);
  // The stored id is changed after the context was set, so storing succeeds and only the later
  // rebuild fails.
  melee->cache.characterId = 150;  // no such hero
  melee->startTime = 0;
  VyrTest::LogCapture log;
  // With a start of 0 and a strike at 250, a clock of 300 is past the strike, so this update needs
  // the context.
  arena->battleClock = 300;
  // Returning true ends the controller, so a swing that cannot be carried out does not hold up the
  // queue.
  EXPECT_TRUE(melee->Update(arena.Get(), figure.Get()));
  EXPECT_TRUE(log.Contains("DskCharacterMeleeAttackController -> Cannot restore context"));
}

TEST_F(FigureTest, ProgressOfAControllerOnTheClock) {
  auto probe = Vyr::StrongRef<ProbeController>(new ProbeController(200));
  probe->startTime = 1000;
  // Progress is the elapsed part of the duration, held between 0 and 1: at 1100 it is 100 / 200 =
  // 0.5. The clock of 900 lies before the start and must give 0, not a wrapped unsigned
  // difference, and 1400 lies past the end at 1200.
  for (auto [clock, progress] : {std::pair{900u, 0.0f}, {1000u, 0.0f}, {1100u, 0.5f}, {1400u, 1.0f}}) {
    arena->battleClock = clock;
    EXPECT_FLOAT_EQ(probe->GetProgress(arena.Get()), progress) << clock;
  }
  // A controller of duration 0 is complete.
  probe->duration = 0;
  // The clock is before the start of 1000, yet the progress is 1: a duration of 0 is decided
  // first, which also avoids dividing by it.
  arena->battleClock = 0;
  EXPECT_FLOAT_EQ(probe->GetProgress(arena.Get()), 1.0f);
}

TEST_F(FigureTest, MaximaClampAndLogTheirMissingEffects) {
  VyrTest::LogCapture log;
  auto maxHp = Make<DskCharacterMaxHPController>();
  maxHp->change = 40000;
  maxHp->NotifyStart(arena.Get(), figure.Get());
  // 50 + 40000 = 40050 does not fit in 16 signed bits, so the value is held at 32767.
  EXPECT_EQ(Values().maxHitPoints, 32767);
  EXPECT_TRUE(log.Contains("DskCharacterMaxHPController::NotifyStart -> not implemented"));
  auto maxBlock = Make<DskCharacterMaxBlockController>();
  maxBlock->change = -40000;
  // With the default effect off there is no effect to miss, so the message that the other
  // controller logs must stay away here.
  maxBlock->defaultEffect = false;
  maxBlock->NotifyStart(arena.Get(), figure.Get());
  // A change far below zero is held at 0, so the maximum does not turn negative or wrap.
  EXPECT_EQ(Values().maxBlock, 0);
  EXPECT_FALSE(log.Contains("DskCharacterMaxBlockController::NotifyStart -> not implemented"));
}

}  // namespace
}  // namespace BattleTest
