// Draw, CardAdd, CardMove and Shuffle: how many cards each acts on, where cards end up, which
// receivers and machines act, the refusals of piles card data cannot name, Validate and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/card_add_card_block.h"
#include "game/rules/blocks/card_move_card_block.h"
#include "game/rules/blocks/draw_card_block.h"
#include "game/rules/blocks/shuffle_card_block.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {

// A hero whose run state names its class and card level, and numbers new cards from 100.
class PoolHero : public BattleTest::TestHero, public IDskInfluenceCharacter {
  VYR_DECLARE_CLASS(PoolHero)
 public:
  explicit PoolHero(std::string name = "pool hero") : TestHero(std::move(name)) {}
  std::vector<Vyr::Object*> GetTeammates() override { return {}; }
  std::optional<Vyr::VariantId> GetPlayerId() override { return std::nullopt; }
  std::string GetHeroClassName() override { return "knight"; }
  // A card is a candidate when its `unlockExp` is not above this limit. With 0 the pool holds
  // slash and parry; with 5 it also holds late, whose threshold is exactly 5.
  uint32_t GetCardLevelLimit() override { return level; }
  // Post-increment: the caller gets the current number and `nextId` then holds the next one. The
  // first card made for this hero is 100, the second 101.
  uint16_t GenerateCardInstanceId() override { return nextId++; }
  // No run behind this hero: no gemstones, and one fixed floor seed.
  int32_t GetGemstones() override { return 0; }
  void TakeGemstones(int32_t) override {}
  uint32_t GetFloorSeed() override { return 0; }
  uint32_t level = 0;
  // Tests read this before a block runs to know which id the next card will carry, and again
  // afterwards to see whether a card was made at all. It is not reset between the rounds of one
  // test.
  uint16_t nextId = 100;
};

VYR_IMPLEMENT_CLASS(PoolHero, "BlocksTestPoolHero", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PoolHero, BattleTest::TestHero), VYR_BASE(PoolHero, IDskInfluenceCharacter))

namespace {

using Ids = std::vector<int>;
using Lines = std::vector<std::string>;

// Channel 8 of a card holds its instance id, so this turns a pile into a list of ids in pile
// order, front first. Comparing two such lists checks both membership and order.
Ids IdsOf(const std::vector<DskCardInstance*>& cards) {
  Ids ids;
  for (DskCardInstance* card : cards) ids.push_back(card->Params().values[8]);
  return ids;
}

// Adds a battle controller to the shared fixture, and on request a second hero with a card pool.
// Draw, move and shuffle tests work on `hero`; the add tests work on `pool`, which has its own
// figure and piles.
class PileBlocksTest : public BlocksFixture {
 protected:
  // The base set-up comes first because it supplies the arena and the hero used here. The
  // controller is given its arena before `Init`, and the hero's `hub` is set last, once the
  // controller is ready.
  void SetUp() override {
    BlocksFixture::SetUp();
    controller = new DskBattleControllerSingle("Battle Controller");
    controller->SetArena(arena.Get());
    controller->Init(hero.Get(), nullptr);
    hero->hub = controller.Get();
  }
  // Releases this class's objects in reverse order of need: the pool hero keeps a pointer to the
  // controller in `hub`, so it goes before the controller, and all of them go before the base
  // drops the arena. Tests that never call `MakePool` reset empty references here.
  void TearDown() override {
    pool.Reset();
    poolFigure.Reset();
    cards.Reset();
    controller.Reset();
    BlocksFixture::TearDown();
  }

