// The hero figure drawn on the recording device (shadows, outline rings, the hover rim, body) and
// its hover: timing, the sector flash, the draw-on-top flags and where its tooltip goes.
#include <gtest/gtest.h>

#include <vector>

#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/root.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/links_renderer_obj.h"
#include "tests/dungeon/objects/figure_drawing_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using DungeonTest::DrawnQuad;
using Hero = DskCharacterObj;

// A board object that follows the hero, as its attached effects do.
class Follower : public EmwDungObj {
 public:
  explicit Follower(EmwDungObj* target_) : target(target_) {}
  EmwDungObj* GetFollowedObj() override { return target; }
  EmwDungObj* target;
};

class HeroDrawingTest : public DungeonTest::FigureDrawingTest {
 protected:
  void SetUp() override {
    FigureDrawingTest::SetUp();
    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
    // A view of 1000 x 500 around (600, 600): the pointer at the view's middle is on (600, 600).
    arena->viewLeft = 0;
    arena->viewTop = 0;
    arena->viewRight = 1000;
    arena->viewBottom = 500;
    arena->cameraX = 600;
    arena->cameraY = 600;
    hero = new TestHero();
    hero->hierarchy = kFigure;
    figure = arena->CreateCharacterObj(hero.Get());
    ASSERT_NE(figure->GetInstance(), nullptr);
    figure->SetPos(600, 610);
    ASSERT_TRUE(arena->InsertDungObj(figure.Get(), false));
    figure->SetState(Hero::STATE_IDLE);
    partition = new DskSectorPartitionRendererObj();
    partition->SetPos(100, 100);
    ASSERT_TRUE(arena->InsertDungObj(partition.Get(), false));
  }
  void TearDown() override {
    root->GetInputState().padMode = 0;
    partition.Reset();
    figure.Reset();
    hero.Reset();
    arena.Reset();
    FigureDrawingTest::TearDown();
  }
  // The pointer over the middle of the view, or out of the window.
  void Hover(bool over) {
    root->GetInputState().cursorX = over ? 500 : 5;
    root->GetInputState().cursorY = over ? 250 : 5;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, over ? 1 : 0, 0);
    arena->UpdateHoveredObject();
  }
  void Step(float dt) { figure->UpdateObj(dt, arena.Get()); }
  std::vector<DrawnQuad> Drawn(Hero* drawn) {
    BeginFrame2D();
    drawn->Render(0.0f, arena.Get());
    std::vector<DrawnQuad> quads = Quads();
    DX8::EndRendering();
    return quads;
  }

  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<TestHero> hero;
  Vyr::StrongRef<Hero> figure;
  Vyr::StrongRef<DskSectorPartitionRendererObj> partition;
};

