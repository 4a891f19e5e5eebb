/*
 * Checks how an artifact widget takes its sprite, label and size from an artifact class, how it
 * scales, locks and animates, and how a grid passes settings and removals on to its widgets. SetUp
 * fills an atlas with sprites of known sizes and puts it in the texture manager, where a class
 * that gives only a sprite id finds it. Tests make widgets through Showing, which rewrites the one
 * shared class, and then count drawn quads with QuadsOf. The device log is cleared before each
 * counted render, so that a count covers that render alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/artifacts/artifact_widgets.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/content/hero_test_support.h"

namespace {

using Vyr::StrongRef;

// Ids are positions in the atlas table. SetUp adds sprites from the current count up to the
// padlock's id, so these must lie in that range to get their special sizes.
constexpr uint32_t kSquare = 5, kWide = 6, kSmall = 7;

class ArtifactWidgetTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it has to be asked for here
    // before the drawer and atlas are made.
    if (HasFatalFailure()) return;
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    atlas = new Vyr::Texture(DskArtifactClass::kDefaultTexture);
    ASSERT_TRUE(atlas->CreateEmpty(2048, 2048));
    // Each sprite in its own cell, so a drawn quad tells its sprite; the hot spots are the centres.
    for (uint32_t i = atlas->GetSpriteCount(); i <= DskArtifactWidget::kPadlockSprite; ++i) {
      // A cell is 70 wide and the largest sprite 64, which leaves a gap of 6. The last of 29
      // columns starts at 28 * 70 = 1960 and ends at 2024, inside the 2048 texture. Sprite 30
      // lands at x 70, y 70.
      const int x = static_cast<int>(i % 29) * 70, y = static_cast<int>(i / 29) * 70;
      const int w = i == kWide ? 64 : i == kSmall ? 20 : 64, h = i == kWide ? 32 : i == kSmall ? 10 : 64;
      atlas->AddSpriteEx(x, y, x + w, y + h, w / 2, h / 2);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    ring = new DskArtifactClass("ring");
    ring->utfPrefix = "artifact_ring";
    ring->spriteId = kSquare;
    ring->type = 2;
    log->lines.clear();
  }
  // The drawer is unregistered before its reference goes, and the fixture's own references are
  // dropped while the base fixture is still up.
  void TearDown() override {
    Vyr::IGUIDrawer::UnregisterAll();
    ring.Reset();
    drawer.Reset();
    atlas.Reset();
    RenderFixture::TearDown();
  }
  // The id is written to the class before the widget is given it, because SetArtifactClass is the
  // step that looks the sprite up.
  StrongRef<DskArtifactWidget> Showing(uint32_t sprite) {
    ring->spriteId = sprite;
    StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    widget->SetArtifactClass(ring.Get());
    return widget;
  }
  size_t QuadsOf(uint32_t sprite) {
    size_t n = 0;
    for (const SheetQuad& q : DrawnSheetQuads(atlas.Get(), 1))
      if (q.sprite == static_cast<int32_t>(sprite)) ++n;
    return n;
  }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<Vyr::Texture> atlas;
  StrongRef<DskArtifactClass> ring;
};

TEST_F(ArtifactWidgetTest, AClassGivesTheIconLabelTypeAndDefaultSize) {
  StrongRef<DskArtifactWidget> widget = Showing(kWide);
  EXPECT_EQ(widget->GetIcon()->GetTexture(), atlas.Get());
  EXPECT_EQ(widget->GetIcon()->GetSpriteId(), kWide);
  EXPECT_EQ(widget->GetLabel(), "artifact_ring_name");
  EXPECT_EQ(widget->GetArtifactName(), "ring");
  EXPECT_EQ(widget->GetType(), 2);
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{64, 32}));
  // The icon's size is a scale factor, not a pixel size: 1 means the sprite's own 64 x 32.
  EXPECT_EQ(widget->GetIcon()->GetSize(), (Vyr::Point2D<float>{1, 1}));

  StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(ring.Get(), 12));
  widget->SetArtifactInstance(instance.Get());
  EXPECT_EQ(widget->GetInstanceId(), 12);
}

TEST_F(ArtifactWidgetTest, ASpriteIdOutsideTheTableShowsNothing) {
  // The table ends at GetSpriteCount() - 1, so this id is well past it. The widget must end up
  // without a texture and log the miss, and must not fall back to sprite 0.
  StrongRef<DskArtifactWidget> widget = Showing(atlas->GetSpriteCount() + 40);
  EXPECT_EQ(widget->GetIcon()->GetTexture(), nullptr);
  EXPECT_TRUE(log->Contains("DskArtifactWidget::SetArtifactClass -> no sprite"));
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(QuadsOf(0), 0u);
}

// The cases follow scale = min(1, max(width ratio, height ratio)). For the wide sprite in 16 x 16
// the ratios are 16 / 64 = 0.25 and 16 / 32 = 0.5, so the scale is 0.5.
TEST_F(ArtifactWidgetTest, TheIconShrinksToFitButNeverGrows) {
  struct Case {
    uint32_t sprite;
    Vyr::Point2D<float> size;
    float scale;
  };
  const Case cases[] = {
      {kSquare, {32, 32}, 0.5f},   // 64 x 64 in 32 x 32
      {kWide, {16, 16}, 0.5f},     // 64 x 32 in 16 x 16: the larger ratio, 16 / 32
      {kSquare, {100, 20}, 1.0f},  // wider than the sprite: drawn at its own size
      {kSmall, {10, 10}, 1.0f},    // 20 x 10 in 10 x 10: one ratio is 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<DskArtifactWidget> widget = Showing(c.sprite);
    // The size changes after the class was set, so SetSize itself has to lay the icon and padlock
    // out again.
    widget->SetSize(c.size);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetSize().x, c.scale);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetSize().y, c.scale);
    // The hot spot sits in the middle, so the icon's pivot is the widget's centre.
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetPosition().x, c.size.x / 2);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetPosition().y, c.size.y / 2);
    // The padlock follows the icon's scale but is capped at half size: an icon at 1.0 still gets a
    // padlock at 0.5.
    EXPECT_FLOAT_EQ(widget->GetPadlock()->GetSize().x, std::min(c.scale, 0.5f));
  }
}

TEST_F(ArtifactWidgetTest, LockedDarkensTheIconShowsThePadlockAndDrawsARim) {
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  Vyr::ValueProperty* locked = ContentTest::PropertyOf(widget.Get(), "Locked");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->GetText(widget.Get()), "0");
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(QuadsOf(kSquare), 1u);

  // Setting the property as text has to take effect at once: the colours are checked before
  // anything is rendered.
  ASSERT_TRUE(locked->SetText(widget.Get(), "1"));
  EXPECT_EQ(widget->GetIcon()->GetColor().argb, 0xFF0C0C0Cu);
  EXPECT_EQ(widget->GetPadlock()->GetColor().argb, 0xFFFFFFFFu);
  EXPECT_EQ(locked->GetText(widget.Get()), "1");
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(QuadsOf(kSquare), 5u) << "four rim copies and the icon";
  EXPECT_EQ(QuadsOf(DskArtifactWidget::kPadlockSprite), 1u);
  EXPECT_EQ(widget->GetIcon()->GetColor().argb, 0xFF0C0C0Cu) << "the rim leaves the tint as it was";
  EXPECT_EQ(widget->GetIcon()->GetBlendMode(), 1);

  Vyr::FunctionPropertyBase* setDefault = nullptr;
  for (Vyr::FunctionPropertyBase* f : widget->GetClass()->FunctionProperties())
    if (f->GetName() == "Set default size") setDefault = f;
  ASSERT_NE(setDefault, nullptr);
  // Showing already gave the widget 64 x 64, so it is moved off that size first; otherwise the
  // check would pass even if the function did nothing.
  widget->SetSize({10, 10});
  setDefault->Invoke(widget.Get());
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{64, 64}));
}

TEST_F(ArtifactWidgetTest, AppearingEndsShownAndDisappearingRemovesTheWidget) {
  StrongRef<DskArtifactGrid> grid(new DskArtifactGrid("artifacts"));
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  grid->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, 1);
  widget->StartAnimation(DskArtifactWidget::APPEARING, 1.0f);
  widget->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(widget->animState, DskArtifactWidget::APPEARING);
  // 0.25 + 0.25 = 0.5 is enough to finish appearing, and the finished animation sets its time back
  // to 0.
  widget->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(widget->animState, DskArtifactWidget::SHOWN);
  EXPECT_FLOAT_EQ(widget->animTime, 0);

  grid->StartDisappear(99);
  EXPECT_EQ(widget->animState, DskArtifactWidget::SHOWN) << "no icon of that instance";
  StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(ring.Get(), 4));
  widget->SetArtifactInstance(instance.Get());
  grid->StartDisappear(4);
  EXPECT_EQ(widget->animState, DskArtifactWidget::DISAPPEARING);
  widget->UpdateWidget(0.3f, {0, 0, 0});
  grid->StartDisappear(4);
  EXPECT_FLOAT_EQ(widget->animTime, 0.3f) << "an icon already leaving is not restarted";
  // 0.3 + 0.2 = 0.5 completes the exit, and the widget leaves the grid inside its own update. The
  // local reference keeps it alive, so its parent count can still be read.
  EXPECT_EQ(widget->UpdateWidget(0.2f, {0, 0, 0}), 0);
  EXPECT_EQ(widget->GetParentCount(), 0u);
  EXPECT_TRUE(grid->ArtifactWidgets().empty());

  StrongRef<DskArtifactWidget> kept = Showing(kSquare);
  grid->InsertObject(kept.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // With the flag off, a finished exit leaves the widget in its parent, even after an update far
  // longer than the 0.5 that removed the other one.
  kept->removeWhenGone = false;
  kept->StartAnimation(DskArtifactWidget::DISAPPEARING, 1.0f);
  kept->UpdateWidget(1.0f, {0, 0, 0});
  EXPECT_EQ(kept->GetParentCount(), 1u);
}

TEST_F(ArtifactWidgetTest, TheGridHandsItsTooltipSettingsToItsIcons) {
  StrongRef<DskArtifactGrid> grid(new DskArtifactGrid("artifacts"));
  EXPECT_EQ(grid->GetSize(), (Vyr::Point2D<float>{250, 250}));
  StrongRef<DskArtifactWidget> a = Showing(kSquare), b = Showing(kWide);
  grid->InsertObject(a.Get(), Vyr::GUIWidget::WIDGETS, 1);
  grid->InsertObject(b.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // This switch reaches the icons at once, while the offset below is a plain field that they
  // receive only when the grid updates. An update of zero time is enough for that.
  grid->SetTooltipsEnabled(false);
  EXPECT_FALSE(a->showTooltip);
  EXPECT_FALSE(b->showTooltip);
  grid->tooltipOffset = Vyr::Point3D<float>{0, -30, 0};
  grid->UpdateWidget(0.0f, {0, 0, 0});
  ASSERT_TRUE(b->tooltipOffset.has_value());
  EXPECT_FLOAT_EQ(b->tooltipOffset->y, -30);
}

}  // namespace
