/*
 * Runs the spark summon, influence and devour controllers directly and through their encoded form.
 * A summon makes its monsters at once but hidden; a landed spark, the finish or the destruction of
 * the controller then delivers them, which queues their appearance and cues the observers. Since
 * destruction can deliver too, tests mark entries as spawned before they let a copy go. The
 * arena's server flag decides whether a summon queues appearances itself or just watches for them,
 * so it must be set before that behaviour is tested.
 */
#include <cmath>

#include "dungeon/objects/visual_spark_obj.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/file.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_devour_controller.h"
#include "game/rules/monsters/monster_influence_controller.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

// Puts the type id in front of the payload, as the decoder expects it, so the result can go
// straight into DecodeMonsterController.
std::vector<uint8_t> Encoded(DskDungeonObjController* controller) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  const uint8_t type = controller->GetTypeId();
  file->Write(&type, 1);
  controller->Encode(file.Get());
  return file->Bytes();
}

class SparkSummonTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    // The class has a maximum of 10 HP. A spawn of 7 therefore stays below it, and the spawn of 25
    // used further down exceeds it.
    imp = AddClass("imp", 10, 3);
  }
  // A spawn of an imp flying from the summoner to a point `distance` to its right.
  DskMonsterSpawn Spawn(float distance, int32_t hp = 7) {
    // HP, block and strength all differ, so a number that ended up in the wrong field would show.
    // Start and end share their y, which makes `distance` the exact length of the flight.
    DskMonsterSpawn spawn;
    spawn.monsterClass = imp;
    spawn.hitPoints = hp;
    spawn.block = 4;
    spawn.strength = 5;
    spawn.start = {800, 800};
    spawn.end = {800 + distance, 800};
    return spawn;
  }
  // A queued appearance is the sign of a delivery: 0 means that none took place, 1 that it
  // happened once, and 2 would mean it happened twice.
  static size_t AppearControllers(DskMonsterObj* summoned) {
    size_t count = 0;
    for (auto& queued : summoned->queuedControllers)
      if (Vyr::Cast<DskMonsterAppearController>(queued.Get())) ++count;
    return count;
  }
  DskMonsterClass* imp = nullptr;
};