// Shadow, then the outline rings, then the hover rim while the figure is drawn on top (bolder and
// lighter while the gamepad is the input device), then the body; a figure before Init draws nothing.
TEST_F(HeroDrawingTest, ShadowRingsRimAndBodyInThatOrder) {
  Vyr::StrongRef<Hero> bare(new Hero());
  bare->outlines.Set(Vyr::Color(0xFF0000FFu), 1, false, 0.0f);
  bare->flags |= EmwDungObj::FLAG_DRAW_ON_TOP;
  EXPECT_TRUE(Drawn(bare.Get()).empty());

  figure->outlines.Set(Vyr::Color(0xFF0000FFu), 1, false, 0.0f);
  struct Case {
    const char* name;
    bool onTop;
    uint8_t padMode;
    uint32_t rim;  // 0: no rim
    float rimOffset;
  };
  const Case cases[] = {{"not on top", false, 0, 0, 0},
                        {"mouse", true, 0, Hero::kHoverRimMouse, 1},
                        {"gamepad", true, 1, Hero::kHoverRimPad, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    figure->flags = c.onTop ? figure->flags | EmwDungObj::FLAG_DRAW_ON_TOP : figure->flags & ~EmwDungObj::FLAG_DRAW_ON_TOP;
    root->GetInputState().padMode = c.padMode;
    BeginFrame2D();
    figure->Render(0.0f, arena.Get());
    const std::vector<DrawnQuad> quads = Quads();
    device->ClearLog();
    // The passes drawn alone: the shadow, then the body.
    const float drawnY = figure->y / EmwView::VerticalScale(arena.Get());
    figure->GetInstance()->Render(0.0f, 0, Vyr::Color(0xFFFFFFFFu), false, figure->x, drawnY);
    figure->GetInstance()->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, figure->x, drawnY);
    const std::vector<DrawnQuad> passes = Quads();
    DX8::EndRendering();
    ASSERT_EQ(passes.size(), 4u);
    const size_t rimQuads = c.rim ? 12 : 0;
    // One shadow quad, a ring of twelve, the rim, three body quads.
    ASSERT_EQ(quads.size(), 1 + 12 + rimQuads + 3);
    for (size_t i : {size_t(0), size_t(1 + 12 + rimQuads), size_t(2 + 12 + rimQuads), size_t(3 + 12 + rimQuads)}) {
      const DrawnQuad& pass = passes[i == 0 ? 0 : i - 12 - rimQuads];
      EXPECT_EQ(quads[i].x, pass.x) << i;
      EXPECT_EQ(quads[i].y, pass.y) << i;
      EXPECT_EQ(quads[i].color, pass.color) << i;
      EXPECT_EQ(quads[i].colorOp, uint32_t(d3d9::D3DTOP_MODULATE)) << i;
    }
    const DrawnQuad& body = quads[1 + 12 + rimQuads];
    EXPECT_FLOAT_EQ(quads[1].x - body.x, -4.0f) << "the ring";
    EXPECT_EQ(quads[1].constant, 0xFF0000FFu);
    if (c.rim) {
      EXPECT_FLOAT_EQ(quads[13].x - body.x, -c.rimOffset);
      EXPECT_FLOAT_EQ(quads[13].y - body.y, -c.rimOffset);
      EXPECT_EQ(quads[13].constant, c.rim);
      EXPECT_EQ(quads[13].colorOp, uint32_t(d3d9::D3DTOP_MULTIPLYADD));
    }
  }
}

