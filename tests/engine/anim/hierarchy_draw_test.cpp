// Drawing a figure through the recording device, and the geometric queries of its hierarchy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hier_mover_walk.h"
#include "engine/anim/hier_movers.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_renderer.h"
#include "engine/storage/random_engine.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using AnimTest::MakeFigure;
using d3d9::RecordedVertex;
using Vyr::Color;
using Vyr::HierHierarchy;
using Vyr::HierHierarchyInstance;
using Vyr::StrongRef;

// Lays a colour on the records of one part.
class TintMover : public Vyr::HierMover {
 public:
  // With the default scale the mover only lays a flash. A colour of alpha 0 counts as no flash, so
  // Color(0u) with a scale gives a mover that only stretches.
  TintMover(std::string part, Color flash, float scale = 1.0f) : part_(std::move(part)), flash_(flash), scale_(scale) {}
  void Apply(float, Vyr::HierDrawList& records, HierHierarchyInstance*) override {
    // Elements are named after their part, as in "arm.0". Searching backwards from position 0 is a
    // test for a prefix, and the added dot keeps "arm" from also matching a longer part name that
    // begins with the same letters.
    for (Vyr::HierDrawRecord& r : records)
      if (r.element->element->GetName().rfind(part_ + ".", 0) == 0) {
        r.flash_color = flash_;
        r.scale_x = scale_;
      }
  }

 private:
  std::string part_;
  Color flash_;
  float scale_;
};

// The tests share one small texture whose sprites have easy sizes and hot spots, so each expected
// vertex can be worked out by hand as position minus hot spot. The log is emptied after set-up and
// after each pass, so a test sees only the draws it asked for.
class HierarchyDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Opaque parts, and a probe row whose pixels have alpha 200 and 201.
    package->files["figure.tga"] = TextureTest::MakeTga(64, 64, [](int x, int y) -> uint32_t {
      // 0xC8 is alpha 200 and 0xC9 is 201, the two sides of the hit test's limit. They sit next to
      // each other at x = 0 and x = 1.
      if (y == 40) return x == 0 ? 0xC8FFFFFFu : x == 1 ? 0xC9FFFFFFu : 0u;
      return y < 30 ? 0xFF808080u : 0u;
    });
    texture = Vyr::TextureManager::Get()->GetTexture("figure.tga", true);
    ASSERT_NE(texture, nullptr);
    // The arguments are left, top, right, bottom, then the hot spot, and ids count from 1. Sprite
    // 1 is 20 x 30 with its hot spot at (10, 30), the middle of its lower edge, so around the
    // figure's origin it covers (-10, -30) to (10, 0).
    texture->AddSpriteEx(0, 0, 20, 30, 10, 30);   // 1 body and legs
    texture->AddSpriteEx(20, 0, 28, 16, 4, 0);    // 2 arm
    texture->AddSpriteEx(28, 0, 52, 8, 12, 4);    // 3 shadow
    texture->AddSpriteEx(0, 40, 2, 41, 0, 0);     // 4 probe
    hierarchy = StrongRef<HierHierarchy>(MakeFigure("figure.hier", 16, texture));
    // MakeFigure hands over a reference and the StrongRef has taken its own, so the first one is
    // given back here. Otherwise the figure would outlive the test.
    hierarchy->Release();
    instance.reset(hierarchy->CreateInstance());
    instance->Update(0.0f, 0, 0);
    device->ClearLog();
  }
  // The instance goes before its hierarchy, and both before the texture they draw from. The
  // texture is a bare pointer, so the reference GetTexture gave out is returned by hand.
  void TearDown() override {
    instance.reset();
    hierarchy = nullptr;
    texture->Release();
    RenderFixture::TearDown();
  }
  // The draws of one pass at (x, y): each recorded draw call with its colour operation.
  struct Draw {
    d3d9::DWORD colorOp;
    d3d9::DWORD constant;
    std::vector<RecordedVertex> vertices;
  };
  std::vector<Draw> RenderPass(int pass, float x = 100, float y = 200) {
    instance->Render(0.0f, pass, Color(0xFFFFFFFFu), false, x, y);
    // Quads are gathered into batches and reach the device only on a flush. Without this call the
    // last batch would be missing from the log.
    DX8::FlushBatch(false);
    std::vector<Draw> out;
    // State and vertices are copied out, because the recorded calls belong to the device and are
    // gone after ClearLog.
    for (const d3d9::RecordedCall* call : device->Draws())
      out.push_back({call->state->StageState(0, d3d9::D3DTSS_COLOROP), call->state->StageState(0, d3d9::D3DTSS_CONSTANT),
                     call->vertices});
    device->ClearLog();
    return out;
  }
  // Counts four vertices to a quad over all the draws, so the result does not depend on how the
  // quads were split into batches.
  static size_t Quads(const std::vector<Draw>& draws) {
    size_t n = 0;
    for (const Draw& d : draws) n += d.vertices.size() / 4;
    return n;
  }

  Vyr::Texture* texture = nullptr;
  StrongRef<HierHierarchy> hierarchy;
  std::unique_ptr<HierHierarchyInstance> instance;
};

