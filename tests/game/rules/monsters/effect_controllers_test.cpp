// The controllers that change a monster's numbers: their lengths at both monster turn speeds, what
// each does to the monster, the hit's speed-up and card events, and their exact wire form.
#include <cstring>
#include <limits>

#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/speed_up_monster_actions_influence.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_max_hp_controller.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/influence_fixture.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/support/log_capture.h"

namespace MonsterBehaviourTest {
namespace {

using Bytes = ControllerBytes;

// The type id goes out first, then whatever Encode writes. PayloadsAreByteExact depends on this
// layout twice: it compares it with bytes built by hand, and it hands the same bytes to
// DecodeMonsterController, which has to find the class from them.
std::vector<uint8_t> Encoded(DskDungeonObjController* controller) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  const uint8_t type = controller->GetTypeId();
  file->Write(&type, 1);
  controller->Encode(file.Get());
  return file->Bytes();
}

// Counts the controller events it hears and keeps the card contexts they carry; with a channel to
// write, it writes it as an on-hit block would.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  // Kinds are compared by the address of their kKind object, and a record is narrowed to its
  // damaged or killed type after that match. An event of a different kind leaves no trace in
  // heard, so the exact-list checks in the tests cover the three kinds named here.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* record = static_cast<DskEventObjControllerRecord*>(event);
    if (event->kind == &DskEventObjControllerStarted::kKind) {
      heard.push_back("begin");
    } else if (event->kind == &DskEventObjControllerTargetDamaged::kKind) {
      auto* damaged = static_cast<DskEventObjControllerTargetDamaged*>(record);
      // hpLost is what the monster really lost, not what the hit dealt: 8 damage against 5 block
      // is heard as "damaged 3".
      heard.push_back("damaged " + std::to_string(damaged->hpLost));
      Keep(damaged->context);
    } else if (event->kind == &DskEventObjControllerTargetKilled::kKind) {
      auto* killed = static_cast<DskEventObjControllerTargetKilled*>(record);
      heard.push_back("killed " + std::to_string(killed->hpLost));
      Keep(killed->context);
    }
    return 1;
  }
  // Copying the context copies its params pointer, not the values behind it. The write of 99
  // therefore lands in whatever the hit supplied, the live card or the cached copy, and that is
  // how the card tests tell the two apart.
  void Keep(const DskCardContext& context) {
    contexts.push_back(context);
    if (writeChannel >= 0 && context.params) context.params->values[writeChannel] = 99;
  }
  std::vector<std::string> heard;
  std::vector<DskCardContext> contexts;
  // While negative, the listener records and writes nothing. Tests that need the write set it to a
  // channel index before Begin, since the events are sent while the controllers run.
  int writeChannel = -1;
};

class EffectControllerTest : public MonsterFixture {
 protected:
  // The base SetUp has to run first, as monster and monsterClass come from it. Hit points are
  // assigned after the class, so a test starts from 10 of 20 whatever the class brings with it.
  void SetUp() override {
    MonsterFixture::SetUp();
    monster->SetMonsterClass(monsterClass.Get());
    monster->maxHitPoints = 20;
    monster->hitPoints = 10;
    listener = new Listener;
  }
  void TearDown() override {
    // Some tests leave the factor at 5, so it goes back to 1 while the arena is still there.
    arena->monsterSpeedFactor = 1.0f;
    listener.Reset();
    MonsterFixture::TearDown();
  }
  // Queues the controller and plays it to its start.
  void Begin(DskMonsterObjController* controller) {
    // The order matters. The observer is added before the controller can start, or the begin event
    // would go unheard. The end time is read before the push, so it covers the controllers already
    // waiting and not this one. The clock is then moved to exactly that start time, which lets
    // RunControllers begin the new controller in the same call.
    controller->AddObserver(listener.Get());
    controller->startTime = monster->GetControllersEndTime();
    monster->PushController(controller);
    arena->battleClock = controller->startTime;
    monster->RunControllers(arena.Get());
  }
  Vyr::StrongRef<Listener> listener;
};

