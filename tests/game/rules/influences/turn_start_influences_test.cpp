// The turn-start battlefield influences driven through their phases and the battle's events: monsters
// pushed and pulled, devourers switching intents, heals after HP loss and the one-off heal.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/influences/cauldron_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/devour_influence.h"
#include "game/rules/influences/heal_influence.h"
#include "game/rules/influences/move_monster_influence.h"
#include "game/rules/influences/red_cap_influence.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_stun_controller.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"
#include "tests/game/rules/influences/battlefield_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {

// A plain leaf a monster always accepts: the intent a devourer falls back on.
class StrikeLeaf : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(StrikeLeaf)
 public:
  explicit StrikeLeaf(std::string name = "strike") : DskMonsterActionBase(std::move(name)) {}
  // Returning itself without looking at the monster means the leaf never refuses, which matches
  // CanFail() being false.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override { return this; }
  bool CanFail() override { return false; }
  std::string GetDefaultUtfPrefix() override { return "strike"; }
  int32_t GetDefaultSpriteId() override { return 1; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void CollectResources(DskResourceList&) override {}
};
VYR_IMPLEMENT_CLASS(StrikeLeaf, "InfluenceTestStrikeLeaf", &Vyr::NamedFactoryOf<StrikeLeaf>,
                    &Vyr::DefaultFactoryOf<StrikeLeaf>, nullptr, nullptr, VYR_BASE(StrikeLeaf, DskMonsterActionBase))

