// The random layout generator: the tile table from the providers, candidate bounds, outline
// crossings, the tries with their relaxation, and the layouts it lays.
#include <gtest/gtest.h>

#include "dungeon/tileset/random_tile_group.h"
#include "tests/dungeon/tileset/board_fixture.h"

namespace {

using BoardTest::Add;
using BoardTest::BoardFixture;
using BoardTest::P;

// A scene that counts what the generator asks of it.
class CountingScene : public EmwDungeonBase {
 public:
  CountingScene() : EmwDungeonBase("counting") {}
  // Both arguments are ignored: the answer is whatever the test has put into accept, so a test can
  // turn a layout down without regard to its length.
  bool AcceptLayout(int pathLength, int tryIndex) override {
    ++accepts;
    return accept;
  }
  // The call is counted and then passed on, so the layout still gets the items the base class
  // would give it.
  void CollectFunctionItems(std::vector<EmwFunctionItem>& items, Vyr::RandomEngine& random) override {
    ++collects;
    EmwDungeonBase::CollectFunctionItems(items, random);
  }
  int accepts = 0, collects = 0;
  bool accept = true;
};

class GeneratorTest : public BoardFixture {};

TEST_F(GeneratorTest, ProvidersAreAskedLastToFirstAndGroupsWeighTheirMembers) {
  // The callback fills the tileset with templates looked up by name, so these must already exist
  // when it runs.
  MakeBoardTileset([](EmwTileset* set, Vyr::Texture*) {
    auto* rules = Add(set, new EmwRandomRuleSet("order"), EmwTileset::GENERATORS);
    auto tile = [&](const char* name, float weight) {
      auto* t = new EmwRandomTile(name);
      t->SetTemplate(Vyr::Cast<EmwTileTemplate>(set->Templates().Find(name, nullptr)));
      t->weight = weight;
      return t;
    };
    Add(rules, tile("start", 1.0f), EmwRandomRuleSet::TILES);  // A
    auto* group = Add(rules, new EmwRandomTileGroup("B"), EmwRandomRuleSet::TILES);
    // In mode 1 the weights of the members are divided by their sum before the modifier is
    // applied: 3 / 4 x 2 = 1.5 and 1 / 4 x 2 = 0.5. The group as a whole then weighs 2, however
    // many members it has.
    group->mode = 1;
    group->weightModifier = 2.0f;
    Add(group, tile("corridor", 1.0f));  // X
    Add(group, tile("dead_end", 3.0f));  // Y
    auto* plain = Add(set, new EmwRandomRuleSet("plain"), EmwTileset::GENERATORS);
    auto* scaled = Add(plain, new EmwRandomTileGroup("scaled"), EmwRandomRuleSet::TILES);
    scaled->weightModifier = 2.0f;
    Add(scaled, tile("corridor", 1.5f));
  });
  EmwRandomRuleSet* rules = RuleSet("order");
  // The table is filled by this call, so it has to come before any read of GetTileTable.
  rules->RebuildConnectors();
  struct Row {
    const char* tile;
    float weight;
  };
  // The providers are walked backwards, and so are the members inside a group: Y, X, then A. The
  // position in this table is also the index that links use as their target.
  const Row expected[] = {{"dead_end", 1.5f}, {"corridor", 0.5f}, {"start", 1.0f}};
  ASSERT_EQ(rules->GetTileTable().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rules->GetTileTable()[i].tile->GetName(), expected[i].tile) << i;
    EXPECT_FLOAT_EQ(rules->GetTileTable()[i].weight, expected[i].weight) << i;
  }
  RuleSet("plain")->RebuildConnectors();
  // Without the division by the sum the result is simply 1.5 x 2 = 3.
  EXPECT_FLOAT_EQ(RuleSet("plain")->GetTileTable()[0].weight, 3.0f);  // mode 0 multiplies
}