// Hit points, block and strength divide their length by the speed factor when GetDuration is
// asked: 500 / 5 = 100 and 250 / 5 = 50. A hit reports its stored 250 at both speeds. Strength and
// hit keep their default length here, so the table pins those defaults too.
TEST_F(EffectControllerTest, ScaledLengthsFollowTheMonsterTurnSpeed) {
  auto hp = Make<DskMonsterHPController>();
  hp->duration = 500;
  auto block = Make<DskMonsterBlockController>();
  block->duration = 500;
  auto strength = Make<DskMonsterStrengthController>();
  auto hit = Make<DskMonsterHitController>();
  struct Case {
    DskDungeonObjController* controller;
    uint32_t normal, fast;
  };
  const Case cases[] = {{hp.Get(), 500, 100}, {block.Get(), 500, 100}, {strength.Get(), 250, 50}, {hit.Get(), 250, 250}};
  for (const Case& c : cases) {
    // The case before left the factor at 5, so the normal speed is set again for this one.
    arena->monsterSpeedFactor = 1.0f;
    EXPECT_EQ(c.controller->GetDuration(), c.normal) << c.controller->GetClass()->GetName();
    arena->monsterSpeedFactor = 5.0f;
    EXPECT_EQ(c.controller->GetDuration(), c.fast) << c.controller->GetClass()->GetName();
  }
}