namespace {

using Phase = DskInfluenceInstanceBase::Phase;

// Feeds hand-made board events straight into the influences, so a test can report a hit or an HP
// loss without playing one.
class TurnStartTest : public BattlefieldFixture {
 protected:
  // A hit controller on the monster finished, as the board announces it.
  void HitFinished(DskMonsterObj* monster) {
    Vyr::StrongRef<DskMonsterHitController> hit(new DskMonsterHitController());
    DskEventObjControllerFinished finished(DskDungeonObjController::kMonsterSide, monster, hit.Get(), arena.Get());
    influences->ProcessEvent(&finished);
  }
  // Only announces the change: the hit points held by the piles stay as they are, and a loss is
  // passed as a negative difference.
  void HPChanged(DskCharacterDungeonComponent* piles, int32_t difference) {
    DskEventCharacterParamChanged changed(piles, DskCharacterDungeonComponent::PARAM_HP, difference, "");
    influences->ProcessEvent(&changed);
  }
};

// Each case places its own keeper and links a cauldron to it, then runs turn starts by hand so
// that the queued summon can be read before it plays. The counter is both the number of names
// taken from the sequence and the value that grows after the brew.
TEST_F(TurnStartTest, CauldronBrewsItsCounterAtEachTurnStartAndGrows) {
  AddMonsterClass("imp", 12);
  AddMonsterClass("ghoul", 30);
  DskMonsterClass* keeperClass = AddMonsterClass("keeper", 100);
  VyrTest::LogCapture log;
  struct Case {
    const char* name;
    const char* sequence;
    int32_t counter, increase;
    // The classes brewed at each turn start, and the counter after it.
    std::vector<std::vector<std::string>> turns;
    std::vector<int32_t> counters;
  };
  // With "ghoul,imp" and a counter of 3 the names run out after two, so imp fills the third place.
  // An unknown name still uses up its place: "wisp,imp" with 2 gives one imp, then the counter
  // grows by 2 to 4 and the next turn gives three imps.
  const Case cases[] = {
      {"one kind, one more each turn", "imp", 2, 1, {{"imp", "imp"}, {"imp", "imp", "imp"}}, {3, 4}},
      {"the last name repeats", "ghoul,imp", 3, 1, {{"ghoul", "imp", "imp"}}, {4}},
      {"unknown names are skipped", "wisp,imp", 2, 2, {{"imp"}, {"imp", "imp", "imp"}}, {4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskMonsterObj* keeper = Place(keeperClass, InSector(1, 300));
    DskInfluenceClass* cls = AddClass(std::string("cauldron ") + c.name, "DskCauldronInfluence", 0, c.counter);
    Set<ParamObjectString>(cls, "Spawned monster sequence", c.sequence);
    Set<ParamObjectString>(cls, "Cauldron hierarchy path", "hierarchies\\cauldron.hie");
    Set<ParamObjectInt>(cls, "Counter increase each turn", c.increase);
    auto* cauldron = Push<DskCauldronInfluence>(cls->GetName(), true, keeper->id);
    // The prop is made while the influence ticks, not when it is pushed, so a frame has to pass
    // before GetProp() is asked.
    Frame(0.01f);
    DskArenaVisualObj* prop = cauldron->GetProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->IsInScene());
    EXPECT_EQ(SectorOf(prop), 1);
    EXPECT_TRUE(DistanceOf(prop) >= 370 && DistanceOf(prop) < 750) << DistanceOf(prop);

    for (size_t turn = 0; turn < c.turns.size(); ++turn) {
      SCOPED_TRACE(turn);
      // Monsters of earlier turns and cases stay on the board. Those of this brew are told apart
      // by position, which relies on Monsters() listing new ones after the old.
      const size_t before = Monsters().size();
      // BeginExecute() is called directly rather than through RunPhase(), because the summon must
      // be inspected while it is still queued on the keeper.
      cauldron->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), keeper->id});
      ASSERT_EQ(keeper->queuedControllers.size(), 1u);
      auto* summon = Vyr::Cast<DskMonsterSparkSummonController>(keeper->queuedControllers[0].Get());
      ASSERT_NE(summon, nullptr);
      for (auto& entry : summon->entries) {
        EXPECT_EQ(entry.spawn.start, (Vyr::Point2D<float>{prop->x, prop->y - 20.0f}));
        EXPECT_TRUE(entry.spawn.speedMultiplier >= 2.0f && entry.spawn.speedMultiplier < 2.5f);
      }
      // The step waits while the brew plays, then the counter grows once.
      EXPECT_FALSE(cauldron->ExecuteStep({{Phase::PHASE_TURN_START, battle.Get(), keeper->id}, 0.1f}));
      // Until the summon has played, the counter is still the one this turn began with: the case's
      // own value on the first turn, and the value left by the previous turn afterwards.
      EXPECT_EQ(cauldron->GetCounter(), turn == 0 ? c.counter : c.counters[turn - 1]);
      PlayOut();
      int steps = 0;
      // The cap of 100 steps turns an influence that never finishes into a failed counter check
      // below instead of an endless loop.
      while (!cauldron->ExecuteStep({{Phase::PHASE_TURN_START, battle.Get(), keeper->id}, 0.1f}) && steps < 100)
        ++steps;
      EXPECT_EQ(cauldron->GetCounter(), c.counters[turn]);
      std::vector<std::string> brewed;
      std::vector<DskMonsterObj*> all = Monsters();
      for (size_t i = before; i < all.size(); ++i) {
        brewed.push_back(all[i]->GetMonsterClass()->GetName());
        EXPECT_EQ(all[i]->summonerId, keeper->id);
      }
      EXPECT_EQ(brewed, c.turns[turn]);
    }
    // Other phases do nothing; the prop leaves with its monster.
    EXPECT_TRUE(cauldron->ExecuteStep({{Phase::PHASE_HEROES_TURN_END, battle.Get(), keeper->id}, 0.1f}));
    // This reference keeps the prop alive after the influence is gone, so that IsLeaving() can
    // still be read from it.
    Vyr::StrongRef<DskArenaVisualObj> heldProp(prop);
    keeper->hitPoints = 0;
    Frame(0.01f);
    EXPECT_EQ(GlobalGroup()->FindInfluenceByClass(cls->GetName()), nullptr);
    EXPECT_TRUE(heldProp->IsLeaving());
  }
  // Only the third case names a wisp, and it has one wisp place in each of its two turns, hence
  // two messages.
  EXPECT_EQ(log.Count("DskCauldronInfluence::SpawnMonsters -> Cannot find monster: wisp"), 2u);

  // Without its monster there is no prop placement and no brew.
  AddClass("lost cauldron", "DskCauldronInfluence", 0, 2);
  // No monster has the id 999, so both the prop and the brew have nothing to attach to: each logs
  // its own message, and the spawn count is 0.
  auto* orphan = Push<DskCauldronInfluence>("lost cauldron", true, 999);
  orphan->Tick(battle.Get());
  EXPECT_TRUE(log.Contains("DskCauldronInfluence::MakeProp -> Cannot find linked monster obj"));
  EXPECT_EQ(orphan->SpawnMonsters(arena.Get(), 2), 0);
  EXPECT_TRUE(log.Contains("DskCauldronInfluence::SpawnMonsters -> no tracked monster"));
}

