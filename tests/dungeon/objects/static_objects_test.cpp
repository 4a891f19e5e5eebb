// Static decoration drawn: the baked quads as stored with one texture bind in every pass, and the
// static sprite at its squeezed position.
#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "engine/gui/widget.h"
#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {
namespace {

using Pass = void (EmwDungObj::*)(float, EmwDungeonBase*);

// The name goes into the trace, so a failure inside a loop over the passes tells which pass it
// was.
struct NamedPass {
  const char* name;
  Pass pass;
};
// The pointers are to members of the base class, so this one table serves both the baked quads and
// the static sprite.
const NamedPass kPasses[] = {{"main", &EmwDungObj::Render},
                             {"front", &EmwDungObj::RenderFront},
                             {"back", &EmwDungObj::RenderBack},
                             {"top", &EmwDungObj::RenderTop}};

// Holds one small texture that the objects under test share. It is created directly and not put
// into the texture manager, which the last test depends on.
class StaticObjectsTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    walls = new Vyr::Texture("textures\\walls.tex");
    walls->CreateEmpty(32, 32);
    walls->AddSprite(0, 0, 8, 8);
  }
  void TearDown() override {
    // The texture is let go before the base fixture tears down what SetUp built first.
    walls.Reset();
    SceneRenderTest::TearDown();
  }
  // Runs a draw in a new frame and returns the draws it made.
  template <class Draw>
  std::vector<d3d9::RecordedCall> Drawn(Draw draw) {
    NewFrame();
    draw();
    // Quads wait in a batch, so the flush must come before the draw list is read.
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedCall> out;
    // The calls are copied by value, so a result can still be compared after later frames have
    // been drawn.
    for (const d3d9::RecordedCall* call : device->Draws()) out.push_back(*call);
    return out;
  }

  Vyr::StrongRef<Vyr::Texture> walls;
};

TEST_F(StaticObjectsTest, BakedQuadsAreDrawnAsStoredWithTheirTextureInEveryPass) {
  std::vector<DX8::Vertex> vertices;
  // Each corner gets values of its own, so a swapped or transformed vertex shows. Corner 2 of the
  // second quad, for example, has x = 12, y = 10 and colour 0xFF000001.
  for (int q = 0; q < 2; ++q)
    for (int k = 0; k < 4; ++k)
      vertices.push_back(DX8::Vertex{float(10 * q + k), float(5 * k), 0, 0xFF000000u + uint32_t(q), float(k), 0});
  Vyr::StrongRef<EmwStaticObj> wall(new EmwStaticObj);
  wall->Setup(500, 500, walls.Get(), vertices);
  scene->verticalScale = 2.0f;  // the stored quads are in drawing coordinates already
  for (const NamedPass& p : kPasses) {
    SCOPED_TRACE(p.name);
    const auto draws = Drawn([&] { (wall.Get()->*p.pass)(0, scene.Get()); });
    // Both quads, 8 vertices in all, must arrive in a single draw, which is what one texture bind
    // per pass allows.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].state->textures[0], walls->GetDeviceTexture());
    ASSERT_EQ(draws[0].vertices.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(draws[0].vertices[i].x, vertices[i].x);
      EXPECT_EQ(draws[0].vertices[i].y, vertices[i].y);
      EXPECT_EQ(draws[0].vertices[i].color, vertices[i].color);
    }
  }
  EXPECT_EQ(Drawn([&] { wall->RenderPreview(0, Vyr::GUIRect{0, 0, 100, 50}); }).size(), 1u);
  EXPECT_TRUE(Drawn([&] { wall->Render(0, nullptr); }).empty()) << "without a scene";

  // No quads: the texture is bound and nothing is queued.
  Vyr::StrongRef<EmwStaticObj> bare(new EmwStaticObj);
  bare->Setup(500, 500, walls.Get(), {});
  NewFrame();
  bare->Render(0, scene.Get());
  DX8::FlushBatch(false);
  EXPECT_TRUE(device->Draws().empty());
  // The empty draw list alone would look the same as for an object without a texture, so the
  // binding is checked as well.
  EXPECT_EQ(DX8::GraphicsState.currentTexture, walls->GetDeviceTexture());
  // No texture: nothing at all.
  Vyr::StrongRef<EmwStaticObj> untextured(new EmwStaticObj);
  untextured->Setup(500, 500, nullptr, vertices);
  EXPECT_TRUE(Drawn([&] { untextured->Render(0, scene.Get()); }).empty());
}