TEST_F(HierarchyDrawTest, EachPassDrawsItsOwnPartsAtTheirHotSpots) {
  std::vector<Draw> shadow = RenderPass(0);
  ASSERT_EQ(Quads(shadow), 1u);
  EXPECT_FLOAT_EQ(shadow[0].vertices[0].x, 100 - 12);
  EXPECT_FLOAT_EQ(shadow[0].vertices[0].y, 200 - 4);
  std::vector<Draw> main = RenderPass(1);
  ASSERT_EQ(Quads(main), 3u);  // body, arm, legs in the direction's order
  // The three sprites share one batch, four vertices each: 0 to 3 are the body, 4 to 7 the arm, 8
  // to 11 the legs. Vertex 4 is therefore the arm's first corner, at 100 - 4 = 96.
  EXPECT_FLOAT_EQ(main[0].vertices[0].x, 100 - 10);
  EXPECT_FLOAT_EQ(main[0].vertices[0].y, 200 - 30);
  EXPECT_FLOAT_EQ(main[0].vertices[4].x, 100 - 4);
  EXPECT_EQ(main[0].vertices[0].color, 0xFFFFFFFFu);
  EXPECT_TRUE(RenderPass(2).empty());
}

TEST_F(HierarchyDrawTest, AFlashUsesTheAddOperationForItsOwnSpriteOnly) {
  // The arm is the middle one of the three sprites. That makes the operation change on the way in
  // and on the way out, so a flash that leaked onto the legs would show as two batches instead of
  // three.
  StrongRef<Vyr::HierMover> tint(new TintMover("arm", Color(0x80FF0000u)));
  instance->InsertMover(tint.Get());
  std::vector<Draw> draws = RenderPass(1);
  ASSERT_EQ(draws.size(), 3u);  // the operation changes twice: three batches
  EXPECT_EQ(draws[0].colorOp, static_cast<d3d9::DWORD>(d3d9::D3DTOP_MODULATE));
  EXPECT_EQ(draws[1].colorOp, static_cast<d3d9::DWORD>(d3d9::D3DTOP_MULTIPLYADD));
  EXPECT_EQ(draws[1].constant, 0x80FF0000u);
  EXPECT_EQ(draws[1].vertices.size(), 4u);
  EXPECT_EQ(draws[2].colorOp, static_cast<d3d9::DWORD>(d3d9::D3DTOP_MODULATE));
  // A flash of alpha 0 is none.
  instance->RemoveMover(tint.Get());
  StrongRef<Vyr::HierMover> none(new TintMover("arm", Color(0x00FF0000u)));
  instance->InsertMover(none.Get());
  EXPECT_EQ(RenderPass(1).size(), 1u);
}

TEST_F(HierarchyDrawTest, FadedPartsDrawNothingAndHalfFadedOnesHalfTheirAlpha) {
  instance->SetBodyPartShow("arm", false, 0.0f);
  EXPECT_EQ(Quads(RenderPass(1)), 2u);
  // Halfway through a one-second fade-in the alpha is 0.5 x 255 = 127.5, which is cut to 0x7F. The
  // fade of length 0 above needs no update to take effect.
  instance->SetBodyPartShow("arm", true, 1.0f);
  instance->Update(0.5f, 0, 0);
  std::vector<Draw> draws = RenderPass(1);
  ASSERT_EQ(Quads(draws), 3u);
  EXPECT_EQ(draws[0].vertices[4].color, 0x7FFFFFFFu);
}