TEST_F(GeneratorTest, TheTableJoinsDoorsAndPutsTheSmallestDeadEndFirst) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture*) {
    auto* west = Vyr::Cast<EmwConnector>(set->Connectors().Find("west", nullptr));
    EmwTileTemplate* big = Room(set, "big_end", {{west, {0, 50}}});
    // The outline is replaced by one 400 wide, which makes this dead end larger than the other
    // one, so size and table order disagree.
    big->outline = {{0, 0}, {400, 0}, {400, 100}, {0, 100}};
    auto* rules = Add(set, new EmwRandomRuleSet("ends"), EmwTileset::GENERATORS);
    // As the providers are read backwards, start gets index 0, big_end 1 and dead_end 2.
    for (const char* name : {"dead_end", "big_end", "start"})
      Add(rules, new EmwRandomTile(name), EmwRandomRuleSet::TILES)
          ->SetTemplate(Vyr::Cast<EmwTileTemplate>(set->Templates().Find(name, nullptr)));
  });
  EmwRandomRuleSet* rules = RuleSet("ends");
  rules->RebuildConnectors();
  const auto& table = rules->GetTileTable();
  ASSERT_EQ(table.size(), 3u);
  const auto& start = table[0];
  ASSERT_EQ(start.tile->GetName(), "start");
  ASSERT_EQ(start.connectors.size(), 1u);
  ASSERT_EQ(start.connectors[0].links.size(), 2u);
  // big_end came first among the providers' pairs but dead_end is the smaller one.
  EXPECT_EQ(table[static_cast<size_t>(start.connectors[0].links[0].target)].tile->GetName(), "dead_end");
  // The offset is where the linked tile goes relative to this one: its door meets the door of
  // start when it is placed 200 to the right.
  EXPECT_EQ(start.connectors[0].links[0].dx, 200);
  EXPECT_EQ(start.connectors[0].links[0].dy, 0);
  // The dead end's record leads back with the opposite offset.
  const auto& deadEnd = table[2];
  ASSERT_EQ(deadEnd.tile->GetName(), "dead_end");
  EXPECT_EQ(deadEnd.connectors[0].links[0].dx, -200);
  EXPECT_GT(start.pathLength, 0.0f);
}

TEST(GeneratorBounds, CandidateConnectorCountsFollowNeedOpenEndsAndFunctions) {
  struct Row {
    bool need;
    size_t left;
    uint32_t items, sarcophagi, placed;
    size_t cMin, cMax;
  };
  // With need set, the upper bound tightens as open ends pile up: 100 at 8, 3 at 9 and 2 at 13.
  // Without it, 13 open ends allow one connector only. With no open ends the lower bound is 2 if
  // there is a need or if items - sarcophagi + placed is above 1, as in 2 - 1 + 1 = 2.
  const Row rows[] = {
      {true, 13, 0, 0, 0, 1, 2},   {true, 9, 0, 0, 0, 1, 3},   {true, 8, 0, 0, 0, 1, 100},
      {false, 13, 0, 0, 0, 1, 1},  {true, 0, 0, 0, 0, 2, 100}, {false, 0, 1, 0, 0, 1, 1},
      {false, 0, 2, 0, 0, 2, 4},   {true, 0, 3, 1, 0, 2, 100}, {false, 0, 2, 1, 1, 2, 4},
      {false, 0, 0, 1, 0, 2, 4},  // 0 - 1 + 0 wraps round as an unsigned number
  };
  for (const Row& r : rows) {
    // Both are written by the call; starting each row at zero keeps a result from the row before
    // from passing as this one's.
    size_t cMin = 0, cMax = 0;
    EmwRandomRuleSet::CandidateBounds(r.need, r.left, r.items, r.sarcophagi, r.placed, cMin, cMax);
    EXPECT_EQ(cMin, r.cMin) << r.need << " " << r.left << " " << r.items;
    EXPECT_EQ(cMax, r.cMax) << r.need << " " << r.left << " " << r.items;
  }
}