TEST_F(SparkSummonTest, TheShortestFlightSetsTheLengthAndTheFinishDeliversASparkStillFlying) {
  // Estimated flights: 200 / 500 x 1.5 = 0.6 s and 400 / 500 x 1.5 = 1.2 s.
  StrongRef<DskMonsterSparkSummonController> summon =
      DskMonsterSparkSummonController::Create({Spawn(200), Spawn(400)}, monster.Get(), arena.Get(), listener.Get());
  ASSERT_NE(summon.Get(), nullptr);
  // 1100 ms is 500 more than the shorter flight's 600 and less than the longer one's 1200, so the
  // second spark is still in the air at the end.
  EXPECT_EQ(summon->GetDuration(), 1100u);
  ASSERT_EQ(summon->entries.size(), 2u);
  for (auto& entry : summon->entries) {
    ASSERT_NE(entry.monster.Get(), nullptr);
    // Made at once, hidden on its spot, with the spawn's numbers and its summoner.
    EXPECT_EQ(entry.monster->state, uint32_t(DMS_HIDDEN));
    EXPECT_EQ(entry.monster->GetPos().x, entry.spawn.end.x);
    EXPECT_EQ(entry.monster->hitPoints, 7);
    // The maximum stays that of the class, because the spawn's 7 HP do not exceed it.
    EXPECT_EQ(entry.monster->maxHitPoints, 10);
    EXPECT_EQ(entry.monster->block, 4);
    EXPECT_EQ(entry.monster->strength, 5);
    EXPECT_EQ(entry.monster->summonerId, monster->id);
    EXPECT_EQ(arena->GetObjectById(entry.monsterId), entry.monster.Get());
  }

  summon->startTime = arena->battleClock = 0;
  summon->NotifyStart(arena.Get(), monster.Get());
  auto* first = summon->entries[0].spark.GetAs<EmwVisualSparkObj>();
  auto* second = summon->entries[1].spark.GetAs<EmwVisualSparkObj>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetFlightEffectName(), "effects\\summon_spark_1.vyr");
  EXPECT_EQ(first->GetLandingEffectName(), "effects\\summon_spark_exp_1.vyr");
  // The sparks are inspected after their delivery, so the test holds its own references and does
  // not depend on the entries keeping them.
  StrongRef<EmwVisualSparkObj> keepFirst(first), keepSecond(second);
  bool firstDeliveredEarly = false;
  while (arena->battleClock < summon->GetEndTime()) {
    // Clock and sparks advance by the same 50 ms. The sparks move first, so a landing is seen by
    // the controller's Update in the same step.
    arena->battleClock += 50;
    first->UpdateObj(0.05f, arena.Get());
    second->UpdateObj(0.05f, arena.Get());
    EXPECT_FALSE(summon->Update(arena.Get(), monster.Get()));
    // The last step is left out, so that a delivery counted here came from the landing and not
    // from the end of the controller.
    if (summon->entries[0].spawned && arena->battleClock < summon->GetEndTime()) firstDeliveredEarly = true;
  }
  EXPECT_TRUE(firstDeliveredEarly);
  EXPECT_TRUE(first->HasLanded());
  EXPECT_FALSE(second->HasLanded());
  EXPECT_FALSE(summon->entries[1].spawned);
  summon->NotifyFinish(arena.Get(), monster.Get());
  EXPECT_TRUE(summon->entries[1].spawned);
  // One appearance each: the finish delivers the second monster without delivering the first
  // again.
  for (auto& entry : summon->entries) EXPECT_EQ(AppearControllers(entry.monster.Get()), 1u);
  // The cues follow the order of delivery, and the cue for the late spark still comes before the
  // finish.
  const std::vector<std::string> expected = {"begin", "cue " + std::to_string(summon->entries[0].monsterId),
                                             "cue " + std::to_string(summon->entries[1].monsterId), "finish"};
  EXPECT_EQ(listener->heard, expected);
}

TEST_F(SparkSummonTest, NothingToSummonMakesNoController) {
  DskMonsterSparkSummonController setup;
  // A refused setup changes nothing: no entries are kept, and the listener is not added either.
  EXPECT_FALSE(setup.Setup({}, monster.Get(), arena.Get(), listener.Get()));
  EXPECT_TRUE(setup.entries.empty());
  EXPECT_TRUE(setup.Observers().empty());
  EXPECT_EQ(DskMonsterSparkSummonController::Create({}, monster.Get(), arena.Get(), nullptr).Get(), nullptr);
}

TEST_F(SparkSummonTest, ADroppedControllerStillDeliversOnTheDecidingBoardOnly) {
  for (bool server : {true, false}) {
    SCOPED_TRACE(server);
    arena->SetServer(server);
    StrongRef<DskMonsterSparkSummonController> summon =
        DskMonsterSparkSummonController::Create({Spawn(200), Spawn(300)}, monster.Get(), arena.Get(), nullptr);
    std::vector<StrongRef<DskMonsterObj>> made;
    // The entries go away with the controller, so the monsters are held separately to be inspected
    // afterwards.
    for (auto& entry : summon->entries) made.push_back(entry.monster);
    monster->PushController(summon.Get());
    // The summoner leaves the board with the summon still queued.
    monster->queuedControllers.clear();
    // The queue's reference went with the clear above; this drops the last one, and the destructor
    // delivers what is outstanding. On a board that does not decide, it must queue nothing.
    summon.Reset();
    for (auto& summoned : made) EXPECT_EQ(AppearControllers(summoned.Get()), server ? 1u : 0u);
  }
}