// Scaling is done about the hot spot and not about a corner. The body reaches 10 to each side of
// it, so at twice the width it runs from 80 to 120.
TEST_F(HierarchyDrawTest, TheDrawFollowsTheRecordsScaleAndRotation) {
  StrongRef<Vyr::HierMover> wide(new TintMover("body", Color(0u), 2.0f));
  instance->InsertMover(wide.Get());
  std::vector<Draw> draws = RenderPass(1);
  ASSERT_EQ(Quads(draws), 3u);
  EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 100 - 20);
  EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 100 + 20);
}

TEST_F(HierarchyDrawTest, WobbleOfPowerZeroPlacesTheVerticesOfThePlainDraw) {
  const std::vector<Draw> plain = RenderPass(1);
  instance->SetWobbleEnabled(true);
  instance->SetWobblePower(0.0f);
  // Lets some time pass, so that the comparison is made on a wobble already under way; the power
  // of 0 alone has to cancel the movement.
  instance->Update(0.7f, 0, 0);
  const std::vector<Draw> wobbled = RenderPass(1);
  ASSERT_EQ(Quads(plain), Quads(wobbled));
  for (size_t i = 0; i < plain[0].vertices.size(); ++i) {
    EXPECT_FLOAT_EQ(wobbled[0].vertices[i].x, plain[0].vertices[i].x) << i;
    EXPECT_FLOAT_EQ(wobbled[0].vertices[i].y, plain[0].vertices[i].y) << i;
  }
  // With power the vertices move; a part without wobble stays.
  hierarchy->BodyParts()[2]->m_Wobble = false;
  instance->SetWobblePower(4.0f);
  const std::vector<Draw> moved = RenderPass(1);
  bool differs = false;
  // One moved corner is enough, as the wobble may leave a single vertex where it was at this
  // moment. The arm, with its wobble switched off, must keep all four.
  for (size_t i = 0; i < 4; ++i) differs |= moved[0].vertices[i].x != plain[0].vertices[i].x;
  EXPECT_TRUE(differs);
  for (size_t i = 4; i < 8; ++i) EXPECT_FLOAT_EQ(moved[0].vertices[i].x, plain[0].vertices[i].x);
}

TEST_F(HierarchyDrawTest, SpriteIdsOutsideTheTableAreRefusedAndNeverRead) {
  auto* arm = Vyr::Cast<Vyr::HierElementSprite>(hierarchy->BodyParts()[2]->Elements()[0]);
  // An accepted id also refreshes the stored rectangle from the sprite's size and hot spot: 20 x
  // 30 at (10, 30) becomes (-10, -30, 10, 0).
  ASSERT_TRUE(arm->SetSpriteID(1));
  EXPECT_EQ(arm->m_SpriteRect[0], -10);
  EXPECT_EQ(arm->m_SpriteRect[1], -30);
  EXPECT_EQ(arm->m_SpriteRect[2], 10);
  EXPECT_EQ(arm->m_SpriteRect[3], 0);
  // The texture has sprites 1 to 4, so 5 is the first id past the end. A refused id leaves the old
  // one standing, and the log is cleared each time so that the message found belongs to this id.
  for (int32_t id : {-1, 5, 1000}) {
    log->Clear();
    EXPECT_FALSE(arm->SetSpriteID(id));
    EXPECT_EQ(arm->SpriteID, 1);
    EXPECT_TRUE(log->Contains("Sprite id is higher than sprite count on texture or no texture loaded"));
  }
  // Without a parent part there is no way to reach a texture, so this fails earlier and with a
  // message of its own.
  Vyr::HierElementSprite loose("loose");
  EXPECT_FALSE(loose.SetSpriteID(1));
  EXPECT_TRUE(log->Contains("Cannot find HierBodyPart parent"));
  // An id a record carries beyond the table is skipped by the draw, the bounds and the hit test.
  for (Vyr::HierElement* e : hierarchy->BodyParts()[2]->Elements()) Vyr::Cast<Vyr::HierElementSprite>(e)->SpriteID = 77;
  // Writing the field directly goes around the check in SetSpriteID, as a damaged record would.
  // With the arm at 77 and the body at -4 only the legs are left: one quad, and bounds equal to
  // sprite 1's rectangle.
  for (Vyr::HierElement* e : hierarchy->BodyParts()[1]->Elements()) Vyr::Cast<Vyr::HierElementSprite>(e)->SpriteID = -4;
  EXPECT_EQ(Quads(RenderPass(1)), 1u);
  Vyr::HierRect bounds;
  instance->GetBounds(bounds);
  EXPECT_EQ(bounds, (Vyr::HierRect{-10, -30, 10, 0}));
  EXPECT_FALSE(hierarchy->HitTestSprites(30, -5, instance.get(), true, 0, 0));
}