TEST_F(EffectControllerTest, HitPointChangesStayWithinZeroAndTheMaximumAndCanKill) {
  struct Case {
    int32_t hp, change;
    int32_t after;
    bool dies;
  };
  // In order: 10 + 4 = 14; 10 + 50 = 60, held at the maximum of 20; 3 - 5 = -2, held at 0, which
  // kills; and a monster already at 0, which 5 points do not bring back.
  const Case cases[] = {{10, 4, 14, false}, {10, 50, 20, false}, {3, -5, 0, true}, {0, 5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The cases share one monster, so the last controller and a possible death controller have to
    // go first. Otherwise the new controller would wait behind them and the queue checks below
    // would see leftovers.
    monster->queuedControllers.clear();
    monster->runningController.Reset();
    listener->heard.clear();
    monster->hitPoints = c.hp;
    auto hp = Make<DskMonsterHPController>();
    hp->change = c.change;
    VyrTest::LogCapture log;
    Begin(hp.Get());
    EXPECT_EQ(monster->hitPoints, c.after);
    // For the monster already down the expected value is barHP itself, so it is the live cases
    // that tie the bar to the new hit points.
    EXPECT_EQ(monster->barHP, c.hp < 1 ? monster->barHP : c.after);
    // A monster already down hears nothing.
    EXPECT_EQ(listener->heard.size(), c.hp < 1 ? 0u : 1u);
    // The message accompanies a negative change on a live monster, yet the change is applied all
    // the same: the third case still goes from 3 to 0. The capture exists before Begin because the
    // line is logged at the start.
    EXPECT_EQ(log.Contains("change < 0 not implemented"), c.change < 0 && c.hp > 0);
    // The running controller has left the queue by now, so an entry found here was queued by the
    // death. This is an ASSERT because the next step indexes the first entry.
    ASSERT_EQ(monster->queuedControllers.empty(), !c.dies);
    if (c.dies) {
      auto* death = Vyr::Cast<DskMonsterDeathController>(monster->queuedControllers[0].Get());
      ASSERT_NE(death, nullptr);
      // A hit point change carries no attacker in this test, so the death it causes names killer
      // 0.
      EXPECT_EQ(death->killerId, 0u);
    }
    // Down, it ends at its next update.
    EXPECT_EQ(hp->Update(arena.Get(), monster.Get()), monster->hitPoints < 1);
  }
}

TEST_F(EffectControllerTest, MaximumHitPointsStrengthAndBlockChange) {
  auto maxHp = Make<DskMonsterMaxHPController>();
  // 20 - 25 would be -5, so the maximum stops at 0. The current 10 hit points are not pulled down
  // with it.
  maxHp->change = -25;
  maxHp->showEffect = false;
  Begin(maxHp.Get());
  EXPECT_EQ(monster->maxHitPoints, 0);
  EXPECT_EQ(monster->hitPoints, 10);  // untouched

  monster->strength = 4;
  monster->baseStrength = 2;
  auto grow = Make<DskMonsterStrengthController>();
  // 4 - 9 would be -5; strength stops at 0 and does not go negative.
  grow->change = -9;
  grow->showEffect = false;
  monster->RunControllers(arena.Get());
  Begin(grow.Get());
  EXPECT_EQ(monster->strength, 0);
  auto reset = Make<DskMonsterStrengthController>();
  // The 30 is there to be ignored. With resetToBase the result is baseStrength, so strength goes
  // from 0 to 2 and not to 30 or 32.
  reset->change = 30;
  reset->resetToBase = true;
  reset->showEffect = false;
  // The clock moves to the end of the work already queued and the controllers run once, so the
  // earlier change can end before the next one is begun.
  arena->battleClock = monster->GetControllersEndTime();
  monster->RunControllers(arena.Get());
  Begin(reset.Get());
  EXPECT_EQ(monster->strength, 2);

  auto shield = Make<DskMonsterBlockController>();
  shield->change = -3;
  arena->battleClock = monster->GetControllersEndTime();
  monster->RunControllers(arena.Get());
  Begin(shield.Get());
  EXPECT_EQ(monster->block, 0);
}

// ChooseSound is static and looks at nothing but the block before and after, so no monster is
// needed. From 0 upwards the shield appears, down to 0 it is destroyed, and between two positive
// values the direction decides: 3 to 5 is a block sound, 5 to 3 a hit sound. An unchanged value
// has no sound and gives null.
TEST_F(EffectControllerTest, BlockChangesChooseTheirSound) {
  struct Case {
    int32_t from, to;
    const char* sound;
  };
  const Case cases[] = {{0, 5, "sound_emw\\shield_appear.ogg"}, {5, 0, "sound_emw\\shield_destroy.ogg"},
                        {3, 5, "sound_emw\\shield_block.ogg"},  {5, 3, "sound_emw\\shield_hit.ogg"},
                        {4, 4, nullptr},                       {0, 0, nullptr}};
  for (const Case& c : cases) {
    const char* sound = DskMonsterBlockController::ChooseSound(c.from, c.to);
    // Null is turned into an empty string on both sides, because a std::string must not be built
    // from a null pointer. It also makes the comparison one of text and not of addresses.
    EXPECT_EQ(sound ? std::string(sound) : std::string(), c.sound ? std::string(c.sound) : std::string())
        << c.from << " -> " << c.to;
  }
}

TEST_F(EffectControllerTest, AHitWithACardPlayTellsItsObserversWhatItDid) {
  auto card = MakeCard(7);
  // The card must lie in one of the hero's piles: when the hit runs, it looks the live card up
  // there, and without it there is no context and no damage event.
  hero->piles->InsertObject(card.Get(), PILE_HAND, 1);
  DskCardContext context;
  context.params = &card->Params();
  context.character = figure.Get();
  context.cardClass = cardClass.Get();
  context.targets = {monster.Get()};
  struct Case {
    int32_t hp, block;
    uint16_t damage;
    uint8_t flags;
    std::string heard;
  };
  // Case by case: 8 damage less 5 block costs 3; piercing ignores the block and costs all 8; 9
  // block absorbs everything, but a damage event with 0 is still sent; and 8 damage on 6 hit
  // points reports 6, since a kill counts what the monster had left.
  const Case cases[] = {{10, 5, 8, 0, "damaged 3"},
                        {10, 5, 8, DskMonsterHitController::kPiercing, "damaged 8"},
                        {10, 9, 8, 0, "damaged 0"},
                        {6, 0, 8, 0, "killed 6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    monster->queuedControllers.clear();
    monster->runningController.Reset();
    listener->heard.clear();
    monster->hitPoints = c.hp;
    monster->block = c.block;
    auto hit = Make<DskMonsterHitController>();
    hit->damage = c.damage;
    hit->damageFlags = c.flags;
    hit->sourceObjectId = figure->id;
    hit->SetContext(context);
    EXPECT_TRUE(hit->UsesCardContext(context));
    Begin(hit.Get());
    // The order is part of the check: observers hear the beginning before the result of the
    // damage.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", c.heard}));
  }
  // Without a card play only the begin is heard.
  monster->hitPoints = 10;
  listener->heard.clear();
  // Nothing is set on this hit, so it deals the default damage of 1. Block is still 0 from the
  // last case, which takes the monster from 10 to 9.
  auto plain = Make<DskMonsterHitController>();
  monster->runningController.Reset();
  monster->queuedControllers.clear();
  Begin(plain.Get());
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(monster->hitPoints, 9);
}

// A hit with the card play that dealt it: the context is rebuilt on the arena when the hit runs.
class CardHitTest : public EffectControllerTest {
 protected:
  void SetUp() override {
    EffectControllerTest::SetUp();
    card = MakeCard(7);
    hero->piles->InsertObject(card.Get(), PILE_HAND, 1);
    // Channel 1 starts at 4 so that a later 4, 99 or 7 shows which copy of the values a block has
    // written to.
    card->Params().values[1] = 4;
    second = DskMonsterObj::CreateOn(*arena, 0, 0);
    second->SetMonsterClass(monsterClass.Get());
  }
  // The card and the second monster are let go before the base fixture takes down what they were
  // made from.
  void TearDown() override {
    second.Reset();
    card.Reset();
    EffectControllerTest::TearDown();
  }
  // SetContext takes a snapshot of the card's values at this moment. The hit is returned without
  // being queued, so a test can change the card, the piles or the arena first and then see in
  // Begin how the context is rebuilt from the snapshot and the changed world.
  Vyr::StrongRef<DskMonsterHitController> HitFromCard() {
    DskCardContext context;
    context.dungeon = arena.Get();
    context.params = &card->Params();
    context.character = figure.Get();
    context.targets = {monster.Get(), second.Get()};
    auto hit = Make<DskMonsterHitController>();
    hit->damage = 3;
    hit->sourceObjectId = figure->id;
    hit->SetContext(context);
    return hit;
  }

  Vyr::StrongRef<DskCardInstance> card;
  Vyr::StrongRef<DskMonsterObj> second;
};

TEST_F(CardHitTest, AMonsterDownBeforeItsHitRunsTakesNothingAndHearsNothing) {
  monster->hitPoints = 0;
  auto hit = HitFromCard();
  VyrTest::LogCapture log;
  Begin(hit.Get());
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(monster->hitPoints, 0);
  EXPECT_TRUE(hit->Update(arena.Get(), monster.Get()));
  // No message from the cache means that the hit stopped at the monster's 0 hit points without a
  // failed attempt to rebuild the context.
  EXPECT_FALSE(log.Contains("DskCardContextCache"));
}

TEST_F(CardHitTest, ATargetThatLeftTheArenaIsLeftOutOfTheRebuiltContext) {
  auto hit = HitFromCard();
  // The fixture's own reference keeps the second monster alive. It is missing from the rebuilt
  // targets because it is no longer in the arena, and its absence does not cost the first target
  // its event.
  arena->RemoveObject(second.Get());
  Begin(hit.Get());
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "damaged 3"}));
  ASSERT_EQ(listener->contexts.size(), 1u);
  const DskCardContext& context = listener->contexts[0];
  EXPECT_EQ(context.targets, std::vector<DskMultiplayerObj*>{monster.Get()});
  EXPECT_EQ(context.character, figure.Get());
  EXPECT_EQ(context.dungeon, arena.Get());
}