TEST_F(SparkSummonTest, ASummonedBossKeepsNoSummoner) {
  imp->boss = true;
  StrongRef<DskMonsterObj> boss = DskMonsterSparkSummonController::CreateSummonedMonster(arena.Get(), Spawn(200), monster->id);
  EXPECT_EQ(log->Count("DskMonsterObj::SetSummoned -> Logic error: summoned boss"), 1u);
  // The refusal is logged and the id stays 0, but the boss itself is still created.
  EXPECT_EQ(boss->summonerId, 0u);
  // A spawn with more HP than the class's maximum raises the maximum.
  imp->boss = false;
  // 25 HP against a class maximum of 10: the maximum is raised to 25, and a resync is requested
  // for the changed monster.
  StrongRef<DskMonsterObj> big = DskMonsterSparkSummonController::CreateSummonedMonster(arena.Get(), Spawn(200, 25), monster->id);
  EXPECT_EQ(big->maxHitPoints, 25);
  EXPECT_TRUE(big->resyncRequested);
}

// The spawn's numbers are what the new monster shows, not a change from the numbers its class rolled:
// its panels draw them untinted.
TEST_F(SparkSummonTest, ASummonedMonsterShowsItsSpawnsNumbersSettled) {
  StrongRef<DskMonsterObj> summoned =
      DskMonsterSparkSummonController::CreateSummonedMonster(arena.Get(), Spawn(200, 25), monster->id);
  const DskMonsterIntentIcon& bar = summoned->statusBar;
  // HP stands on the right and strength on the left. Current and previous values are equal,
  // because a difference between them would be drawn as a change.
  EXPECT_EQ(bar.rightValue, 25);
  EXPECT_EQ(bar.rightPreviousValue, 25);
  EXPECT_EQ(bar.leftValue, 5);
  EXPECT_EQ(bar.leftPreviousValue, 5);
  EXPECT_EQ(summoned->statusBar.GetBlockIndicator().GetBlock(), 4);
}

TEST_F(SparkSummonTest, APeerCuesWhenTheHostsMonsterAppearsAndIgnoresIdsOfNoMonster) {
  StrongRef<DskMonsterSparkSummonController> host =
      DskMonsterSparkSummonController::Create({Spawn(200)}, monster.Get(), arena.Get(), nullptr);
  std::vector<uint8_t> bytes = Encoded(host.Get());
  // Keeps the monster within reach after the host's controller is gone; the peer has to find this
  // same object by its id.
  StrongRef<DskMonsterObj> summoned = host->entries[0].monster;
  host->entries[0].spawned = true;  // nothing to deliver when the host's copy goes
  host.Reset();

  // The same arena now plays the peer, so the monster made by the host is already on the board
  // when the payload is decoded.
  arena->SetServer(false);
  StrongRef<DskDungeonObjController> decoded = DecodeMonsterController(bytes);
  auto* peer = Vyr::Cast<DskMonsterSparkSummonController>(decoded.Get());
  ASSERT_NE(peer, nullptr);
  ASSERT_EQ(peer->entries.size(), 1u);
  peer->AddObserver(listener.Get());
  peer->entries.push_back(peer->entries[0]);
  peer->entries[1].monsterId = figure->id;  // a hero's id never becomes a summoned monster
  // The first Update turns the ids into monsters. The summoned one is still hidden, so there is no
  // cue yet.
  EXPECT_FALSE(peer->Update(arena.Get(), monster.Get()));
  EXPECT_EQ(peer->entries[0].monster.Get(), summoned.Get());
  EXPECT_EQ(peer->entries[1].monster.Get(), nullptr);
  EXPECT_TRUE(listener->heard.empty());
  // The change of state is what the peer waits for. Of the two updates that follow, the first
  // gives the cue and the second must not repeat it.
  summoned->SetState(DMS_APPEAR, -1);
  peer->Update(arena.Get(), monster.Get());
  peer->Update(arena.Get(), monster.Get());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"cue " + std::to_string(summoned->id)});
  // A peer never queues the appearance itself.
  EXPECT_EQ(AppearControllers(summoned.Get()), 0u);
}