// The board has two rings around the centre, 100 to 370 and 370 to 750. A push takes a monster
// from the inner ring to the outer one and a pull does the reverse, in both cases within the
// hero's sector. The counter limits how many monsters are moved by one use.
TEST_F(TurnStartTest, MoveInfluencePushesOrPullsMonstersOfTheHerosSector) {
  DskMonsterClass* brute = AddMonsterClass("brute", 1000);
  // The hero's place decides which monsters are candidates: standing in sector 0, it leaves those
  // in sectors 1 and 2 untouched.
  figure->SetPos(InSector(0, 200).x, InSector(0, 200).y);
  struct Case {
    const char* name;
    bool push, pull, stun;
    int32_t damage, counter;
    // How many monsters of each group are expected to move.
    int nearMoved, farMoved;
  };
  // A counter above the number of candidates moves them all: 5 pushes the three near monsters,
  // while 2 pulls the single far one. With both directions set, 9 covers all four, the near ones
  // going out and the far one coming in.
  const Case cases[] = {
      {"push one", true, false, false, 300, 1, 1, 0},
      {"push all", true, false, false, 0, 5, 3, 0},
      {"pull stuns", false, true, true, 0, 2, 0, 1},
      {"both ways", true, true, false, 256, 9, 3, 1},
      // A hit is held to 0..32767: a negative "Damage" must not wrap into a killing blow.
      {"a negative damage hurts nobody", true, false, false, -5, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is emptied between cases, so that monsters moved or hurt by one case are not
    // candidates in the next.
    for (auto& monster : placed) arena->RemoveDungObj(monster.Get(), 0.0f), arena->RemoveObject(monster.Get());
    placed.clear();
    std::vector<DskMonsterObj*> near, far, elsewhere;
    // The three angles keep the near monsters apart at one distance. 250 lies in the inner ring,
    // and 600 below lies in the outer one.
    for (float angle : {0.0f, 0.6f, 1.2f}) near.push_back(Place(brute, InSector(0, 250, angle)));
    far.push_back(Place(brute, InSector(0, 600)));
    elsewhere.push_back(Place(brute, InSector(1, 250)));
    elsewhere.push_back(Place(brute, InSector(2, 600)));
    std::vector<Vyr::Point2D<float>> before;
    // Positions are stored in the order of placed, so an index into one list is valid in the
    // other. Nothing may be placed or removed between here and the checks.
    for (auto& monster : placed) before.push_back(monster->GetPos());

    DskInfluenceClass* cls = AddClass(std::string("move ") + c.name, "DskMoveMonsterInfluence", 2, c.counter);
    Set<ParamObjectBool>(cls, "Push", c.push);
    Set<ParamObjectBool>(cls, "Pull", c.pull);
    Set<ParamObjectBool>(cls, "Stun", c.stun);
    Set<ParamObjectInt>(cls, "Damage", c.damage);
    auto* move = Push<DskMoveMonsterInfluence>(cls->GetName());
    // The result is dropped on purpose: it clears uses reported earlier, so that the count after
    // the phase belongs to this influence alone.
    TakeUsed();
    EXPECT_GE(RunPhase(move, Phase::PHASE_TURN_START), 10);  // a second of presentation
    // One use is reported for the whole phase, however many monsters were moved.
    EXPECT_EQ(TakeUsed(), 1);
    PlayOut();

    auto moved = [&](const std::vector<DskMonsterObj*>& group) {
      int count = 0;
      for (DskMonsterObj* monster : group) {
        const size_t index = size_t(
            std::find_if(placed.begin(), placed.end(), [&](auto& held) { return held.Get() == monster; }) -
            placed.begin());
        // A monster counts as moved when its position changed at all. Those that stayed are
        // skipped, so the damage and stun checks below cover moved monsters only.
        if (monster->GetPos() == before[index]) continue;
        ++count;
        EXPECT_EQ(SectorOf(monster), 0);
        const float distance = DistanceOf(monster);
        // The expected ring is the opposite of the starting one: a near monster must now be in the
        // outer ring, a far one in the inner ring.
        if (std::find(near.begin(), near.end(), monster) != near.end())
          EXPECT_TRUE(distance >= 370 && distance < 750) << distance;
        else
          EXPECT_TRUE(distance >= 100 && distance < 370) << distance;
        // Damage of 300 leaves 700 and 256 leaves 744, while -5 is raised to 0 and leaves the full
        // 1000.
        EXPECT_EQ(monster->hitPoints, 1000 - std::max(c.damage, 0));
        EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_STUN) != nullptr, c.stun);
      }
      return count;
    };
    EXPECT_EQ(moved(near), c.nearMoved);
    EXPECT_EQ(moved(far), c.farMoved);
    EXPECT_EQ(moved(elsewhere), 0);
    for (DskMonsterObj* monster : elsewhere) EXPECT_EQ(monster->hitPoints, 1000);
    // The influence is taken off before the next case, as it would otherwise stay in the hero's
    // group beside the new one.
    move->MarkForRemoval();
    Frame(0.01f);
  }

  // Without candidates nothing is used; a counter of 0 takes the influence away.
  for (auto& monster : placed) arena->RemoveDungObj(monster.Get(), 0.0f), arena->RemoveObject(monster.Get());
  DskInfluenceClass* idle = AddClass("idle push", "DskMoveMonsterInfluence", 2, 1);
  Set<ParamObjectBool>(idle, "Push", true);
  auto* quiet = Push<DskMoveMonsterInfluence>("idle push");
  TakeUsed();
  RunPhase(quiet, Phase::PHASE_TURN_START);
  EXPECT_EQ(TakeUsed(), 0);
  Frame(0.01f);
  // Finding it still in the group after an idle phase shows that the removal below comes from the
  // counter and not from having had nothing to do.
  ASSERT_EQ(HeroGroup()->FindInfluenceByClass("idle push"), quiet);
  quiet->SetCounter(0);
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("idle push"), nullptr);
}

