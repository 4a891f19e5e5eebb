// The mark on a monster and the influences that create, grow and move it, driven through card damage,
// turn phases and monster deaths as the battle drives them.
#include <gtest/gtest.h>

#include <set>

#include "engine/storage/random_engine.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/influences/mark_random_monster_influence.h"
#include "game/rules/influences/modify_mark_at_turn_begin_influence.h"
#include "game/rules/influences/transfer_mark_on_monster_death_influence.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "tests/game/rules/influences/battlefield_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Phase = DskInfluenceInstanceBase::Phase;

// Three goblins, one to a sector, and a mark class worth 2 damage per stack are set up before each
// test. Tests create the mark through DskMarks or through pushed influences, then read it back
// with Mark(), which looks it up afresh. Hit() and Kill() call the same hook functions for card
// damage and deaths, so what is measured includes whatever other influences a test has pushed.
// Flagged removals take effect in the next Frame(), so a test runs a frame before it expects a
// mark to be gone.
class MarkTest : public BattlefieldFixture {
 protected:
  void SetUp() override {
    BattlefieldFixture::SetUp();
    DskMonsterClass* cls = AddMonsterClass("goblin");
    for (int32_t sector = 0; sector < 3; ++sector) goblins.push_back(Place(cls, InSector(sector, 300)));
    markClass = AddClass("mark", "DskMarkInfluence", 1, 1);
    Set<ParamObjectInt>(markClass, "Damage per stack", 2);
  }
  // Looks the mark up in the arena on each call and gives null when there is none. Call it again
  // after a frame, a kill or a new CreateMark instead of keeping the pointer, because the mark may
  // have ended or moved to another monster by then.
  DskMarkInfluence* Mark() {
    return Vyr::Cast<DskMarkInfluence>(static_cast<Vyr::Object*>(DskMarks::FindMark(arena.Get(), "mark")));
  }
  // The damage of a card hit by that hero on the target after every influence.
  int32_t Hit(DskCharacterObj* by, EmwDungObj* target, int32_t damage) {
    DskCardContext context = Context();
    context.character = by;
    return DskInfluenceHooks::ModifyCardDamage(influences, context, target, damage, 0, false, {});
  }
  // Zeroes the hit points first, so the hook sees a monster that is already dead. The final null
  // means that no card context goes with the kill.
  void Kill(DskMonsterObj* monster) {
    monster->hitPoints = 0;
    DskInfluenceHooks::OnMonsterKilled(influences, arena.Get(), monster, figure.Get(), nullptr);
  }

  // The index is also the sector the goblin was placed in.
  std::vector<DskMonsterObj*> goblins;
  DskInfluenceClass* markClass = nullptr;
};