  // A card manager with the knight's group, a rogue group and a shared group; a hero of the knight
  // class with its own figure.
  void MakePool() {
    // The manager is not passed to any block, yet the add blocks draw their candidates from it, so
    // it has to stay held in `cards` for as long as a test executes them.
    cards = new DskCardManager("Cards");
    // The group's class name decides who may get its cards. Both the empty name and "<Common>"
    // count as commons, which is why ember and spark appear together in the expected lists. The
    // number beside each card is its `unlockExp`.
    const struct {
      const char* group;
      const char* cls;
      std::vector<std::pair<const char*, uint32_t>> cards;
    } groups[] = {{"knight_cards", "knight", {{"slash", 0}, {"parry", 0}, {"late", 5}}},
                  {"rogue_cards", "rogue", {{"stab", 0}}},
                  {"shared", "", {{"ember", 0}}},
                  {"marked", "<Common>", {{"spark", 0}}}};
    // Insertion order matters: the expected lists name cards group by group in this order, and
    // within a group in the order of its row.
    for (const auto& g : groups) {
      auto* group = new DskCardGroup(g.group);
      group->className = g.cls;
      cards->InsertObject(group, DskCardManager::GROUPS, 1);
      for (auto [name, level] : g.cards) {
        auto* card = new DskCardClass(name);
        // A positive weight makes the card eligible, so among these cards class and level alone
        // decide what the pool holds.
        card->weight = 1.0f;
        card->unlockExp = level;
        group->InsertObject(card, DskCardGroup::CARDS, 1);
      }
    }
    // A card of weight 0 in the knight's group, the first one inserted. Its class and level would
    // admit it, so its absence from every expected list shows that the weight keeps it out.
    auto* unweighted = new DskCardClass("never");
    unweighted->weight = 0.0f;
    cards->Groups().Members().front()->InsertObject(unweighted, DskCardGroup::CARDS, 1);
    // The pool hero needs a figure in the arena as well as piles that know that figure, because a
    // block reaches the hero through the context's character.
    pool = new PoolHero();
    pool->hub = controller.Get();
    poolFigure = arena->CreateCharacterObj(pool.Get());
    pool->piles->SetCharacterObj(poolFigure.Get());
  }
  // Swaps the acting character and keeps the rest of the fixture's context. The played card is
  // still `played`, so a count read from a channel comes from that card while the new cards go to
  // the pool hero.
  DskCardContext PoolContext() {
    DskCardContext context = Context();
    context.character = poolFigure.Get();
    return context;
  }
  // Reads the piles of `pool`, not those of `hero`, and keeps pile order.
  std::vector<std::string> NamesIn(uint8_t pile) {
    std::vector<std::string> names;
    for (DskCardInstance* card : pool->piles->Pile(pile)) names.push_back(card->GetName());
    return names;
  }

  Vyr::StrongRef<DskBattleControllerSingle> controller;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<PoolHero> pool;
  Vyr::StrongRef<DskCharacterObj> poolFigure;
};

// Each row gives the count setting, the value in channel 3, the multiplier, the starting hand and
// draw pile, and the cards expected to reach the hand. Fractions are cut: 3 x 0.5 = 1.5 draws 1,
// and 3 x 0.1 = 0.3 draws none. A full hand is 10, so starting from 7 draws 3.
TEST_F(PileBlocksTest, DrawCountsFollowTheCountSettings) {
  struct Case {
    uint8_t count;
    int16_t channel3;
    float multiplier;
    int hand, draw;
    size_t drawn;
  } cases[] = {
      {COUNT_ONE, 0, 1.0f, 0, 5, 1},
      {COUNT_CHANNEL, 3, 0.5f, 0, 5, 1},
      {COUNT_CHANNEL, 3, 1.0f, 0, 5, 3},
      {COUNT_UP_TO_FULL_HAND, 0, 1.0f, 7, 5, 3},
      {COUNT_UP_TO_FULL_HAND, 0, 1.0f, 10, 5, 0},
      // The given number is the draw and discard piles together.
      {COUNT_GIVEN, 0, 1.0f, 0, 4, 4},
      {9, 0, 1.0f, 0, 5, 0},
      // A multiplier of 0.1 or less is stored as 0.1.
      {COUNT_CHANNEL, 3, 0.0f, 0, 5, 0},
      // A peer's channel asks for more than the piles hold: with a full hand every draw is a discard,
      // so the draws stop at the cards that can move.
      {COUNT_CHANNEL, 32767, 1.0e6f, 10, 5, 0},
      {COUNT_CHANNEL, 32767, 1.0f, 2, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.count) << " " << c.channel3 << " x" << c.multiplier);
    // Empties hand, draw and discard so that a row starts from its own numbers. The played card
    // lies in another pile and stays there, which the blocks need because they read their channel
    // from it.
    for (uint8_t p = PILE_HAND; p <= PILE_DISCARD; ++p)
      for (DskCardInstance* card : hero->piles->Pile(p)) hero->piles->RemoveObject(card, p);
    // The last argument is the id of the first card made; the following cards count up from it.
    Fill(c.hand, c.draw, 20);
    Vyr::StrongRef<DskDrawCardBlock> block(new DskDrawCardBlock());
    block->count = c.count;
    block->channel = 3;
    // Goes through the setter because that is where the lower bound of 0.1 is applied; the row
    // with multiplier 0 depends on it.
    block->SetCountMultiplier(c.multiplier);
    // The channel is read when the block executes, so it has to be written before `Execute`.
    played->Params().values[3] = c.channel3;
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(hero->piles->PileSize(PILE_HAND), size_t(c.hand) + c.drawn);
    EXPECT_EQ(hero->piles->PileSize(PILE_HAND) + hero->piles->PileSize(PILE_DRAW) + hero->piles->PileSize(PILE_DISCARD),
              size_t(c.hand + c.draw))
        << "every card is still in one pile";
  }
}