// The influence watches for wounded prey and switches the devourers between two intents of their
// class. One devourer is free to switch and the other is stunned, so each step checks both that
// the change happens and that a stun holds it back.
TEST_F(TurnStartTest, DevourerSwitchesToDevouringWhilePreyExistsAndBack) {
  DskMonsterClass* devourerClass = AddMonsterClass("devourer", 40);
  auto* devour = new DskMonsterActionDevour("devour");
  auto* strike = new StrikeLeaf();
  devourerClass->InsertObject(devour, DskMonsterClass::INTENTS, 1);
  devourerClass->InsertObject(strike, DskMonsterClass::INTENTS, 1);
  DskMonsterClass* goblinClass = AddMonsterClass("goblin", 20);
  DskMonsterObj* devourer = Place(devourerClass, InSector(0, 300));
  DskMonsterObj* stunned = Place(devourerClass, InSector(1, 300));
  DskMonsterObj* prey = Place(goblinClass, InSector(2, 300));
  // Both start on the strike intent, so a switch to devouring is visible and the stunned one has a
  // known intent to keep.
  for (DskMonsterObj* each : {devourer, stunned}) each->SetIntent(strike);
  stunned->parallelControllers[DskMonsterObjController::TYPE_STUN] = new DskMonsterStunController();

  Set<ParamObjectString>(AddClass("devouring", "DskDevourInfluence", 0, 1), "Monster class name", "devourer");
  auto* influence = Push<DskDevourInfluence>("devouring", true, 0);
  // The turn start is run before the hits are announced, since the influence reacts to them during
  // the heroes' turn only.
  RunPhase(influence, Phase::PHASE_TURN_START);

  struct Step {
    const char* name;
    int32_t preyHP;
    bool preyDies;
    DskMonsterActionBase* intent;
  };
  // The steps build on each other, each starting from the intent the last one left. With a goblin
  // of 20 hit points, 4, 3 and 5 are low enough to be prey and 20 is not. The killed prey sends
  // the devourer back to strike, as no other prey is left.
  const Step steps[] = {
      {"unhurt prey", 20, false, strike},
      {"prey below the threshold", 4, false, devour},
      {"prey still there", 3, false, devour},
      {"prey healed", 20, false, strike},
      {"prey wounded again", 5, false, devour},
      {"prey killed", 0, true, strike},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Writing the hit points sends no event. The finished hit or the kill announced below is what
    // makes the influence look at the prey again.
    prey->hitPoints = s.preyHP;
    TakeUsed();
    if (s.preyDies)
      DskInfluenceHooks::OnMonsterKilled(influences, arena.Get(), prey, figure.Get(), nullptr);
    else
      HitFinished(prey);
    // The switch is queued on the devourer as a controller, so the intent can be compared only
    // after the queue has played.
    PlayOut();
    EXPECT_EQ(devourer->GetIntent(), s.intent);
    EXPECT_EQ(stunned->GetIntent(), strike);
  }
  EXPECT_FALSE(devourer->GetPreferredIntent().has_value());

  // Outside the heroes' turn the devourers are left alone.
  RunPhase(influence, Phase::PHASE_HEROES_TURN_END);
  Vyr::StrongRef<DskMonsterObj> prey2(Place(goblinClass, InSector(2, 500)));
  // At 2 hit points this goblin would be prey during the heroes' turn, so an empty queue can only
  // come from the turn having ended.
  prey2->hitPoints = 2;
  HitFinished(prey2.Get());
  EXPECT_TRUE(devourer->queuedControllers.empty());

  // Gone with the last devourer.
  Frame(0.01f);
  ASSERT_EQ(GlobalGroup()->FindInfluenceByClass("devouring"), influence);
  // The stunned devourer counts as well, so both have to die before the influence leaves.
  devourer->hitPoints = stunned->hitPoints = 0;
  Frame(0.01f);
  EXPECT_EQ(GlobalGroup()->FindInfluenceByClass("devouring"), nullptr);
}

