// The path network: segments and nodes, footprint marks along walked links, their colours as drawn,
// the node limit and the reveal that waits for complete paths.
#include <gtest/gtest.h>

#include "dungeon/scene/dungeon_base.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using DungeonTest::DungeonFixture;

class PathNetworkTest : public DungeonFixture {};

TEST_F(PathNetworkTest, SegmentsShareNodesAtEqualPointsAndAddLinksBothWays) {
  struct Row {
    std::vector<std::array<int32_t, 4>> segments;
    size_t nodes;
    std::vector<size_t> links;  // per node
  };
  const Row rows[] = {
      {{{0, 0, 100, 0}, {100, 0, 100, 50}}, 3, {1, 2, 1}},   // the shared end is one node
      {{{0, 0, 100, 0}, {0, 0, 100, 0}}, 2, {2, 2}},          // the same segment twice: parallel links
      {{{5, 5, 5, 5}}, 2, {1, 1}},                            // both ends one point: a second node there
      {{{5, 5, 9, 9}, {5, 5, 5, 5}}, 3, {2, 1, 1}},           // the found node links to a new one
  };
  for (size_t r = 0; r < std::size(rows); ++r) {
    scene->pathNodes.clear();
    for (const auto& s : rows[r].segments) scene->AddPathSegment(s[0], s[1], s[2], s[3]);
    ASSERT_EQ(scene->pathNodes.size(), rows[r].nodes) << r;
    for (size_t n = 0; n < rows[r].nodes; ++n) {
      EXPECT_EQ(scene->pathNodes[n].links.size(), rows[r].links[n]) << r << " node " << n;
      EXPECT_EQ(scene->pathNodes[n].continuation, -1);
      for (const EmwPathLink& link : scene->pathNodes[n].links) {
        EXPECT_EQ(link.side, 1);
        EXPECT_EQ(link.progress, 0);
        EXPECT_GE(scene->FindPathLinkTo(link.target, static_cast<uint16_t>(n)), 0);  // the reverse link
      }
    }
  }
}

TEST_F(PathNetworkTest, NoNodeIsMadePastTheSixteenBitIndices) {
  scene->pathNodes.resize(EmwPathNode::kMaxNodes - 1);
  for (size_t i = 0; i < scene->pathNodes.size(); ++i) scene->pathNodes[i].x = static_cast<int32_t>(i);
  scene->AddPathSegment(-1, 0, -2, 0);  // two new nodes would make 65,537
  EXPECT_EQ(scene->pathNodes.size(), EmwPathNode::kMaxNodes - 1);
  EXPECT_TRUE(log->Contains("more than 65536 path nodes"));
  scene->AddPathSegment(0, 0, -2, 0);  // one existing and one new: 65,536 nodes
  ASSERT_EQ(scene->pathNodes.size(), EmwPathNode::kMaxNodes);
  EXPECT_EQ(scene->pathNodes[0].links.back().target, 65535);
}

