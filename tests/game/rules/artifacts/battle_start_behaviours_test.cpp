// The battle-start influence behaviours: the influence list's record and filters, and the influences
// of a tinkered card.
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"

#include <set>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/blocks/draw_card_block.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/rules/content/card_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "tests/game/rules/artifacts/battle_start_fixture.h"
#include "tools/content_builder/dsk_influences.h"

namespace BattleStartTest {
namespace {

using Vyr::Content::kPaddedShieldInfluence;
using Vyr::Content::kWickBurnInfluence;

// The names come in list order, so comparing them with an expected vector checks the order of the
// influences as well as which ones were given.
std::vector<std::string> ClassNames(const DskInfluenceList& list) {
  std::vector<std::string> names;
  for (const auto& influence : list) names.push_back(influence->GetInfluenceClassName());
  return names;
}

std::vector<int32_t> Counters(const DskInfluenceList& list) {
  std::vector<int32_t> counters;
  for (const auto& influence : list) counters.push_back(influence->GetCounter());
  return counters;
}

// The index of the first captured line holding `text`, or npos.
size_t LineIndex(const VyrTest::CapturingLogOutput& log, const std::string& text) {
  for (size_t i = 0; i < log.lines.size(); ++i)
    if (log.lines[i].find(text) != std::string::npos) return i;
  // npos is the largest size_t, so a line that was not found would compare as later than any
  // other. Callers therefore assert that both lines exist before comparing their positions.
  return std::string::npos;
}

using InfluencePushTest = BattleStartTest;

TEST_F(InfluencePushTest, AListNamingAMissingInfluenceLoadsTheOthersAndLogsBothLines) {
  StrongRef<DskInfluencePushBehaviour> saved(new DskInfluencePushBehaviour("vest"));
  // This class is not registered with the influence manager, so its name is written but can't be
  // resolved on reading. It stands between two known ones to show that loading goes on after a
  // miss.
  StrongRef<DskInfluenceClass> missing(new DskInfluenceClass("no_such_influence"));
  for (DskInfluenceClass* cls : {Influence(kPaddedShieldInfluence), missing.Get(), Influence(kWickBurnInfluence)})
    saved->InsertObject(cls, DskInfluencePushBehaviour::INFLUENCES, 1);
  saved->overrideDefaultCounter = true;
  saved->activeFilter = DskInfluencePushBehaviour::ACTIVE_OWN_BOSS;
  // A negative value shows that the sign survives being written and read.
  saved->counter = -4;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(saved->Serialize(&out));
  }
  ASSERT_EQ(file->Bytes()[0], 1);