// A renderer that records how it was handed over and what it was asked to draw.
class ProbeRenderer : public Vyr::HierRenderer {
 public:
  ProbeRenderer(bool wantsList, bool acceptsList) : wantsList_(wantsList), acceptsList_(acceptsList) {}
  // This answer picks the way of the hand-over: true leads to InitEx with the visible sprites,
  // false to Attach with the instance.
  bool WantsSpriteList() override { return wantsList_; }
  bool InitEx(Vyr::HierDrawList& records, HierHierarchyInstance*) override {
    handed = AnimTest::Names(records);
    ++inits;
    return acceptsList_;
  }
  void Attach(HierHierarchyInstance* instance) override { attachedTo = instance; }
  // Counts the call and returns true, as the count is at least 1 by then. The renderer stays in
  // charge and the next pass still goes to it.
  bool Update(float) override { return ++updates > 0; }
  // Draws nothing and only notes the pass. An empty device log then proves that the figure did not
  // also draw itself.
  void Render(float, Vyr::HierDrawList&, HierHierarchyInstance*, Vyr::Texture*, int32_t pass, float, float) override {
    passes.push_back(pass);
  }
  std::vector<std::string> handed;
  int inits = 0, updates = 0;
  HierHierarchyInstance* attachedTo = nullptr;
  std::vector<int32_t> passes;

 private:
  bool wantsList_, acceptsList_;
};