// The hit still lands, but no on-hit block runs: there is no context to run it with.
TEST_F(CardHitTest, AHitWhoseCharacterLeftLogsAndTellsNoCardBlock) {
  auto hit = HitFromCard();
  arena->RemoveObject(figure.Get());
  VyrTest::LogCapture log;
  Begin(hit.Get());
  // The begin event needs no card context, so it still arrives. The damaged event would carry one,
  // so it is left out.
  EXPECT_EQ(listener->heard, std::vector<std::string>{"begin"});
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr character"));
  EXPECT_TRUE(log.Contains("DskMonsterHitController->NotifyBegin -> Cannot create context from cache"));
  EXPECT_EQ(card->Params().values[1], 4);
}

// A local card that has left the piles gives no context: the cached copy is not run in its place.
TEST_F(CardHitTest, AHitWhoseCardLeftThePilesDoesNotRunOnAStaleCopy) {
  auto hit = HitFromCard();
  hero->piles->RemoveObject(card.Get());
  // Had the cached copy been used instead, the listener would have written 99 into it, and the 4
  // checked at the end would be gone.
  listener->writeChannel = 1;
  VyrTest::LogCapture log;
  Begin(hit.Get());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"begin"});
  EXPECT_TRUE(log.Contains("DskCardContextCache::GetParams -> No card with the given id"));
  EXPECT_EQ(hit->cache->params->values[1], 4);
}

