// The geometry build of a layout: grid size and layout shift, version selectors, sorted wall pieces,
// path simplification, skipped saved objects, layer-9 quads and off-grid batches.
#include <gtest/gtest.h>

#include "dungeon/objects/static_obj.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "tests/dungeon/tileset/board_fixture.h"

namespace {

using BoardTest::Add;
using BoardTest::BoardFixture;
using BoardTest::Geom;
using BoardTest::P;
using BoardTest::SpriteAt;

class GeometryBuildTest : public BoardFixture {
 protected:
  // A template with only an outline, then what the test adds.
  EmwTileTemplate* Bare(EmwTileset* set, const char* name, std::vector<P> outline) {
    // The outline alone sets the size of the layout, so a test can choose the grid through it and
    // then add just the elements it is about.
    auto* tile = Add(set, new EmwTileTemplate(name), EmwTileset::TEMPLATES);
    tile->outline = std::move(outline);
    return tile;
  }
  // Every board object of the scene.
  static std::vector<EmwDungObj*> Objects(EmwDungeonBase* scene) {
    // Every cell heads a chain of its objects linked by nextInCell; walking all cells row by row
    // gathers them without a list in the scene.
    std::vector<EmwDungObj*> out;
    for (int cy = 0; cy < scene->GetGridHeight(); ++cy)
      for (int cx = 0; cx < scene->GetGridWidth(); ++cx)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell) out.push_back(o);
    return out;
  }
};

TEST_F(GeometryBuildTest, TheGridCoversTheWidenedLayoutWhoseCornerMovesToTenTen) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture*) {
    auto* tile = Bare(set, "wide", {{-50, -20}, {350, -20}, {350, 180}, {-50, 180}});
    Add(tile, new EmwRefPointElement("origin"));
  });
  // The expected sizes below rest on this stride, so the test stops here if the fixture changes
  // it.
  ASSERT_EQ(board->subTileStride.x, 20);
  // The outline of 400 x 200 is widened by 10 on each side to 420 x 220. Its corner (-50, -20)
  // moves to (10, 10), a shift of (60, 30), and that is where the point at the origin ends up. The
  // y of a reference point is not doubled.
  Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template("wide"), 0, 0)}, nullptr);
  EXPECT_FLOAT_EQ(scene->verticalScale, 2.0f);
  EXPECT_EQ(scene->GetGridWidth(), 2);   // 420 / 400 + 1
  EXPECT_EQ(scene->GetGridHeight(), 2);  // trunc(220 x 2) / 400 + 1
  ASSERT_EQ(scene->referencePoints.size(), 1u);
  EXPECT_FLOAT_EQ(scene->referencePoints[0].x, 60.0f);
  EXPECT_FLOAT_EQ(scene->referencePoints[0].y, 30.0f);
}

TEST_F(GeometryBuildTest, VersionSelectorsComeFromTheRuleSetsListsWithTheSeed) {
  MakeBoardTileset();
  EmwRandomRuleSet* rules = RuleSet("corridor");
  rules->versionLists[2] = {7, 8, 9};
  rules->versionLists[5] = {4};
  // The old value 99 is in no list, so a zero found later must have been written by the build.
  board->versionSelectors.fill(99);
  Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template("lone"), 0, 0)}, rules, false, 77);
  Vyr::RandomEngine first(77);
  // Channel 2 is the first one with a list and gets the first draw, so the empty channels 0 and 1
  // take no number from the engine. Channel 5 has a single entry and yields 4 whatever is drawn.
  uint8_t channel2 = rules->versionLists[2][first.Next() % 3];
  const uint8_t expected[10] = {0, 0, channel2, 0, 0, 4, 0, 0, 0, 0};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(board->versionSelectors[static_cast<size_t>(c)], expected[c]) << c;
  EXPECT_EQ(board->GetCurrentRuleSet(), rules);

  board->SetCurrentRuleSet(nullptr);
  log->Clear();
  // The scene is dropped at once; what counts is the effect on the board, whose selectors go back
  // to zero when no rule set is current.
  Built({At(Template("lone"), 0, 0)}, nullptr);
  EXPECT_TRUE(log->Contains("Current Ruleset is empty in tileset"));
  for (uint8_t selector : board->versionSelectors) EXPECT_EQ(selector, 0);
}