  StrongRef<DskInfluencePushBehaviour> read(new DskInfluencePushBehaviour("read"));
  // The behaviour already holds one influence before it reads. If reading appended instead of
  // replacing, the result would be three entries, with the wick burn both first and last.
  read->InsertObject(Influence(kWickBurnInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  log->Clear();
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  ASSERT_TRUE(read->Serialize(&in));
  // The list read replaces the one the behaviour had.
  EXPECT_EQ(read->Influences().Members(),
            (std::vector<DskInfluenceClass*>{Influence(kPaddedShieldInfluence), Influence(kWickBurnInfluence)}));
  EXPECT_TRUE(read->overrideDefaultCounter);
  EXPECT_EQ(read->activeFilter, DskInfluencePushBehaviour::ACTIVE_OWN_BOSS);
  EXPECT_EQ(read->counter, -4);
  // Two lines are expected: one that names the influence, then a summary that counts one failure
  // out of three. A miss is logged but does not fail the load, which is why Serialize returned
  // true above.
  const size_t missingLine = LineIndex(*log, "influence 'no_such_influence' does not exist");
  const size_t countLine =
      LineIndex(*log, "DskInfluencePushBehaviour::LoadInfluences -> 1 of 3 influences failed to load");
  ASSERT_NE(missingLine, std::string::npos);
  ASSERT_NE(countLine, std::string::npos);
  EXPECT_LT(missingLine, countLine);

  // Another version, or more names than the bytes left could hold, fail the load.
  const std::vector<uint8_t> good = file->Bytes();
  file->Bytes()[0] = 2;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(read->Serialize(&in));
  // The good bytes go back before the next patch. With version 2 still in place the load would
  // fail for that reason, and the count would not be tested.
  file->Bytes() = good;
  file->Bytes()[7] = 0xFF;  // the count's low byte: 255 names in the bytes of 3
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(read->Serialize(&in));
}

TEST_F(InfluencePushTest, AnEmptyListFailsValidateAsDoesABadName) {
  StrongRef<DskInfluencePushBehaviour> push(new DskInfluencePushBehaviour("vest"));
  log->Clear();
  EXPECT_FALSE(push->Validate());
  EXPECT_TRUE(log->Contains("Object 'vest': influence list is empty"));
  push->InsertObject(Influence(kPaddedShieldInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  EXPECT_TRUE(push->Validate());
  // The list is now filled and Validate has just passed, so the name is the one thing left that
  // can make it fail.
  push->SetName("bad name");
  EXPECT_FALSE(push->Validate());
}

// Filter 0 always gives; 1 when any hero of the battle fights a boss; 2 when this hero does. The
// companion fights the hero's battle but its own map keeps the regular fight.
TEST_F(InfluencePushTest, TheActiveFilterFollowsTheBossFightsOfTheBattle) {
  // The companion has to join before the battle starts so that the controller lists two
  // characters, the hero first and the companion second.
  SampleBattle::AddCompanion(hero.Get());
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  std::vector<Vyr::Object*> heroes;
  Controller()->GetCharacters(heroes);
  // heroes[1] is read next, so a missing companion must end the test here.
  ASSERT_EQ(heroes.size(), 2u);
  auto* companion = Vyr::Cast<DskCharacterInstanceBase>(heroes[1]);
  ASSERT_NE(companion, nullptr);
  DskCharacterObj* companionFigure = companion->GetDungeonComponent()->GetCharacterObj();
  ASSERT_NE(companionFigure, nullptr);

  StrongRef<DskInfluencePushBehaviour> push(new DskInfluencePushBehaviour("vest"));
  push->InsertObject(Influence(kPaddedShieldInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  push->InsertObject(Influence(kWickBurnInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  // The influences are expected in the order they were inserted, so this vector follows the two
  // lines above.
  const std::vector<std::string> all = {kPaddedShieldInfluence, kWickBurnInfluence};
  struct Case {
    uint8_t filter;
    bool boss;
    bool heroGets;
    bool companionGets;
  };
  // With a regular fight, filters 1 and 2 give nobody anything. With the rat king on the hero's
  // map, filter 1 gives to both, since one boss fight in the battle is enough, while filter 2
  // gives to the hero and not to the companion, whose own map still has the regular monster.
  for (const Case& c : {Case{0, false, true, true}, Case{1, false, false, false}, Case{2, false, false, false},
                        Case{0, true, true, true}, Case{1, true, true, true}, Case{2, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "filter " << int(c.filter) << (c.boss ? " boss" : " regular"));
    // The monster is changed on the hero's map while the battle is running. The filter is worked
    // out on each CreateInfluences call, so one battle serves all six cases.
    SetFightOn(hero.Get(), hero->GetCurrentFloor(), c.boss ? Vyr::Content::kSampleMonsterRatKing
                                                           : Vyr::Content::kSampleMonsterRat);
    push->activeFilter = c.filter;
    DskInfluenceList given = push->CreateInfluences(Figure(), Controller());
    EXPECT_EQ(ClassNames(given), c.heroGets ? all : std::vector<std::string>{});
    // Each influence must be linked to the figure it was made for. When the filter gives nothing
    // the list is empty and this loop checks nothing.
    for (const auto& influence : given) EXPECT_EQ(influence->GetLinkedCharacterId(), Figure()->id);
    EXPECT_EQ(ClassNames(push->CreateInfluences(companionFigure, Controller())),
              c.companionGets ? all : std::vector<std::string>{});
  }
}

TEST_F(InfluencePushTest, TheCounterReplacesTheClassDefaultOnlyWhenOverridden) {
  StrongRef<DskInfluencePushBehaviour> push(new DskInfluencePushBehaviour("vest"));
  push->InsertObject(Influence(kPaddedShieldInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  push->InsertObject(Influence(kWickBurnInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  push->counter = 7;
  const std::vector<int32_t> defaults = {Influence(kPaddedShieldInfluence)->defaultCounter,
                                         Influence(kWickBurnInfluence)->defaultCounter};
  // If both defaults happened to be 7, the overridden and the plain result would be equal and the
  // test would prove nothing.
  ASSERT_NE(defaults, (std::vector<int32_t>{7, 7}));
  // No figure or controller is needed here: with the filter as the constructor left it, the
  // influences are given without looking at the battle.
  EXPECT_EQ(Counters(push->CreateInfluences(nullptr, nullptr)), defaults);
  // The counter has been 7 since before the first call, so this flag alone makes the difference
  // between the two results.
  push->overrideDefaultCounter = true;
  EXPECT_EQ(Counters(push->CreateInfluences(nullptr, nullptr)), (std::vector<int32_t>{7, 7}));
}

class TinkerTest : public BattleStartTest {
 protected:
  void SetUp() override {
    BattleStartTest::SetUp();
    card = new DskCardClass("tinker_test_card");
    // A push block with a count setting of 2 takes its counter from this value, so it gives 4.
    card->values[2] = 4;
    // The behaviour finds its card by name through the card manager, so the test card must be in
    // one of the manager's groups.
    DskCardManager::Instance()->Groups().Members().front()->InsertObject(card.Get(), DskCardGroup::CARDS, 1);
    tinkerArtifact = Artifact("cog", true, {tinker.Get()});
  }
  void TearDown() override {
    // The manager is shared between tests, so a card left in it would still be found by name in
    // the next one.
    for (DskCardGroup* group : DskCardManager::Instance()->Groups().Members())
      group->RemoveObject(card.Get(), Vyr::VYR_GROUP_MULTIPLE);
    card.Reset();
    BattleStartTest::TearDown();
  }
  // Makes one push block. When useDefault is set, the influence's own default counter applies and
  // count is ignored, as the block with true and 9 shows below.
  DskInfluencePushCardBlock* Push(const char* influence, bool useDefault, uint8_t count) {
    auto* block = new DskInfluencePushCardBlock("push");
    block->influence = influence;
    block->useDefaultCounter = useDefault;
    block->count = count;
    return block;
  }
  // The artifact instance's parameter names the card to look up, so each call makes a new instance
  // with the parameter under test.
  DskInfluenceList Tinker(const std::string& parameter) {
    StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(tinkerArtifact, 3));
    instance->SetParameter(parameter);
    return tinker->GetCard(instance.Get(), nullptr);
  }

  StrongRef<DskCardClass> card;
  StrongRef<DskTinkerBehaviour> tinker{new DskTinkerBehaviour("tinker")};
  DskArtifactClass* tinkerArtifact = nullptr;
};

// Blocks anywhere below the card down to 8 levels give their influences once each; the count setting
// picks 0 (9), 1 (8) or a channel's default value of the card.
TEST_F(TinkerTest, TheCardsPushBlocksGiveTheirInfluencesWithTheCountSetting) {
  card->InsertObject(Push(kWickBurnInfluence, false, 9), DskCardClass::ON_PLAY, 1);
  // The same block object sits in two of the card's groups but must give its influence once, so a
  // single padded shield with counter 4 is expected.
  auto* shared = Push(kPaddedShieldInfluence, false, 2);
  card->InsertObject(shared, DskCardClass::ON_PLAY, 1);
  card->InsertObject(shared, DskCardClass::ON_DRAW, 1);
  // An unknown influence is logged and skipped, and the blocks around it still give theirs.
  card->InsertObject(Push("no_such_influence", false, 2), DskCardClass::ON_DISCARD, 1);
  // A chain of draw blocks: the push at the 8th level counts, the one at the 9th does not.
  Vyr::Object* parent = card.Get();
  // Each turn hangs one more draw block under the last. At level 8 the parent is the seventh draw
  // block, so the push placed there is eight levels below the card; at level 9 it is one deeper,
  // and the chain ends.
  for (int level = 1; level <= 9; ++level) {
    if (level == 8) parent->InsertObject(Push(kWickBurnInfluence, false, 8), DskDrawCardBlock::BLOCKS, 1);
    if (level == 9) parent->InsertObject(Push(kPaddedShieldInfluence, true, 0), DskDrawCardBlock::BLOCKS, 1);
    if (level == 9) break;
    auto* draw = new DskDrawCardBlock("draw");
    // The first link goes into a group of the card and the later ones into the blocks group of a
    // draw block. The cast gives both choices the same type.
    parent->InsertObject(draw, level == 1 ? Vyr::VyrGroup(DskCardClass::ON_EXHAUST) : DskDrawCardBlock::BLOCKS, 1);
    parent = draw;
  }
  card->InsertObject(Push(kPaddedShieldInfluence, true, 9), DskCardClass::ON_EXHAUST, 1);
  log->Clear();
  DskInfluenceList given = Tinker("tinker_test_card");
  // A multiset leaves the order open but still counts repeats. Had the push at level 9 been found,
  // a second padded shield with the default counter would appear and the comparison would fail.
  std::multiset<std::pair<std::string, int32_t>> got;
  for (const auto& influence : given) got.insert({influence->GetInfluenceClassName(), influence->GetCounter()});
  const int32_t paddedDefault = Influence(kPaddedShieldInfluence)->defaultCounter;
  EXPECT_EQ(got, (std::multiset<std::pair<std::string, int32_t>>{{kWickBurnInfluence, 0},
                                                                 {kPaddedShieldInfluence, 4},
                                                                 {kWickBurnInfluence, 1},
                                                                 {kPaddedShieldInfluence, paddedDefault}}));
  EXPECT_EQ(log->Count("DskTinkerBehaviour::GetCard -> influence named 'no_such_influence' not found"), 1u);
}

TEST_F(TinkerTest, AMissingParameterOrCardGivesNothingWithItsLineAndABareCardNothingSilently) {
  struct Case {
    const char* parameter;
    const char* line;
  };
  // A null line stands for silence: a card that exists but has no push blocks is not an error, so
  // the log must stay empty. The other two cases return the same empty list, and their line is
  // what tells them apart.
  for (const Case& c : {Case{"", "DskTinkerBehaviour::GetCard (cog) -> missing instance param"},
                        Case{"no_such_card", "DskTinkerBehaviour::GetCard (cog) -> card no_such_card not found"},
                        Case{"tinker_test_card", nullptr}}) {
    SCOPED_TRACE(c.parameter);
    log->Clear();
    EXPECT_TRUE(Tinker(c.parameter).empty());
    if (c.line)
      EXPECT_TRUE(log->Contains(c.line));
    else
      EXPECT_TRUE(log->lines.empty());
  }
}

}  // namespace
}  // namespace BattleStartTest
