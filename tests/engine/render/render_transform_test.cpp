// Transforms, projections and clipping, on the recording device.
#include <cmath>

#include "engine/render/primitives.h"
#include "tests/engine/render/render_fixture.h"

namespace RenderTest {
namespace {

using d3d9::D3DXMATRIX;
using d3d9::D3DXVECTOR3;

// The tests run on a started device inside a 2D frame, then read results from the state that the
// recording device kept with a draw, or straight from DX8::GraphicsState.
class TransformTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    BeginFrame2D();
  }
  // Where a point drawn now ends up: through world and view (drawing space to screen design space).
  static D3DXVECTOR3 Placed(const d3d9::DrawState& s, float x, float y) {
    D3DXVECTOR3 p(x, y, 0), out;
    // D3DX uses row vectors, so world * view applies world first. The projection is left out,
    // which keeps the result in design units instead of clip space.
    D3DXMATRIX m = s.world * s.view;
    d3d9::D3DXVec3TransformCoord(&out, &p, &m);
    return out;
  }
  // The batch holds quads back, so the flush is what turns the quad into a recorded draw. The
  // result refers to the state stored with that last draw, not to a copy.
  const d3d9::DrawState& DrawOne() {
    DX8::AddQuad(QuadAt(0, 0, 1, 1));
    DX8::FlushBatch(false);
    return *device->Draws().back()->state;
  }
  static bool Inside(const d3d9::DrawState& s, float x, float y) {
    // A plane keeps the points where ax + by + cz + d is not negative. The z term is dropped
    // because these points have z = 0, and the small tolerance lets a point on an edge count as
    // inside.
    for (int i = 0; i < 4; ++i)
      if (s.clipPlanes[i][0] * x + s.clipPlanes[i][1] * y + s.clipPlanes[i][3] < -1e-3f) return false;
    return true;
  }
};