// The rebuilt context works on the live card: a channel written by an on-hit block reaches the card,
// which takes the play's memo and cached values but keeps its own channels.
TEST_F(CardHitTest, OnHitBlocksWriteTheLiveCardWhichTakesThePlaysMemo) {
  // The cached value and the memo are set before the snapshot, so they belong to the play. The
  // edits after HitFromCard touch the live card alone and stand for changes made between the play
  // and the hit.
  card->Params().SetCachedValue(3, -2);
  card->Params().GetMemo(4) = {1001, 6};
  auto hit = HitFromCard();
  card->Params().cache = {{5, 5}};
  card->Params().memo.clear();
  card->Params().values[2] = 8;
  listener->writeChannel = 1;
  Begin(hit.Get());
  ASSERT_EQ(listener->contexts.size(), 1u);
  EXPECT_EQ(listener->contexts[0].params, &card->Params());
  EXPECT_EQ(card->Params().values[1], 99);
  // Channel 2 was set to 8 after the snapshot. It survives because channels are not copied back to
  // the card.
  EXPECT_EQ(card->Params().values[2], 8);
  // The play's cached values replace those of the card and are not merged with them: {5, 5} is
  // gone and {3, -2} is back.
  EXPECT_EQ(card->Params().cache, (std::unordered_map<int32_t, int16_t>{{3, -2}}));
  EXPECT_EQ(card->Params().memo.at(4), (std::vector<int32_t>{1001, 6}));
  EXPECT_EQ(hit->cache->params->values[1], 4);
  // Rebuilt on the copy instead, the same write stays in the cache.
  std::optional<DskCardContext> copy = hit->cache->CreateContext(true, arena.Get());
  // With true as the first argument the context points into the cache itself, so the 7 written
  // next is seen there while the live card keeps its 99.
  ASSERT_TRUE(copy);
  copy->params->values[1] = 7;
  EXPECT_EQ(hit->cache->params->values[1], 7);
  EXPECT_EQ(card->Params().values[1], 99);
}