TEST_F(MarkTest, AMarkAddsItsStacksToEveryHerosCardHitsOnItsMonster) {
  Ally ally = AddAlly("ally");
  // Three stacks at 2 damage each add 6, so a hit of 5 on the marked goblin becomes 11 for the
  // hero and for the ally alike. A hit on another target stays 5.
  ASSERT_TRUE(DskMarks::CreateMark(arena.Get(), "mark", goblins[0], 3));
  struct Case {
    DskCharacterObj* by;
    EmwDungObj* target;
    int32_t expected;
  };
  const Case cases[] = {
      {figure.Get(), goblins[0], 5 + 6},
      {ally.figure.Get(), goblins[0], 5 + 6},
      {figure.Get(), goblins[1], 5},
      {figure.Get(), ally.figure.Get(), 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(c.by, c.target, 5), c.expected);

  // Pushed for the same monster the stacks add up; for another monster the mark moves with only the
  // new stacks.
  ASSERT_TRUE(DskMarks::CreateMark(arena.Get(), "mark", goblins[0], 2));
  EXPECT_EQ(Mark()->GetCounter(), 5);
  ASSERT_TRUE(DskMarks::CreateMark(arena.Get(), "mark", goblins[1], 1));
  // The counter is 1 and not 6: the 5 stacks held on the first goblin are dropped by the move.
  // Hits on that goblin are back to 5, and hits on the new one give 5 + 1 * 2 = 7.
  EXPECT_EQ(Mark()->GetCounter(), 1);
  EXPECT_EQ(Hit(figure.Get(), goblins[0], 5), 5);
  EXPECT_EQ(Hit(figure.Get(), goblins[1], 5), 7);
  EXPECT_TRUE(Mark()->NeedsVisualRefresh());
  Frame(0.01f);
  EXPECT_FALSE(Mark()->NeedsVisualRefresh());

  // A class without the parameter adds the counter alone, and says so.
  markClass->RemoveObject(markClass->FindParam<ParamObjectInt>("Damage per stack"));
  // The capture has to exist before the hit that logs. With the parameter gone the single stack
  // counts as 1 damage, so 5 becomes 6.
  VyrTest::LogCapture log;
  EXPECT_EQ(Hit(figure.Get(), goblins[1], 5), 6);
  EXPECT_TRUE(log.Contains("DskMarkInfluence::GetModifiedDamage_Additive -> missing param 'Damage per stack'"));
  EXPECT_FALSE(DskMarks::CreateMark(arena.Get(), "no such mark", goblins[1], 1));

  // The mark's aura follows its monster on the ground and fades when the mark goes.
  Vyr::StrongRef<DskOnGroundPartFXObj> aura(Mark()->GetGroundEffect());
  // This strong reference keeps the aura alive after its mark is swept, so that its dying flag can
  // still be read at the end of the test.
  ASSERT_NE(aura.Get(), nullptr);
  EXPECT_EQ(aura->GetFollowedObj(), goblins[1]);
  EXPECT_TRUE(aura->IsInScene());
  EXPECT_FLOAT_EQ(aura->y, goblins[1]->y - 10.0f);
  EXPECT_FALSE(aura->dying);
  // This sets a flag; the mark itself leaves in the frame that follows. The aura is not cut off at
  // that point but goes into its dying state.
  Mark()->MarkForRemoval();
  Frame(0.01f);
  EXPECT_EQ(Mark(), nullptr);
  EXPECT_TRUE(aura->dying);
}

TEST_F(MarkTest, TurnBeginInfluencesMarkOrAddInTheirPhase) {
  // The last argument is the counter, which is how many stacks the influence gives: 2 when marking
  // at random, 1 for the increment, and 4 for the kind that does either.
  for (DskInfluenceClass* cls : {AddClass("mark random", "DskMarkRandomMonsterInfluence", 2, 2),
                                  AddClass("increment", "DskIncrementMarkInfluence", 2, 1),
                                  AddClass("mark or increment", "DskMarkOrIncrementMarkInfluence", 2, 4)})
    Set<ParamObjectString>(cls, "Influence name", "mark");
  DskInfluenceClass* late = AddClass("late increment", "DskIncrementMarkInfluence", 2, 10);
  Set<ParamObjectString>(late, "Influence name", "mark");
  Set<ParamObjectBool>(late, "At end round", true);
  DskInfluenceClass* other = AddClass("other mark", "DskMarkRandomMonsterInfluence", 2, 1);
  Set<ParamObjectString>(other, "Influence name", "missing mark");
  struct Step {
    const char* name;
    const char* influence;
    int32_t phase;
    bool clearMarkFirst;
    bool acts;
    int32_t counter;  // the mark's counter afterwards; 0 = no mark
  };
  // The rows build on each other, so their order matters. The counter runs 0, 2, 2, 3, 7, 7, 17,
  // 17, then the mark is cleared and set anew at 4, where it stays.
  const Step steps[] = {
      {"increment without a mark", "increment", Phase::PHASE_TURN_START, false, false, 0},
      {"mark a random monster", "mark random", Phase::PHASE_TURN_START, false, true, 2},
      {"mark again does nothing", "mark random", Phase::PHASE_TURN_START, false, false, 2},
      {"increment", "increment", Phase::PHASE_TURN_START, false, true, 3},
      {"mark or increment adds", "mark or increment", Phase::PHASE_TURN_START, false, true, 7},
      {"end-round influence waits", "late increment", Phase::PHASE_TURN_START, false, false, 7},
      {"and acts after the monsters", "late increment", Phase::PHASE_MONSTERS_TURN_END, false, true, 17},
      {"phase 0 influence ignores phase 2", "increment", Phase::PHASE_MONSTERS_TURN_END, false, false, 17},
      {"mark or increment marks", "mark or increment", Phase::PHASE_TURN_START, true, true, 4},
      {"unknown mark class", "other mark", Phase::PHASE_TURN_START, false, false, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.clearMarkFirst) {
      Mark()->MarkForRemoval();
      Frame(0.01f);
      ASSERT_EQ(Mark(), nullptr);
    }
    auto* influence = Push<DskModifyMarkAtTurnBeginInfluence>(s.influence);
    // Throws away uses noted before this point, so the check after the phase counts those of this
    // step alone.
    TakeUsed();
    VyrTest::LogCapture log;
    const int steps = RunPhase(influence, s.phase);
    // An influence with nothing to do finishes in its first step, giving 1. One that acted holds
    // the phase longer, so more than one step is the sign that it did something.
    EXPECT_EQ(steps > 1, s.acts);
    EXPECT_EQ(TakeUsed() > 0, s.acts);
    if (s.counter == 0) {
      EXPECT_EQ(Mark(), nullptr);
    } else {
      ASSERT_NE(Mark(), nullptr);
      EXPECT_EQ(Mark()->GetCounter(), s.counter);
      // The choice is random, so the test asks for one of the goblins and not for a particular
      // one.
      EXPECT_NE(std::find(goblins.begin(), goblins.end(), arena->GetObjectById(Mark()->GetLinkedCharacterId())),
                goblins.end());
    }
    if (std::string(s.influence) == "other mark") {
      EXPECT_TRUE(log.Contains("DskMarkRandomMonsterInfluence::MarkRandomMonster -> cannot find missing mark"));
    }
    // Each step pushes its own influence and takes it out again, so that none is left to act in a
    // later row.
    influence->MarkForRemoval();
    Frame(0.01f);
  }

  // The peers learn which monster was marked and create nothing themselves.
  Mark()->MarkForRemoval();
  Frame(0.01f);
  auto* marker = Push<DskMarkRandomMonsterInfluence>("mark random");
  marker->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
  Vyr::StrongRef<Vyr::VectorFile> record(new Vyr::VectorFile);
  marker->EncodeExecution(record.Get(), {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  // The mark made by the marker has to go before the peer decodes, or the final null check would
  // find that one instead of showing that the peer made none.
  Mark()->MarkForRemoval();
  Frame(0.01f);
  arena->SetServer(false);
  // Writing left the position at the end of the record, so it is rewound before the peer reads
  // from it.
  record->Seek(0, Vyr::File::SEEK_FROM_START);
  auto peer = Make<DskMarkRandomMonsterInfluence>("mark random");
  peer->DecodeExecution(record.Get(), {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(peer->GetMarkedMonsterId(), marker->GetMarkedMonsterId());
  EXPECT_EQ(Mark(), nullptr);
}

TEST_F(MarkTest, MarksNeverGoToDyingMonstersAndMoveOnDeathWithTheTransferBonus) {
  Vyr::StrongRef<DskMonsterDeathController> death(new DskMonsterDeathController());
  goblins[2]->PushController(death.Get());
  ASSERT_TRUE(goblins[2]->IsDying());
  std::set<DskMonsterObj*> chosen;
  // Forty fixed seeds make the draw repeatable and give both living goblins a chance to come up.
  // The set must equal exactly those two, so a dying goblin being picked fails, and so does a
  // living one that is never picked.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Vyr::SharedRandomEngine().seed(seed);
    chosen.insert(DskMarks::RandomMonster(arena.Get(), nullptr));
  }
  EXPECT_EQ(chosen, (std::set<DskMonsterObj*>{goblins[0], goblins[1]}));

  Set<ParamObjectString>(AddClass("transfer", "DskTransferMarkOnMonsterDeathInfluence", 2, 1), "Influence name", "mark");
  Ally ally = AddAlly("ally");
  // Two transfers are pushed on purpose: each adds one stack when the mark moves, which the last
  // part of the test relies on.
  Push("transfer");
  auto* second = Push<DskTransferMarkOnMonsterDeathInfluence>("transfer");
  ASSERT_TRUE(DskMarks::CreateMark(arena.Get(), "mark", goblins[0], 3));

  // The card's killing blow pulses the transfer only for the marked monster.
  DskInfluenceHooks::OnCardKillsMonster(influences, figure.Get(), goblins[1], Context());
  EXPECT_FALSE(second->GetActive());
  DskInfluenceHooks::OnCardKillsMonster(influences, figure.Get(), goblins[0], Context());
  EXPECT_TRUE(second->GetActive());

  struct Death {
    const char* name;
    DskMonsterObj* killed;
    DskMonsterObj* markedAfter;  // null: the mark ends with its monster
    int32_t counter;
  };
  // The order matters. The second goblin dies first and leaves the mark at 3 on the first one;
  // when that one dies too, the third is already dying and cannot take the mark.
  const Death deaths[] = {
      {"another monster dies", goblins[1], goblins[0], 3},
      {"the marked one dies", goblins[0], nullptr, 5},
  };
  for (const Death& d : deaths) {
    SCOPED_TRACE(d.name);
    TakeUsed();
    Kill(d.killed);
    Frame(0.01f);
    if (d.markedAfter) {
      ASSERT_NE(Mark(), nullptr);
      EXPECT_EQ(Mark()->GetLinkedCharacterId(), d.markedAfter->id);
      EXPECT_EQ(Mark()->GetCounter(), d.counter);
      // A death that does not concern the marked monster must not count as a use of the transfers.
      EXPECT_EQ(TakeUsed(), 0);
    }
  }
  // Only the dying goblin was left, so the mark had nowhere to go and went with its monster.
  EXPECT_EQ(Mark(), nullptr);

  // With a living monster to take it, the mark moves with its counter plus one per transfer.
  DskMonsterObj* fresh = Place(goblins[0]->GetMonsterClass(), InSector(1, 200));
  ASSERT_TRUE(DskMarks::CreateMark(arena.Get(), "mark", goblins[2], 4));
  // Empties the queue that the death controller was pushed to, so the kill below goes through the
  // hook alone.
  goblins[2]->queuedControllers.clear();
  Kill(goblins[2]);
  // Checked before a frame has run: the move happens inside the kill hook itself. The counter
  // becomes 4 + 1 + 1 = 6, and the frame afterwards shows that the sweep leaves the moved mark in
  // place.
  ASSERT_NE(Mark(), nullptr);
  EXPECT_EQ(Mark()->GetLinkedCharacterId(), fresh->id);
  EXPECT_EQ(Mark()->GetCounter(), 4 + 2);
  Frame(0.01f);
  EXPECT_NE(Mark(), nullptr);
}

}  // namespace
}  // namespace InfluenceTest