TEST_F(TransformTest, LaterOperationsActFirstInLocalCoordinates) {
  DX8::Translate(10, 0);
  DX8::Scale(2, 2);
  // The point is scaled first, 1 * 2 = 2, and then moved to 12. With the opposite order it would
  // land at (1 + 10) * 2 = 22.
  D3DXVECTOR3 p = Placed(DrawOne(), 1, 0);
  EXPECT_FLOAT_EQ(p.x, 12.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(TransformTest, QueuedQuadsKeepTheTransformTheyWereAddedUnder) {
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  DX8::Translate(100, 0);
  // No flush is called here: changing the transform has to draw the waiting quad first, or it
  // would come out at x = 100.
  ASSERT_EQ(device->Draws().size(), 1u);
  EXPECT_FLOAT_EQ(Placed(*device->Draws()[0]->state, 0, 0).x, 0.0f);
}

TEST_F(TransformTest, RotationKeepsItsCentreInBothModes) {
  DX8::Rotate(30, 40, 0.7f);
  D3DXVECTOR3 c = Placed(DrawOne(), 30, 40);
  EXPECT_NEAR(c.x, 30, 1e-3);
  EXPECT_NEAR(c.y, 40, 1e-3);
  // A positive angle turns counter-clockwise on a screen whose y points down.
  DX8::ResetTransform();
  DX8::Rotate(0, 0, 1.5707963f);
  D3DXVECTOR3 p = Placed(DrawOne(), 1, 0);
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);

  DX8::SetRenderMode(DX8::RENDER_3D);
  DX8::Rotate(5, 6, 1.1f);
  D3DXVECTOR3 in(5, 6, 0), out;
  // In 3D mode Rotate works on world3D, which is read here directly without a draw.
  d3d9::D3DXVec3TransformCoord(&out, &in, &DX8::GraphicsState.world3D);
  EXPECT_NEAR(out.x, 5, 1e-4);
  EXPECT_NEAR(out.y, 6, 1e-4);
}

TEST_F(TransformTest, NeutralSkewAndTaperChangeNothing) {
  DX8::Skew(0);
  DX8::Taper(false, 1, 50, 20);
  EXPECT_EQ(DX8::GetTransform(), D3DXMATRIX::Identity());
}

TEST_F(TransformTest, TaperScalesOneEdgeAboutHalfTheHeight) {
  DX8::Taper(false, 0.5f, 100, 40);
  D3DXMATRIX m = DX8::GetTransform();
  auto at = [&](float x, float y) {
    D3DXVECTOR3 p(x, y, 0), out;
    // The taper is a perspective matrix, so w varies across the quad; this call divides by w,
    // which a plain affine multiply would not do.
    d3d9::D3DXVec3TransformCoord(&out, &p, &m);
    return out;
  };
  EXPECT_NEAR(at(0, 0).y, 10, 1e-4);   // the left edge: 0..40 becomes 10..30
  EXPECT_NEAR(at(0, 40).y, 30, 1e-4);
  EXPECT_NEAR(at(100, 0).y, 0, 1e-4);  // the right edge is unchanged
  EXPECT_NEAR(at(100, 40).y, 40, 1e-4);
  EXPECT_NEAR(at(100, 0).x, 100, 1e-4);
}

TEST_F(TransformTest, Projection2DPutsTheDesignRectangleOnTheViewport) {
  const d3d9::DrawState& s = DrawOne();
  auto screen = [&](float x, float y) {
    D3DXVECTOR3 p(x, y, 0), out;
    d3d9::D3DXVec3Project(&out, &p, &s.viewport, &s.projection, &s.view, &s.world);
    return out;
  };
  // Integer design coordinates fall on pixel edges of the original rasteriser, whose pixel
  // centres are the integers: a quad from 0 to 10 covers exactly pixels 0 to 9.
  EXPECT_NEAR(screen(0, 0).x, -0.5f, 1e-3);
  EXPECT_NEAR(screen(0, 0).y, -0.5f, 1e-3);
  EXPECT_NEAR(screen(1280, 720).x, 1279.5f, 1e-2);
  EXPECT_NEAR(screen(1280, 720).y, 719.5f, 1e-2);
  EXPECT_EQ(DX8::GraphicsState.projection2DRect, (DX8::IntRect{0, 0, 1280, 720}));
}

TEST_F(TransformTest, ClipRectangleBecomesFourPlanes) {
  // An all-zero rectangle means no clipping, which shows as a plane mask of 0. A live rectangle
  // sets the low four bits, 0xF, one bit per edge plane.
  DX8::SetClipRect(0, 0, 0, 0);
  EXPECT_EQ(DrawOne().RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u);
  DX8::SetClipRect(0, 10, 100, 50);
  const d3d9::DrawState& s = DrawOne();
  EXPECT_EQ(s.RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0xFu) << "x1 = 0 with x2 > 0 still clips";
  EXPECT_TRUE(Inside(s, 50, 30));
  EXPECT_FALSE(Inside(s, 101, 30));
  EXPECT_FALSE(Inside(s, 50, 9));
  EXPECT_FALSE(Inside(s, -1, 30));
  DX8::SetClipRect(0, 0, 0, 0);
  EXPECT_EQ(DrawOne().RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u);
}

TEST_F(TransformTest, ScreenSpaceClipStaysOnScreenUnderScaling) {
  DX8::Scale(2, 2);
  DX8::SetClipRect(100, 100, 200, 200);
  // In drawing coordinates the rectangle moves with the transform: (200, 200)-(400, 400) on screen.
  const d3d9::DrawState& local = DrawOne();
  EXPECT_TRUE(Inside(local, 150, 150));
  EXPECT_FALSE(Inside(local, 99, 150));

  // The stored rectangle stays 100 to 200 but is now read as screen coordinates. Under the scale
  // of 2 its planes must lie at 50 and 100 in drawing coordinates, hence the smaller points below.
  DX8::SetClipping(true);
  const d3d9::DrawState& screen = DrawOne();
  EXPECT_TRUE(Inside(screen, 60, 60));    // screen (120, 120)
  EXPECT_FALSE(Inside(screen, 49, 60));   // screen (98, 120)
  EXPECT_FALSE(Inside(screen, 60, 101));  // screen (120, 202)
  EXPECT_TRUE(Inside(screen, 99, 99));
}

TEST_F(TransformTest, SettingTheSameTransformRebuildsAScreenSpaceClip) {
  DX8::SetClipping(true);
  DX8::SetClipRect(10, 10, 20, 20);
  DrawOne();
  EXPECT_EQ(DX8::GraphicsState.clipDirty, 0);
  device->ClearLog();
  // The matrix is the same, yet the clip is marked dirty. Screen-space planes are expressed in
  // drawing coordinates and so depend on the transform; the next draw sends all four again.
  DX8::SetTransform(DX8::GetTransform());
  EXPECT_EQ(DX8::GraphicsState.clipDirty, 1);
  DrawOne();
  EXPECT_EQ(device->CountOf(d3d9::CallKind::SetClipPlane), 4u);
  device->ClearLog();
  DrawOne();
  EXPECT_EQ(device->CountOf(d3d9::CallKind::SetClipPlane), 0u) << "clean planes are not sent again";
}

TEST_F(TransformTest, ThreeDClipPlanesPassThroughTheCamera) {
  DX8::SetRenderMode(DX8::RENDER_3D);
  DX8::SetClipRect(100, 100, 300, 200);
  DX8::Triangle tri{{{0, 0, 5, 0xFFFFFFFFu, 0, 0}, {1, 0, 5, 0xFFFFFFFFu, 1, 0}, {0, 1, 5, 0xFFFFFFFFu, 0, 1}}};
  DX8::AddTriangle(tri);
  DX8::FlushBatch(false);
  const d3d9::DrawState& s = *device->Draws().back()->state;
  EXPECT_EQ(s.RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0xFu);
  // A screen rectangle seen from the eye opens into a pyramid, so each side plane contains the
  // origin and has d = 0. Unit normals make the plane equation give true distances.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.clipPlanes[i][3], 0.0f, 1e-5) << "through the eye at the origin";
    float length = std::sqrt(s.clipPlanes[i][0] * s.clipPlanes[i][0] + s.clipPlanes[i][1] * s.clipPlanes[i][1] +
                             s.clipPlanes[i][2] * s.clipPlanes[i][2]);
    EXPECT_NEAR(length, 1.0f, 1e-4);
  }
}

