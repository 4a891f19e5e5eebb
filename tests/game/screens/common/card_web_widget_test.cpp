// The card web overlay: which file each variant loads, the parts it collects, its failure when the
// file is missing, and the scale and opacity of its parts as the web comes and goes.
#include "game/screens/battle_gui/cards/card_web_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/screens/common/card_web_files.h"

namespace {

using Vyr::StrongRef;

// Tests a card web widget against small web files put into an in-memory package. The widget loads
// a web already in its constructor, and Init replaces that web with the one for the card's
// variant. Appearing and disappearing both move a single progress value, from which the scale and
// alpha of the parts follow. A test must therefore store its files before it makes a widget, and
// the tests that never call Init work on the three parts of kWebFile.
class CardWebWidgetTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    sheet = CardWebTest::MakeSheet();
    ASSERT_TRUE(sheet);
  }
  void TearDown() override {
    // The sheet is let go while the render fixture it was made under is still up.
    sheet.Reset();
    RenderFixture::TearDown();
  }
  void PutBothWebs() {
    CardWebTest::PutWebFile(*package, DskCardWebWidget::kWebFile,
                            {{"part1", 1, {-50, -80, 0}}, {"part2", 2, {50, -80, 0}}, {"part3", 3, {0, 40, 0}}});
    // Numbered out of order, with a gap after "part2" and a "part3" that is no sprite.
    auto root = CardWebTest::WebRoot(DskCardWebWidget::kOtherWebFile,
                                     {{"part2", 2, {10, 0, 0}}, {"part4", 3, {20, 0, 0}}, {"part1", 1, {0, 0, 0}}});
    // Collecting stops at this plain widget, so "part4" is never reached although it is a sprite:
    // the list is "part1", "part2", in number order and not in file order.
    root->InsertObject(new Vyr::GUIWidget("part3"), Vyr::GUIWidget::WIDGETS, 1);
    package->Put(DskCardWebWidget::kOtherWebFile, CardWebTest::WebFileBytes(root.Get()));
  }
  static std::vector<std::string> PartNames(const DskCardWebWidget& web) {
    std::vector<std::string> names;
    for (const auto& part : web.GetParts()) names.push_back(part->GetName());
    return names;
  }
  // Every part's drawing scale and alpha, which the web sets alike.
  static void ExpectParts(const DskCardWebWidget& web, float scale, uint32_t alpha) {
    // Without this check a web with no parts would pass, since the loop below would compare
    // nothing.
    ASSERT_FALSE(web.GetParts().empty());
    for (const auto& part : web.GetParts()) {
      // A part's size serves as its scale factor: 1 is the sprite's own size, 2 is twice that.
      EXPECT_FLOAT_EQ(part->GetSize().x, scale) << part->GetName();
      EXPECT_FLOAT_EQ(part->GetSize().y, scale) << part->GetName();
      // Alpha sits in the top byte and the colour stays white, so fading never tints a part: alpha
      // 127 gives 0x7FFFFFFF.
      EXPECT_EQ(part->GetColor().argb, (alpha << 24) | 0x00FFFFFFu) << part->GetName();
    }
  }

  StrongRef<Vyr::Texture> sheet;
};