// The sprites handed over are those of the main pass, without the shadow. A renderer that refuses
// them is not installed and the figure goes on drawing its own three quads. In the "attached" case
// InitEx is not called, so acceptsList has no effect there.
TEST_F(HierarchyDrawTest, AnInstalledRendererIsHandedTheVisibleSpritesOrAttachedThenDrawsInsteadOfTheFigure) {
  struct Case {
    const char* what;
    bool wantsList, acceptsList, installed;
    std::vector<std::string> handed;
  } cases[] = {
      {"wants the sprites", true, true, true, {"body.0", "arm.0", "legs.0"}},
      {"attached", false, true, true, {}},
      {"refuses the sprites", true, false, false, {"body.0", "arm.0", "legs.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<ProbeRenderer> renderer(new ProbeRenderer(c.wantsList, c.acceptsList));
    EXPECT_EQ(hierarchy->InstallRenderer(instance.get(), renderer.Get()), c.installed);
    EXPECT_EQ(renderer->handed, c.handed);
    EXPECT_EQ(renderer->inits, c.wantsList ? 1 : 0);
    EXPECT_EQ(renderer->attachedTo, c.wantsList ? nullptr : instance.get());
    EXPECT_EQ(instance->GetRenderer(), c.installed ? renderer.Get() : nullptr);
    instance->Update(0.1f, 0, 0);
    std::vector<Draw> drawn = RenderPass(1);
    if (c.installed) {
      EXPECT_EQ(renderer->updates, 1);
      EXPECT_EQ(renderer->passes, std::vector<int32_t>{1});
      EXPECT_TRUE(drawn.empty());
    } else {
      EXPECT_EQ(renderer->updates, 0);
      EXPECT_EQ(Quads(drawn), 3u);
    }
    // Takes the renderer out again, so that the next case starts with a figure that draws itself.
    instance->SetRenderer(nullptr);
  }
  StrongRef<ProbeRenderer> unused(new ProbeRenderer(true, true));
  EXPECT_FALSE(hierarchy->InstallRenderer(nullptr, unused.Get()));
  EXPECT_FALSE(hierarchy->InstallRenderer(instance.get(), nullptr));
}

// ---- the crumble renderer ----

TEST_F(HierarchyDrawTest, ACrumblingFigureDrawsItsPiecesInEveryPassAndFadesItsShadowAndEmitters) {
  // Crumbling draws on the visual random engine; a fixed seed makes each run the same.
  Vyr::VisualRandomEngine().seed(5);
  hierarchy->BodyParts()[2]->m_Kind = Vyr::HierBodyPart::KIND_POINT_EMITTER;  // the arm
  Vyr::GenericEffectParams params;
  params.Preset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  Vyr::HierCrumbleRenderer* renderer = Vyr::HierCrumbleRenderer::Start(instance.get(), 100, 200, params);
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->Pieces().size(), 2u);  // body and legs, of 2 x 2 cells each
  instance->Update(0.025f, 100, 200);
  ASSERT_NEAR(renderer->shadowAlpha, 0.6f, 1e-6f);

  // The shadow at the shadow alpha, then the pieces tinted with its colour.
  std::vector<Draw> shadow = RenderPass(0);
  // One quad for the shadow and 2 pieces x 4 cells for the rest. The shadow's alpha of 0.6 x 255 =
  // 153 is the 0x99 in its colour.
  ASSERT_EQ(Quads(shadow), 1u + 8u);
  EXPECT_EQ(shadow[0].vertices[0].color, 0x99FFFFFFu);
  EXPECT_FLOAT_EQ(shadow[0].vertices[0].x, 100 - 12);
  // The emitter at the shadow alpha; the sprites only as pieces, tinted with the body's colour.
  std::vector<Draw> main = RenderPass(1);
  ASSERT_EQ(Quads(main), 1u + 8u);
  EXPECT_EQ(main[0].vertices[0].color, 0x99FFFFFFu);
  EXPECT_FLOAT_EQ(main[0].vertices[0].x, 100 - 4);
  Vyr::CrumbleSprite& body = *renderer->Pieces()[0]->sprite;
  std::vector<RecordedVertex> pieces;
  for (const Draw& d : main)
    pieces.insert(pieces.end(), d.vertices.begin(), d.vertices.end());
  // The first four vertices are the arm, drawn as an emitter ahead of the pieces. With them gone,
  // index 0 is the first corner of the body's first cell.
  pieces.erase(pieces.begin(), pieces.begin() + 4);
  EXPECT_EQ(pieces[0].color, Color::Modulate(Color(body.VertexAt(0, 0).color), Color(0xFFFFFFFFu)).argb);
  // A pass of no records tints the pieces white.
  EXPECT_EQ(Quads(RenderPass(2)), 8u);

  // Crashed pieces leave the drawing to their crash sprites.
  hierarchy->BodyParts()[2]->m_Kind = Vyr::HierBodyPart::KIND_SPRITE;
  // The arm is a sprite again, so it breaks up with the others: 3 pieces instead of 2, and 3 x 4 =
  // 12 quads from the crash sprites.
  params.Preset(Vyr::HGEP_ZOMBIE_DISAPPEAR);
  renderer = Vyr::HierCrumbleRenderer::Start(instance.get(), 100, 200, params);
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  instance->Update(0.01f, 100, 200);
  ASSERT_EQ(renderer->CrashSprites().size(), 3u);
  std::vector<Draw> crashed = RenderPass(2);
  ASSERT_EQ(Quads(crashed), 12u);
  for (const Draw& d : crashed)
    for (const RecordedVertex& v : d.vertices) EXPECT_EQ(v.color, renderer->CrashSprites()[0]->GetColor());
}

TEST_F(HierarchyDrawTest, ACrumbleRendererGivenNoPiecesAssemblesTheFigureAtItsFirstMainPass) {
  Vyr::VisualRandomEngine().seed(6);
  StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
  // Ties the renderer to the figure without giving it pieces. It has to make them itself, and can
  // do so only once a main pass brings the sprites and the position to draw them at.
  renderer->Occupy(instance.get());
  // The shadow pass makes nothing.
  EXPECT_EQ(Quads(RenderPass(0, 100, 200)), 1u);
  EXPECT_FALSE(renderer->initialised);
  std::vector<Draw> main = RenderPass(1, 100, 200);
  EXPECT_TRUE(renderer->initialised);
  EXPECT_TRUE(renderer->backwards);
  EXPECT_EQ(renderer->easeX, Vyr::EASE_CUBIC);
  EXPECT_EQ(renderer->easeY, Vyr::EASE_QUAD);
  EXPECT_EQ(renderer->shadowAlpha, 0.0f);
  EXPECT_EQ(renderer->shadowFadeDelay, 0.75f);
  // The position is taken from the render call; the end places of the pieces below are worked out
  // from it.
  EXPECT_EQ(renderer->x, 100.0f);
  EXPECT_EQ(renderer->y, 200.0f);
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  EXPECT_EQ(Quads(main), 12u);
  // Each piece ends where its sprite stands and starts in a 100 x 50 box around the figure.
  const float placesX[] = {100 - 10, 100 - 4, 100 - 10}, placesY[] = {200 - 30, 200, 200 - 30};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Vyr::HierCrumbleRenderer::Piece& piece = *renderer->Pieces()[k];
    Vyr::CrumbleSprite& s = *piece.sprite;
    // In a backwards run `velocity` holds the place where the piece ends, not a speed. For the arm
    // that is (100 - 4, 200 - 0) = (96, 200), the corner where its sprite is normally drawn.
    EXPECT_FLOAT_EQ(piece.velocity.x, placesX[k]);
    EXPECT_FLOAT_EQ(piece.velocity.y, placesY[k]);
    // The box is centred on (100, 200): x from 50 up to but not including 150, y from 175 up to
    // but not including 225.
    EXPECT_GE(piece.start.x, 50.0f);
    EXPECT_LT(piece.start.x, 150.0f);
    EXPECT_GE(piece.start.y, 175.0f);
    EXPECT_LT(piece.start.y, 225.0f);
    EXPECT_EQ(s.GetPosition().y, piece.start.y);
    EXPECT_TRUE(s.IsBackwards());
    EXPECT_TRUE(s.scaling && s.scalingStepped);
    EXPECT_EQ(s.scaleEndValue, 0.6f);
    EXPECT_FALSE(s.colorRampOn);
    EXPECT_EQ(s.colorRampTarget, 0xFF505050u);
    EXPECT_FALSE(s.crumbleStepped);
    EXPECT_GT(s.rotationSpeed, -3.1416f);
    EXPECT_LE(s.rotationSpeed, 3.1416f);
  }
  // Assembled after its one-second span and delays of up to 0.4 s.
  for (int frame = 0; frame < 20 && instance->GetRenderer(); ++frame) instance->Update(0.1f, 100, 200);
  // The slowest piece needs 1 + 0.4 = 1.4 s and the loop allows 20 x 0.1 = 2 s. When all have
  // arrived the instance lets go of the renderer and the figure draws itself again.
  EXPECT_EQ(instance->GetRenderer(), nullptr);
}