// Traced: the draw pile holds 20, 21, 22 and the played card is 7. Applying the pending move first
// gives 7, 20, 21, 22, so two draws take 7 and 20. Drawing before the move would give 20 and 21
// instead.
TEST_F(PileBlocksTest, DrawAppliesThePlayedCardsMoveFirstAndRunsChildrenPerDrawnCard) {
  Fill(0, 3, 20);
  Vyr::StrongRef<DskCardMoveCardBlock> move(new DskCardMoveCardBlock());
  move->SetDestPile(PILE_DRAW);
  move->destPos = INSERT_TOP;
  move->Execute(Context(), std::nullopt);
  // Only asked for: the card stays until the battle applies the moves.
  EXPECT_EQ(hero->piles->Pile(PILE_PLAYED).front(), played.Get());
  Vyr::StrongRef<DskDrawCardBlock> draw(new DskDrawCardBlock());
  draw->count = COUNT_CHANNEL;
  draw->channel = 2;
  played->Params().values[2] = 2;
  // The child runs once for each drawn card with that card as its subject, so reading channel 8
  // logs the ids in the order drawn.
  draw->InsertObject(new ValueProbe("drawn", 8), DskDrawCardBlock::BLOCKS, 1);
  // The effect belongs to the receiver and not to the cards: two cards are drawn below, yet one
  // spawn is expected.
  draw->InsertObject(new RecordingEffect("hand"), DskDrawCardBlock::EFFECTS_ON_TARGET, 1);
  draw->Execute(Context(), std::nullopt);
  // The played card went on top of the draw pile before the draw and came back first.
  EXPECT_EQ(IdsOf(hero->piles->Pile(PILE_HAND)), (Ids{7, 20}));
  EXPECT_EQ(ValueProbe::Log(), (Lines{"drawn=7", "drawn=20"}));
  EXPECT_EQ(RecordingEffect::Spawns(), (Lines{"hand on #1"}));
}

// Starts with an empty hand and draw pile and two cards in the discard pile, so a card can reach
// the hand only if the discard pile is used.
TEST_F(PileBlocksTest, DrawShufflesTheDiscardInAndSkipsHeroesItDoesNotRun) {
  Fill(0, 0, 20);
  for (uint16_t id : {30, 31}) {
    Vyr::StrongRef<DskCardInstance> card = MakeCard(id);
    hero->piles->AddCard(card.Get(), PILE_DISCARD, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  // No count is set: a new Draw block draws one card for the hero who played it.
  Vyr::StrongRef<DskDrawCardBlock> draw(new DskDrawCardBlock());
  draw->InsertObject(new ValueProbe("drawn", 8), DskDrawCardBlock::BLOCKS, 1);
  draw->Execute(Context(), std::nullopt);
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 1u);
  // The two piles are summed because the test does not fix which of them holds the card that was
  // not drawn.
  EXPECT_EQ(hero->piles->PileSize(PILE_DRAW) + hero->piles->PileSize(PILE_DISCARD), 1u);
  EXPECT_EQ(ValueProbe::Log().size(), 1u);

  // Nothing left anywhere: nothing drawn, no child.
  ValueProbe::Log().clear();
  draw->count = COUNT_CHANNEL;
  draw->channel = 8;  // reads 1
  // Both piles have to be emptied, since a card left in the discard pile would be shuffled back in
  // and drawn.
  for (DskCardInstance* card : hero->piles->Pile(PILE_DRAW)) hero->piles->RemoveObject(card, PILE_DRAW);
  for (DskCardInstance* card : hero->piles->Pile(PILE_DISCARD)) hero->piles->RemoveObject(card, PILE_DISCARD);
  draw->Execute(Context(), std::nullopt);
  // The one card is left from the first draw; this run added none.
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 1u);
  EXPECT_TRUE(ValueProbe::Log().empty());

  // A hero played on another machine, or a monster receiver, draws nothing here.
  Fill(0, 2, 40);
  // Two cards now wait in the draw pile, so an unchanged hand comes from the machine check and not
  // from a lack of cards.
  figure->authoritative = false;
  draw->Execute(Context(), std::nullopt);
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 1u);
  // Authority is restored so that the next check depends on the receiver setting alone.
  figure->authoritative = true;
  draw->receivers = RECEIVERS_MONSTERS;
  // With a monster present the receiver list is not empty; the block meets a receiver that has no
  // piles.
  AddMonster(200);
  draw->Execute(Context(), std::nullopt);
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 1u);
}