// The hover grows while the idle figure is under the pointer, up to 0.5 s, when the tooltip is
// wanted; meanwhile the figure's sector flashes and the figure and its followers are drawn on top.
// Off the figure, or under a window over the board, it all stops at once.
TEST_F(HeroDrawingTest, HoverWantsTheTooltipAfterHalfASecond) {
  Vyr::StrongRef<Follower> follower(new Follower(figure.Get()));
  follower->SetPos(300, 300);
  ASSERT_TRUE(arena->InsertDungObj(follower.Get(), false));
  Vyr::StrongRef<Follower> stranger(new Follower(partition.Get()));
  stranger->SetPos(300, 300);
  ASSERT_TRUE(arena->InsertDungObj(stranger.Get(), false));
  Hover(true);
  ASSERT_EQ(arena->GetHoveredObject(), figure.Get());

  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_NEAR(figure->hoverTime, 0.4f, 1e-5f);
  EXPECT_FALSE(figure->GetTooltipRequest(arena.Get())) << "0.4 s requests nothing";
  EXPECT_TRUE(figure->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  EXPECT_TRUE(follower->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  EXPECT_FALSE(stranger->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  const auto sector = static_cast<uint32_t>(arena->GetSpace().GetSectorIndex(figure->x, figure->y));
  for (uint32_t s = 0; s < 3; ++s) {
    EXPECT_EQ(partition->flashes[2 * s], s == sector ? 1.0f : 0.0f) << s;
    EXPECT_EQ(partition->flashes[2 * s + 1], s == sector ? 1.0f : 0.0f) << s;
  }

  Step(0.1f);
  EXPECT_TRUE(figure->GetTooltipRequest(arena.Get()));
  Step(0.3f);
  EXPECT_FLOAT_EQ(figure->hoverTime, Hero::kHoverDelay) << "capped";

  Hover(false);
  Step(0.1f);
  EXPECT_EQ(figure->hoverTime, 0.0f);
  EXPECT_FALSE(figure->GetTooltipRequest(arena.Get()));
  EXPECT_FALSE(figure->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  EXPECT_FALSE(follower->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));

  // A window over the board takes the pointer: the figure under it is not hovered.
  arena->SetPointerCovered(true);
  Hover(true);
  EXPECT_EQ(arena->GetHoveredObject(), nullptr);
  Step(0.6f);
  EXPECT_FALSE(figure->GetTooltipRequest(arena.Get()));
  arena->SetPointerCovered(false);
  Hover(true);
  EXPECT_EQ(arena->GetHoveredObject(), figure.Get());
}

// Once the tooltip is wanted, the monsters in the hero's sector are marked (highlighted) and the threat
// links are kept on the board; when the hover ends the marks go at once and the links fade out.
TEST_F(HeroDrawingTest, AFullHoverMarksTheMonstersOfItsSectorAndKeepsTheThreatLinks) {
  Vyr::StrongRef<DskMonsterObj> near = DskMonsterObj::CreateOn(*arena, 0, 0);
  near->SetPos(640, 650);
  Vyr::StrongRef<DskMonsterObj> far = DskMonsterObj::CreateOn(*arena, 0, 0);
  far->SetPos(1000, 1000);
  const DskDungeonSpace& space = arena->GetSpace();
  ASSERT_EQ(space.GetSectorIndex(near->x, near->y), space.GetSectorIndex(figure->x, figure->y));
  ASSERT_NE(space.GetSectorIndex(far->x, far->y), space.GetSectorIndex(figure->x, figure->y));

  Hover(true);
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_FALSE(near->highlightWanted) << "not before the tooltip";
  EXPECT_EQ(figure->linksRenderer.GetAs<DskLinksRendererObj>(), nullptr);
  Step(0.1f);
  EXPECT_TRUE(near->highlightWanted);
  EXPECT_FALSE(far->highlightWanted);
  Vyr::StrongRef<DskLinksRendererObj> links(figure->linksRenderer.GetAs<DskLinksRendererObj>());
  ASSERT_NE(links.Get(), nullptr);
  EXPECT_TRUE(links->IsInScene());

  // The pointer leaves: the marks go now; the links live their quarter second, fade and leave.
  Hover(false);
  Step(0.1f);
  EXPECT_FALSE(near->highlightWanted);
  for (int i = 0; i < 2; ++i) links->UpdateObj(0.1f, arena.Get());
  EXPECT_FALSE(links->dying);
  for (int i = 0; i < 8; ++i) links->UpdateObj(0.1f, arena.Get());
  EXPECT_TRUE(links->removed);
  EXPECT_FALSE(links->IsInScene());
}

// Only an idle hero has a hover: before it appears, while it appears or disappears and once dead it
// shows nothing even under the pointer; nor does any hero while a ping marker shows.
TEST_F(HeroDrawingTest, OnlyAnIdleHeroWithoutPingMarkerHasAHover) {
  Hover(true);
  ASSERT_EQ(arena->GetHoveredObject(), figure.Get());
  for (int32_t state : {Hero::STATE_NONE, Hero::STATE_APPEARING, Hero::STATE_DISAPPEARING, Hero::STATE_DEAD}) {
    SCOPED_TRACE(state);
    figure->state = state;
    Step(0.3f);
    Step(0.3f);
    EXPECT_EQ(figure->hoverTime, 0.0f);
    EXPECT_FALSE(figure->GetTooltipRequest(arena.Get()));
    EXPECT_FALSE(figure->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  }
  figure->state = Hero::STATE_IDLE;
  Step(0.1f);
  EXPECT_TRUE(figure->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  arena->GetCommunication().PlaceMarker(arena.Get(), {600, 600}, 0, nullptr, 0xFFFFFFFFu);
  Step(0.1f);
  EXPECT_EQ(figure->hoverTime, 0.0f);
  EXPECT_FALSE(figure->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
}

// The tooltip stands below a hero above the board's centre, else above it towards the centre.
TEST_F(HeroDrawingTest, TheTooltipFacesTheBoardsCentre) {
  struct Case {
    float x, y;
    float dx, dy;
    int32_t anchor;
  };
  const Case cases[] = {{600, 610, 0, 80, 1}, {900, 610, 0, 80, 1}, {900, 900, -40, -60, 2}, {800, 800, -40, -60, 2},
                        {600, 900, 40, -60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    figure->x = c.x;
    figure->y = c.y;
    figure->hoverTime = Hero::kHoverDelay;
    const std::optional<Hero::TooltipPlacement> request = figure->GetTooltipRequest(arena.Get());
    ASSERT_TRUE(request);
    const Vyr::Point2D<float> anchor = arena->WorldToScreen(c.x, c.y - figure->heightOffset);
    EXPECT_FLOAT_EQ(request->position.x, anchor.x + c.dx);
    EXPECT_FLOAT_EQ(request->position.y, anchor.y + c.dy);
    EXPECT_EQ(request->anchor, c.anchor);
  }
}

}  // namespace
}  // namespace BattleTest