// ---- queries ----

TEST_F(HierarchyDrawTest, BoundsCoverTheVisibleMainPassSprites) {
  // The body gives (-10, -30) to (10, 0) and the arm hangs down to y = 16. The shadow would reach
  // out to x = -12, so a left edge of -10 shows that it is not counted.
  Vyr::HierRect bounds;
  instance->GetBounds(bounds);
  EXPECT_EQ(bounds, (Vyr::HierRect{-10, -30, 10, 16}));
  // The instance's own x must not slip into the result: the rectangle follows the position passed
  // in, 100 - 10 = 95.
  instance->x = 5;
  hierarchy->GetBoundingRect(bounds, instance.get(), 100, 0);
  EXPECT_EQ(bounds, (Vyr::HierRect{95, -30, 115, 16}));
  instance->x = 0;
  // The star means all parts. With nothing visible the result is a rectangle of zeros, not the one
  // left over from the call before.
  instance->SetBodyPartShow("*", false, 0.0f);
  instance->GetBounds(bounds);
  EXPECT_EQ(bounds, (Vyr::HierRect{0, 0, 0, 0}));
}

TEST_F(HierarchyDrawTest, SpriteHitsNeedAnAlphaAbove200) {
  // Only the probe sprite is shown, at the origin.
  instance->SetBodyPartShow("body!", false, 0.0f);
  // The body's elements take the probe sprite, 2 x 1 pixels with its hot spot at (0, 0). The point
  // (0.5, 0.5) then falls on the pixel of alpha 200 and misses, while (1.5, 0.5) falls on 201 and
  // hits.
  for (Vyr::HierElement* e : hierarchy->BodyParts()[1]->Elements()) Vyr::Cast<Vyr::HierElementSprite>(e)->SpriteID = 4;
  EXPECT_FALSE(hierarchy->HitTestSprites(0.5f, 0.5f, instance.get(), true, 0, 0));
  EXPECT_TRUE(hierarchy->HitTestSprites(1.5f, 0.5f, instance.get(), true, 0, 0));
  // After a main-pass render the drawn records are tested as they are, without a rebuild.
  RenderPass(1, 50, 50);
  EXPECT_TRUE(hierarchy->HitTestSprites(51.5f, 50.5f, instance.get(), false, 0, 0));
  // With true the records are built anew at the position passed in, here (0, 0), so the same point
  // is far off the sprite. With false the position of the last render, (50, 50), still counts.
  EXPECT_FALSE(hierarchy->HitTestSprites(51.5f, 50.5f, instance.get(), true, 0, 0));
}