TEST_F(PathNetworkTest, MarksLieEveryTwentyEightUnitsAlongTheWalkedPartOnAlternatingFeet) {
  FloorGrid(2, 2);
  scene->AddPathSegment(0, 10, 100, 10);
  EmwPathLink& link = scene->pathNodes[0].links[0];
  EXPECT_EQ(scene->LayPathMarks(0, 0, 0, -1.0f), 0);  // progress 0
  link.SetProgress(1000);
  link.progress |= 0x8000;
  ASSERT_EQ(scene->LayPathMarks(0, 0, 40, -1.0f), 3);
  EXPECT_EQ(link.Progress(), 1000);
  std::vector<float> xs;
  std::vector<int> feet;
  for (EmwPathMark* m = link.firstMark; m; m = m->next) {
    xs.push_back(m->x);
    feet.push_back(m->flags & 1);
    EXPECT_EQ(m->y, 10.0f);
    EXPECT_EQ(m->opacity, 40);
    EXPECT_LE(m->flags >> 1, 2);
    EXPECT_GE(m->tint, 70);
    EXPECT_LE(m->tint, 123);
    EXPECT_EQ(m->angle, static_cast<int16_t>(1000.0f * static_cast<float>(std::atan2(-1.0, 0.0))));
  }
  EXPECT_EQ(xs, (std::vector<float>{28, 56, 84}));
  EXPECT_EQ(feet, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(link.lastMark->x, 84.0f);
  EXPECT_EQ(scene->GetCell(0, 0)->pathMarks.size(), 3u);
  EXPECT_EQ(scene->LayPathMarks(0, 0, 40, -1.0f), 0);  // the start moved to the last mark
  // A longer walk adds only the new marks; marks beyond the grid are skipped without turning a foot.
  scene->AddPathSegment(700, 10, 900, 10);
  EmwPathLink& far = scene->pathNodes[2].links[0];
  far.SetProgress(1000);
  EXPECT_EQ(scene->LayPathMarks(2, 0, 255, 0.0f), 3);  // 728, 756, 784; 812 onwards lie off the grid
  EXPECT_EQ(far.lastMark->flags & 1, 0);
}

TEST_F(PathNetworkTest, RevealWaitsUntilEveryLinkOfTheNodeIsWalked) {
  FloorGrid(2, 2);
  scene->AddPathSegment(0, 0, 300, 0);
  scene->AddPathSegment(300, 0, 300, 300);
  scene->pathNodes[0].links[0].SetProgress(1000);
  scene->pathNodes[1].links[1].SetProgress(400);  // node 1 to node 2, not yet complete
  for (uint16_t n = 0; n < 3; ++n)
    for (uint16_t l = 0; l < scene->pathNodes[n].links.size(); ++l) scene->LayPathMarks(n, l, 255, -1.0f);
  EXPECT_FALSE(scene->RevealPath(0));
  for (const EmwPathNode& node : scene->pathNodes)
    for (const EmwPathLink& link : node.links) EXPECT_FALSE(link.Visited());
  for (const EmwPathMark* m = scene->pathNodes[0].links[0].firstMark; m; m = m->next) EXPECT_EQ(m->highlight, -1.0f);

  scene->pathNodes[2].links[0].SetProgress(600);  // the rest walked from the far end
  EXPECT_TRUE(scene->RevealPath(0));
  // Revealing marks the reverse links visited and flashes the marks in view one after the other.
  EXPECT_TRUE(scene->pathNodes[1].links[0].Visited());
  const EmwPathMark* back = scene->pathNodes[1].links[0].lastMark;
  ASSERT_EQ(back, nullptr);  // node 1 walked nothing towards node 0
  EXPECT_TRUE(scene->pathNodes[2].links[0].Visited());
  float previous = 0;
  for (const EmwPathMark* m = scene->pathNodes[2].links[0].lastMark; m; m = m->previous) {
    EXPECT_GT(m->highlight, previous);
    previous = m->highlight;
  }
  EXPECT_FALSE(scene->RevealPath(0) && scene->pathNodes[0].continuation >= 0);
}

// Marks as drawn: the dark colour scaled by tint and opacity, or the gold colour once revealed.
class PathMarkDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    sprites = new Vyr::Texture(EmwDungeonBase::kSceneTexture);
    ASSERT_TRUE(sprites->CreateEmpty(64, 64));
    for (int i = 0; i < 69; ++i) sprites->AddSpriteEx(0, 0, 8, 8, 4, 4);
    Vyr::TextureManager::Get()->InsertObject(sprites);
    scene = new EmwDungeonBase("marks");
    scene->AllocateGrid(1, 1);
    device->ClearLog();
  }
  void TearDown() override {
    scene.Reset();
    RenderFixture::TearDown();
  }
  Vyr::Texture* sprites = nullptr;
  Vyr::StrongRef<EmwDungeonBase> scene;
};

TEST_F(PathMarkDrawTest, DarkMarksFadeInByTintAndRevealedOnesAreGold) {
  scene->AddPathSegment(0, 10, 40, 10);
  EmwPathLink& link = scene->pathNodes[0].links[0];
  link.SetProgress(1000);
  ASSERT_EQ(scene->LayPathMarks(0, 0, 100, -1.0f), 1);
  EmwPathMark* mark = link.firstMark;
  mark->tint = 100;
  struct Row {
    float highlight;
    float step;
    uint8_t opacityAfter;
    uint32_t colour;
  };
  const uint32_t dark = 0xC0232323u, gold = 0x80DAA520u;
  const Row rows[] = {
      // opacity 100 + max(350 x 0.001, 1) = 101; alpha trunc(100 x 101 / 65025 x 192) = 29
      {-1.0f, 0.001f, 101, (29u << 24) | 0x232323u},
      // opacity 101 + 35 = 136; the flash from white to gold halfway at 0.33: 0.33 of white
      {0.0f, 0.1f, 136, gold},
  };
  for (const Row& r : rows) {
    mark->highlight = r.highlight;
    scene->DrawPathMarks(r.step, 0, 0, 0, 0, dark, gold, 1.0f, 1.0f, 0.0f, 0.0f);
    std::vector<d3d9::RecordedVertex> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(mark->opacity, r.opacityAfter);
    EXPECT_EQ(drawn[0].color, r.colour) << std::hex << drawn[0].color;
  }
  // A mark counting down its flash turns from white towards gold.
  mark->highlight = 0.33f;
  scene->DrawPathMarks(0.0f, 0, 0, 0, 0, dark, gold, 1.0f, 1.0f, 0.0f, 0.0f);
  std::vector<d3d9::RecordedVertex> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  uint32_t c = drawn[0].color;
  EXPECT_EQ(c >> 24, static_cast<uint32_t>(0.5f * 0xFF + 0.5f * 0x80));
}

}  // namespace
