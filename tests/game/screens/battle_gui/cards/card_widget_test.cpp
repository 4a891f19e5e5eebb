// Card widgets drawn on the recording device: faces, effect layers, badges, cached texts, motion,
// corners and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/render/render_cache.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace {

using CardWidgetTest::Fixture;
using CardWidgetTest::JournalEffect;
using Vyr::StrongRef;

// Adds effects to the base fixture and holds a reference to each instance, so a test can read the
// recorded transform after the draw.
class CardWidgetDrawing : public Fixture {
 protected:
  void TearDown() override {
    effects.clear();
    Fixture::TearDown();
  }
  // The default value 3 for faces shows the effect on both sides of the card.
  JournalEffect* AddEffect(CardWidget* widget, const char* name, int32_t layer, int32_t faces = 3,
                           bool applyCardTransforms = false) {
    StrongRef<JournalEffect> instance(new JournalEffect(name, &journal));
    effects.push_back(instance);
    auto* effect = new CardWidgetEffect(name, instance.Get());
    effect->layer = layer;
    effect->faces = faces;
    effect->applyCardTransforms = applyCardTransforms;
    // No group is named, so the widget has to sort the object into the effects by its class.
    EXPECT_EQ(widget->InsertObject(effect, Vyr::VYR_GROUP_DEFAULT, 1), CardWidget::EFFECTS);
    return instance.Get();
  }
  // The journal without the paints, which only stale texts cause.
  std::vector<std::string> Draws() const {
    // Works on a copy, which leaves the journal itself complete for checks that want the paints.
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.find("paint") == std::string::npos) out.push_back(line);
    return out;
  }
  std::vector<StrongRef<JournalEffect>> effects;
};

// Rotations count in whole turns, and the width factor is four times the distance to the nearest
// edge-on position: 0.24 is 0.01 away from 0.25 and gives 0.04. The back shows from 0.25 up to but
// not including 0.75, so 0.25 is already the back and 0.75 the front again.
TEST_F(CardWidgetDrawing, TheRotationPicksTheFaceAndNarrowsItAsItTurns) {
  const struct {
    float rotationY;
    const char* face;
    float widthFactor;
    bool leftEdge;  // the taper's pivot edge
  } cases[] = {
      {0.24f, "front", 0.04f, false}, {0.26f, "back", 0.04f, true}, {0.25f, "back", 0.0f, true},
      {-0.25f, "front", 0.0f, true},  {0.75f, "front", 0.0f, true}, {-0.2f, "front", 0.2f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotationY);
    journal.clear();
    CardWidget* widget = MakeWidget();
    // A smoothing of 0 puts all three motions at their target at once, so no update is needed
    // before the draw.
    widget->MoveTo(300, 200, 0, 0);
    widget->ZoomTo(0.5f, 0);
    widget->RotateTo(0, c.rotationY, 0);
    DX8::ResetTransform();
    widget->Render(0.0f, 0, 0);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(Draws().front(), std::string(c.face) + " art");

    // The quad the card is drawn in: narrowed to the width factor and tapered towards one edge.
    const float w = 100, h = 200, f = c.widthFactor, px = c.leftEdge ? 0 : w;
    // Rebuilds the card's transform step by step from a clean state. The steps written last act on
    // a point first: zoom, then the shift to the pivot edge, the taper, the narrowing and finally
    // the move to the position.
    DX8::ResetTransform();
    DX8::Translate(300, 200);
    DX8::Scale(f, 1);
    DX8::Translate(-px, -h / 2);
    // The taper eases off as the card opens: 0.7 at a factor of 0, 0.76 at 0.2 and 1, which is no
    // taper, when it faces the viewer.
    DX8::Taper(c.leftEdge, 0.3f * f + 0.7f, w, h);
    DX8::Translate(px, h / 2);
    DX8::Scale(0.5f, 0.5f);
    const d3d9::D3DXMATRIX expected = DX8::GetTransform();
    // The matrix is saved above; the global transform must not leak into the next case.
    DX8::ResetTransform();
    const CardPoint local[4] = {{-50, -100}, {50, -100}, {50, 100}, {-50, 100}};
    const std::array<CardPoint, 4> corners = widget->GetCorners();
    for (int i = 0; i < 4; ++i) {
      d3d9::D3DXVECTOR3 in(local[i].x, local[i].y, 0), out;
      d3d9::D3DXVec3TransformCoord(&out, &in, &expected);
      EXPECT_NEAR(corners[size_t(i)].x, out.x, 0.05f) << i;
      EXPECT_NEAR(corners[size_t(i)].y, out.y, 0.05f) << i;
      // With a factor of 0 all corners fall onto the vertical line through the position.
      if (f == 0) { EXPECT_NEAR(corners[size_t(i)].x, 300.0f, 1e-3f) << "edge-on"; }
    }
  }
}