TEST_F(CardWebWidgetTest, EachVariantLoadsItsFileAndCollectsItsPartsUpToTheFirstGap) {
  PutBothWebs();
  struct Case {
    int32_t variant;
    const char* file;
    std::vector<std::string> parts;
  } cases[] = {
      {0, DskCardWebWidget::kWebFile, {"part1", "part2", "part3"}},
      {1, DskCardWebWidget::kOtherWebFile, {"part1", "part2"}},
      {2, DskCardWebWidget::kWebFile, {"part1", "part2", "part3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
    web->Init(c.variant);
    // The web the constructor loaded is replaced, not kept beside the card's own.
    ASSERT_EQ(web->Widgets().Size(), 1u);
    ASSERT_NE(web->GetContent(), nullptr);
    EXPECT_EQ(web->Widgets().Members().front(), web->GetContent());
    EXPECT_EQ(web->GetContent()->GetName(), c.file);
    EXPECT_EQ(PartNames(*web), c.parts);
    for (const auto& part : web->GetParts()) EXPECT_EQ(part->GetTexture(), sheet.Get());
  }
  EXPECT_FALSE(log->Contains("Failed to load content"));
}

// Only the first variant's file is stored, so the constructor succeeds and Init(1) fails. The
// failure must also drop the web that was loaded before.
TEST_F(CardWebWidgetTest, AMissingFileLogsEachAttemptAndLeavesTheWidgetEmpty) {
  CardWebTest::PutWebFile(*package, DskCardWebWidget::kWebFile, {{"part1", 1, {}}});
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  ASSERT_EQ(web->GetParts().size(), 1u);
  log->Clear();
  web->Init(1);
  EXPECT_EQ(log->Count("DskCardWebWidget::Init -> Failed to load content"), 1u);
  EXPECT_EQ(log->Count("Could not open file frames\\misc\\card_web2.vyr in any package"), 1u);
  EXPECT_EQ(web->Widgets().Size(), 0u);
  EXPECT_TRUE(web->GetParts().empty());
  EXPECT_EQ(web->GetContent(), nullptr);
  // A failed load is not remembered: asking for the same variant again tries the file again and
  // logs a second time.
  web->Init(1);
  EXPECT_EQ(log->Count("DskCardWebWidget::Init -> Failed to load content"), 2u);
  // An empty web takes its progress and draws nothing.
  web->SetAppearProgress(0.5f);
  EXPECT_EQ(web->GetProgress(), 0.5f);
  device->ClearLog();
  web->Render(0.1f);
  EXPECT_TRUE(DrawnSheetQuads(sheet.Get(), 1).empty());
}

TEST_F(CardWebWidgetTest, AWebFileNamingAWebIsReadWithoutLoadingItselfAgain) {
  // Each web loads its file when it is made: one built from its own file would never end.
  auto root = CardWebTest::WebRoot(DskCardWebWidget::kWebFile, {{"part1", 1, {}}});
  // This nested web is made before the file is in the package, so its own constructor finds
  // nothing to load. Whatever that logs is cleared below, before the web under test is made.
  root->InsertObject(new DskCardWebWidget("nested"), Vyr::GUIWidget::WIDGETS, 1);
  package->Put(DskCardWebWidget::kWebFile, CardWebTest::WebFileBytes(root.Get()));
  log->Clear();
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  EXPECT_EQ(PartNames(*web), std::vector<std::string>{"part1"});
  EXPECT_EQ(web->GetContent()->FindObject("nested", nullptr, Vyr::GUIWidget::WIDGETS), nullptr);
  EXPECT_TRUE(log->Contains("Class <DskCardWebWidget> may not be built from a stream"));
}

// Progress is clamped to 0..1. Alpha rises three times as fast as progress and then stays full:
// 0.2 gives 0.6 of 255, and a third gives all of it.
TEST_F(CardWebWidgetTest, AppearingPartsPopInElasticallyAndAreOpaqueFromAThird) {
  PutBothWebs();
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  struct Case {
    float t, progress, scale;
    uint32_t alpha;
  } cases[] = {
      {0, 0, 0, 0},
      {-1, 0, 0, 0},
      {0.2f, 0.2f, Vyr::Ease(Vyr::EASE_ELASTIC, 0.2f), 153},  // truncate(0.6 x 255)
      {1.0f / 3, 1.0f / 3, Vyr::Ease(Vyr::EASE_ELASTIC, 1.0f / 3), 255},
      {0.7f, 0.7f, Vyr::Ease(Vyr::EASE_ELASTIC, 0.7f), 255},
      {1, 1, 1, 255},
      {3, 1, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    web->SetAppearProgress(c.t);
    EXPECT_FLOAT_EQ(web->GetProgress(), c.progress);
    ExpectParts(*web, c.scale, c.alpha);
  }
  // The parts swing past their final size before they settle.
  float largest = 0;
  // The ends are left out because the scale there is exactly 0 and 1; the overshoot lies between
  // them. One part is enough, as all share one scale.
  for (int i = 1; i < 100; ++i) {
    web->SetAppearProgress(float(i) / 100);
    largest = std::max(largest, web->GetParts().front()->GetSize().x);
  }
  EXPECT_GT(largest, 1.0f);
}

TEST_F(CardWebWidgetTest, DisappearingPartsGrowToTwiceTheirSizeAndAreGoneFromHalfWay) {
  PutBothWebs();
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  struct Case {
    float t, progress, scale;
    uint32_t alpha;
  } cases[] = {
      {0, 1, 1, 255},
      {0.25f, 0.75f, 1.4375f, 127},  // truncate(0.5 x 255)
      {0.5f, 0.5f, 1.75f, 0},
      {1, 0, 2, 0},
      {2, 0, 2, 0},
      {-1, 1, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    web->SetDisappearProgress(c.t);
    EXPECT_FLOAT_EQ(web->GetProgress(), c.progress);
    ExpectParts(*web, c.scale, c.alpha);
  }
}

TEST_F(CardWebWidgetTest, ThePropertiesDriveTheWebAndReadItsProgress) {
  PutBothWebs();
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  Vyr::Class* cls = DskCardWebWidget::StaticClass();
  auto* appear = dynamic_cast<Vyr::TypedValueProperty<float>*>(cls->FindValueProperty("Appear"));
  auto* disappear = dynamic_cast<Vyr::TypedValueProperty<float>*>(cls->FindValueProperty("Disappear"));
  // The cast gives null for a property that is missing or not a float, so the test stops here
  // before using either.
  ASSERT_TRUE(appear && disappear);
  ASSERT_TRUE(disappear->SetValue(web.Get(), 0.25f));
  ExpectParts(*web, 1.4375f, 127);
  // Both properties share one progress: Disappear at 0.25 reads back through Appear as 0.75.
  EXPECT_FLOAT_EQ(appear->GetValue(web.Get()), 0.75f);
  ASSERT_TRUE(appear->SetValue(web.Get(), 1.0f));
  ExpectParts(*web, 1.0f, 255);
}

TEST_F(CardWebWidgetTest, ThePartsAreDrawnAtTheirPlacesWithTheirScaleAndAlpha) {
  PutBothWebs();
  StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
  web->SetDisappearProgress(0.25f);
  device->ClearLog();
  web->RenderWidget(0, {100, 200, 0}, 0);
  std::vector<SheetQuad> quads = DrawnSheetQuads(sheet.Get(), 1);
  ASSERT_EQ(quads.size(), 3u);
  struct Expected {
    int32_t sprite;
    float x, y;
  } expected[] = {{1, 50, 120}, {2, 150, 120}, {3, 100, 240}};
  // Each centre is the part's place in the file plus the drawing position: part1 at (-50, -80)
  // drawn at (100, 200) lands on (50, 120). Scaling leaves the centres where they are.
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.sprite);
    // Quads are matched by sprite number, so the order of drawing does not matter.
    auto quad = std::find_if(quads.begin(), quads.end(), [&](const SheetQuad& q) { return q.sprite == e.sprite; });
    ASSERT_NE(quad, quads.end());
    // Corners 0 and 2 are opposite each other, so their mean is the quad's centre.
    EXPECT_NEAR((quad->x[0] + quad->x[2]) / 2, e.x, 1e-3f);
    EXPECT_NEAR((quad->y[0] + quad->y[2]) / 2, e.y, 1e-3f);
    // A sprite 10 wide at scale 1.4375 is drawn 14.375 wide.
    EXPECT_NEAR(std::fabs(quad->x[2] - quad->x[0]), 10 * 1.4375f, 1e-3f);
    EXPECT_EQ(quad->corners[0].color >> 24, 127u);
  }
}

}  // namespace