TEST_F(SparkSummonTest, PayloadsOfTheThreeControllersComeBackAsSentAndShortOnesAreRefused) {
  StrongRef<DskMonsterSparkSummonController> spark(new DskMonsterSparkSummonController());
  spark->duration = 1234;
  DskMonsterSparkSummonController::Entry entry;
  entry.monsterId = 207;
  entry.spawn.start = {1.5f, 2.5f};
  entry.spawn.end = {3.5f, 4.5f};
  entry.spawn.sparkStyle = 3;
  entry.spawn.speedMultiplier = 1.25f;
  spark->entries = {entry, entry};
  spark->entries[1].monsterId = 208;
  spark->entries[1].spawned = true;  // no summon to deliver when the test's copy goes

  StrongRef<DskMonsterInfluenceController> influence(new DskMonsterInfluenceController());
  influence->value = 9;
  influence->targetIds = {1, 2, 3};

  StrongRef<DskMonsterDevourController> devour(new DskMonsterDevourController());
  devour->points = {{10, 20}, {30, 40}};
  devour->seed = 77;

  const std::vector<uint8_t> sparkBytes = Encoded(spark.Get());
  const std::vector<uint8_t> influenceBytes = Encoded(influence.Get());
  const std::vector<uint8_t> devourBytes = Encoded(devour.Get());
  // The header, then: duration, count, two entries of 28 bytes.
  EXPECT_EQ(sparkBytes.size(), 21u + 8u + 2u * 28u);
  // After the header come the value and the count, 8 bytes, then 4 for each target: 41 in all.
  EXPECT_EQ(influenceBytes.size(), 21u + 8u + 3u * 4u);
  // Count, two points of 8 bytes and the seed: 21 + 4 + 16 + 4 = 45.
  EXPECT_EQ(devourBytes.size(), 21u + 4u + 2u * 8u + 4u);
  for (const auto* bytes : {&sparkBytes, &influenceBytes, &devourBytes}) {
    StrongRef<DskDungeonObjController> decoded = DecodeMonsterController(*bytes);
    ASSERT_NE(decoded.Get(), nullptr);
    if (auto* read = Vyr::Cast<DskMonsterSparkSummonController>(decoded.Get())) {
      ASSERT_EQ(read->entries.size(), 2u);
      EXPECT_EQ(read->entries[1].monsterId, 208u);
      EXPECT_EQ(read->entries[0].spawn.end.y, 4.5f);
      EXPECT_EQ(read->entries[0].spawn.speedMultiplier, 1.25f);
      // The decoded entries belong to no summon in progress, so they are marked as delivered
      // before the copy is destroyed.
      for (auto& e : read->entries) e.spawned = true;
    }
    EXPECT_EQ(Encoded(decoded.Get()), *bytes);
    // Every payload cut short, or with its count raised past the bytes that follow, is refused.
    std::vector<uint8_t> cut(bytes->begin(), bytes->end() - 1);
    EXPECT_EQ(DecodeMonsterController(cut).Get(), nullptr);
  }
  // The offsets are those of the count: 21 bytes of header plus the 4 of the duration or the value
  // give 25, while the devour's count follows the header directly at 21.
  for (auto [bytes, countAt] : {std::pair{sparkBytes, 25}, std::pair{influenceBytes, 25}, std::pair{devourBytes, 21}}) {
    // The top byte of a little-endian number, which makes the count about 0x40000000. The decoder
    // has to compare it with the bytes that remain before it makes room for the entries.
    bytes[size_t(countAt) + 3] = 0x40;  // a count of about a billion
    EXPECT_EQ(DecodeMonsterController(bytes).Get(), nullptr);
  }
}