// Layers 1 to 9 each have a place in the drawing order: layer 1 comes before the art, 2 after it,
// 4 after the cost gem and 9 at the end. Layers 0 and 10 lie outside and are not drawn at all.
// Insertion order does not matter between layers.
TEST_F(CardWidgetDrawing, EffectsDrawBetweenTheStepsOfTheirLayerAndOnlyOnTheirFaces) {
  CardWidget* widget = MakeWidget();
  AddEffect(widget, "L1", 1);
  AddEffect(widget, "L0", 0);
  AddEffect(widget, "L10", 10);
  AddEffect(widget, "front-only L2", 2, CardWidgetEffect::kFront);
  AddEffect(widget, "L4", 4);
  AddEffect(widget, "L4", 4);
  AddEffect(widget, "L9", 9);
  widget->Render(0.0f, 0, 0);
  EXPECT_EQ(Draws(), (std::vector<std::string>{
                         "effect L1", "front art", "effect front-only L2", "front frame 16", "front marker",
                         "front cost gem", "effect L4", "effect L4", "front corners", "front banner",
                         "front description", "front title", "front cost", "front plaque", "front gem", "effect L9"}));

  journal.clear();
  // Half a turn shows the back, where the effect limited to the front has to be missing.
  widget->RotateTo(0, 0.5f, 0);
  widget->Render(0.0f, 0, 0);
  const std::vector<std::string> effectsDrawn = Lines("effect");
  EXPECT_EQ(effectsDrawn, (std::vector<std::string>{"effect L1", "effect L4", "effect L4", "effect L9"}));
}

TEST_F(CardWidgetDrawing, EffectsWithoutCardTransformsDrawAtTheCardsCentreUnturned) {
  CardWidget* widget = MakeWidget();
  widget->MoveTo(300, 200, 0, 0);
  widget->RotateTo(0.25f, 0, 0);
  JournalEffect* flat = AddEffect(widget, "flat", 3, 3, false);
  JournalEffect* bent = AddEffect(widget, "bent", 3, 3, true);
  // The two offsets are added to the card's position, which puts the centre at 300 + 10 and 200 +
  // 20.
  widget->Render(0.0f, 10, 20);
  // Elements 41 and 42 hold the shift. Element 11 is 1 for an unturned effect and the cosine of
  // the turn otherwise, which is 0 after a quarter.
  EXPECT_FLOAT_EQ(flat->transformAtDraw._41, 310.0f);
  EXPECT_FLOAT_EQ(flat->transformAtDraw._42, 220.0f);
  EXPECT_FLOAT_EQ(flat->transformAtDraw._11, 1.0f);
  EXPECT_NEAR(bent->transformAtDraw._11, 0.0f, 1e-6f);  // turned a quarter with the card
  // The caller's transform is back after the draw.
  EXPECT_FLOAT_EQ(DX8::GetTransform()._41, 0.0f);
}

// There are four badges, 0 to 3, and a text for number 4 is ignored. Badge 1 has no text and is
// skipped, so badge 2 becomes the second one shown and draws as 2/1. All badge plates are drawn
// before the first badge text.
TEST_F(CardWidgetDrawing, HiddenStatBadgesLeaveNoGapInTheOrdinals) {
  CardWidget* widget = MakeWidget();
  widget->SetStatBadgeText(0, "a");
  widget->SetStatBadgeText(2, "c");
  widget->SetStatBadgeText(4, "ignored");
  widget->Render(0.0f, 0, 0);
  EXPECT_EQ(Lines("front badge"),
            (std::vector<std::string>{"front badge 0/0", "front badge 2/1", "front badge text 0/0",
                                      "front badge text 2/1"}));
  EXPECT_EQ(std::count(front->paints.begin(), front->paints.end(), "badge 0/0=a"), 1);
  EXPECT_EQ(std::count(front->paints.begin(), front->paints.end(), "badge 2/1=c"), 1);
  for (const CardText& badge : {widget->statBadges[1], widget->statBadges[3]}) EXPECT_TRUE(badge.text.empty());
}