// Adding each candidate once turns the discard pile into a listing of the pool, so the expected
// names can be compared in order without any randomness.
TEST_F(PileBlocksTest, CardAddPicksFromThePoolByClassCommonsAndLevel) {
  MakePool();
  struct Case {
    // Takes "Current" for the hero's own class, "Any" for all classes, "None" for commons alone,
    // or a class name. Commons are switched separately, so "None" without commons leaves nothing.
    const char* characterClass;
    bool commons;
    uint32_t level;
    std::vector<std::string> added;
  } cases[] = {
      {"Current", true, 0, {"slash", "parry", "ember", "spark"}},
      {"Current", true, 5, {"slash", "parry", "late", "ember", "spark"}},
      {"Current", false, 0, {"slash", "parry"}},
      {"Any", true, 0, {"slash", "parry", "stab", "ember", "spark"}},
      {"None", true, 0, {"ember", "spark"}},
      {"rogue", true, 0, {"stab", "ember", "spark"}},
      // Class names compare exactly.
      {"Rogue", false, 0, {}},
      {"None", false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.characterClass << " commons " << c.commons << " level " << c.level);
    for (DskCardInstance* card : pool->piles->Pile(PILE_DISCARD)) pool->piles->RemoveObject(card, PILE_DISCARD);
    Vyr::StrongRef<DskCardAddCardBlock> add(new DskCardAddCardBlock());
    add->receivers = RECEIVERS_SELF;
    // No count is set, and the default adds one copy of each candidate. A mode that picks among
    // them would make the order and the names vary.
    add->countMode = DskCardAddCardBlock::EACH_N_TIMES;
    add->characterClass = c.characterClass;
    add->includeCommons = c.commons;
    pool->level = c.level;
    VyrTest::LogCapture log;
    add->Execute(PoolContext(), std::nullopt);
    EXPECT_EQ(NamesIn(PILE_DISCARD), c.added);
    // The message has to appear exactly when the pool came out empty, so this also fails if it is
    // logged after cards were added.
    EXPECT_EQ(log.Contains("DskCardAddCardBlock -> No cards added"), c.added.empty());
  }
}

// Uses a real run character in place of `PoolHero`, because here the level limit has to come from
// the stored class progress and not from a field of the test.
TEST_F(PileBlocksTest, CardAddBoundsThePoolByTheClasssExperienceNotItsCompanionScore) {
  MakePool();
  // Nothing hands the game to the runner or to the block, yet the progress set on it below changes
  // the pool. It therefore has to exist, under its instance name, while the pool is built.
  Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
  Vyr::StrongRef<DskCharacterClass> knight(new DskCharacterClass("knight"));
  Vyr::StrongRef<DskCharacterInstanceSingle> runner(new DskCharacterInstanceSingle("runner"));
  // Without a class, "Current" would have nothing to match and the knight's cards could not be
  // found.
  runner->SetCharacterClass(knight.Get());
  Vyr::StrongRef<DskCardAddCardBlock> add(new DskCardAddCardBlock());
  add->characterClass = "Current";
  add->includeCommons = false;
  // Hides the fixture member of the same name. It asks the block for its candidates without adding
  // any card, and builds the list anew on each call, so a change of progress shows in the next
  // call.
  auto pool = [&] {
    std::vector<std::string> names;
    for (DskCardClass* card : add->BuildCardPool(runner.Get())) names.push_back(card->GetName());
    return names;
  };
  // Co-op runs raise the experience alone; single-player runs raise the companion score as well.
  game->GetClassProgress("knight").companionScore = 9;
  // A score of 9 is above late's threshold of 5, so late would be listed here if the companion
  // score counted.
  EXPECT_EQ(pool(), (std::vector<std::string>{"slash", "parry"}));
  // Exactly the threshold, which shows that the bound is inclusive.
  game->GetClassProgress("knight").experience = 5;
  EXPECT_EQ(pool(), (std::vector<std::string>{"slash", "parry", "late"}));
}