TEST_F(EffectControllerTest, PayloadsAreByteExact) {
  auto hp = Make<DskMonsterHPController>();
  // Start time, sequence and source differ here, so two of them swapped in the shared head would
  // show. The other controllers leave them at 0.
  hp->startTime = 7;
  hp->sequence = 2;
  hp->sourceId = 3;
  hp->duration = 500;
  hp->change = -4;
  hp->showEffect = true;
  auto maxHp = Make<DskMonsterMaxHPController>();
  maxHp->duration = 1;
  maxHp->change = 6;
  maxHp->showEffect = false;
  auto block = Make<DskMonsterBlockController>();
  block->change = 5;
  block->duration = 300;
  auto strength = Make<DskMonsterStrengthController>();
  strength->change = 2;
  strength->creatorFlag = 9;
  strength->resetToBase = true;
  auto hit = Make<DskMonsterHitController>();
  hit->sourceObjectId = 1;
  hit->damage = 0x0102;
  hit->damageFlags = 0x20;
  hit->showSwoosh = true;
  hit->swooshKind = 4;
  hit->sourceName = "Fire";
  auto quiet = Make<DskMonsterHitController>();
  quiet->swooshKind = 4;  // not sent without the flag

  struct Case {
    DskMonsterObjController* controller;
    std::vector<uint8_t> bytes;
  };
  // Field order is not uniform. Hit points, maximum and strength send the duration before the
  // change, while block sends the change first. A negative change goes out as its 32-bit two's
  // complement. The swoosh kind is present just when its flag byte is 1, so the quiet hit is four
  // bytes shorter there.
  const Case cases[] = {
      {hp.Get(), Bytes().Head(6, 7, 2, 3).U32(500).U32(uint32_t(-4)).U8(1).data},
      {maxHp.Get(), Bytes().Head(7, 0, 0, 0).U32(1).U32(6).U8(0).data},
      {block.Get(), Bytes().Head(9, 0, 0, 0).U32(5).U32(300).U8(0).data},
      {strength.Get(), Bytes().Head(8, 0, 0, 0).U32(250).U32(2).U8(9).U8(1).U8(1).data},
      {hit.Get(), Bytes().Head(5, 0, 0, 0).U32(1).U16(0x0102).U8(0x20).U8(1).U32(4).Str("Fire").U8(0).data},
      {quiet.Get(), Bytes().Head(5, 0, 0, 0).U32(0).U16(1).U8(0).U8(0).Str("").U8(0).data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller->GetClass()->GetName());
    EXPECT_EQ(Encoded(c.controller), c.bytes);
    // Decoding and encoding again has to give the same bytes, so a field that is read wrongly or
    // dropped shows up even though its value is not compared by name.
    Vyr::StrongRef<DskDungeonObjController> back = DecodeMonsterController(c.bytes);
    ASSERT_NE(back.Get(), nullptr);
    EXPECT_EQ(back->GetClass(), c.controller->GetClass());
    EXPECT_EQ(Encoded(back.Get()), c.bytes);
    // Every shorter form is refused.
    for (size_t cut = 1; cut < c.bytes.size(); ++cut)
      EXPECT_EQ(DecodeMonsterController(std::vector<uint8_t>(c.bytes.begin(), c.bytes.begin() + cut)).Get(), nullptr) << cut;
  }
}

TEST_F(EffectControllerTest, AnInfluenceHitQueuesBehindTheMonstersControllers) {
  auto wait = Make<DskMonsterWaitController>();
  wait->duration = 400;
  wait->startTime = 100;
  monster->PushController(wait.Get());
  arena->monsterSpeedFactor = 5.0f;
  // The last argument packs two values: the top byte 0x20 becomes the damage flags and the low
  // part 7 the damage.
  DskInfluenceSupport::PushMonsterHit(monster.Get(), figure.Get(), 0x20000007u);
  ASSERT_EQ(monster->queuedControllers.size(), 2u);
  auto* hit = Vyr::Cast<DskMonsterHitController>(monster->queuedControllers[1].Get());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->damage, 7);
  EXPECT_EQ(hit->damageFlags, 0x20);
  EXPECT_EQ(hit->sourceObjectId, figure->id);
  // 250 / 5 = 50. A hit does not scale its own length in GetDuration, so the helper has to store
  // the shortened one when it queues the hit.
  EXPECT_EQ(hit->duration, 50u);
  EXPECT_EQ(hit->startTime, wait->GetEndTime());
}