// A text keeps its cache entry for as long as the widget lives; a change only marks it stale so
// that the next draw paints over the same place.
TEST_F(CardWidgetDrawing, AChangedColourRepaintsOnlyThatTextInItsOwnEntry) {
  CardWidget* widget = MakeWidget();
  widget->SetCostText("3");
  widget->SetTitleText("Strike");
  widget->Render(0.0f, 0, 0);
  // Cost, title, description and plaque are painted, the latter two even without a text. Badges
  // without a text are not.
  EXPECT_EQ(front->paints.size(), 4u);
  const int32_t slot = widget->cost.image.slot;
  Vyr::DynamicRenderCache* costCache = caches->GetCostCache();
  const size_t pageEntries = costCache->GetPage(0).GetEntryCount();

  auto* colour = dynamic_cast<Vyr::TypedValueProperty<Vyr::Color>*>(
      CardWidget::StaticClass()->FindValueProperty("Cost\\Color"));
  ASSERT_NE(colour, nullptr);
  // Set through the registered property instead of a setter of the widget: this way too must mark
  // the text stale, or the old colour would stay on the card.
  ASSERT_TRUE(colour->SetValue(widget, Vyr::Color(0xFF80FF80u)));
  front->paints.clear();
  widget->Render(0.0f, 0, 0);
  EXPECT_EQ(front->paints, std::vector<std::string>{"cost=3"});
  EXPECT_EQ(widget->cost.colour, 0xFF80FF80u);
  EXPECT_EQ(widget->cost.image.slot, slot);
  EXPECT_EQ(costCache->GetPage(0).GetEntryCount(), pageEntries) << "painted again in place";

  // Every change of the cost repaints where it was, so the cache does not fill up.
  for (int i = 0; i < 200; ++i) {
    widget->SetCostText(std::to_string(i));
    widget->Render(0.0f, 0, 0);
  }
  // 200 different texts went through the one entry; a new entry for each would have added to the
  // page.
  EXPECT_EQ(costCache->GetPageCount(), 1u);
  EXPECT_EQ(costCache->GetPage(0).GetEntryCount(), pageEntries);
}

// A hand is dealt anew every turn: the texts of the widgets that went leave their entries to those
// that come, and the cache grows no further than what the widgets alive at once show.
TEST_F(CardWidgetDrawing, AWidgetThatGoesLeavesItsTextsEntriesToTheWidgetsThatCome) {
  // Small pages: one widget's texts fill about one.
  struct SmallPages : CardWidgetCacheProvider {
    // All four getters return the same cache, so a single page count covers every text of the
    // widget.
    Vyr::DynamicRenderCache* GetCostCache() override { return &cache; }
    Vyr::DynamicRenderCache* GetTitleCache() override { return &cache; }
    Vyr::DynamicRenderCache* GetDescriptionCache() override { return &cache; }
    Vyr::DynamicRenderCache* GetPlaqueCache() override { return &cache; }
    Vyr::DynamicRenderCache cache{128, 128};
  };
  auto small = std::make_shared<SmallPages>();
  // Makes, fills and draws one widget and hands back the only reference to it. A call that ignores
  // the result destroys the widget at the end of that statement.
  const auto deal = [&](const char* name) {
    StrongRef<CardWidget> widget(new CardWidget(name, small));
    widget->SetFrontRenderer(front);
    widget->SetCostText("1");
    widget->SetTitleText(name);
    widget->SetStatBadgeText(0, "2");
    widget->Render(0.0f, 0, 0);
    EXPECT_TRUE(widget->description.cached);
    return widget;
  };
  StrongRef<CardWidget> kept = deal("kept");
  // Remembered to show that reuse does not touch the entry of a widget that is still alive.
  const int32_t keptSlot = kept->title.image.slot;
  const auto keptPlace = small->cache.GetEntryRecord(keptSlot);
  // Sets the high-water mark: two widgets were alive at once. The 40 that follow come one at a
  // time, so each fits into what the one before gave back.
  deal("first");
  const size_t pages = small->cache.GetPageCount();
  for (int i = 0; i < 40; ++i) deal("dealt");
  EXPECT_EQ(small->cache.GetPageCount(), pages);
  // The widget that stayed keeps its entry where it was painted.
  EXPECT_EQ(kept->title.image.slot, keptSlot);
  EXPECT_EQ(small->cache.GetEntryRecord(keptSlot), keptPlace);
}