TEST(GeneratorOutlines, TouchingAndCoincidentOutlinesCrossButNestedOnesDoNot) {
  using O = std::vector<P>;
  const O square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  struct Row {
    O other;
    bool crosses;
  };
  // Only the edges are compared, and a shared point is enough. This is why a nested outline does
  // not count, while two edges on one line do, even with 50 units between them.
  const Row rows[] = {
      {{{100, 100}, {200, 100}, {200, 200}}, true},              // touching at a corner
      {{{100, 0}, {200, 0}, {200, 100}, {100, 100}}, true},      // sharing an edge
      {{{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true},      // overlapping
      {{{101, 10}, {200, 10}, {200, 90}, {101, 90}}, false},    // a gap between them
      {{{150, 0}, {200, 0}, {200, -50}}, true},                  // edges on one line, apart
      {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}, false},         // wholly inside
      {{}, false},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(EmwRandomRuleSet::OutlinesCross(square, rows[i].other), rows[i].crosses) << i;
    // The answer must not depend on which outline comes first, so each row is tried both ways.
    EXPECT_EQ(EmwRandomRuleSet::OutlinesCross(rows[i].other, square), rows[i].crosses) << i;
  }
}

TEST_F(GeneratorTest, ARowOfRoomsIsLaidFromTheStartAndClosedWithADeadEnd) {
  MakeBoardTileset();
  Vyr::StrongRef<CountingScene> scene(new CountingScene);
  EmwGenerationOptions options;
  options.seed = 12;
  options.startFunction = 1;
  options.pathLength = 600;
  EmwDungeonBase* built = RuleSet("corridor")->GenerateRandomDungeon(options, scene.Get());
  ASSERT_EQ(built, scene.Get());
  // One reference belongs to the StrongRef here and one came with the returned pointer. The caller
  // has to release the second, or the scene would never be freed.
  EXPECT_EQ(scene->GetRefCount(), 2);  // the generator's reference is the caller's
  built->Release();
  const auto& tiles = scene->placedTiles;
  // The shortest row that passes has a start, one corridor and a dead end. The check also protects
  // the calls to front and back below.
  ASSERT_GE(tiles.size(), 3u);
  EXPECT_EQ(tiles.front().templateName, "start");
  EXPECT_EQ(tiles.front().function, 1);
  EXPECT_EQ(tiles.back().templateName, "dead_end");
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Each link shifts the next room by 200 in x and 0 in y, so the position follows from the
    // index.
    EXPECT_EQ(tiles[i].x, static_cast<int32_t>(200 * i));
    EXPECT_EQ(tiles[i].y, 0);
    if (i > 0 && i + 1 < tiles.size()) {
      EXPECT_EQ(tiles[i].templateName, "corridor");
    }
  }
  // A single question shows that the first complete layout offered was taken; the items are
  // collected once, for that layout.
  EXPECT_EQ(scene->accepts, 1);
  EXPECT_EQ(scene->collects, 1);
  EXPECT_EQ(scene->generationOptions.ruleSetName, "corridor");
  EXPECT_EQ(scene->generationOptions.tilesetName, BoardTest::kBoardPath);
  EXPECT_EQ(scene->GetTileset(), board.Get());
  EXPECT_TRUE(scene->HasGrid());
}

TEST_F(GeneratorTest, AStartWithoutDoorsIsAOneTileLayoutThatAsksTheSceneNothing) {
  MakeBoardTileset();
  Vyr::StrongRef<CountingScene> scene(new CountingScene);
  // The scene would turn down any layout it was asked about, so a result proves that it was not
  // asked. The path length and the shrine count set below are left unmet too.
  scene->accept = false;
  EmwGenerationOptions options;
  options.pathLength = 5000;
  options.shrineCount = 3;
  EmwDungeonBase* built = RuleSet("default")->GenerateRandomDungeon(options, scene.Get());
  ASSERT_EQ(built, scene.Get());
  built->Release();
  ASSERT_EQ(scene->placedTiles.size(), 1u);
  EXPECT_EQ(scene->placedTiles[0].templateName, "lone");
  EXPECT_EQ(scene->accepts, 0);
  EXPECT_EQ(scene->collects, 0);
}