TEST_F(StaticObjectsTest, AStaticSpriteDrawsAtItsSqueezedPositionInEveryPass) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<EmwStaticSpriteObj> barrel(new EmwStaticSpriteObj);
  barrel->Setup(300, 400, walls.Get(), 0, 1.5f);
  // The reference quad comes straight from the texture, so the test need not repeat the sprite's
  // corner arithmetic. World y 400 becomes 200 under the vertical scale of 2.
  const auto expected = Drawn([&] { walls->DrawEx(0, 300, 200, 0, 1.5f, 1.5f, 0, 0xFFFFFFFFu); });
  ASSERT_EQ(expected.size(), 1u);
  // An ASSERT returns only from this lambda, so after a size mismatch the test goes on with the
  // next pass. The corners are compared exactly because both sides should go through the same
  // drawing arithmetic.
  auto sameQuad = [&](const std::vector<d3d9::RecordedCall>& draws) {
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), expected[0].vertices.size());
    for (size_t i = 0; i < draws[0].vertices.size(); ++i) {
      EXPECT_EQ(draws[0].vertices[i].x, expected[0].vertices[i].x);
      EXPECT_EQ(draws[0].vertices[i].y, expected[0].vertices[i].y);
      EXPECT_EQ(draws[0].vertices[i].color, 0xFFFFFFFFu);
    }
  };
  for (const NamedPass& p : kPasses) {
    SCOPED_TRACE(p.name);
    sameQuad(Drawn([&] { (barrel.Get()->*p.pass)(0, scene.Get()); }));
  }
  // The preview squeezes y by its own aspect: 200 x 100 halves it as the board's scale of 2 does.
  sameQuad(Drawn([&] { barrel->RenderPreview(0, Vyr::GUIRect{10, 10, 210, 110}); }));
  // A rectangle without width or height has no aspect to squeeze by, so the preview draws nothing.
  EXPECT_TRUE(Drawn([&] { barrel->RenderPreview(0, Vyr::GUIRect{10, 10, 10, 10}); }).empty());
  EXPECT_TRUE(Drawn([&] { barrel->Render(0, nullptr); }).empty());

  struct Case {
    const char* what;
    Vyr::Texture* texture;
    uint32_t sprite;
  };
  // Sprite 9 lies beyond the table of the small texture. Both rows must end in no draw at all, not
  // in a quad with made-up coordinates.
  const Case silent[] = {{"no texture", nullptr, 0}, {"a sprite outside the texture's table", walls.Get(), 9}};
  for (const Case& c : silent) {
    SCOPED_TRACE(c.what);
    Vyr::StrongRef<EmwStaticSpriteObj> sprite(new EmwStaticSpriteObj);
    sprite->Setup(300, 400, c.texture, c.sprite, 1.0f);
    EXPECT_TRUE(Drawn([&] { sprite->Render(0, scene.Get()); }).empty());
  }
}

TEST_F(StaticObjectsTest, ASpriteWhoseTextureIsMissingReadsAndDrawsNothing) {
  Vyr::StrongRef<EmwStaticSpriteObj> saved(new EmwStaticSpriteObj);
  saved->Setup(30, 40, walls.Get(), 0, 1.0f);
  RecordStream out(false);
  ASSERT_TRUE(saved->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwStaticSpriteObj> loaded(new EmwStaticSpriteObj);
  RecordStream in(true, out.bytes);
  // Reading must succeed even though the texture cannot be found: the object then holds a null
  // texture and draws nothing, and the record as a whole is not rejected.
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(loaded->GetTexture(), nullptr);
  EXPECT_TRUE(Drawn([&] { loaded->Render(0, scene.Get()); }).empty());
}

}  // namespace
}  // namespace DungeonTest
