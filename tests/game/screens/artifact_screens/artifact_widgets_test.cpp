/*
 * Checks the artifact icon and the grid, button and bar that hold it by drawing to a recording
 * device and reading back quads, events and log lines. All icons share one atlas and one artifact
 * class from the fixture, and a helper writes the wanted sprite id into that class before a widget
 * takes it. The button tests put the built layout file into the package first, as a button reads
 * it while being made. Clicks are followed from the inner button through the artifact button and
 * the bar to a recording owner, the event changing its kind at each step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/screens/battle_gui/widgets/artifact_bar.h"
#include "game/screens/battle_gui/widgets/artifact_button.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_artifact_button_content.h"

namespace {

using Vyr::StrongRef;

// Sprite ids of three shapes: 64 x 64, 64 x 32 and 20 x 10. SetUp gives them these sizes and the
// expected numbers below build on them, so change them together.
constexpr uint32_t kSquare = 5, kWide = 6, kSmall = 7;

// Sets up the drawer, the atlas and the artifact class that the icons of every test here are made
// from.
class ArtifactWidgetTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    // RenderWidget is not handed a drawer, so this one is registered and made current before any
    // widget draws.
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    // The atlas bears the default texture's name because ring sets no texture of its own; icons of
    // the class then find this one.
    atlas = new Vyr::Texture(DskArtifactClass::kDefaultTexture);
    ASSERT_TRUE(atlas->CreateEmpty(2048, 2048));
    // Each sprite in its own cell, so a drawn quad tells its sprite; the hot spots are the centres.
    for (uint32_t i = atlas->GetSpriteCount(); i <= DskArtifactWidget::kPadlockSprite; ++i) {
      // 29 cells of 70 make 2030 pixels and fit the 2048 of the atlas. Sprite 5 lands at 350, 0
      // and the padlock, 547, in row 18 and column 25, at 1750, 1260.
      const int x = static_cast<int>(i % 29) * 70, y = static_cast<int>(i / 29) * 70;
      const int w = i == kWide ? 64 : i == kSmall ? 20 : 64, h = i == kWide ? 32 : i == kSmall ? 10 : 64;
      atlas->AddSpriteEx(x, y, x + w, y + h, w / 2, h / 2);
    }
    // Widgets look the texture up by name through the manager, so it must be there before the
    // first one gets its class.
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    ring = new DskArtifactClass("ring");
    ring->utfPrefix = "artifact_ring";
    ring->spriteId = kSquare;
    ring->type = 2;
    // Tests also check that certain lines are absent, so whatever the set-up logged has to go.
    log->Clear();
  }
  void TearDown() override {
    // The test's own widgets are locals and already gone here. The drawer is unregistered before
    // its reference is dropped, and all three references go before the base takes the renderer
    // down.
    Vyr::IGUIDrawer::UnregisterAll();
    ring.Reset();
    drawer.Reset();
    atlas.Reset();
    RenderFixture::TearDown();
  }
  // Changes the shared ring, so its new sprite id also holds for whatever is made from ring later.
  // The id must be set before SetArtifactClass, where the widget looks up its sprite. The widget
  // starts at the sprite's own size.
  StrongRef<DskArtifactWidget> Showing(uint32_t sprite) {
    ring->spriteId = sprite;
    StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    widget->SetArtifactClass(ring.Get());
    return widget;
  }
  // Counts over the whole device log, so clear that log right before the draw in question or
  // earlier draws are counted too.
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
  // The label is the class's utfPrefix with "_name" added, a string id and not yet the text.
  EXPECT_EQ(widget->GetLabel(), "artifact_ring_name");
  EXPECT_EQ(widget->GetArtifactName(), "ring");
  EXPECT_EQ(widget->GetType(), 2);
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{64, 32}));
  // The icon's size is a scale factor, not pixels: 1, 1 draws the 64 x 32 sprite as it is.
  EXPECT_EQ(widget->GetIcon()->GetSize(), (Vyr::Point2D<float>{1, 1}));

  StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(ring.Get(), 12));
  widget->SetArtifactInstance(instance.Get());
  EXPECT_EQ(widget->GetInstanceId(), 12);
}

TEST_F(ArtifactWidgetTest, ASpriteIdOutsideTheTableShowsNothing) {
  // Well past the last sprite id. The widget must then keep no texture at all and still be
  // drawable.
  StrongRef<DskArtifactWidget> widget = Showing(atlas->GetSpriteCount() + 40);
  EXPECT_EQ(widget->GetIcon()->GetTexture(), nullptr);
  EXPECT_TRUE(log->Contains("DskArtifactWidget::SetArtifactClass -> no sprite"));
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  // Sprite 0 is the one a careless fallback would draw.
  EXPECT_EQ(QuadsOf(0), 0u);
}

TEST_F(ArtifactWidgetTest, TheIconShrinksToFitButNeverGrows) {
  struct Case {
    uint32_t sprite;
    Vyr::Point2D<float> size;
    float scale;
  };
  // The scale is the larger of the two side ratios, capped at 1, so an icon may stick out along
  // one side. A 64 x 32 sprite in 16 x 16 has the ratios 0.25 and 0.5; it is drawn at 0.5, 32 x
  // 16, twice as wide as its widget.
  const Case cases[] = {
      {kSquare, {32, 32}, 0.5f},   // 64 x 64 in 32 x 32
      {kWide, {16, 16}, 0.5f},     // 64 x 32 in 16 x 16: the larger ratio, 16 / 32
      {kSquare, {100, 20}, 1.0f},  // wider than the sprite: drawn at its own size
      {kSmall, {10, 10}, 1.0f},    // 20 x 10 in 10 x 10: one ratio is 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<DskArtifactWidget> widget = Showing(c.sprite);
    widget->SetSize(c.size);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetSize().x, c.scale);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetSize().y, c.scale);
    // The hot spot sits in the middle, so the icon's pivot is the widget's centre.
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetPosition().x, c.size.x / 2);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetPosition().y, c.size.y / 2);
    // The padlock follows the icon's scale up to a half: scales of 0.5 and 1 both give 0.5, a
    // padlock of 32 pixels.
    EXPECT_FLOAT_EQ(widget->GetPadlock()->GetSize().x, std::min(c.scale, 0.5f));
  }
}

TEST_F(ArtifactWidgetTest, LockedDarkensTheIconShowsThePadlockAndDrawsARim) {
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  // Goes through the property by its name and as text, the way a layout value is set, instead of
  // calling SetLocked.
  Vyr::ValueProperty* locked = ContentTest::PropertyOf(widget.Get(), "Locked");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->GetText(widget.Get()), "0");
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(QuadsOf(kSquare), 1u);

  ASSERT_TRUE(locked->SetText(widget.Get(), "1"));
  // Locking tints the icon almost black at full alpha and makes the padlock opaque white.
  EXPECT_EQ(widget->GetIcon()->GetColor().argb, 0xFF0C0C0Cu);
  EXPECT_EQ(widget->GetPadlock()->GetColor().argb, 0xFFFFFFFFu);
  EXPECT_EQ(locked->GetText(widget.Get()), "1");
  device->ClearLog();
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(QuadsOf(kSquare), 5u) << "four rim copies and the icon";
  EXPECT_EQ(QuadsOf(DskArtifactWidget::kPadlockSprite), 1u);
  EXPECT_EQ(widget->GetIcon()->GetColor().argb, 0xFF0C0C0Cu) << "the rim leaves the tint as it was";
  // The rim copies use the icon's sprite in another colour, so tint and blend mode are read again
  // after the draw. A value left changed would carry over into the next frame.
  EXPECT_EQ(widget->GetIcon()->GetBlendMode(), 1);

  ASSERT_TRUE(locked->SetText(widget.Get(), "0"));
  EXPECT_EQ(widget->GetIcon()->GetColor().argb, 0xFFFFFFFFu);
  // The padlock is hidden by an alpha of 0 and its white stays.
  EXPECT_EQ(widget->GetPadlock()->GetColor().argb, 0x00FFFFFFu);
  EXPECT_EQ(locked->GetText(widget.Get()), "0");
  EXPECT_FALSE(widget->IsLocked());

  // The action is found by its name among the class's function properties and invoked on the
  // widget.
  Vyr::FunctionPropertyBase* setDefault = nullptr;
  for (Vyr::FunctionPropertyBase* f : widget->GetClass()->FunctionProperties())
    if (f->GetName() == "Set default size") setDefault = f;
  ASSERT_NE(setDefault, nullptr);
  // Moved away from 64 x 64 first, so the size checked afterwards must come from the call.
  widget->SetSize({10, 10});
  setDefault->Invoke(widget.Get());
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{64, 64}));
}

TEST_F(ArtifactWidgetTest, ALockedIconIsDrawnDarkUnderAWhitePadlock) {
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  widget->SetSize({64, 64});
  widget->SetLocked(true);
  device->ClearLog();
  widget->RenderWidget(0.0f, {100, 200, 0}, 0);
  // Quads come in the order they were drawn: 0 to 3 are the rim, 4 the icon, 5 the padlock, which
  // therefore covers the rest.
  const std::vector<SheetQuad> quads = DrawnSheetQuads(atlas.Get(), 1);
  std::vector<int32_t> order;
  for (const SheetQuad& q : quads) order.push_back(q.sprite);
  ASSERT_EQ(order, (std::vector<int32_t>{5, 5, 5, 5, 5, 547})) << "rim, icon, then the padlock on top";
  // A grey of 0x40 at about half alpha, against the icon's opaque 0x0C.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quads[i].corners[0].color, 0x80404040u) << "rim " << i;
  EXPECT_EQ(quads[4].corners[0].color, 0xFF0C0C0Cu);
  EXPECT_EQ(quads[5].corners[0].color, 0xFFFFFFFFu);
  // The padlock at half size, centred on the icon.
  const float padCx = (quads[5].x[0] + quads[5].x[2]) / 2, padCy = (quads[5].y[0] + quads[5].y[2]) / 2;
  // Corners 0 and 2 lie opposite each other, so their mean is the quad's centre, whichever way it
  // is turned.
  const float iconCx = (quads[4].x[0] + quads[4].x[2]) / 2, iconCy = (quads[4].y[0] + quads[4].y[2]) / 2;
  EXPECT_NEAR(padCx, iconCx, 0.5f);
  EXPECT_NEAR(padCy, iconCy, 0.5f);
  // Half of the 64-pixel padlock sprite.
  EXPECT_NEAR(std::fabs(quads[5].x[2] - quads[5].x[0]), 32, 0.5f);
  // The widget is drawn at 100, 200 and is 64 wide and high, so its centre is 100 + 32 and 200 +
  // 32.
  EXPECT_NEAR(iconCx, 132, 0.5f);
  EXPECT_NEAR(iconCy, 232, 0.5f);
}

TEST_F(ArtifactWidgetTest, WithThePadsFocusTheOutlineReplacesTheRim) {
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  widget->SetSize({64, 64});
  widget->SetLocked(true);
  widget->focusHighlight = true;
  // Read before the draw, because the outline copies are drawn larger than the icon and its own
  // size must come back unchanged.
  const Vyr::Point2D<float> iconSize = widget->GetIcon()->GetSize();
  device->ClearLog();
  widget->RenderWidget(0.0f, {100, 200, 0}, 0);
  const std::vector<SheetQuad> quads = DrawnSheetQuads(atlas.Get(), 1);
  ASSERT_EQ(quads.size(), 6u) << "four outline copies, the icon and the padlock";
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(quads[i].corners[0].color, 0x80404040u) << "no dark rim " << i;
    // Each outline copy is 5 % larger than the icon: 64 x 1.05 gives 67.2 pixels.
    EXPECT_NEAR(std::fabs(quads[i].x[2] - quads[i].x[0]), std::fabs(quads[4].x[2] - quads[4].x[0]) * 1.05f, 0.01f);
  }
  EXPECT_EQ(widget->GetIcon()->GetSize(), iconSize) << "the icon's size given back";
}

TEST_F(ArtifactWidgetTest, HoveringShowsTheArtifactsTextAboveIt) {
  auto tooltips = std::make_unique<Vyr::TooltipSystem>();
  ContentTest::LoadStrings(root, "artifact_ring_name = \"Ring\"\nartifact_ring_desc = \"Shines.\"\n"
                                 "artifact_type2 = \"Rare\"\n");
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  // Inside the icon, which covers 300 to 364 across and 400 to 464 down once it is placed below.
  root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 330, 430);
  const struct {
    int32_t type;
    bool shown;
    std::vector<std::string> texts;
  } cases[] = {
      {2, true, {"Ring", "Shines.", "Rare"}},
      {4, true, {"Ring", "Shines."}},
      {2, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Type 4 has no "artifact_type4" string loaded, so its tooltip ends after the description.
    ring->type = c.type;
    StrongRef<DskArtifactWidget> widget = Showing(kSquare);
    widget->SetPosition({300, 400, 0});
    widget->showTooltip = c.shown;
    // The old system is destroyed before the new one is built. Assigning alone would let both live
    // for a moment, and widgets find the system without being handed it.
    tooltips.reset();
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    // An update of zero seconds is enough; the tooltip does not wait for a delay.
    widget->UpdateWidget(0.0f, {0, 0, 0});
    Vyr::ToolTip* tip = tooltips->GetTooltip();
    if (!c.shown) {
      EXPECT_EQ(tip, nullptr);
      continue;
    }
    ASSERT_NE(tip, nullptr);
    std::vector<std::string> texts;
    for (Vyr::ToolTipContainer* entry : tip->entries)
      if (auto* text = dynamic_cast<Vyr::ToolTipText*>(entry)) texts.push_back(text->text);
    EXPECT_EQ(texts, c.texts);
    // Its left edge at the icon's right edge, its bottom 10 above the icon's top.
    EXPECT_EQ(tip->x, 364);
    // The icon's top is at 400, less the gap of 10.
    EXPECT_EQ(tip->y, 390);
    EXPECT_EQ(tip->width, 300 + 16) << "no cards to show";
  }
}

TEST_F(ArtifactWidgetTest, AppearingEndsShownAndDisappearingRemovesTheWidget) {
  StrongRef<DskArtifactGrid> grid(new DskArtifactGrid("artifacts"));
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  grid->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, 1);
  widget->StartAnimation(DskArtifactWidget::APPEARING, 1.0f);
  // The animation still runs at 0.25 s and is over at 0.5 s, so the 1.0f given at its start is not
  // a length in seconds. When it ends, animTime goes back to 0.
  widget->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(widget->animState, DskArtifactWidget::APPEARING);
  widget->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(widget->animState, DskArtifactWidget::SHOWN);
  EXPECT_FLOAT_EQ(widget->animTime, 0);

  // The grid finds icons by instance id; one that matches nothing changes nothing.
  grid->StartDisappear(99);
  EXPECT_EQ(widget->animState, DskArtifactWidget::SHOWN) << "no icon of that instance";
  StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(ring.Get(), 4));
  widget->SetArtifactInstance(instance.Get());
  grid->StartDisappear(4);
  EXPECT_EQ(widget->animState, DskArtifactWidget::DISAPPEARING);
  widget->UpdateWidget(0.3f, {0, 0, 0});
  // A second request for the same instance must not set the time back, or repeated calls would
  // keep the icon from ever leaving.
  grid->StartDisappear(4);
  EXPECT_FLOAT_EQ(widget->animTime, 0.3f) << "an icon already leaving is not restarted";
  // 0.3 + 0.2 reaches the end. The widget takes itself out of the grid and answers 0; the local
  // reference is what keeps it alive for the next check.
  EXPECT_EQ(widget->UpdateWidget(0.2f, {0, 0, 0}), 0);
  EXPECT_EQ(widget->GetParentCount(), 0u);
  EXPECT_TRUE(grid->ArtifactWidgets().empty());

  StrongRef<DskArtifactWidget> kept = Showing(kSquare);
  grid->InsertObject(kept.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // With this flag off, the icon stays in its grid after the animation, even though 1.0 s is well
  // past the end.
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
  // This setting reaches the icons at once, while the offset below is handed down at the grid's
  // next update.
  grid->SetTooltipsEnabled(false);
  EXPECT_FALSE(a->showTooltip);
  EXPECT_FALSE(b->showTooltip);
  grid->tooltipOffset = Vyr::Point3D<float>{0, -30, 0};
  grid->UpdateWidget(0.0f, {0, 0, 0});
  ASSERT_TRUE(b->tooltipOffset.has_value());
  EXPECT_FLOAT_EQ(b->tooltipOffset->y, -30);
}

// A scrolled grid hit-tests its icons where it draws them: shifted once by the content offset.
TEST_F(ArtifactWidgetTest, AScrolledGridShowsTheTooltipOfTheIconUnderThePointer) {
  ContentTest::LoadStrings(root, "artifact_ring_name = \"Ring\"\nartifact_ring_desc = \"Shines.\"\n");
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  StrongRef<DskArtifactGrid> grid(new DskArtifactGrid("artifacts"));
  grid->SetPosition({100, 300, 0});
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  grid->InsertObject(widget.Get(), Vyr::GUIWidget::WIDGETS, 1);
  grid->SetContentOffset(0, -60);
  // The position does not contain the scroll offset, so the cases below add it themselves.
  const Vyr::Point3D<float> at = widget->GetPosition();
  const float half = widget->GetSize().x / 2;
  struct Case {
    const char* name;
    float y;
    bool shown;
  };
  // Counted from 300 + at.y, the drawn icon covers -60 to 4. The first point, -28, is inside it;
  // the second, 92, is below. The third, -104, is above, but within -120 to -56, where an icon
  // shifted twice would be.
  const Case cases[] = {
      {"where it is drawn", 300 + at.y - 60 + half, true},
      {"where an unscrolled icon would be", 300 + at.y + half + 60, false},
      {"twice the offset up", 300 + at.y - 120 + half / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new system for each case, so a tooltip from the case before cannot count.
    auto tooltips = std::make_unique<Vyr::TooltipSystem>();
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(100 + at.x + half), static_cast<int>(c.y));
    grid->UpdateWidget(0.0f, {0, 0, 0});
    EXPECT_EQ(tooltips->GetTooltip() != nullptr, c.shown);
  }
}

// A frame's size that is not a number leaves the icon's scale as it was instead of converting it.
TEST_F(ArtifactWidgetTest, ANonFiniteSizeKeepsTheIconsScale) {
  StrongRef<DskArtifactWidget> widget = Showing(kSquare);
  // Gives the known state, scale 0.5 and centre 16, that both bad sizes below must leave alone.
  widget->SetSize({32, 32});
  // One bad side is enough, whether it is not a number or infinite.
  for (Vyr::Point2D<float> size : {Vyr::Point2D<float>{std::nanf(""), 32}, Vyr::Point2D<float>{32, INFINITY}}) {
    widget->SetSize(size);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetSize().x, 0.5f);
    EXPECT_FLOAT_EQ(widget->GetIcon()->GetPosition().x, 16);
  }
}

// Keeps what the widgets below it report.
class EventSink : public Vyr::GUIWidget {
 public:
  EventSink() : Vyr::GUIWidget("sink") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    // Plain activations pass by unrecorded, so an empty list means that no artifact event came,
    // not that no event came at all.
    if (event->kind == &DskArtifactEventButtonActivated || event->kind == &DskArtifactEventBarActivated)
      events.push_back({event->kind, e->param, e->sender});
    return 1;
  }
  struct Seen {
    const void* kind;
    int32_t param;
    Vyr::Object* sender;
  };
  std::vector<Seen> events;
};

class ArtifactButtonTest : public ArtifactWidgetTest {
 protected:
  // Call it before making a button. Its ASSERT returns from this function alone, so callers wrap
  // it in ASSERT_NO_FATAL_FAILURE.
  void PutButtonFile() {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildArtifactButtonFile(bytes));
    package->Put(DskArtifactButton::kFile, bytes);
  }
  static Vyr::Event Activated(int32_t id, Vyr::Object* sender) { return {&Vyr::GUIEventActivated, id, sender}; }
};

TEST_F(ArtifactButtonTest, TheButtonIsBuiltFromItsFileAndScalesItsShadowAndHighlight) {
  ASSERT_NO_FATAL_FAILURE(PutButtonFile());
  StrongRef<DskArtifactButton> button(new DskArtifactButton("Artifact Button"));
  EXPECT_FALSE(log->Contains("not found, creating")) << "every part is in the file";
  EXPECT_FALSE(log->Contains("artifact_button.vyr"));
  Vyr::GUIButton* inner = button->GetInnerButton();
  ASSERT_NE(inner, nullptr);
  // The artifact button recognises its own click by this id, 0.
  EXPECT_EQ(inner->GetEventId(), 0);
  EXPECT_EQ(button->GetSize(), (Vyr::Point2D<float>{100, 100}));
  EXPECT_EQ(button->GetShadow()->GetName(), "Shadow copy");
  EXPECT_EQ(button->GetHighlight()->GetName(), "Highlight");
  EXPECT_EQ(button->GetIcon()->GetName(), "Icon");
  EXPECT_EQ(inner->FindObject("Icon", nullptr, Vyr::GUIWidget::WIDGETS), button->GetIcon()) << "inside the button";
  EXPECT_EQ(button->GetShadow()->GetParentCount(), 1u);

  // The values at the built size of 100 x 100, kept to compare with after each change of size.
  const Vyr::Point3D<float> shadowAt = button->GetShadow()->GetPosition();
  const Vyr::Point2D<float> shadowScale = button->GetShadow()->GetSize();
  const Vyr::Point3D<float> glowAt = button->GetHighlight()->GetPosition();
  // The button, its inner button and the icon take the new size in pixels; shadow and highlight
  // are scaled by 50 / 100.
  button->SetButtonSize(50, 50);
  for (Vyr::GUIWidget* w : {static_cast<Vyr::GUIWidget*>(button.Get()), static_cast<Vyr::GUIWidget*>(inner),
                            static_cast<Vyr::GUIWidget*>(button->GetIcon())})
    EXPECT_EQ(w->GetSize(), (Vyr::Point2D<float>{50, 50})) << w->GetName();
  EXPECT_FLOAT_EQ(button->GetShadow()->GetPosition().x, shadowAt.x / 2);
  EXPECT_FLOAT_EQ(button->GetShadow()->GetPosition().y, shadowAt.y / 2);
  EXPECT_FLOAT_EQ(button->GetShadow()->GetSize().x, shadowScale.x / 2);
  EXPECT_FLOAT_EQ(button->GetHighlight()->GetPosition().x, glowAt.x / 2);
  // From 50 to 55 the factor is 55 / 50 = 1.1, and 0.5 x 1.1 makes 0.55 of the first position.
  // Measuring against 100 again would give 0.5 x 0.55 = 0.275.
  button->SetButtonSize(55, 55);
  EXPECT_FLOAT_EQ(button->GetHighlight()->GetPosition().x, glowAt.x * 0.55f) << "the factor follows the last width";
}

TEST_F(ArtifactButtonTest, WithoutItsFileTheButtonIsMadeEmptyWithWarnings) {
  // No button file was put into the package, so the button has to make each part itself.
  StrongRef<DskArtifactButton> button(new DskArtifactButton("Artifact Button"));
  EXPECT_TRUE(log->Contains(
      "Vyr::Root::OpenFile -> Could not open file frames\\char_creat\\artifact_button.vyr in any package"));
  EXPECT_TRUE(log->Contains("not found, creating"));
  ASSERT_NE(button->GetInnerButton(), nullptr);
  ASSERT_NE(button->GetShadow(), nullptr);
  ASSERT_NE(button->GetHighlight(), nullptr);
  ASSERT_NE(button->GetIcon(), nullptr);
  // The parts made in place of the file's must also bear being resized, updated and drawn.
  button->SetButtonSize(40, 40);
  button->UpdateWidget(0.1f, {0, 0, 0});
  button->RenderWidget(0.1f, {0, 0, 0}, 0);
  EXPECT_EQ(button->GetIcon()->GetSize(), (Vyr::Point2D<float>{40, 40}));
}

TEST_F(ArtifactButtonTest, TheHighlightShowsUnderThePointerUnlessDisabledOrSelected) {
  ASSERT_NO_FATAL_FAILURE(PutButtonFile());
  // Hovering gives an alpha of 160; leaving or disabling gives 0. When selected, the highlight is
  // not touched, so the 7 set below remains.
  const struct {
    bool over, enabled, selected;
    uint32_t alpha;
  } cases[] = {{true, true, false, 160}, {false, true, false, 0}, {true, false, false, 0}, {true, true, true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.over << c.enabled << c.selected);
    StrongRef<DskArtifactButton> button(new DskArtifactButton("Artifact Button"));
    button->SetPosition({300, 300, 0});
    button->GetInnerButton()->SetEnabled(c.enabled);
    button->selected = c.selected;
    // An alpha of 7 is neither 0 nor 160, which makes an untouched highlight stand out.
    button->GetHighlight()->SetColor(Vyr::Color(0x07FFFFFFu));
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // 350 is the middle of a 100 x 100 button placed at 300, 300; 10 is well outside it.
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, c.over ? 350 : 10, c.over ? 350 : 10);
    button->UpdateWidget(0.0f, {0, 0, 0});
    EXPECT_EQ(button->GetHighlight()->GetColor().argb >> 24, c.alpha);
  }
}

TEST_F(ArtifactButtonTest, ClicksTravelFromTheButtonThroughTheBarToItsOwner) {
  ASSERT_NO_FATAL_FAILURE(PutButtonFile());
  StrongRef<EventSink> owner(new EventSink());
  StrongRef<DskArtifactBar> bar(new DskArtifactBar("bar"));
  owner->InsertObject(bar.Get(), Vyr::GUIWidget::WIDGETS, 1);
  StrongRef<DskArtifactButton> button(new DskArtifactButton("Artifact Button"));
  bar->InsertObject(button.Get(), Vyr::GUIWidget::WIDGETS, 1);

  // Id 3 is not the inner button's 0, so the artifact button answers 1 and raises nothing of its
  // own.
  Vyr::Event other = Activated(3, button->GetInnerButton());
  EXPECT_EQ(button->ProcessEvent(&other), 1) << "another event id goes on";
  EXPECT_TRUE(owner->events.empty());

  Vyr::Event click = Activated(0, button->GetInnerButton());
  // Starts at the inner button, as a real click does. The artifact button turns it into its own
  // event, the bar turns that into the bar's, and the 0 says the raw click was consumed.
  EXPECT_EQ(button->GetInnerButton()->SendEventToParents(&click), 0);
  button->selected = true;
  EXPECT_EQ(button->GetInnerButton()->SendEventToParents(&click), 0);
  ASSERT_EQ(owner->events.size(), 2u);
  // The first click came with selected off and the second with it on, so the index equals the
  // expected flag. The sender stays the artifact button, not the bar.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(owner->events[i].kind, &DskArtifactEventBarActivated);
    EXPECT_EQ(owner->events[i].sender, button.Get());
    EXPECT_EQ(owner->events[i].param, static_cast<int32_t>(i)) << "the selected flag";
  }

  log->Clear();
  StrongRef<Vyr::GUIWidget> stranger(new Vyr::GUIWidget("stranger"));
  // The right kind from a plain widget: the bar checks the sender's class, logs the error,
  // consumes the event and tells the owner nothing.
  Vyr::Event forged(&DskArtifactEventButtonActivated, 0, stranger.Get());
  EXPECT_EQ(bar->ProcessEvent(&forged), 0) << "consumed";
  EXPECT_TRUE(log->Contains(
      "DskArtifactBar -> Logic error: artifact button sevent sent by sth else than artifact button"));
  EXPECT_EQ(owner->events.size(), 2u);
  // Kinds the bar does not handle are answered with 1 and go on.
  Vyr::Event unrelated = Activated(0, stranger.Get());
  EXPECT_EQ(bar->ProcessEvent(&unrelated), 1);
}

TEST_F(ArtifactButtonTest, TheBarLaysSixButtonsToARowAndStartsTheSeventhBelow) {
  ASSERT_NO_FATAL_FAILURE(PutButtonFile());
  StrongRef<DskArtifactBar> bar(new DskArtifactBar("bar"));
  EXPECT_FLOAT_EQ(bar->spacing, 14);
  std::vector<StrongRef<DskArtifactButton>> buttons;
  for (int i = 0; i < 7; ++i) {
    buttons.emplace_back(new DskArtifactButton("Artifact Button"));
    bar->InsertObject(buttons.back().Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  // Sized after the buttons are in, as this call lays out the children present.
  bar->SetSize({400, 200});
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Six buttons of 55 with five gaps of 14 fill the 400 exactly, and the sixth starts at 5 x 69
    // = 345. The second row stands on the bar's lower edge, at 200 - 55 = 145, not one gap below
    // the first.
    const float x = i < 6 ? i * (55.0f + 14) : 0, y = i < 6 ? 0 : 200 - 55;
    EXPECT_EQ(buttons[i]->GetPosition(), (Vyr::Point3D<float>{x, y, 0}));
    EXPECT_EQ(buttons[i]->GetSize(), (Vyr::Point2D<float>{55, 55}));
    EXPECT_EQ(buttons[i]->GetIcon()->GetSize(), (Vyr::Point2D<float>{55, 55}));
  }

  // A single child that is not an artifact button must go through the same layout call without
  // being moved.
  StrongRef<DskArtifactBar> lone(new DskArtifactBar("lone"));
  StrongRef<Vyr::GUIWidget> label(new Vyr::GUIWidget("label", {5, 5, 0}));
  lone->InsertObject(label.Get(), Vyr::GUIWidget::WIDGETS, 1);
  lone->SetSize({400, 200});
  EXPECT_EQ(label->GetPosition(), (Vyr::Point3D<float>{5, 5, 0})) << "a lone child of another kind stays";
}

}  // namespace
