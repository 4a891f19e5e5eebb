// The destructible column: its hits, collapse and debris, its see-through top while hovered, its
// shadow and its record.
#include <cmath>
#include <numbers>
#include <set>

#include "dungeon/objects/column_obj.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/app/app_hooks.h"
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace DungeonTest {
namespace {

// SetUp adds the sheets that the three column types are expected to use. Column() puts a ready
// column into the scene; the tests then drive it with OnHit and Run, and read the outcome from its
// fields, the scene's objects and the sprites drawn.
class ColumnTest : public SpriteBoardTest {
 protected:
  void SetUp() override {
    SpriteBoardTest::SetUp();
    maze = Sheet("textures\\maze.tex");
    Sheet("textures\\cat.tex");
    Sheet("textures\\hell.tex");
  }
  Vyr::StrongRef<EmwColumnObj> Column(float px, float py, uint8_t type = 0) {
    Vyr::StrongRef<EmwColumnObj> column = Made<EmwColumnObj>("EmwColumnObj");
    column->Init(type, Vyr::SharedRandomEngine(), px, py);
    EXPECT_TRUE(scene->InsertDungObj(column.Get(), false));
    return column;
  }
  // Points the mouse at a world point of the view.
  void MouseAt(float wx, float wy) {
    const Vyr::Point2D<float> at = scene->WorldToScreen(wx, wy);
    // The cursor is held in whole pixels, so the pointer can lie up to half a pixel off the world
    // point asked for.
    root->GetInputState().cursorX = int32_t(std::lround(at.x));
    root->GetInputState().cursorY = int32_t(std::lround(at.y));
  }
  uint32_t PendingCount(Vyr::Sound* sound) {
    // A sound that wasn't requested has no entry in the map, which counts as 0.
    auto it = scene->GetPendingSounds().find(sound);
    return it == scene->GetPendingSounds().end() ? 0 : it->second.count;
  }

  Vyr::Texture* maze = nullptr;
};

TEST_F(ColumnTest, TypesTakeTheirTextureAndSprites) {
  struct Case {
    uint8_t type;
    const char* texture;
    uint32_t base, top, floor;
  };
  const Case cases[] = {{0, "textures\\maze.tex", 935, 936, 937},
                        {1, "textures\\cat.tex", 156, 157, 0},
                        {2, "textures\\hell.tex", 107, 108, 0}};
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwColumnObj> column = Made<EmwColumnObj>("EmwColumnObj");
    EXPECT_EQ(column->flags, 0x1314Au);
    EXPECT_EQ(column->hitsLeft, 3);
    column->Init(c.type, Vyr::SharedRandomEngine(), 100, 200);
    ASSERT_NE(column->GetTexture(), nullptr);
    EXPECT_EQ(column->GetTexture()->GetName(), c.texture);
    EXPECT_EQ(column->baseSprite, c.base);
    EXPECT_EQ(column->topSprite, c.top);
    EXPECT_EQ(column->floorSprite, c.floor);
    EXPECT_EQ(column->x, 100.0f);
    // A type outside the table keeps what the column had.
    column->Init(7, Vyr::SharedRandomEngine(), 5, 6);
    EXPECT_EQ(column->GetTexture()->GetName(), c.texture);
    EXPECT_EQ(column->baseSprite, c.base);
  }
}

TEST_F(ColumnTest, ThreeHitsCrackTwiceThenToppleTheTopWithDust) {
  Vyr::StrongRef<Vyr::Sound> crack = ManagedSound(EmwColumnObj::kCrackSound);
  Vyr::StrongRef<Vyr::Sound> destroy = ManagedSound(EmwColumnObj::kDestroySound);
  Vyr::StrongRef<Vyr::ParticleEffect> dust = KnownEffect(EmwColumnObj::kDebrisEffect);
  Vyr::StrongRef<EmwColumnObj> column = Column(400, 420);

  struct Hit {
    uint32_t cracks, destroys;
    float collapse;
  };
  // Each row holds totals so far, since this test doesn't flush the pending sounds. The first two
  // hits crack, the third breaks the column and takes the timer from its resting 2 to 1.25, and
  // the fourth adds no sound and doesn't restart the timer.
  const Hit hits[] = {{1, 0, 2.0f}, {2, 0, 2.0f}, {2, 1, 1.25f}, {2, 1, 1.25f}};
  for (const Hit& h : hits) {
    EXPECT_EQ(column->OnHit(scene.Get(), 5, 0), 0);
    EXPECT_EQ(PendingCount(crack.Get()), h.cracks);
    EXPECT_EQ(PendingCount(destroy.Get()), h.destroys);
    EXPECT_EQ(column->collapse, h.collapse);
  }
  // This bit isn't among the starting flags 0x1314A, so it was set by the hits.
  EXPECT_TRUE(column->HasFlags(0x4000));
  std::vector<EmwPartFXObj*> effects = ObjectsOf<EmwPartFXObj>();
  ASSERT_EQ(effects.size(), 1u) << "the dust, once";
  EXPECT_EQ(effects[0]->x, 400.0f);
  EXPECT_EQ(effects[0]->y, 450.0f);

  // The top stands until the timer passes 1, then leans further each step towards the side it falls
  // to, and is gone once the timer reaches 0, within 1.25 s.
  const float side = column->fallDirection;
  EXPECT_TRUE(side == 1.0f || side == -1.0f);
  struct Check {
    float after;       // time since the last hit
    bool topDrawn;
    float lean;        // the top's turn
  };
  // The timer starts at 1.25 and loses the time passed, and below 1 the lean is (1 - timer) x 45
  // degrees. After 0.5 s the timer is 0.75 and the lean 0.25 x 45 = 11.25 degrees; after 1 s it is
  // 0.25 and the lean 33.75. At 1.25 s the timer is 0 and the top is gone.
  const Check checks[] = {{0.25f, true, 0.0f}, {0.5f, true, 0.25f * std::numbers::pi_v<float> / 4},
                          {1.0f, true, 0.75f * std::numbers::pi_v<float> / 4}, {1.25f, false, 0.0f}};
  float elapsed = 0;
  for (const Check& c : checks) {
    // Steps and gaps are multiples of 1/4 s, exact in a float, so the timer lands on 1 and 0
    // rather than next to them.
    Run(column.Get(), c.after - elapsed, 0.25f);
    elapsed = c.after;
    const std::vector<DrawnSprite> drawn = DrawPass([&] { column->Render(0, scene.Get()); });
    const std::vector<DrawnSprite> tops = OfSprite(drawn, column->topSprite);
    ASSERT_EQ(tops.size(), c.topDrawn ? 1u : 0u) << c.after;
    EXPECT_EQ(OfSprite(drawn, column->baseSprite).size(), 1u);
    EXPECT_EQ(OfSprite(drawn, column->floorSprite).size(), 1u);
    if (c.topDrawn) {
      EXPECT_NEAR(tops[0].angle, c.lean * side, 1e-3) << c.after;
    }
  }
  EXPECT_EQ(column->collapse, 0.0f);
  EXPECT_FALSE(ObjectsOf<EmwStaticSpriteObj>().empty()) << "debris lies around the stump";
}

TEST_F(ColumnTest, DebrisLiesOnTheFloorApartAndClearOfWalls) {
  // Left of x = 400 is no floor; a wall runs above the column.
  scene->GetCell(0, 1)->floor = scene->GetCell(0, 1)->savedFloor = 0;
  scene->AddWallEdge(-1, -1, 0, 380, 385, 480, 385);
  struct Case {
    int32_t theme;
    std::set<uint32_t> sprites;
    uint32_t seed;
  };
  // The sprite set follows the scene's tilesetKind, not the column's type, which stays 0 here:
  // theme 0 has its own set, while 1 and 2 share one. The debris texture is the maze sheet in all
  // four cases.
  const Case cases[] = {{0, {747, 748, 944, 945, 946, 947}, 1}, {0, {747, 748, 944, 945, 946, 947}, 2},
                        {1, {501, 502, 503, 504, 505}, 3}, {2, {501, 502, 503, 504, 505}, 4}};
  for (const Case& c : cases) {
    // Debris pieces are scene objects of their own, so those of the previous case have to go
    // before this case's pieces are collected.
    for (EmwStaticSpriteObj* old : ObjectsOf<EmwStaticSpriteObj>()) scene->RemoveDungObj(old, 0.0f);
    Vyr::VisualRandomEngine().seed(c.seed);
    scene->tilesetKind = c.theme;
    Vyr::StrongRef<EmwColumnObj> column = Column(410, 430);
    for (int i = 0; i < 3; ++i) column->OnHit(scene.Get(), 1, 0);
    // After 0.6 s the timer is near 0.65, below 1 but above 0: the debris is already down while
    // the top is still falling.
    Run(column.Get(), 0.6f, 0.05f);
    const std::vector<EmwStaticSpriteObj*> debris = ObjectsOf<EmwStaticSpriteObj>();
    ASSERT_FALSE(debris.empty()) << c.seed;
    for (size_t i = 0; i < debris.size(); ++i) {
      const EmwStaticSpriteObj* piece = debris[i];
      EXPECT_TRUE(c.sprites.count(piece->sprite)) << piece->sprite;
      EXPECT_EQ(piece->GetTexture(), maze);
      EXPECT_EQ(piece->flags, 0x908u);
      EXPECT_EQ(piece->radius, 10.0f);
      EXPECT_TRUE(scene->IsPointOnFloor(piece->x, piece->y));
      EXPECT_FALSE(scene->CircleHitsWall(25.0f, piece->x, piece->y));
      // Each pair is compared once. The distance of 20 is twice a piece's radius of 10, so no two
      // pieces overlap.
      for (size_t j = 0; j < i; ++j)
        EXPECT_GE(std::hypot(piece->x - debris[j]->x, piece->y - debris[j]->y), 20.0f);
    }
    scene->RemoveDungObj(column.Get(), 0.0f);
  }
}

TEST_F(ColumnTest, AHoveredTopTurnsSeeThroughAndComesBackWhenLeft) {
  Vyr::StrongRef<EmwColumnObj> column = Column(400, 420);
  struct Step {
    float mouseX;  // world x of the pointer, at the column's y
    float highlight;
    uint32_t alpha;
  };
  // Loaded fully highlighted, it clears while not hovered; hovered, its top shows at
  // trunc(255 x S(0.4)) = 81.
  const Step steps[] = {{800, 0.0f, 255}, {400, 1.0f, 81}, {800, 0.0f, 255}};
  for (const Step& s : steps) {
    MouseAt(s.mouseX, 420);
    // Half a second is enough for the highlight to run its full range, so each step reads a
    // settled 0 or 1.
    Run(column.Get(), 0.5f, 0.05f);
    EXPECT_EQ(column->highlight, s.highlight);
    const std::vector<DrawnSprite> tops =
        OfSprite(DrawPass([&] { column->Render(0, scene.Get()); }), column->topSprite);
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0].colour, s.alpha << 24 | 0xFFFFFFu);
  }
  // Guards the 81 in the table: S(0.4) = 2 x 0.4 x 0.4 = 0.32, and 255 x 0.32 = 81.6 is cut to 81.
  EXPECT_EQ(uint32_t(255.0f * Vyr::EaseInOutQuad(0.4f)), 81u);
}

