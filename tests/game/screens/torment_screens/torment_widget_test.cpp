/*
 * Checks a torment icon widget from the data it shows to the quads it draws. The icons take their
 * sprite, name and text from the fixture's sample classes, and the tests then feed them sizes,
 * time steps, tooltip requests and cursor positions. Results are read back through getters, the
 * tooltip system or the sprites recorded by the device. Order matters within a test: the update
 * step settles animation, outline and tooltip state, and rendering then shows it. Several tests
 * loop over a table of cases, making a new icon for each case so that no icon state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/transform.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/torment_screens/torment_widget_fixture.h"

namespace {

using TormentWidgetTest::TormentWidgetFixture;
using Vyr::StrongRef;

class TormentIconTest : public TormentWidgetFixture {};

// Icon(1) wraps the second sample class, so the expected sprite is 827 and the texts are the fog
// ones. The size is not set here; it comes from the 32 x 32 sprite when the torment is assigned.
TEST_F(TormentIconTest, ShowsTheClassesSpriteNameAndDescription) {
  StrongRef<DskTormentWidget> icon = Icon(1);
  EXPECT_EQ(icon->GetTormentClass(), classes[1].Get());
  EXPECT_EQ(icon->GetIcon()->GetTexture(), sheet.Get());
  EXPECT_EQ(icon->GetIcon()->GetSpriteId(), 827u);
  EXPECT_EQ(icon->GetSize(), (Vyr::Point2D<float>{32, 32})) << "the sprite's own size";
  EXPECT_TRUE(icon->GetUseTable());
  EXPECT_EQ(icon->GetLabel(), "Fog");
  EXPECT_EQ(icon->GetTormentName(), "torment_fog");
  EXPECT_EQ(icon->GetDescription(), "You see 0 fewer cards.") << "a class without a parameter fills in 0";
  EXPECT_EQ(icon->GetTooltipOffset(), (Vyr::Point2D<float>{0, -8}));
  EXPECT_EQ(icon->GetTooltipPlacement(), 9);
}

// Two sources for the number in the text: with only a class set, its paramDefault of 3 is filled
// in; an instance carrying 5 overrides it. Setting the instance on the same widget also shows that
// the earlier text is replaced.
TEST_F(TormentIconTest, TheDescriptionTakesTheInstancesValueOrTheClassDefault) {
  StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
  icon->SetTormentClass(classes[0].Get());
  EXPECT_EQ(icon->GetDescription(), "Foes deal 3 more damage.");
  EXPECT_EQ(icon->GetTooltipMode(), 0);
  StrongRef<DskTormentInstance> five(new DskTormentInstance(classes[0].Get(), 2, 5, true));
  icon->SetTorment(five.Get(), 1);
  EXPECT_EQ(icon->GetDescription(), "Foes deal 5 more damage.");
  EXPECT_EQ(icon->GetTooltipMode(), 1);
}

TEST_F(TormentIconTest, TheSpriteIsStretchedOverTheWidgetAndCentred) {
  const struct {
    // The scale is widget size over sprite size, per axis: the wide sprite is 32 x 16, so 64 x 64
    // gives 2 and 4. The position is the widget's middle plus the hot spot's distance from the
    // sprite's middle, times the scale. For the odd sprite that is 31 + (16 - 15) * 2 = 33, for
    // the corner one 32 + (0 - 16) * 2 = 0.
    uint32_t sprite;
    Vyr::Point2D<float> size;
    Vyr::Point2D<float> scale;
    Vyr::Point3D<float> at;
  } cases[] = {
      {826, {64, 64}, {2, 2}, {32, 32, 0}},
      {kCornerHotSprite, {64, 64}, {2, 2}, {0, 0, 0}},
      // 31 halves to 15: the hot spot one pixel off the middle moves the sprite by the scale.
      {kOddSprite, {62, 62}, {2, 2}, {33, 33, 0}},
      {kWideSprite, {64, 64}, {2, 4}, {32, 32, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<DskTormentClass> cls(new DskTormentClass("shape"));
    cls->spriteId = c.sprite;
    StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    icon->SetTormentClass(cls.Get());
    icon->SetSize(c.size);
    EXPECT_EQ(icon->GetIcon()->GetSize(), c.scale);
    EXPECT_EQ(icon->GetIcon()->GetPosition(), c.at);
    // The action is reached by its property name, so renaming the property fails the assertion
    // below rather than crashing on a null pointer.
    Vyr::FunctionPropertyBase* defaultSize = nullptr;
    for (Vyr::FunctionPropertyBase* property : icon->GetClass()->FunctionProperties())
      if (property->GetName() == "Set default size") defaultSize = property;
    ASSERT_NE(defaultSize, nullptr);
    // Undoes the stretching: the widget returns to the sprite's own size, which brings the scale
    // back to 1 on both axes.
    defaultSize->Invoke(icon.Get());
    const DskTormentWidget::IconRect rect = icon->GetIconRect();
    EXPECT_EQ(icon->GetSize(), (Vyr::Point2D<float>{rect.width, rect.height}));
    EXPECT_EQ(icon->GetIcon()->GetSize(), (Vyr::Point2D<float>{1, 1}));
  }
}

TEST_F(TormentIconTest, AnIconWithoutAUsableSpriteStaysEmpty) {
  const struct {
    const char* texture;
    // Three ways to have no sprite: a texture that does not exist, the first id past the sheet's
    // last sprite (829), and the largest 32-bit id.
    uint32_t sprite;
  } cases[] = {{"textures\\nowhere.tex", 1}, {"", kSheetSprites}, {"", 0xFFFFFFFFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<DskTormentClass> cls(new DskTormentClass("broken"));
    cls->textureOverride = c.texture;
    cls->spriteId = c.sprite;
    StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    // Sized before the class is set, so the zero size checked below must come from assigning the
    // unusable sprite.
    icon->SetSize({64, 64});
    icon->SetTormentClass(cls.Get());
    const DskTormentWidget::IconRect rect = icon->GetIconRect();
    EXPECT_EQ(rect.width, 0);
    EXPECT_EQ(rect.height, 0);
    EXPECT_EQ(icon->GetSize(), (Vyr::Point2D<float>{0, 0}));
    // With an icon rectangle of 0 x 0 there is nothing to divide the new size by, so the scale
    // must keep its old value instead of becoming infinite.
    icon->SetSize({40, 40});
    EXPECT_EQ(icon->GetIcon()->GetSize(), (Vyr::Point2D<float>{1, 1})) << "left as it was";
    // Nothing is asserted about the drawing; the call only has to get through without a sprite.
    icon->RenderWidget(kStep, {0, 0, 0}, 0);
  }
}

TEST_F(TormentIconTest, AnimationsEndAfterHalfASecond) {
  StrongRef<Vyr::GUIWidget> parent(new Vyr::GUIWidget("parent", {0, 0, 0}));
  const struct {
    int32_t state;
    float timer;
    int32_t stateAfter;
    float timerAfter;
    int result;
    bool stays;
  } cases[] = {
      {DskTormentWidget::APPEARING, 0.49f, DskTormentWidget::SHOWN, 0, 1, true},
      {DskTormentWidget::APPEARING, 0.40f, DskTormentWidget::APPEARING, 0.42f, 1, true},
      {DskTormentWidget::DISAPPEARING, 0.49f, DskTormentWidget::DISAPPEARING, 0.51f, 0, false},
      {DskTormentWidget::SHOWN, 0.49f, DskTormentWidget::SHOWN, 0.51f, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " at " << c.timer);
    // This reference keeps the icon alive after the parent drops it, so its state and timer can
    // still be read.
    StrongRef<DskTormentWidget> icon = Icon(0);
    parent->InsertObject(icon.Get(), 0, 0);
    icon->state = c.state;
    icon->timer = c.timer;
    EXPECT_EQ(icon->UpdateWidget(0.02f, {0, 0, 0}), c.result);
    EXPECT_EQ(icon->state, c.stateAfter);
    EXPECT_NEAR(icon->timer, c.timerAfter, 1e-5f);
    EXPECT_EQ(parent->FindObject("Torment") != nullptr, c.stays);
    // Each case's icon has the same name, so one left behind would be found by the next case's
    // lookup.
    parent->RemoveObject(icon.Get());
  }
}

TEST_F(TormentIconTest, ANotShownIconIsDrawnScaledAboutItsCentre) {
  const struct {
    int32_t state;
    float timer;
    float scale;
  } cases[] = {
      {DskTormentWidget::SHOWN, 0.25f, 1.0f},
      {DskTormentWidget::APPEARING, 0.25f, Vyr::Ease(2, 0.5f)},
      {DskTormentWidget::APPEARING, 0.1f, Vyr::Ease(2, 0.2f)},
      {DskTormentWidget::DISAPPEARING, 0.1f, Vyr::Ease(2, 0.8f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " at " << c.timer);
    StrongRef<DskTormentWidget> icon = Icon(0);
    icon->SetPosition({100, 50, 0});
    icon->state = c.state;
    icon->timer = c.timer;
    device->ClearLog();
    const d3d9::D3DXMATRIX before = DX8::GetTransform();
    icon->RenderWidget(kStep, {20, 10, 0}, 0);
    std::vector<TormentWidgetFixture::SheetQuad> quads = DrawnSheetQuads(sheet.Get(), 1);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite, 826);
    const float width = quads[0].x[1] - quads[0].x[0];
    EXPECT_NEAR(std::fabs(width), 32 * c.scale, 1e-3f);
    // Widget position plus render offset plus half the sprite: 100 + 20 + 16 = 136 across and 50 +
    // 10 + 16 = 76 down. Scaling about any other point would move this centre.
    EXPECT_NEAR((quads[0].x[0] + quads[0].x[1]) / 2, 136, 1e-3f) << "centred on the widget";
    EXPECT_NEAR((quads[0].y[0] + quads[0].y[2]) / 2, 76, 1e-3f);
    const d3d9::D3DXMATRIX after = DX8::GetTransform();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the transform is restored";
  }
}

// Display kind 1 (an endless run's) leaves the points out.
TEST_F(TormentIconTest, TheTooltipNamesTheTormentAndItsPointsOutsideDisplayKindOne) {
  const struct {
    int32_t mode;
    bool onHover;
    std::vector<std::string> texts;
  } cases[] = {
      {0, true, {"Fog", "You see 0 fewer cards.", "Torment points: 2"}},
      {1, true, {"Fog", "You see 0 fewer cards."}},
      {1, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new system for each case, so the tooltip of the case before cannot pass for this one's,
    // above all in the last case, which expects none.
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    StrongRef<DskTormentWidget> icon = Icon(1, c.mode);
    icon->SetTooltipOnHover(c.onHover);
    icon->SetPosition({200, 300, 0});
    // The request names the inner sprite widget as its source, not the torment widget that handles
    // it.
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, 0, icon->GetIcon());
    EXPECT_EQ(icon->ProcessEvent(&request), 1) << "the request goes on";
    EXPECT_TRUE(icon->WasTooltipRequested());
    EXPECT_EQ(TooltipTexts(), c.texts);
    if (!c.texts.empty()) {
      // The icon stands at 200, 300 and is 32 wide: 200 + 32 = 232 and 300 - 10 = 290.
      EXPECT_EQ(tooltips->anchorX, 232) << "at the icon's right edge";
      EXPECT_EQ(tooltips->anchorY, 290) << "10 above its top";
    }
    icon->UpdateWidget(kStep, {0, 0, 0});
    EXPECT_FALSE(icon->WasTooltipRequested()) << "for one frame only";
  }
}

TEST_F(TormentIconTest, InsideAScrolledListTheTooltipFollowsTheIconWhereTheListDrawsIt) {
  tooltips = std::make_unique<Vyr::TooltipSystem>();
  StrongRef<OrvWidgetList> list(new OrvWidgetList("list", {0, 0, 0}, 400, 400));
  // A row between the list and the icon: the list is found through the parents' parents.
  StrongRef<Vyr::GUIWidget> row(new Vyr::GUIWidget("row"));
  list->InsertObject(row.Get());
  StrongRef<DskTormentWidget> icon = Icon(1, 0);
  icon->SetTooltipOnHover(true);
  icon->SetPosition({200, 300, 0});
  row->InsertObject(icon.Get());
  list->SetContentOffset(-120);
  Vyr::Event request(&Vyr::GUIEventTooltipRequest, 0, icon->GetIcon());
  icon->ProcessEvent(&request);
  EXPECT_EQ(tooltips->anchorY, 290 - 120) << "10 above its top, scrolled with the list";
}

TEST_F(TormentIconTest, WithTheGamepadTheTooltipComesAtOnceAndThePointedIconIsOutlined) {
  StrongRef<DskTormentWidget> icon = Icon(2);
  icon->SetPosition({100, 100, 0});
  // Inside the icon, which covers 100 to 132 on both axes. The cursor stays put for both cases, so
  // only the pad mode decides the outline.
  MoveCursor(110, 110);
  const struct {
    bool pad;
    float delay;
    bool outlined;
  } cases[] = {{true, 0.0f, true}, {false, -1.0f, false}};
  for (const auto& c : cases) {
    SetPad(c.pad);
    // The delay and the outline are worked out here from the input mode and cursor, so this must
    // come before the checks and the drawing.
    icon->UpdateWidget(kStep, {0, 0, 0});
    EXPECT_EQ(icon->GetIcon()->GetCustomTooltipDelay(), c.delay);
    EXPECT_EQ(icon->IsOutlined(), c.outlined);
    // The outline is the icon drawn four more times, 5% larger, before the icon itself.
    device->ClearLog();
    icon->RenderWidget(kStep, {0, 0, 0}, 0);
    const std::vector<TormentWidgetFixture::SheetQuad> quads = DrawnSheetQuads(sheet.Get(), 1);
    // Four outline copies plus the icon make 5. The first quad is therefore a copy, 32 * 1.05 =
    // 33.6 wide.
    ASSERT_EQ(quads.size(), c.outlined ? 5u : 1u);
    if (c.outlined) { EXPECT_NEAR(std::fabs(quads[0].x[1] - quads[0].x[0]), 32 * 1.05f, 1e-3f); }
  }
  // Pad mode is on again, so the missing outline can only come from the cursor having left the
  // icon.
  SetPad(true);
  MoveCursor(10, 10);
  icon->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_FALSE(icon->IsOutlined()) << "not under the pointer";
}

}  // namespace
