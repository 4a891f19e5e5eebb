// The preview widget's draw on the recording device: three passes through its translation and scale,
// the figure standing on the widget's position and clipped by the clip its frame set, held on the
// screen, not by the widget's own rectangle; the previous transform and clip put back afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/anim/hier_mover.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/render/graphics_state.h"
#include "engine/render/transform.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using Vyr::StrongRef;

// Where a transform puts a point of the figure.
Vyr::Point2D<float> Map(const d3d9::D3DXMATRIX& m, float x, float y) {
  return {x * m(0, 0) + y * m(1, 0) + m(3, 0), x * m(0, 1) + y * m(1, 1) + m(3, 1)};
}

// Notes the drawing state each time the figure's records are bent.
class StateSpy : public Vyr::HierMover {
 public:
  struct Seen {
    float clip[4];
    bool inScreenSpace;
    Vyr::Point2D<float> origin, unit;  // where (0, 0) and (1, 1) of the figure are drawn
    Vyr::Color color;
  };
  void Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) override {
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    seen.push_back({{g.clipX1, g.clipY1, g.clipX2, g.clipY2},
                    g.clipInScreenSpace != 0,
                    Map(m, 0, 0),
                    Map(m, 1, 1),
                    records.empty() ? Vyr::Color(0u) : records.front().color});
  }
  std::vector<Seen> seen;
};

class HierarchyWidgetDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    TextureTest::RenderFixture::SetUp();
    hierarchy = StrongRef<Vyr::HierHierarchy>(AnimTest::MakeFigure("hier\\figure.hier"));
    hierarchy->Release();
    ASSERT_EQ(Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get()), 0);
    widget = StrongRef<Vyr::HierHierarchyWidget>(new Vyr::HierHierarchyWidget("preview"));
    widget->SetHierarchyPath("hier\\figure.hier");
    ASSERT_NE(widget->GetInstance(), nullptr);
    widget->SetPosition({20, 30, 0});
    widget->SetSize({100, 80});
    widget->scale_x = 2.0f;
    widget->scale_y = 3.0f;
    widget->SetColor(Vyr::Color(0xFF405060u));
    spy = new StateSpy();
    widget->GetInstance()->InsertMover(spy, true);
  }
  void TearDown() override {
    widget = nullptr;
    if (hierarchy) Vyr::HierarchyManager::Get()->RemoveObject(hierarchy.Get());
    hierarchy = nullptr;
    TextureTest::RenderFixture::TearDown();
  }
  StrongRef<Vyr::HierHierarchy> hierarchy;
  StrongRef<Vyr::HierHierarchyWidget> widget;
  StateSpy* spy = nullptr;
};

TEST_F(HierarchyWidgetDrawTest, TheFigureStandsOnTheWidgetsPositionUnderItsFramesClipHeldOnTheScreen) {
  // The clip a frame draws its contents in, given in drawing space.
  DX8::SetClipping(false);
  DX8::SetClipRect(10, 12, 300, 200);
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  widget->RenderWidget(0.0f, {5, 6, 0}, 0);
  ASSERT_EQ(spy->seen.size(), 3u);  // passes 0, 1 and 2
  for (const StateSpy::Seen& s : spy->seen) {
    EXPECT_FLOAT_EQ(s.clip[0], 10.0f);
    EXPECT_FLOAT_EQ(s.clip[1], 12.0f);
    EXPECT_FLOAT_EQ(s.clip[2], 300.0f);
    EXPECT_FLOAT_EQ(s.clip[3], 200.0f);
    EXPECT_TRUE(s.inScreenSpace) << "the clip stays put while the figure is drawn translated";
    EXPECT_EQ(s.origin, Map(before, 25, 36));
    EXPECT_EQ(s.unit, Map(before, 27, 39));
  }
  // The shadow pass has no colorizer tint; the colour reaches every pass.
  EXPECT_EQ(spy->seen[0].color, Vyr::Color(0xFF405060u));
  EXPECT_TRUE(DX8::GetTransform() == before);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX1, 10.0f);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipY2, 200.0f);
  EXPECT_EQ(DX8::GraphicsState.clipInScreenSpace, 0);
}

TEST_F(HierarchyWidgetDrawTest, WithoutAClipInForceTheWidgetsRectangleCutsNothing) {
  DX8::SetClipRect(0, 0, 0, 0);
  widget->RenderWidget(0.0f, {5, 6, 0}, 0);
  ASSERT_EQ(spy->seen.size(), 3u);
  for (const StateSpy::Seen& s : spy->seen) {
    EXPECT_FLOAT_EQ(s.clip[0], 0.0f);
    EXPECT_FLOAT_EQ(s.clip[2], 0.0f);
  }
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX1, 0.0f);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 0.0f);
}

}  // namespace