// With two candidates, five different cards become min(5, 2) = 2, and three copies of each become
// 3 x 2 = 6. The unknown mode 7 with n = 3 gives two different cards, the same result as
// `N_DIFFERENT`. Each added card takes a new id from the hero.
TEST_F(PileBlocksTest, CardAddCountModesAndFreshIds) {
  MakePool();
  struct Case {
    uint8_t mode;
    int16_t n;
    size_t added;
    // 0 means the number of different names is not checked, because random picks may repeat. The
    // last row expects 1: copies of the first candidate use up all thirty places before the second
    // one gets its turn.
    size_t distinct;
  } cases[] = {
      // Two candidates (the knight's cards of level 0): each once however large n is.
      {DskCardAddCardBlock::N_DIFFERENT, 5, 2, 2},
      {DskCardAddCardBlock::N_DIFFERENT, 1, 1, 1},
      {DskCardAddCardBlock::EACH_N_TIMES, 3, 6, 2},
      {DskCardAddCardBlock::N_AT_RANDOM, 3, 3, 0},
      {7, 3, 2, 2},
      // A peer's channel asks for any number: thirty cards at most, whatever the mode.
      {DskCardAddCardBlock::N_AT_RANDOM, 32767, size_t(DskCardAddCardBlock::kMaxAddedCards), 0},
      {DskCardAddCardBlock::EACH_N_TIMES, 32767, size_t(DskCardAddCardBlock::kMaxAddedCards), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " n " << c.n);
    for (DskCardInstance* card : pool->piles->Pile(PILE_DISCARD)) pool->piles->RemoveObject(card, PILE_DISCARD);
    Vyr::StrongRef<DskCardAddCardBlock> add(new DskCardAddCardBlock());
    add->receivers = RECEIVERS_SELF;
    add->countMode = c.mode;
    add->count = COUNT_CHANNEL;
    add->channel = 4;
    add->characterClass = "Current";
    add->includeCommons = false;
    // Written to the played card, which `PoolContext` keeps, although the cards go to the pool
    // hero.
    played->Params().values[4] = c.n;
    add->Execute(PoolContext(), std::nullopt);
    std::vector<std::string> names = NamesIn(PILE_DISCARD);
    EXPECT_EQ(names.size(), c.added);
    // `std::unique` merges equal neighbours only, so the names are sorted first; the distance to
    // the iterator it returns is then the number of different names.
    std::sort(names.begin(), names.end());
    if (c.distinct) {
      EXPECT_EQ(size_t(std::unique(names.begin(), names.end()) - names.begin()), c.distinct);
    }
  }
  // Looks at the cards of the last round, thirty of them with the same name, which makes the id
  // the thing that tells them apart. After sorting, a repeated id would sit next to its twin.
  Ids ids = IdsOf(pool->piles->Pile(PILE_DISCARD));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // The smallest id is at least 100, so the ids came from the hero's own counter.
  EXPECT_GE(ids.front(), 100);
}