TEST_F(ColumnTest, TheShadowFallsAwayFromTheFocusAndGrowsWithItsDistance) {
  Vyr::StrongRef<EmwColumnObj> column = Column(400, 420);
  scene->verticalScale = 2.0f;
  EXPECT_TRUE(DrawPass([&] { column->RenderFloor(0, scene.Get()); }).empty()) << "no focus, no shadow";

  // For a focus at (400, 620) the distance is 200, so D = 2, the y scale is 2.16 and the alpha 64
  // + 32 = 96. The distance is taken in world units, although verticalScale is 2. The last case is
  // 1000 away, yet gives the same values as the one 400 away because D stops at 4.
  struct Case {
    float focusX, focusY;
    float lengthScale;
    uint32_t alpha;
  };
  // D = distance / 100, at most 4: y scale 0.72 D + 0.72, alpha trunc((1 - D / 4) x 128) + 32.
  const Case cases[] = {{400, 620, 0.72f * 2 + 0.72f, 64 + 32}, {800, 420, 0.72f * 4 + 0.72f, 32},
                        {400, 420, 0.72f, 128 + 32}, {1400, 420, 0.72f * 4 + 0.72f, 32}};
  for (const Case& c : cases) {
    Vyr::StrongRef<ProbeObj> focus(new ProbeObj(c.focusX, c.focusY));
    scene->SetFollowedObject(focus.Get());
    const std::vector<DrawnSprite> drawn = DrawPass([&] { column->RenderFloor(0, scene.Get()); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, EmwColumnObj::kShadowSprite);
    // The shadow comes from the fixture's sprite sheet, not from the column's own texture.
    EXPECT_EQ(drawn[0].texture, sprites->GetDeviceTexture());
    EXPECT_NEAR(drawn[0].scaleX, 1.6f, 1e-4);
    EXPECT_NEAR(drawn[0].scaleY, c.lengthScale, 1e-4);
    EXPECT_EQ(drawn[0].colour, c.alpha << 24 | 0x141414u);
    // The shadow's foot stays at the column: its hot spot is the bottom middle for this draw only.
    EXPECT_EQ(sprites->GetSprite(EmwColumnObj::kShadowSprite).hotY, 1);
  }
  scene->SetFollowedObject(nullptr);
}

TEST_F(ColumnTest, TheRecordKeepsHitsCollapseAndTypeAndRestoresAFallingColumnFallen) {
  struct Case {
    int32_t hits;
    float collapse, loaded;
    uint8_t type;
  };
  // A timer of 1 or more belongs to a top that hasn't begun to lean, and 1.1 is loaded as saved.
  // At 0.9 the top is already leaning; it is loaded as 0, so the column comes back as a stump
  // instead of resuming its fall.
  const Case cases[] = {{3, 2.0f, 2.0f, 0}, {1, 2.0f, 2.0f, 1}, {0, 1.1f, 1.1f, 2}, {0, 0.9f, 0.0f, 0}};
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwColumnObj> column = Made<EmwColumnObj>("EmwColumnObj");
    column->Init(c.type, Vyr::SharedRandomEngine(), 120, 340);
    column->hitsLeft = c.hits;
    column->collapse = c.collapse;
    RecordStream out(false);
    ASSERT_TRUE(column->Serialize(&out, scene.Get()));
    Vyr::StrongRef<EmwColumnObj> loaded = Made<EmwColumnObj>("EmwColumnObj");
    RecordStream in(true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    EXPECT_EQ(in.position, out.bytes.size());
    EXPECT_EQ(loaded->hitsLeft, c.hits);
    EXPECT_EQ(loaded->collapse, c.loaded);
    EXPECT_EQ(loaded->type, c.type);
    // Init is not called on the loaded column, so its texture and sprites have to come out of
    // Serialize.
    EXPECT_EQ(loaded->GetTexture(), column->GetTexture());
    EXPECT_EQ(loaded->baseSprite, column->baseSprite);
    EXPECT_EQ(loaded->x, 120.0f);
    // One byte missing at the end must make the read fail instead of reporting success for a
    // half-filled column.
    std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 1);
    RecordStream shortIn(true, cut);
    EXPECT_FALSE(Made<EmwColumnObj>("EmwColumnObj")->Serialize(&shortIn, scene.Get()));
  }
}

}  // namespace
}  // namespace DungeonTest