// Stale texts are painted by the front renderer even while the back is showing, and the back
// renderer just draws the finished images. Turning the card then costs no paint.
TEST_F(CardWidgetDrawing, ATextMadeStaleWhileTheBackShowsIsThereWhenTheCardTurns) {
  CardWidget* widget = MakeWidget();
  widget->SetTitleText("Old");
  widget->Render(0.0f, 0, 0);
  widget->RotateTo(0, 0.5f, 0);
  widget->SetTitleText("New");
  front->paints.clear();
  widget->Render(0.0f, 0, 0);
  EXPECT_TRUE(back->paints.empty());
  EXPECT_EQ(front->paints, std::vector<std::string>{"title=New"});

  widget->RotateTo(0, 0, 0);
  front->paints.clear();
  journal.clear();
  widget->Render(0.0f, 0, 0);
  // The new title was already painted during the draw of the back, so only the draw itself is
  // journalled.
  EXPECT_TRUE(front->paints.empty());
  EXPECT_EQ(Lines("front title"), std::vector<std::string>{"front title"});
}

// Without a front renderer there is nobody to paint. The text must then stay marked as not cached,
// so that a later draw can make up for it; the back draws an entry that has no cache yet.
TEST_F(CardWidgetDrawing, ATextStaysStaleWhileNoFrontRendererCanPaintIt) {
  CardWidget* widget = MakeWidget();
  widget->SetFrontRenderer(nullptr);
  widget->RotateTo(0, 0.5f, 0);
  widget->SetTitleText("Later");
  widget->Render(0.0f, 0, 0);
  EXPECT_FALSE(widget->title.cached);
  EXPECT_EQ(Lines("back title"), std::vector<std::string>{"back title (no cache)"});
}