TEST_F(TransformTest, ProjectMapsCameraSpaceToDesignCoordinates) {
  DX8::SetProjection3D(1.5707963f, 1280.0f / 720.0f, 1, 1000, false, 0, 0);
  d3d9::D3DXVECTOR2 centre = DX8::Project(D3DXVECTOR3(0, 0, 10));
  EXPECT_NEAR(centre.x, 640, 1e-2);
  EXPECT_NEAR(centre.y, 360, 1e-2);
  // At depth 10 the half height of the view is 10 * tan(45 degrees) = 10, so y = 10 is the top
  // edge, design y = 0.
  d3d9::D3DXVECTOR2 up = DX8::Project(D3DXVECTOR3(0, 10, 10));
  EXPECT_NEAR(up.y, 0, 1e-2) << "a 90 degree field of view reaches the top at 45 degrees";
}

TEST_F(TransformTest, NothingChangesWhileTheDeviceIsLost) {
  device->SimulateLoss();
  // While the device is lost these calls are dropped: neither the matrix nor the remembered
  // projection rectangle changes.
  DX8::Translate(5, 5);
  DX8::SetProjection2D(DX8::IntRect{0, 0, 10, 10}, 0.5f);
  EXPECT_EQ(DX8::GetTransform(), D3DXMATRIX::Identity());
  EXPECT_EQ(DX8::GraphicsState.projection2DRect, (DX8::IntRect{0, 0, 1280, 720}));
}

TEST_F(TransformTest, PixelMappingAgreesWithTheDevicesOwnProjection) {
  struct Case {
    int designWidth, designHeight;
    float moveX, moveY, scaleX, scaleY, z;
  } cases[] = {
      {1280, 720, 0, 0, 1, 1, 0},   // design size on the frame
      {1920, 1080, 0, 0, 1, 1, 0},  // the interface below its design size
      {1920, 1080, 7.25f, -3, 1, 1, 0.5f},
      {2560, 1440, 0, 0, 1.5f, 0.5f, 0},
      {640, 360, 3, 4, 1, 1, 0},    // above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designWidth);
    DX8::ResetTransform();
    DX8::SetProjection2D(DX8::IntRect{0, 0, c.designWidth, c.designHeight}, 0.5f);
    DX8::Translate(c.moveX, c.moveY);
    DX8::Scale(c.scaleX, c.scaleY);
    // The mapping folds projection and transform into one scale and offset per axis. In the third
    // case y gives scale 720 / 1080 = 0.667 and offset (-3 - 0.5) * 0.667 = -2.333; in the fourth
    // the x scale is 1.5 * 1280 / 2560 = 0.75.
    const DX8::PixelMapping2D grid = DX8::CurrentPixelMapping2D(c.z);
    ASSERT_TRUE(grid.valid);
    const d3d9::DrawState& s = DrawOne();
    for (D3DXVECTOR3 p : {D3DXVECTOR3(0, 0, c.z), D3DXVECTOR3(100, 50, c.z), D3DXVECTOR3(-31.5f, 611, c.z)}) {
      D3DXVECTOR3 screen;
      d3d9::D3DXVec3Project(&screen, &p, &s.viewport, &s.projection, &s.view, &s.world);
      EXPECT_NEAR(p.x * grid.scaleX + grid.offsetX, screen.x, 1e-3);
      EXPECT_NEAR(p.y * grid.scaleY + grid.offsetY, screen.y, 1e-3);
    }
  }
  DX8::ResetTransform();
  DX8::SetProjection2D(DX8::IntRect{0, 0, 1920, 1080}, 0.5f);
  const DX8::PixelMapping2D grid = DX8::CurrentPixelMapping2D(0);
  EXPECT_NEAR(grid.scaleY, 720.0f / 1080, 1e-5);
  EXPECT_NEAR(grid.offsetY, -0.5f * 720 / 1080, 1e-4) << "the half-pixel offset is in design units";
}

TEST_F(TransformTest, PixelMappingIsInvalidWhenAxesMix) {
  // A single scale and offset per axis cannot express x depending on y, nor a division by a
  // varying w, so rotation, skew and taper are reported as invalid rather than approximated.
  DX8::Rotate(30, 40, 0.7f);
  EXPECT_FALSE(DX8::CurrentPixelMapping2D(0).valid);
  DX8::ResetTransform();
  DX8::Skew(0.2f);
  EXPECT_FALSE(DX8::CurrentPixelMapping2D(0).valid);
  DX8::ResetTransform();
  DX8::Taper(false, 0.8f, 100, 50);
  EXPECT_FALSE(DX8::CurrentPixelMapping2D(0).valid) << "perspective";
  DX8::ResetTransform();
  // The flag follows the current state, so a reset makes the mapping valid again, and 3D mode
  // makes it invalid even with no transform set.
  EXPECT_TRUE(DX8::CurrentPixelMapping2D(0).valid);
  DX8::SetRenderMode(DX8::RENDER_3D);
  EXPECT_FALSE(DX8::CurrentPixelMapping2D(0).valid);
}

}  // namespace
}  // namespace RenderTest