TEST_F(EffectControllerTest, LengthsInSecondsBecomeWholeMillisecondsTheClockCanHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float seconds;
    uint32_t waitMs;     // a wait: none below 0
    uint32_t atLeastMs;  // a move or buff length: at least 1
  };
  // 0.7f lies just below 0.7 and must still give 700, not 699. 0.0004 seconds is 0.4 ms, which
  // becomes 0 for a wait and 1 where the floor is 1. Not-a-number takes the floor as well. Values
  // too large for 32 bits are held at the highest one, because converting such a float directly is
  // undefined in C++.
  const Case cases[] = {
      {1.5f, 1500, 1500},      {0.7f, 700, 700},   {0.0004f, 0, 1},
      {-2.0f, 0, 1},           {nan, 0, 1},        {1e30f, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {inf, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DskBattleTiming::WholeMs(c.seconds * 1000.0f, 1), c.atLeastMs);
    // A wait read from a file (a devour's target effect time) is held the same way.
    auto wait = Make<DskMonsterWaitController>();
    wait->Setup(nullptr, c.seconds);
    EXPECT_EQ(wait->duration, c.waitMs);
  }
}

}  // namespace
}  // namespace MonsterBehaviourTest

namespace InfluenceTest {
namespace {

class MonsterHitSpeedUpTest : public InfluenceFixture {};

TEST_F(MonsterHitSpeedUpTest, ConsecutiveHitsShortenUntilTheMonsterIdles) {
  AddClass(DskSpeedUpMonsterActionsInfluence::kClassName, "DskSpeedUpMonsterActionsInfluence", 0, 1);
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->hitPoints = 50;
  // The length is read after the push, since joining the monster's queue is what counts as an
  // action and lets the influence shorten the hit.
  auto queueHit = [&] {
    Vyr::StrongRef<DskMonsterHitController> hit(new DskMonsterHitController);
    monster->PushController(hit.Get());
    return hit->GetDuration();
  };
  EXPECT_EQ(queueHit(), 250u);  // no speed-up influence: unchanged
  Push(DskSpeedUpMonsterActionsInfluence::kClassName, true, monster->id);
  DskSpeedUpMonsterActionsInfluence* speedUp =
      DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena.Get(), monster.Get());
  ASSERT_NE(speedUp, nullptr);
  arena->battleClock = 10000;
  // The loop that follows ends because StartAction lengthens the chain; it brings the chain to 3
  // before the next hit is queued.
  speedUp->BeginExecute({DskInfluenceInstanceBase::PHASE_MONSTERS_TURN_END, battle.Get(), monster->id});
  while (speedUp->GetChainLength() < 3) speedUp->StartAction();
  // With three actions behind it, the hit takes 150 ms in place of 250. Queueing it is itself the
  // fourth action, which also sets the time since the last one back to 0.
  EXPECT_EQ(queueHit(), 150u);
  EXPECT_EQ(speedUp->GetChainLength(), 4);
  EXPECT_EQ(speedUp->GetTimeSinceLastAction(), 0.0f);

  // Five seconds without an action: full length again.
  arena->battleClock += 5000;
  // A frame has to run for the influence to notice the idle time. The check asks for more than 4
  // seconds out of the 5 that passed, so it does not depend on exact frame arithmetic.
  Frame(0.016f);
  EXPECT_GT(speedUp->GetTimeSinceLastAction(), 4.0f);
  EXPECT_EQ(queueHit(), 250u);
  EXPECT_EQ(speedUp->GetTimeSinceLastAction(), 0.0f);
}

}  // namespace
}  // namespace InfluenceTest