// The draw pile is not emptied between rows. Card 50 lies there first, row one puts 100 in front
// of it, and the next two put 101 and 102 behind: 100, 50, 101, 102.
TEST_F(PileBlocksTest, CardAddPlacesCardsRunsChildrenAndRefusesWhatIsNoPile) {
  MakePool();
  // A card already in the pile is needed to tell top from bottom; in an empty pile the new card
  // would be at both ends.
  Vyr::StrongRef<DskCardInstance> bottom = MakeCard(50);
  pool->piles->AddCard(bottom.Get(), PILE_DRAW, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  struct Case {
    uint8_t pile, pos;
    // The 255 in the refused rows is a filler: those rows leave the loop before it is read.
    uint8_t landsIn;
    bool onTop;
    const char* error;
  } cases[] = {
      {PILE_DRAW, INSERT_TOP, PILE_DRAW, true, nullptr},
      {PILE_DRAW, INSERT_BOTTOM, PILE_DRAW, false, nullptr},
      // An unknown position is the bottom.
      {PILE_DRAW, 9, PILE_DRAW, false, nullptr},
      {PILE_HAND, INSERT_BOTTOM, PILE_HAND, false, nullptr},
      {6, INSERT_TOP, 255, false, "DskCardAddCardBlock -> destination pile 6 is not a pile"},
      {200, INSERT_TOP, 255, false, "DskCardAddCardBlock -> destination pile 200 is not a pile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.pile) << "/" << int(c.pos));
    Vyr::StrongRef<DskCardAddCardBlock> add(new DskCardAddCardBlock());
    add->receivers = RECEIVERS_SELF;
    // Leaves stab as the single candidate, so each accepted row adds one card of a known name.
    add->characterClass = "rogue";
    add->includeCommons = false;
    add->destPile = c.pile;
    add->destPos = c.pos;
    add->InsertObject(new ValueProbe("added", 8), DskCardAddCardBlock::BLOCKS, 1);
    // The log is shared by all probes, so the line of the previous row has to go first.
    ValueProbe::Log().clear();
    // Taken before the block runs: this is the id the new card must carry.
    const uint16_t id = pool->nextId;
    VyrTest::LogCapture log;
    add->Execute(PoolContext(), std::nullopt);
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error));
      // An unchanged counter shows that the pile is checked before a card is created, so a refused
      // block uses up no id.
      EXPECT_EQ(pool->nextId, id);
      EXPECT_TRUE(ValueProbe::Log().empty());
      continue;
    }
    // The child runs once, with the added card as its subject, and finds the id already in channel
    // 8.
    EXPECT_EQ(ValueProbe::Log(), (Lines{"added=" + std::to_string(id)}));
    const std::vector<DskCardInstance*> pile = pool->piles->Pile(c.landsIn);
    DskCardInstance* placed = c.onTop ? pile.front() : pile.back();
    EXPECT_EQ(placed->GetName(), "stab");
    EXPECT_EQ(placed->Params().values[8], id);
  }
}

// The rows build on each other: the played card goes from the played pile to exhaust, to the top
// of the draw pile, to its bottom, and then to the hand. The final check relies on it ending in
// the hand, so a new last row would have to leave it there.
TEST_F(PileBlocksTest, CardMoveAsksTheBattleToMoveThePlayedCard) {
  Fill(0, 2, 20);
  struct Case {
    uint8_t pile, pos;
    uint8_t landsIn;
    bool onTop;
  } cases[] = {
      {PILE_EXHAUST, INSERT_BOTTOM, PILE_EXHAUST, false},
      {PILE_DRAW, INSERT_TOP, PILE_DRAW, true},
      {PILE_DRAW, 7, PILE_DRAW, false},
      {PILE_HAND, INSERT_BOTTOM, PILE_HAND, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.pile) << "/" << int(c.pos));
    Vyr::StrongRef<DskCardMoveCardBlock> move(new DskCardMoveCardBlock());
    move->SetDestPile(c.pile);
    move->destPos = c.pos;
    move->Execute(Context(), std::nullopt);
    // The block only records the request; this event carries it out. Without it the card would
    // still lie where the previous row left it.
    DskEventApplyCardMoves apply(hero->piles.Get());
    hero->piles->ProcessEvent(&apply);
    const std::vector<DskCardInstance*> pile = hero->piles->Pile(c.landsIn);
    EXPECT_EQ((c.onTop ? pile.front() : pile.back()), played.Get());
  }
  // Not on this machine's hero; and never to what is no pile.
  Vyr::StrongRef<DskCardMoveCardBlock> move(new DskCardMoveCardBlock());
  // A valid destination, so the card staying in the hand can be put down to the machine check
  // alone.
  move->SetDestPile(PILE_DISCARD);
  figure->authoritative = false;
  move->Execute(Context(), std::nullopt);
  // Restored before the second attempt, so that the refusal comes from the pile number and not
  // from the missing authority.
  figure->authoritative = true;
  move->SetDestPile(9);
  VyrTest::LogCapture log;
  move->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskCardMoveCardBlock -> destination pile 9 is not a pile"));
  // One event covers both attempts. Had the first one left a request behind, the card would now go
  // to the discard pile.
  DskEventApplyCardMoves apply(hero->piles.Get());
  hero->piles->ProcessEvent(&apply);
  EXPECT_EQ(hero->piles->Pile(PILE_HAND).back(), played.Get());
}