// The linked hero must lose HP first; the next turn start then heals the chosen heroes once. The
// amount is 20% of a maximum of 50, which is 10, cut to what a hero lacks: low goes from 30 to 40,
// but scratched at 45 takes only 5.
TEST_F(TurnStartTest, HealInfluenceHealsAShareOfTheHerosMaxHPAfterItLostHP) {
  Ally low = AddAlly("low", 30);
  Ally scratched = AddAlly("scratched", 45);
  Ally full = AddAlly("full", 50);
  Ally remote = AddAlly("remote", 35);
  // This figure is decided elsewhere. It may be chosen for a heal, but no HP change may be queued
  // on it here.
  remote.figure->authoritative = false;
  struct Case {
    const char* name;
    bool self, others, least, lostHP;
    std::vector<int32_t> own, low, scratched;
  };
  // In the last case all heroes compete and low, with 30, has the least HP, so it alone is healed
  // and the linked hero at 40 gets nothing.
  const Case cases[] = {
      {"others after a loss", false, true, false, true, {}, {10}, {5}},
      {"no loss, no heal", false, true, false, false, {}, {}, {}},
      {"self only", true, false, false, true, {10}, {}, {}},
      {"least hp of all", true, true, true, true, {}, {10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskInfluenceClass* cls = AddClass(std::string("heal ") + c.name, "DskHealInfluence", 2, 1);
    Set<ParamObjectInt>(cls, "Heal amount (Max HP %)", 20);
    Set<ParamObjectBool>(cls, "Heal self", c.self);
    Set<ParamObjectBool>(cls, "Heal others", c.others);
    Set<ParamObjectBool>(cls, "Heal least hp", c.least);
    auto* heal = Push<DskHealInfluence>(cls->GetName());
    if (c.lostHP) HPChanged(hero->piles.Get(), -5);
    HPChanged(low.hero->piles.Get(), -5);  // another hero's loss triggers nothing
    const int steps = RunPhase(heal, Phase::PHASE_TURN_START);
    // A heal keeps the phase going for at least three steps, while a phase without a loss finishes
    // in its first step.
    if (c.lostHP) EXPECT_GE(steps, 3); else EXPECT_EQ(steps, 1);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), c.own);
    EXPECT_EQ(Queued<DskCharacterHPController>(low.figure.Get()), c.low);
    EXPECT_EQ(Queued<DskCharacterHPController>(scratched.figure.Get()), c.scratched);
    EXPECT_TRUE(Queued<DskCharacterHPController>(full.figure.Get()).empty());
    EXPECT_TRUE(Queued<DskCharacterHPController>(remote.figure.Get()).empty());
    // The queued heals are thrown away before a frame can play them, so the heroes' HP stays the
    // same and the expected amounts hold for all cases.
    for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
    // One loss, one heal.
    RunPhase(heal, Phase::PHASE_TURN_START);
    for (DskCharacterObj* each : arena->GetCharacters())
      EXPECT_TRUE(Queued<DskCharacterHPController>(each).empty());
    heal->MarkForRemoval();
    Frame(0.01f);
  }

  // The peers heal the ids the deciding side chose, living heroes only.
  DskInfluenceClass* shared = AddClass("shared heal", "DskHealInfluence", 2, 1);
  Set<ParamObjectBool>(shared, "Heal others", true);
  Set<ParamObjectInt>(shared, "Heal amount (Max HP %)", 20);
  auto* sender = Push<DskHealInfluence>("shared heal");
  HPChanged(hero->piles.Get(), -1);
  // BeginExecute() makes the choice that EncodeExecution() then writes, so the order matters.
  sender->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
  Vyr::StrongRef<Vyr::VectorFile> record(new Vyr::VectorFile);
  // The record is a four-byte count followed by one four-byte id per chosen hero. Low, scratched
  // and remote make three, 16 bytes in all; full lacks no HP and is left out.
  sender->EncodeExecution(record.Get(), {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  // The remote ally is chosen too: its own board heals it.
  EXPECT_EQ(record->Bytes().size(), 4u + 4u * 3u);
  // The sender queued its own heals on these figures. Clearing them ensures that those found later
  // come from the receiver.
  for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
  // Writing left the position at the end of the record, so it has to be rewound before decoding.
  record->Seek(0, Vyr::File::SEEK_FROM_START);
  auto receiver = Make<DskHealInfluence>("shared heal");
  receiver->DecodeExecution(record.Get(), {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(Queued<DskCharacterHPController>(low.figure.Get()), std::vector<int32_t>{10});
  EXPECT_EQ(Queued<DskCharacterHPController>(scratched.figure.Get()), std::vector<int32_t>{5});
  // A count beyond the record's bytes is refused.
  Vyr::StrongRef<Vyr::VectorFile> forged(new Vyr::VectorFile);
  // The record holds this count and no ids at all, so a reader that believed it would run past the
  // end.
  DskInfluenceSupport::WriteI32(forged.Get(), 1000000);
  forged->Seek(0, Vyr::File::SEEK_FROM_START);
  low.figure->queuedControllers.clear();
  {
    VyrTest::LogCapture log;
    receiver->DecodeExecution(forged.Get(), {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  }
  EXPECT_TRUE(low.figure->queuedControllers.empty());

  // Without the linked hero's figure there is no maximum HP to take a share of: nothing heals.
  DskInfluenceClass* orphan = AddClass("orphan heal", "DskHealInfluence", 2, 1);
  Set<ParamObjectBool>(orphan, "Heal others", true);
  auto* lonely = Push<DskHealInfluence>("orphan heal", false, scratched.figure->id);
  HPChanged(scratched.hero->piles.Get(), -3);
  // Checked before the figure is removed: the loss was noticed, so the missing heal below is due
  // to the missing figure and not to a missing trigger.
  ASSERT_TRUE(lonely->IsTriggered());
  // The figure leaves the arena, but the Ally still holds it, so its id can be read afterwards.
  arena->RemoveObject(scratched.figure.Get());
  for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
  lonely->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), scratched.figure->id});
  for (DskCharacterObj* each : arena->GetCharacters())
    EXPECT_TRUE(Queued<DskCharacterHPController>(each).empty());
  Vyr::StrongRef<Vyr::VectorFile> ids(new Vyr::VectorFile);
  // A well-formed record naming one living, wounded hero: only the absence of the linked hero's
  // figure can stop this heal.
  DskInfluenceSupport::WriteI32(ids.Get(), 1);
  DskInfluenceSupport::WriteI32(ids.Get(), int32_t(low.figure->id));
  ids->Seek(0, Vyr::File::SEEK_FROM_START);
  low.figure->queuedControllers.clear();
  lonely->DecodeExecution(ids.Get(), {Phase::PHASE_TURN_START, battle.Get(), scratched.figure->id});
  EXPECT_TRUE(low.figure->queuedControllers.empty());
}

// Whichever phase comes first uses the influence up, but only a turn start heals. The amount is a
// plain number here, not a share: the hero at 40 of 50 has room for all 7.
TEST_F(TurnStartTest, RedCapHealsOnceAtATurnStartAndLeavesAfterItsFirstPhase) {
  DskInfluenceClass* cls = AddClass("red cap", "DskRedCapInfluence", 2, 3);
  Set<ParamObjectInt>(cls, "Heal amount", 7);
  struct Case {
    const char* name;
    int32_t phase;
    std::vector<int32_t> heals;
  };
  const Case cases[] = {
      {"pushed mid-turn", Phase::PHASE_HEROES_TURN_END, {}},
      {"at the turn start", Phase::PHASE_TURN_START, {7}},
      {"after the monsters", Phase::PHASE_MONSTERS_TURN_END, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    figure->queuedControllers.clear();
    auto* cap = Push<DskRedCapInfluence>("red cap");
    Frame(0.01f);
    // A frame without a phase leaves the influence in place, so its removal below is the result of
    // the phase that ran.
    ASSERT_EQ(HeroGroup()->FindInfluenceByClass("red cap"), cap);
    RunPhase(cap, c.phase);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), c.heals);
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("red cap"), nullptr);
  }
}

}  // namespace
}  // namespace InfluenceTest
