// The selection-screen layer: its borders, its background frame and the refusal of a file whose
// root is not a frame.
#include "dungeon/gui/layers/select_screen_gui_base.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_frame.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace {

using DrawerTest::Quad;
using Vyr::StrongRef;

// Builds the selection layer with and without its background file in the package and looks at its
// top group, its log lines and the quads it draws. The layer reads the file while it is
// constructed, so Store has to run first.
class SelectScreenTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    // Entered before the base SetUp runs, so the entry is already there for it. The 30 by 20
    // returns as the size of each border quad.
    sizes[242] = {30, 20, 0, 0};
    DrawerFixture::SetUp();
  }
  // Takes ownership of the tree, which may be freed on return, as the package is given only the
  // serialized bytes. A failed save leaves this helper but not the calling test.
  void Store(Vyr::Object* tree) {
    StrongRef<Vyr::Object> held(tree);
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(tree));
    package->Put(EmwSelectScreenGUIBase::kBackgroundFrame, file->Bytes());
  }
};

TEST_F(SelectScreenTest, WithoutItsFileTheLayerShowsOnlyItsBordersAfterOneWarning) {
  StrongRef<EmwSelectScreenGUIBase> layer(new EmwSelectScreenGUIBase("select"));
  EXPECT_EQ(log->Count("Vyr::Root::OpenFile -> Could not open file frames\\selscreen_back.vyr in any package"), 1u);
  EXPECT_TRUE(layer->Top().Members().empty());
  layer->Render(0);
  const std::vector<Quad> quads = QuadsOf(Quads(), 242);
  ASSERT_EQ(quads.size(), 4u);
  // Top border twice about the centre, the bottom one flipped onto the bottom edge.
  struct Edge {
    float x0, x1, y0, y1;
  };
  // Corners 0 and 2 are opposite, so their order shows mirroring: x from 640 to 610 is the left
  // half, y from 720 to 700 the flipped bottom border.
  const Edge expected[] = {{640, 670, 0, 20}, {640, 610, 0, 20}, {640, 670, 720, 700}, {640, 610, 720, 700}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(quads[i].v[0].x, expected[i].x0);
    EXPECT_FLOAT_EQ(quads[i].v[2].x, expected[i].x1);
    EXPECT_FLOAT_EQ(quads[i].v[0].y, expected[i].y0);
    EXPECT_FLOAT_EQ(quads[i].v[2].y, expected[i].y1);
  }
}

TEST_F(SelectScreenTest, TheBackgroundFrameGoesIntoTheTopGroupAndOtherRootsAreRefused) {
  Store(new Vyr::GUIFrame("background"));
  {
    // The block destroys the first layer, which the log check below depends on.
    StrongRef<EmwSelectScreenGUIBase> layer(new EmwSelectScreenGUIBase("select"));
    ASSERT_EQ(layer->Top().Members().size(), 1u);
    EXPECT_EQ(layer->Top().Members().front()->GetName(), "background");
  }
  EXPECT_TRUE(log->Contains("Destroying EmwSelectScreenGUIBase ... -> Scope closed"));
  // Replaces the stored file with one that loads but has a plain widget as its root.
  Store(new Vyr::GUIWidget("not a frame"));
  StrongRef<EmwSelectScreenGUIBase> layer(new EmwSelectScreenGUIBase("select"));
  EXPECT_TRUE(layer->Top().Members().empty());
}

}  // namespace