TEST_F(GeneratorTest, TriesFollowSeedsAndRelaxTheCountsPassByPassUntilTheBudgetRunsOut) {
  // A rule set without tiles fails at the start tile on every try, so each pass uses up its whole
  // budget.
  MakeBoardTileset([](EmwTileset* set, Vyr::Texture*) { Add(set, new EmwRandomRuleSet("empty"), EmwTileset::GENERATORS); });
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("scene"));
  EmwGenerationOptions options;
  options.seed = 100;
  options.pathLength = 1000;
  options.sarcophagusCount = 2;
  options.shrineCount = 1;
  options.bookcaseCount = 3;
  // Lines from building the board must not be counted with those of the generation.
  log->Clear();
  EXPECT_EQ(RuleSet("empty")->GenerateRandomDungeon(options, scene.Get()), nullptr);
  EXPECT_EQ(scene->GetRefCount(), 1);  // a failed generation drops the reference it took
  std::vector<std::string> relaxed;
  std::vector<std::string> budgets;
  for (const std::string& line : log->lines) {
    if (line.find("Relaxing") != std::string::npos) relaxed.push_back(line);
    if (line.find("Num tries increased to") != std::string::npos) budgets.push_back(line);
  }
  // One count is lowered by one at a time: both sarcophagi go first, then the bookcases down to 1,
  // then the shrine, and the last bookcase only at the end. These six steps are fewer than the ten
  // budget raises.
  const std::vector<std::string> order = {"sarcophagus count: 1", "sarcophagus count: 0", "bookcase count: 2",
                                          "bookcase count: 1", "shrine count: 0",
                                          "bookcase count: 0"};
  ASSERT_EQ(relaxed.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_NE(relaxed[i].find(order[i]), std::string::npos) << relaxed[i];
  // Passes of 5000, 10000, ... 55000 tries: the last one above 50000 ends the generation.
  ASSERT_EQ(budgets.size(), 10u);
  EXPECT_NE(budgets.back().find("55000"), std::string::npos);
  // The passes add up to 5000 x 66 = 330000 tries. Each moves the seed on by one, so it ends at
  // 330100 in the caller's own options.
  const int tries = 5000 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11);
  EXPECT_EQ(options.seed, 100 + tries);
  EXPECT_EQ(log->Count("Could not find starting tile (function = 0)"), static_cast<size_t>(tries));
  // The wanted path length grows by 5 percent with each raise, from 1000 to about 1629 after ten.
  EXPECT_NEAR(options.pathLength, 1000 * std::pow(1.05, 10), 0.5);
  EXPECT_EQ(options.bookcaseCount, 0);
}

TEST_F(GeneratorTest, OneSeedLaysOneLayout) {
  MakeBoardTileset();
  auto lay = [&](int32_t seed) {
    Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("scene"));
    EmwGenerationOptions options;
    options.seed = seed;
    options.startFunction = 1;
    options.pathLength = 900;
    EmwDungeonBase* built = RuleSet("corridor")->GenerateRandomDungeon(options, scene.Get());
    if (built) built->Release();
    std::vector<std::string> names;
    // The name is joined with the x position, so two layouts are equal only if the same rooms
    // stand in the same places.
    for (const auto& tile : scene->placedTiles) names.push_back(tile.templateName + std::to_string(tile.x));
    return names;
  };
  EXPECT_EQ(lay(31), lay(31));
  // Two failed generations would also compare equal, so the layout must be shown to hold
  // something.
  EXPECT_FALSE(lay(31).empty());
}

}  // namespace