// The name follows the pile, and `Validate` accepts just the piles that have a name. Void passes
// here, while CardAdd refuses it as a destination.
TEST_F(PileBlocksTest, CardMoveIsNamedAfterItsPile) {
  const std::pair<uint8_t, const char*> names[] = {{0, "Hand"},    {1, "Draw"}, {2, "Discard"},     {3, "Exhaust"},
                                                   {4, "Unknown Pile"}, {5, "Void"}, {6, "Unknown Pile"}};
  DskCardMoveCardBlock move;
  // A new block already points at the discard pile, and its name is set without a call to
  // `SetDestPile`.
  EXPECT_EQ(move.GetName(), "Discard");
  for (auto [pile, name] : names) {
    move.SetDestPile(pile);
    EXPECT_EQ(move.GetName(), name);
    EXPECT_EQ(move.Validate(), std::string(name) != "Unknown Pile");
  }
  // The bytes are the version 1, the pile 3, then the position and the default-effects flag. The
  // stored name "whatever" does not survive loading: pile 3 makes it "Exhaust".
  auto loaded = ContentTest::Adopt<DskCardMoveCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskCardMoveCardBlock", "whatever", [](ContentTest::FieldWriter& w) { w.Byte(1).Byte(3).Byte(1).Byte(1); })));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetName(), "Exhaust");
  EXPECT_EQ(loaded->destPos, 1);
  EXPECT_TRUE(loaded->defaultEffects);
}