TEST_F(SparkSummonTest, TheInfluenceBeginCarriesItsTargetsToTheObserversOnly) {
  StrongRef<DskMonsterInfluenceController> influence(new DskMonsterInfluenceController());
  influence->value = 6;
  influence->targetIds = {1, 5};
  influence->AddObserver(listener.Get());
  EXPECT_EQ(influence->GetDuration(), 1000u);
  arena->monsterSpeedFactor = 5.0f;
  // 1000 ms divided by the factor 5.
  EXPECT_EQ(influence->GetDuration(), 200u);
  influence->NotifyStart(arena.Get(), monster.Get());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"begin"});
  // The target ids and the value 6 arrive with the begin event itself, so an observer can act on
  // them without asking the controller.
  EXPECT_EQ(listener->beginIds, (std::vector<uint32_t>{1, 5}));
  EXPECT_EQ(listener->beginValue, 6);
}

TEST_F(SparkSummonTest, TwoBoardsDecodingOneDevourDrawTheSameCurvesArrivingAtTheEnd) {
  StrongRef<DskMonsterDevourController> sent(new DskMonsterDevourController());
  sent->points = {{900, 800}, {800, 1000}, {600, 700}};
  sent->seed = 4242;
  const std::vector<uint8_t> bytes = Encoded(sent.Get());
  std::vector<std::vector<float>> curves;
  // One arena stands for both boards. Clearing its actions between the rounds keeps the first
  // round's projectiles out of the second list.
  for (int board = 0; board < 2; ++board) {
    arena->StopAllActions();
    StrongRef<DskDungeonObjController> decoded = DecodeMonsterController(bytes);
    ASSERT_NE(decoded.Get(), nullptr);
    // A start other than 0 shows that the arrival is counted from the controller's start time.
    decoded->startTime = arena->battleClock = 500;
    decoded->NotifyStart(arena.Get(), monster.Get());
    std::vector<float> arcs;
    for (auto& logic : arena->GetLogicObjects(false)) {
      auto* projectile = Vyr::Cast<DskProjectileLogicObj>(logic.Get());
      ASSERT_NE(projectile, nullptr);
      arcs.push_back(projectile->params.arc);
      EXPECT_GE(projectile->params.arc, 0.1f);
      EXPECT_LT(projectile->params.arc, 0.4f);
      EXPECT_EQ(projectile->params.effectPath, "effects\\devour_fx.vyr");
      // The three points lie at different distances, yet the projectiles share one arrival time,
      // so their speeds have to follow from the distance.
      EXPECT_EQ(projectile->endTime, decoded->GetEndTime());
    }
    EXPECT_EQ(arcs.size(), 3u);
    curves.push_back(arcs);
  }
  // The arcs match in value and in order, since both boards draw them from the seed that was sent
  // and not from a random source of their own.
  EXPECT_EQ(curves[0], curves[1]);
  // A length of 0 still lands every projectile, a millisecond after the start.
  arena->StopAllActions();
  StrongRef<DskDungeonObjController> instant = DecodeMonsterController(bytes);
  Vyr::Cast<DskMonsterDevourController>(instant.Get())->duration = 0;
  instant->NotifyStart(arena.Get(), monster.Get());
  for (auto& logic : arena->GetLogicObjects(false)) {
    auto* projectile = Vyr::Cast<DskProjectileLogicObj>(logic.Get());
    // Speed comes from distance over time, so a length of 0 must not reach the division, or the
    // speed would be infinite.
    EXPECT_TRUE(std::isfinite(projectile->params.speed));
    EXPECT_LE(projectile->endTime, arena->battleClock + 1);
  }
  // With no points it shows nothing.
  arena->StopAllActions();
  StrongRef<DskMonsterDevourController> empty(new DskMonsterDevourController());
  empty->AddObserver(listener.Get());
  empty->NotifyStart(arena.Get(), monster.Get());
  EXPECT_TRUE(arena->GetLogicObjects(false).empty());
  // The begin event is still sent when there is nothing to draw, so observers are not left waiting
  // for it.
  EXPECT_EQ(listener->heard, std::vector<std::string>{"begin"});
}

}  // namespace
}  // namespace MonsterBehaviourTest