TEST_F(GeometryBuildTest, FloorWallsAndPathOfARowOfRooms) {
  MakeBoardTileset();
  Vyr::StrongRef<EmwDungeonBase> scene =
      Built({At(Template("start"), 0, 0), At(Template("corridor"), 200, 0), At(Template("dead_end"), 400, 0)},
            RuleSet("corridor"));
  // 620 x 120 widened, y doubled: 2 x 1 sectors.
  EXPECT_EQ(scene->GetGridWidth(), 2);
  EXPECT_EQ(scene->GetGridHeight(), 1);
  size_t floorQuads = 0, edges = 0;
  for (int cx = 0; cx < 2; ++cx) {
    // Four vertices make one quad, and each of the three rooms brings one floor quad.
    floorQuads += scene->GetCell(cx, 0)->layerVertices[1].size() / 4;
    edges += scene->GetCell(cx, 0)->edges.size();
  }
  EXPECT_EQ(floorQuads, 3u);
  EXPECT_GT(edges, 0u);
  EXPECT_TRUE(scene->IsPointOnFloor(110, 120));   // inside the start room (y doubled)
  EXPECT_FALSE(scene->IsPointOnFloor(110, 400));  // below the rooms
  // The path runs from the start room's centre to the dead end's: the straight middle nodes are
  // gone where their neighbours are closer than 1000.
  ASSERT_EQ(scene->pathNodes.size(), 2u);
  EXPECT_EQ(scene->pathNodes[0].links.size(), 1u);
  EXPECT_EQ(scene->referencePoints.size(), 3u);
}

TEST_F(GeometryBuildTest, StraightPathNodesGoOnlyWhenTheirNeighboursAreCloserThanAThousand) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture*) {
    Add(Bare(set, "short", {{0, 0}, {700, 0}, {700, 20}, {0, 20}}), Geom(1, false, {{0, 0}, {300, 0}, {600, 0}}));
    Add(Bare(set, "long", {{0, 0}, {1300, 0}, {1300, 20}, {0, 20}}), Geom(1, false, {{0, 0}, {600, 0}, {1200, 0}}));
    Add(Bare(set, "bent", {{0, 0}, {700, 0}, {700, 400}, {0, 400}}), Geom(1, false, {{0, 0}, {300, 0}, {300, 100}}));
  });
  struct Row {
    const char* tile;
    size_t nodes;
  };
  // In "short" the neighbours of the middle node are 600 apart and it goes; in "long" they are
  // 1200 apart and it stays. In "bent" they are close, but the node is a corner, and dropping it
  // would change the course of the path.
  for (Row row : {Row{"short", 2}, Row{"long", 3}, Row{"bent", 3}}) {
    Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template(row.tile), 0, 0)}, nullptr);
    EXPECT_EQ(scene->pathNodes.size(), row.nodes) << row.tile;
    // Links name their target by index, so after nodes are removed every index has to be adjusted,
    // or it could point past the end.
    for (const EmwPathNode& node : scene->pathNodes)
      for (const EmwPathLink& link : node.links) EXPECT_LT(link.target, scene->pathNodes.size()) << row.tile;
  }
}

TEST_F(GeometryBuildTest, OverlappingSortedWallPiecesBecomeObjectsAndLonePiecesAreBaked) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture*) {
    auto* front = Add(set, new EmwPrefab("front"), EmwTileset::PREFABS_MISC);
    Add(front, SpriteAt(7, {0, 0}));
    front->refFront = {5, 6};
    auto* back = Add(set, new EmwPrefab("back"), EmwTileset::PREFABS_MISC);
    Add(back, SpriteAt(8, {0, 0}));
    back->refBack = {-5, -6};
    auto* pair = Bare(set, "pair", {{0, 0}, {400, 0}, {400, 100}, {0, 100}});
    auto* f = Add(pair, new EmwPrefabInstElement("f"));
    f->SetPrefab(front);
    f->position = {100, 50};
    auto* b = Add(pair, new EmwPrefabInstElement("b"));
    b->SetPrefab(back);
    // The box of the first piece covers x from 80 to 120 and this one 120 to 160, so merely
    // touching is enough to make objects of both. The lone piece covers 280 to 320 and meets
    // neither.
    b->position = {140, 50};  // boxes of 40 wide: they touch at x = 120
    auto* lone = Add(pair, new EmwPrefabInstElement("lone"));
    lone->SetPrefab(front);
    lone->position = {300, 50};
  });
  Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template("pair"), 0, 0)}, nullptr);
  std::vector<EmwDungObj*> objects = Objects(scene.Get());
  ASSERT_EQ(objects.size(), 2u);
  int fronts = 0, backs = 0;
  for (EmwDungObj* o : objects) {
    auto* piece = Vyr::Cast<EmwStaticObj>(o);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->flags, 0x808u);
    EXPECT_FLOAT_EQ(piece->radius, 10.0f);
    EXPECT_EQ(piece->GetQuadCount(), 1u);
    // Placed at the front reference point (layer 7) or the back one (layer 8), y doubled.
    if (piece->x == 10 + 100 + 5) {
      ++fronts;
      EXPECT_FLOAT_EQ(piece->y, (10 + 50 + 6) * 2.0f);
    } else {
      ++backs;
      EXPECT_FLOAT_EQ(piece->x, 10 + 140 - 5);
      EXPECT_FLOAT_EQ(piece->y, (10 + 50 - 6) * 2.0f);
    }
  }
  EXPECT_EQ(fronts, 1);
  EXPECT_EQ(backs, 1);
  size_t baked = 0;
  // One row of cells is enough: the height is 120 x 2 / 400 + 1 = 1. The four vertices are the
  // lone piece's quad, so the front piece that became an object is not baked a second time.
  for (int cx = 0; cx < scene->GetGridWidth(); ++cx) baked += scene->GetCell(cx, 0)->layerVertices[7].size();
  EXPECT_EQ(baked, 4u);
}

