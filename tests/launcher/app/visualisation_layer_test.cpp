// The debug shapes layer: nothing while hidden, the shapes in key order, each kind in its colour.
#include "launcher/app/visualisation_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

// Renders sets of debug shapes through the layer and judges them by the vertices the recording
// device received. Drawn() hands over what was recorded since its last call and empties the
// record, so a test inserts shapes, calls Render and then reads the result once. The layer starts
// hidden, so a test that expects vertices shows it first. The registry test makes a second layer
// beside the fixture's own.
class VisualisationLayerTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    layer = new OrvVisualisationLayer("debug");
    // Throws away vertices recorded during set-up, so a test sees only its own.
    Drawn();
  }
  // The colours of the drawn vertices with consecutive repeats folded, in drawing order.
  std::vector<uint32_t> ColourRuns() {
    std::vector<uint32_t> runs;
    // Neighbouring shapes of one colour would fold into a single run, so a test that counts shapes
    // gives each its own colour.
    for (const auto& v : Drawn())
      if (runs.empty() || runs.back() != v.color) runs.push_back(v.color);
    return runs;
  }
  Vyr::StrongRef<OrvVisualisationLayer> layer;
};

TEST_F(VisualisationLayerTest, NothingIsDrawnWhileHidden) {
  layer->Shapes().insert(OrvDebugShape::Rect(10, 10, 50, 50, 0xFF00FF00u, 0));
  layer->Render(0);
  EXPECT_TRUE(Drawn().empty());
  layer->SetShow(true);
  layer->Render(0);
  EXPECT_FALSE(Drawn().empty());
}

TEST_F(VisualisationLayerTest, LargerKeysGoFirstAndEqualKeysKeepTheirInsertionOrder) {
  layer->SetShow(true);
  layer->Shapes().insert(OrvDebugShape::Rect(0, 0, 10, 10, 0xFF000001u, 5));
  layer->Shapes().insert(OrvDebugShape::Rect(0, 0, 10, 10, 0xFF000002u, 1));
  layer->Shapes().insert(OrvDebugShape::Rect(0, 0, 10, 10, 0xFF000003u, 5));
  layer->Shapes().insert(OrvDebugShape::Rect(0, 0, 10, 10, 0xFF000004u, 9));
  layer->Render(0);
  // Keys 5, 1, 5, 9 come out as 9, 5, 5, 1: the fourth shape, then the first before the third,
  // then the second.
  EXPECT_EQ(ColourRuns(), (std::vector<uint32_t>{0xFF000004u, 0xFF000001u, 0xFF000003u, 0xFF000002u}));
  // The layer keeps its shapes until their owner empties the set.
  layer->Render(0);
  EXPECT_EQ(ColourRuns().size(), 4u);
  layer->Shapes().clear();
  layer->Render(0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(VisualisationLayerTest, EveryKindDrawsInItsColourAndUnknownKindsDrawNothing) {
  layer->SetShow(true);
  struct Case {
    const char* what;
    OrvDebugShape shape;
  };
  OrvDebugShape unknown = OrvDebugShape::Rect(0, 0, 10, 10, 0xFF123456u, 0);
  unknown.kind = 7;
  OrvDebugShape unset = unknown;
  unset.kind = OrvDebugShape::NONE;
  for (const Case& c : {Case{"ring", OrvDebugShape::Ring(100, 100, 20, false, 0xFF112233u, 0)},
                        Case{"disc", OrvDebugShape::Ring(100, 100, 20, true, 0xFF112233u, 0)},
                        Case{"line", OrvDebugShape::Line(0, 0, 100, 50, 3, 0xFF112233u, 0)},
                        Case{"wedge", OrvDebugShape::Wedge(100, 100, 1, 0, 0.5f, 40, 0xFF112233u, 0)},
                        Case{"rectangle", OrvDebugShape::Rect(10, 20, 110, 70, 0xFF112233u, 0)},
                        Case{"unknown", unknown}, Case{"unset", unset}}) {
    SCOPED_TRACE(c.what);
    layer->Shapes().clear();
    layer->Shapes().insert(c.shape);
    layer->Render(0);
    // Kept in a local because reading drains the record and both checks need the same vertices.
    // The colour loop passes on an empty list, so only the emptiness check catches a kind that
    // fails to draw.
    std::vector<d3d9::RecordedVertex> drawn = Drawn();
    bool drawable = c.shape.kind >= 0 && c.shape.kind <= 3;
    EXPECT_EQ(drawn.empty(), !drawable);
    for (const auto& v : drawn) EXPECT_EQ(v.color, 0xFF112233u);
  }
}

TEST_F(VisualisationLayerTest, ADiscReachesItsCentreARingDoesNot) {
  layer->SetShow(true);
  for (bool filled : {false, true}) {
    layer->Shapes().clear();
    layer->Shapes().insert(OrvDebugShape::Ring(100, 100, 20, filled, 0xFFFFFFFFu, 0));
    layer->Render(0);
    // Stays huge if nothing is drawn, which fails either check below.
    float nearest = 1e9f;
    for (const auto& v : Drawn()) nearest = std::min(nearest, std::hypot(v.x - 100, v.y - 100));
    // A disc has a vertex at its centre, while the inner edge of the ring of radius 20 lies about
    // 2 inside it, at 18.
    if (filled)
      EXPECT_NEAR(nearest, 0, 0.01);
    else
      EXPECT_NEAR(nearest, 18, 0.5);
  }
}

TEST_F(VisualisationLayerTest, TheShowPropertyAndTheRegistryReachTheLayer) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvVisualisationLayer");
  ASSERT_NE(cls, nullptr);
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  auto* created = Vyr::Cast<OrvVisualisationLayer>(made.Get());
  ASSERT_NE(created, nullptr);
  // The newest layer takes over as the instance although the fixture's own is still alive.
  EXPECT_EQ(OrvVisualisationLayer::Instance(), created);
  EXPECT_FALSE(created->GetShow());
  Vyr::ValueProperty* show = cls->FindValueProperty("Show");
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->SetText(created, "1"));
  EXPECT_TRUE(created->GetShow());
  // Drops the last reference, so created must not be used from here on. The instance becomes null
  // and does not fall back to the fixture's layer.
  made = nullptr;
  EXPECT_EQ(OrvVisualisationLayer::Instance(), nullptr);
}

}  // namespace