TEST_F(HierarchyDrawTest, PolygonGroupsPlaceTheirOutlinesOnTheParentPart) {
  auto* bounds = new Vyr::HierPolyGroup("Bounds");
  const std::pair<int, float> outlines[] = {{3, 20.0f}, {0, 10.0f}, {3, 4.0f}};  // direction, half width
  for (const auto& [d, w] : outlines) {
    auto* polygon = new Vyr::HierPolygon("p");
    polygon->direction = d;
    polygon->points = {{-w, -30}, {w, -30}, {w, 0}, {-w, 0}};
    bounds->AddPolygon(polygon);
  }
  // The parent part places the outline, so the body's group follows the position asked for: its
  // first corner (-10, -30) at (100, 50) comes out as (90, 20). The "loose" group has no parent,
  // and its point (1, 2) is returned untouched.
  bounds->SetParentBodyPart(hierarchy->BodyParts()[1]);
  hierarchy->InsertObject(bounds, HierHierarchy::POLY_GROUPS, 1);
  auto* loose = new Vyr::HierPolyGroup("loose");
  auto* raw = new Vyr::HierPolygon("p");
  raw->points = {{1, 2}};
  loose->AddPolygon(raw);
  hierarchy->InsertObject(loose, HierHierarchy::POLY_GROUPS, 1);

  std::vector<Vyr::Point2D<float>> points;
  EXPECT_TRUE(hierarchy->GetPolyGroupPoints(instance.get(), "Bounds", points, 100, 50));
  ASSERT_EQ(points.size(), 4u);
  EXPECT_FLOAT_EQ(points[0].x, 90);
  EXPECT_FLOAT_EQ(points[0].y, 20);
  EXPECT_TRUE(hierarchy->GetPolyGroupPoints(instance.get(), "loose", points, 100, 50));
  EXPECT_EQ(points, (std::vector<Vyr::Point2D<float>>{{1, 2}}));
  EXPECT_FALSE(hierarchy->GetPolyGroupPoints(instance.get(), "none", points, 0, 0));

  // Direction 0's outline runs from -10 to 10, so x = 9 is inside and 11 is outside.
  EXPECT_TRUE(hierarchy->HitTestPolygons(instance.get(), 9, -5, 0, 0));
  EXPECT_FALSE(hierarchy->HitTestPolygons(instance.get(), 11, -5, 0, 0));
  // Direction 3 has two outlines: the later, narrower one counts.
  instance->SetCurrentDir(3);
  instance->Update(0, 0, 0);
  // The earlier outline of direction 3 runs from -20 to 20 and would contain x = 9. The miss here,
  // with the hit at 3, shows that only the later one from -4 to 4 is used.
  EXPECT_FALSE(hierarchy->HitTestPolygons(instance.get(), 9, -5, 0, 0));
  EXPECT_TRUE(hierarchy->HitTestPolygons(instance.get(), 3, -5, 0, 0));
  // Direction 5 has no outline in the group, and no other direction's stands in for it: the point
  // that was just hit now misses.
  instance->SetCurrentDir(5);
  EXPECT_FALSE(hierarchy->HitTestPolygons(instance.get(), 3, -5, 0, 0));
}

}  // namespace