// A notice counts only if both its parameter is 100 and its sender is the root. The second and
// third cases each break one of these conditions.
TEST_F(CardWidgetDrawing, TheRootsRepaintNoticeMarksEveryTextStale) {
  const struct {
    int32_t parameter;
    bool fromRoot;
    bool repaints;
  } cases[] = {{100, true, true}, {99, true, false}, {100, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    CardWidget* widget = MakeWidget();
    widget->SetStatBadgeText(1, "5");
    widget->Render(0.0f, 0, 0);
    front->paints.clear();
    Vyr::RootEvent event;
    event.kind = &Vyr::Root::kNotifyEvent;
    event.parameter = c.parameter;
    event.sender = c.fromRoot ? root : nullptr;
    // The result is 1 in all three cases, so it does not tell whether anything was marked stale.
    EXPECT_EQ(widget->ProcessEvent(&event), 1);
    widget->Render(0.0f, 0, 0);
    // Five paints: the four fixed texts and badge 1.
    EXPECT_EQ(front->paints.size(), c.repaints ? 5u : 0u);
  }

  // The widgets listen to the root from their construction.
  front->paints.clear();
  // Goes through the root's own list of listeners instead of calling the widget directly. The last
  // widget made in the loop has badge 1 as well, hence five paints again.
  root->NotifyListeners();
  widgets.back()->Render(0.0f, 0, 0);
  EXPECT_EQ(front->paints.size(), 5u);
}

// The cached mark means that no paint is due, not that an image exists. It is set after a failure
// too; otherwise each frame would try again and add a line to the log.
TEST_F(CardWidgetDrawing, ACacheThatCannotTakeATextLogsAndTriesAgainOnlyWhenItChanges) {
  CardWidget* widget = MakeWidget("huge");
  front->size = {100, 200};
  // Draws once with rectangles that fit, so that the failure counted below comes from the wide
  // one.
  widget->Render(0.0f, 0, 0);
  log->Clear();
  // A description rectangle wider than the cache's page.
  struct WideRenderer : CardWidgetTest::JournalRenderer {
    using JournalRenderer::JournalRenderer;
    // 5000 is beyond the 1024 width of the description cache's pages.
    CardRect GetDescriptionRect(int32_t, CardPartTransform&) override { return {0, 0, 5000, 10}; }
  };
  auto wide = std::make_shared<WideRenderer>("wide", &journal);
  // A new front renderer makes the texts stale, so the next draw paints them with its rectangles.
  widget->SetFrontRenderer(wide);
  widget->Render(0.0f, 0, 0);
  EXPECT_EQ(log->Count("CardWidget(huge)::DrawCost: cache failure"), 1u);
  EXPECT_TRUE(widget->description.cached);
  widget->Render(0.0f, 0, 0);
  EXPECT_EQ(log->Count("cache failure"), 1u);
}

// The size of a card comes from its front renderer. Without one, the scale is 1 and the height is
// one and a half times the width, 180 for 120.
TEST_F(CardWidgetDrawing, WithoutRenderersNothingIsDrawnAndSizesFallBack) {
  StrongRef<CardWidget> widget(new CardWidget("bare", caches));
  widget->MoveTo(40, 50, 0, 0);
  widget->Render(0.0f, 0, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(widget->cornersValid);
  // With no size known the four corners fall together on the position, which leaves no area that
  // could be hit.
  for (const CardPoint& corner : widget->GetCorners()) EXPECT_EQ(corner, (CardPoint{40, 50}));
  EXPECT_FALSE(widget->HitTest(40, 50));
  EXPECT_FLOAT_EQ(widget->GetScaleForSize(120), 1.0f);
  EXPECT_FLOAT_EQ(widget->GetHeightForWidth(120), 180.0f);

  widget->SetFrontRenderer(front);
  // Now the renderer's 100 x 200 counts: 120 / 100 gives 1.2, and the height follows as 120 * 200
  // / 100.
  EXPECT_FLOAT_EQ(widget->GetScaleForSize(120), 1.2f);
  EXPECT_FLOAT_EQ(widget->GetHeightForWidth(120), 240.0f);
  // Its back still draws nothing.
  widget->RotateTo(0, 0.5f, 0);
  widget->Render(0.0f, 0, 0);
  EXPECT_TRUE(journal.empty());
}

// Before the first draw the corners are worked out from position, zoom and size alone, without the
// rotation. At zoom 0.5 that is 25 to each side and 50 up and down.
TEST_F(CardWidgetDrawing, CornersAreEstimatedUntilDrawnAndThenKeepTheLastDraw) {
  CardWidget* widget = MakeWidget();
  widget->MoveTo(300, 200, 0, 0);
  widget->ZoomTo(0.5f, 0);
  widget->RotateTo(0.25f, 0, 0);
  const std::array<CardPoint, 4> estimate = {CardPoint{275, 150}, {325, 150}, {325, 250}, {275, 250}};
  EXPECT_EQ(widget->GetCorners(), estimate);

  widget->Render(0.0f, 0, 0);
  // A quarter turn clockwise: the top-left corner goes to the top right.
  const std::array<CardPoint, 4> turned = {CardPoint{350, 175}, {350, 225}, {250, 225}, {250, 175}};
  // After the draw the turn is included, so the half sizes change places: 50 to each side and 25
  // up and down.
  std::array<CardPoint, 4> corners = widget->GetCorners();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, turned[i].x, 1e-3f) << i;
    EXPECT_NEAR(corners[i].y, turned[i].y, 1e-3f) << i;
  }
  EXPECT_EQ(widget->GetBounds(), (CardRect{250, 175, 350, 225}));

  widget->MoveTo(0, 0, 0, 0);
  // The corners describe what was last on screen, so a move counts only once the card is drawn
  // again.
  EXPECT_EQ(widget->GetCorners(), corners);
}