// Twelve cards have 12! = 479,001,600 orders, so a random shuffle that happens to leave the pile
// as it was is too rare to disturb the inequality check.
TEST_F(PileBlocksTest, ShuffleKeepsThePilesCardsAndRefusesWhatIsNoPile) {
  Fill(0, 12, 20);
  Ids before = IdsOf(hero->piles->Pile(PILE_DRAW));
  Vyr::StrongRef<DskShuffleCardBlock> shuffle(new DskShuffleCardBlock());
  shuffle->pile = PILE_DRAW;
  shuffle->InsertObject(new RecordingEffect("swirl"), DskShuffleCardBlock::EFFECTS_ON_TARGET, 1);
  shuffle->Execute(Context(), std::nullopt);
  Ids after = IdsOf(hero->piles->Pile(PILE_DRAW));
  EXPECT_NE(after, before);
  // Both lists are sorted to drop the order; what is left to compare is whether the same cards are
  // still there, none lost and none doubled.
  std::sort(after.begin(), after.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(RecordingEffect::Spawns(), (Lines{"swirl on #1"}));

  shuffle->pile = 6;
  VyrTest::LogCapture log;
  shuffle->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskShuffleCardBlock -> pile 6 is not a pile"));
}

// The rows pair a block with the exact lines it must log. One block with three faults expects
// three lines, so `Validate` has to go on after the first problem instead of returning at once.
TEST_F(PileBlocksTest, ValidateLogsEveryProblem) {
  // Class names are checked against this manager: "knight" is registered and accepted, "paladin"
  // is not. It is not passed to `Validate`, so it has to stay alive through the loop.
  Vyr::StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  characters->InsertObject(new DskCharacterClass("knight"), 0, 1);
  struct Case {
    // A maker and not a finished block: each block is created in its own round and handed straight
    // to the strong reference that owns it.
    std::function<DskCardBlockBase*()> make;
    bool valid;
    Lines lines;
  } cases[] = {
      {[] { return new DskDrawCardBlock("d"); }, true, {}},
      {[] {
         auto* b = new DskDrawCardBlock("d");
         b->receivers = RECEIVERS_MONSTERS;
         return b;
       },
       false, {"Card block d (DrawCardBlock): Invalid receivers"}},
      {[] {
         auto* b = new DskDrawCardBlock("d");
         b->receivers = RECEIVERS_OTHER_CHARACTERS;
         return b;
       },
       true, {}},
      {[] { return new DskCardAddCardBlock("a"); }, true, {}},
      {[] {
         auto* b = new DskCardAddCardBlock("a");
         b->characterClass = "knight";
         return b;
       },
       true, {}},
      {[] {
         auto* b = new DskCardAddCardBlock("a");
         b->receivers = RECEIVERS_EVERYONE;
         b->destPile = PILE_VOID;
         b->characterClass = "paladin";
         return b;
       },
       false,
       {"Card block a (CardAdd): Invalid receivers", "Card block a (CardAdd): Cannot add to void pile",
        "Card block a (CardAdd): Invalid character class"}},
      // A new Shuffle block names the hand.
      {[] { return new DskShuffleCardBlock("s"); }, false, {"Card block s (shuffle): Cannot Shuffle hand"}},
      {[] {
         auto* b = new DskShuffleCardBlock("s");
         b->receivers = RECEIVERS_UNTARGETED_MONSTERS;
         return b;
       },
       false, {"Card block s (shuffle): Invalid receivers", "Card block s (shuffle): Cannot Shuffle hand"}},
      {[] {
         auto* b = new DskShuffleCardBlock("s");
         b->receivers = RECEIVERS_OTHER_CHARACTERS;
         b->pile = PILE_DRAW;
         return b;
       },
       true, {}},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskCardBlockBase> block(c.make());
    SCOPED_TRACE(block->GetClass()->GetName());
    VyrTest::LogCapture log;
    EXPECT_EQ(block->Validate(), c.valid);
    // Looks for each expected line but does not count them, so extra lines go unnoticed here; for
    // rows that expect silence the check below covers that.
    for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
    if (c.lines.empty()) {
      EXPECT_FALSE(log.Contains("Card block"));
    }
  }
}

// Saving and loading yields a separate object, so the values checked on it can only have come
// through the record or from its defaults.
TEST_F(PileBlocksTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskDrawCardBlock> draw(new DskDrawCardBlock("d"));
  draw->receivers = 3;
  draw->count = 1;
  draw->channel = 5;
  // 2.5 is above the setter's lower bound, so it is kept as given and can be compared after
  // loading.
  draw->SetCountMultiplier(2.5f);
  draw->defaultEffects = false;
  auto drawn = ContentTest::Adopt<DskDrawCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(draw.Get())));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->receivers, 3);
  EXPECT_EQ(drawn->count, 1);
  EXPECT_EQ(drawn->channel, 5);
  EXPECT_FLOAT_EQ(drawn->countMultiplier, 2.5f);
  EXPECT_FALSE(drawn->defaultEffects);

  Vyr::StrongRef<DskCardAddCardBlock> add(new DskCardAddCardBlock("a"));
  add->SetCountMultiplier(1.5f);
  add->receivers = 0;
  add->countMode = 2;
  add->count = 3;
  add->destPile = 1;
  add->channel = 6;
  add->destPos = 2;
  add->characterClass = "rogue";
  add->includeCommons = false;
  add->cardNames = {"stab"};
  auto added = ContentTest::Adopt<DskCardAddCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(add.Get())));
  ASSERT_TRUE(added);
  EXPECT_FLOAT_EQ(added->countMultiplier, 1.5f);
  EXPECT_EQ(added->countMode, 2);
  EXPECT_EQ(added->count, 3);
  EXPECT_EQ(added->destPile, 1);
  EXPECT_EQ(added->channel, 6);
  EXPECT_EQ(added->destPos, 2);
  EXPECT_EQ(added->characterClass, "rogue");
  EXPECT_FALSE(added->includeCommons);
  EXPECT_EQ(added->cardNames, (std::set<std::string>{"stab"}));

  Vyr::StrongRef<DskShuffleCardBlock> shuffle(new DskShuffleCardBlock("s"));
  shuffle->receivers = 4;
  shuffle->pile = 2;
  auto shuffled = ContentTest::Adopt<DskShuffleCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(shuffle.Get())));
  ASSERT_TRUE(shuffled);
  EXPECT_EQ(shuffled->receivers, 4);
  EXPECT_EQ(shuffled->pile, 2);

  // Stored multipliers go through the setters.
  auto low = ContentTest::Adopt<DskDrawCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskDrawCardBlock", "d", [](ContentTest::FieldWriter& w) { w.Byte(1).Byte(0).Byte(1).Byte(4).Float(-3.0f).Byte(1); })));
  ASSERT_TRUE(low);
  // The record holds -3.0, which a plain read would keep; the setter raises it to 0.1.
  EXPECT_FLOAT_EQ(low->countMultiplier, 0.1f);

  VyrTest::LogCapture log;
  // The first byte is the record's version. This record has the same layout as the accepted one
  // above but starts with 2 in place of 1, and the load yields nothing.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskDrawCardBlock", "d", [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(0).Byte(1).Byte(4).Float(1.0f).Byte(1); })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskShuffleCardBlock", "s", [](ContentTest::FieldWriter& w) { w.Byte(0).Byte(0).Byte(1); })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskCardMoveCardBlock", "m", [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(1).Byte(0).Byte(0); })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskCardAddCardBlock", "a", [](ContentTest::FieldWriter& w) {
    w.Byte(4).Float(1.0f).Byte(1).Byte(1).Byte(0).Byte(2).Byte(0).Byte(0).Text("Current").Byte(1);
  })));
}

}  // namespace
}  // namespace BlocksTest