TEST_F(GeometryBuildTest, SavedObjectsAreLeftOutWhenABoardIsRebuiltForALoad) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture* tex) {
    auto* tile = Bare(set, "props", {{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    Add(tile, Geom(0, true, tile->outline));
    // The two props differ only in the saved flag and in x, so the flag alone decides which of
    // them is missing in the second round.
    for (bool saved : {true, false}) {
      auto* prop = Add(tile, new EmwSpritePropElement(saved ? "saved" : "plain"));
      prop->SetTexture(tex);
      prop->spriteIds = {1};
      prop->serializable = saved;
      prop->position = {saved ? 100 : 300, 100};
    }
  });
  for (bool skip : {false, true}) {
    Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template("props"), 0, 0)}, nullptr, skip);
    std::vector<EmwDungObj*> objects = Objects(scene.Get());
    size_t saved = 0;
    for (EmwDungObj* o : objects) saved += o->HasFlags(EmwDungObj::FLAG_SAVED) ? 1 : 0;
    // With skip set one object remains and none carries the saved flag, which shows that the plain
    // prop is still built.
    EXPECT_EQ(objects.size(), skip ? 1u : 2u) << skip;
    EXPECT_EQ(saved, skip ? 0u : 1u) << skip;
  }
}

TEST_F(GeometryBuildTest, LayerNineQuadsWithoutTextureAreDroppedAndStrayBatchesLandOnTheGrid) {
  MakeBoardTileset([this](EmwTileset* set, Vyr::Texture*) {
    auto* tile = Bare(set, "odd", {{0, 0}, {400, 0}, {400, 100}, {0, 100}});
    // The other sprites here are on layer 1, so a layer-9 quad can only come from this one.
    Add(tile, SpriteAt(9, {100, 50}));        // a sprite sets no layer-9 texture entry
    Add(tile, SpriteAt(1, {-3000, -3000}));   // far outside the outline and the grid
    Add(tile, SpriteAt(1, {90000, 90000}));
  });
  log->Clear();
  Vyr::StrongRef<EmwDungeonBase> scene = Built({At(Template("odd"), 0, 0)}, nullptr);
  size_t layer9 = 0, pairs = 0;
  for (int cx = 0; cx < scene->GetGridWidth(); ++cx)
    for (int cy = 0; cy < scene->GetGridHeight(); ++cy) {
      layer9 += scene->GetCell(cx, cy)->layerVertices[9].size();
      pairs += scene->GetCell(cx, cy)->layer9Textures.size();
    }
  // Quads and texture entries must stay in step, so the dropped quad may not leave an entry behind
  // either.
  EXPECT_EQ(layer9, 0u);
  EXPECT_EQ(pairs, 0u);
  EXPECT_TRUE(log->Contains("layer 9 quad without texture dropped"));
  // A batch outside the grid goes to the nearest cell on each axis: -3000 to the first cell and
  // 90000 to the last. Its four vertices are kept, not thrown away.
  EXPECT_EQ(scene->GetCell(0, 0)->layerVertices[1].size(), 4u);
  EXPECT_EQ(scene->GetCell(scene->GetGridWidth() - 1, scene->GetGridHeight() - 1)->layerVertices[1].size(), 4u);
}

}  // namespace