// A point on the outline misses, while one on the line from the first corner to the third hits.
// That line needs care, because testing two halves strictly would lose the points on their common
// edge, such as the centre or (275, 150).
TEST_F(CardWidgetDrawing, HitsLieStrictlyInsideTheQuadOrOnItsDiagonal) {
  CardWidget* widget = MakeWidget();
  widget->MoveTo(300, 200, 0, 0);  // corners (250, 100) to (350, 300)
  const struct {
    float x, y;
    bool hit;
  } cases[] = {
      {300, 200, true},  {310, 230, true},  {275, 150, true},  {340, 120, true},   // centre, inside, diagonal
      {250, 200, false}, {350, 200, false}, {300, 100, false}, {300, 300, false},  // the four edges
      {250, 100, false}, {350, 300, false}, {200, 200, false}, {300, 301, false},  // corners, outside
  };
  for (const auto& c : cases) EXPECT_EQ(widget->HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;

  // Points on the diagonal stay inside where rounding puts them a hair off it: the centre of a
  // zoomed card.
  const struct {
    float x, y, zoom;
  } centres[] = {{123, 311, 1.2f}, {234.93f, 346.1f, 0.7f}, {234.93f, 346.1f, 1.37f}};
  for (const auto& c : centres) {
    widget->MoveTo(c.x, c.y, 0, 0);
    widget->ZoomTo(c.zoom, 0);
    widget->Render(0.0f, 0, 0);
    const std::array<CardPoint, 4> corners = widget->GetCorners();
    // The middle between opposite corners is the drawn centre, and it is computed in floats just
    // as a caller would do it.
    EXPECT_TRUE(widget->HitTest((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2)) << c.zoom;
  }
  widget->ZoomTo(1, 0);
  widget->RotateTo(0, 0, 0);
  widget->MoveTo(300, 200, 0, 0);

  // Seen edge-on the card has no area.
  widget->RotateTo(0, 0.25f, 0);
  // Hits use the corners of the last draw, so the turned card must be drawn before it can be
  // tested.
  widget->Render(0.0f, 0, 0);
  EXPECT_FALSE(widget->HitTest(300, 200));
  // Both points lie on the line into which the edge-on card collapses, and neither may count as a
  // hit.
  EXPECT_FALSE(widget->HitTest(300, 150));
}

// The smoothing given to a move replaces the one before it. A tiny value such as 1e-8 counts as 0:
// the position is set at once and the smoothing is cleared, so no later update drags the card.
TEST_F(CardWidgetDrawing, MotionJumpsBelowTheSmallestSmoothingAndEasesOtherwise) {
  const struct {
    float smoothing;
    bool jumps;
  } cases[] = {{0.0f, true}, {1e-8f, true}, {0.1f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smoothing);
    CardWidget* widget = MakeWidget();
    widget->positionSmoothing = 0.5f;
    widget->MoveTo(100, 50, 7, c.smoothing);
    if (c.jumps) {
      EXPECT_EQ(widget->position, (Vyr::Point3D<float>{100, 50, 7}));
      EXPECT_EQ(widget->positionSmoothing, 0.0f);
      continue;
    }
    // An eased move only sets the target here; the position changes in Update.
    EXPECT_EQ(widget->position, (Vyr::Point3D<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(widget->positionSmoothing, 0.1f);
    widget->Update(0.02f);
    const float first = widget->position.x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 100.0f);
    // 100 further steps of 0.02 make 2.0 in time, twenty times the smoothing, enough to bring the
    // rest below the tolerance.
    for (int i = 0; i < 100; ++i) widget->Update(0.02f);
    EXPECT_NEAR(widget->position.x, 100.0f, 0.01f);
    EXPECT_NEAR(widget->position.z, 7.0f, 0.01f);
  }
}

TEST_F(CardWidgetDrawing, RotationAndZoomEaseAndTheFrontsTextScaleRepaintsTheDescription) {
  CardWidget* widget = MakeWidget();
  widget->RotateTo(0.5f, 0.5f, 0.1f);
  widget->ZoomTo(2.0f, 0.1f);
  for (int i = 0; i < 100; ++i) widget->Update(0.02f);
  EXPECT_NEAR(widget->rotation.x, 0.5f, 1e-3f);
  EXPECT_NEAR(widget->rotation.y, 0.5f, 1e-3f);
  EXPECT_NEAR(widget->zoom, 2.0f, 1e-3f);

  // Paints all texts first. Without this the title would not be cached either, and the check below
  // could not tell the two texts apart.
  widget->Render(0.0f, 0, 0);
  front->textScale = 1.25f;
  // Update compares the renderer's text scale with the one it saw last. A difference makes only
  // the description stale, and the new scale is remembered so that it happens once.
  widget->Update(0.0f);
  EXPECT_FALSE(widget->description.cached);
  EXPECT_TRUE(widget->title.cached);
  EXPECT_FLOAT_EQ(widget->lastTextScale, 1.25f);
}

TEST_F(CardWidgetDrawing, AddOnsDrawLastToFirstUnlessHidden) {
  struct Addon : Vyr::AppObject {
    Addon(std::string name, std::vector<std::string>* journal) : AppObject(std::move(name)), journal(journal) {}
    int Render(Vyr::VyrTime) override {
      journal->push_back("addon " + GetName());
      return 1;
    }
    std::vector<std::string>* journal;
  };
  // Of two add-ons in one group, the one inserted first is drawn last and so lies on top.
  CardWidget* widget = MakeWidget();
  for (const char* name : {"under 1", "under 2"})
    widget->InsertObject(new Addon(name, &journal), CardWidget::ADDONS_UNDER_TEXT, 1);
  widget->InsertObject(new Addon("top", &journal), CardWidget::ADDONS_TOP, 1);
  widget->Render(0.0f, 0, 0);
  const std::vector<std::string> draws = Draws();
  // Gives the index of a line, or the length of the list if the line is missing.
  const auto at = [&](const std::string& line) { return std::find(draws.begin(), draws.end(), line) - draws.begin(); };
  EXPECT_LT(at("front banner"), at("addon under 2"));
  EXPECT_LT(at("addon under 2"), at("addon under 1"));
  EXPECT_LT(at("addon under 1"), at("front description"));
  EXPECT_EQ(draws.back(), "addon top");

  journal.clear();
  // One switch turns off both groups, the one under the text and the one on top.
  widget->addonsShown = false;
  widget->Render(0.0f, 0, 0);
  EXPECT_TRUE(Lines("addon").empty());
}

TEST_F(CardWidgetDrawing, EachGroupTakesOnlyItsOwnClass) {
  CardWidget* widget = MakeWidget();
  StrongRef<CardWidgetEffect> effect(new CardWidgetEffect("glow"));
  // A group refuses an object of a foreign class and reports that no group took it. The strong
  // reference keeps the effect usable for the second attempt, where the widget chooses the group.
  EXPECT_EQ(widget->InsertObject(effect.Get(), CardWidget::PROPERTIES), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(widget->InsertObject(effect.Get()), CardWidget::EFFECTS);
  // Created by class name alone, without a provider, so the widget has to fall back on the default
  // one.
  StrongRef<Vyr::Object> made(Vyr::Class::FindClass("CardWidget")->CreateObjInstance("made"));
  ASSERT_NE(Vyr::Cast<CardWidget>(made.Get()), nullptr);
  EXPECT_EQ(Vyr::Cast<CardWidget>(made.Get())->GetCacheProvider(), CardWidgetDefaults::GetDefaultCacheProvider().get());
  // A widget enters the set of live instances whichever way it was constructed.
  EXPECT_EQ(CardWidget::Instances().count(Vyr::Cast<CardWidget>(made.Get())), 1u);
}

TEST_F(CardWidgetDrawing, ALargeCardUiSizeReskinsEveryLiveWidget) {
  CardRendererProvider provider;
  CardWidget* first = MakeWidget("first");
  CardWidget* second = MakeWidget("second");
  // Drawn once so that its title is cached; only then does the check below show that the new skin
  // made it stale.
  first->Render(0.0f, 0, 0);
  // The third argument tells the live widgets to take the new renderer over.
  provider.ApplyCardUiSize(2, 1.25f, true);
  const std::shared_ptr<CardRenderer> large = provider.GetRenderer(CardRendererProvider::kLargeFrontStyle);
  for (CardWidget* widget : {first, second}) {
    EXPECT_EQ(widget->GetFrontRenderer(), large);
    EXPECT_FALSE(widget->title.cached);
  }
  EXPECT_FLOAT_EQ(large->GetTextScale(), 1.25f);

  // Without the notice the widgets keep their renderer.
  provider.ApplyCardUiSize(0, 1.0f);
  // The size changed without the third argument, so the provider's new choice does not reach
  // existing widgets.
  EXPECT_EQ(first->GetFrontRenderer(), large);
}

}  // namespace
