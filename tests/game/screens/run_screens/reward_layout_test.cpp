// The reward choice window over artifacts: its row, its one choice event to the parent and the
// back-out, with the confirmation a single artifact asks for.
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/graphics_settings.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "game/rules/content/artifact_class.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace {

using Vyr::StrongRef;

constexpr int kEscape = 27;

// The window's parent: records the events that reach it.
class Opener : public Vyr::GUIWidget {
 public:
  Opener() : Vyr::GUIWidget("opener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The cast runs for every event, but param and sender are read only after the kind has matched
    // one of the two choice events. Other kinds are answered with 1 and leave no trace, so the
    // size of the list counts choices alone.
    auto* e = static_cast<Vyr::Event*>(event);
    if (event->kind == &DskGUIEventArtifactChosen || event->kind == &DskGUIEventCardChosen)
      received.push_back({event->kind, e->param, e->sender});
    return 1;
  }
  struct Received {
    const void* kind;
    int32_t id;
    // A plain pointer, kept for identity comparison. The artifacts compared with it stay alive
    // because the fixture holds them until TearDown.
    Vyr::Object* payload;
  };
  std::vector<Received> received;
};

// Builds a common GUI, a recording parent and ten artifacts for each test, so nothing carries over
// from one test to the next.
class RewardLayoutTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    opener = new Opener;
    for (int i = 0; i < 10; ++i) {
      artifacts.emplace_back(new DskArtifactClass("artifact" + std::to_string(i)));
      // Types cycle through 1, 2, 3: artifact0 has type 1, artifact2 has type 3 and artifact3 has
      // type 1 again.
      artifacts.back()->type = 1 + i % 3;
    }
  }
  void TearDown() override {
    // The fixture's references are dropped in reverse order of creation, and before the base
    // TearDown runs, so none of these objects is still held by the fixture when the base cleans
    // up.
    artifacts.clear();
    opener.Reset();
    gui.Reset();
    FreshRootTest::TearDown();
  }
  // The count must not exceed the ten artifacts of SetUp, as the index is unchecked. The choices
  // are made before the window joins its parent. The returned reference keeps the window alive
  // after it has left the parent, which lets a test still query it.
  StrongRef<DskRewardLayout> Open(size_t count) {
    std::vector<DskArtifactClass*> offer;
    for (size_t i = 0; i < count; ++i) offer.push_back(artifacts[i].Get());
    StrongRef<DskRewardLayout> layout(new DskRewardLayout("Card Reward"));
    layout->ShowArtifactChoices(offer);
    opener->InsertObject(layout.Get());
    return layout;
  }
  // One frame of the window, with the keys pressed in it.
  void Frame(DskRewardLayout* layout, std::vector<int> keys = {}) {
    Vyr::InputState& input = root->GetInputState();
    // A key counts as newly pressed and held for this one update. It is zeroed afterwards so that
    // the next Frame does not see the same press again.
    for (int key : keys) input.keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    // Only the window is updated, not the whole root, so anything a test sees change between two
    // frames comes from this call.
    layout->Update(0.016f);
    for (int key : keys) input.keys[key] = 0;
  }
  bool IsOpen(DskRewardLayout* layout) const {
    std::vector<Vyr::Object*> children;
    opener->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // Compares addresses, so another window still inserted in the same parent does not count as
    // this one.
    return std::find(children.begin(), children.end(), layout) != children.end();
  }

  StrongRef<DskGameCommonGUI> gui;
  StrongRef<Opener> opener;
  std::vector<StrongRef<DskArtifactClass>> artifacts;
};

TEST_F(RewardLayoutTest, ArtifactsAreShownInACentredRowTheLastOneLeftmostWithHotkeysOneToNine) {
  StrongRef<DskRewardLayout> layout = Open(3);
  EXPECT_EQ(layout->GetTitle()->GetLabel(), "rewards_spec_title_artifact");
  // The label above is a string table key rather than display text; this flag is what makes the
  // title look it up.
  EXPECT_TRUE(layout->GetTitle()->GetUseTable());
  EXPECT_EQ(layout->GetBackButton()->GetEventId(), DskRewardLayout::kArtifactBackId);
  EXPECT_EQ(layout->GetRewardIndex(), 0);
  EXPECT_FALSE(layout->IsSingleArtifact());

  const Vyr::Point2D<float> screen = layout->GetSize();
  const auto& widgets = layout->GetChoiceWidgets();
  ASSERT_EQ(widgets.size(), 3u);
  // Sums the middles of the offers. With width w and a gap of 100 they lie at -(w + 100), 0 and w
  // + 100 from the screen's middle, so their average is the middle itself.
  float centre = 0;
  for (size_t k = 0; k < widgets.size(); ++k) {
    auto* widget = Vyr::Cast<DskArtifactRewardWidget>(widgets[k].Get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetName(), "artifact");
    // For k = 0, 1, 2 this expects artifacts 2, 1, 0: the widget list runs left to right, opposite
    // to the order of the offer.
    EXPECT_EQ(widget->GetArtifact(), artifacts[2 - k].Get()) << "made from the last offer to the first";
    EXPECT_EQ(widget->GetHotkey(), '1' + static_cast<int>(k));
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_FLOAT_EQ(widget->GetPosition().y, (screen.y - size.y) * 0.5f);
    if (k > 0) {
      EXPECT_FLOAT_EQ(widget->GetPosition().x - widgets[k - 1]->GetPosition().x, size.x + 100.0f);
    }
    centre += widget->GetPosition().x + size.x * 0.5f;
  }
  EXPECT_FLOAT_EQ(centre / 3.0f, screen.x * 0.5f) << "the row is symmetric around the middle";

  StrongRef<DskRewardLayout> single = Open(1);
  EXPECT_TRUE(single->IsSingleArtifact());
  Vyr::GUIWidget* only = single->GetChoiceWidgets()[0].Get();
  // Centring means x = (screen - width) / 2, which rearranges to 2x + width = screen.
  EXPECT_FLOAT_EQ(only->GetPosition().x * 2.0f + only->GetSize().x, single->GetSize().x);

  StrongRef<DskRewardLayout> ten = Open(10);
  std::vector<int32_t> hotkeys;
  for (const auto& widget : ten->GetChoiceWidgets())
    hotkeys.push_back(Vyr::Cast<DskArtifactRewardWidget>(widget.Get())->GetHotkey());
  // Hotkeys are character codes, so '1' + 9 would be ':' and no digit. The tenth offer gets 0
  // instead.
  EXPECT_EQ(hotkeys, (std::vector<int32_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9', 0}));
}

// Notes the transform it is drawn under: where a corner of the widget lands on the screen.
class TransformProbe : public Vyr::GUIWidget {
 public:
  TransformProbe() : Vyr::GUIWidget("probe") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    // Read during the draw, since the offer puts its scaling in place only while it renders its
    // children.
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    scale = m(0, 0);
    // The point (x, y) lands at (x * m00 + m30, y * m11 + m31).
    origin = {m(3, 0), m(3, 1)};
    ++draws;
    return 1;
  }
  float scale = 0;
  Vyr::Point2D<float> origin;
  int draws = 0;
};

// Opens a clip on its own rectangle as it is drawn, as a paper sheet's groups do, and notes what the
// device clips to and what the pass is told.
class ClipProbe : public Vyr::GUIWidget {
 public:
  ClipProbe() : Vyr::GUIWidget("clip probe") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
    // The offset handed down is the parent's place on the screen; adding the widget's own position
    // gives its unscaled screen rectangle.
    const Vyr::Point3D<float> at = offset + GetPosition();
    Vyr::ClipRectScope clip;
    const Vyr::ClipRect shown = clip.Narrow({at.x, at.y, at.x + GetSize().x, at.y + GetSize().y});
    // The device state must be copied while the clip is still open, because Restore below puts the
    // earlier clip back.
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    device = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
    pass = {shown.x1, shown.y1, shown.x2, shown.y2};
    clip.Restore();
    return 1;
  }
  Vyr::GUIRect device, pass;
};

// A font whose every text wraps to the height it is given.
class TallFont : public Vyr::Font {
 public:
  explicit TallFont(float height) : Vyr::Font("fonts\\tall.vyr_fnt"), height_(height) {}
  float GetTextHeightInRect(const Vyr::TextRect&, float, uint32_t, const char*, float lineSpacing, uint32_t,
                            const Vyr::SpriteInfo*) override {
    // Kept so a test can check both that the text was measured at all and which spacing was asked
    // for.
    lineSpacings.push_back(lineSpacing);
    return height_;
  }
  std::vector<float> lineSpacings;

 private:
  float height_;
};

// An offer grows in over half a second and swells by 5 % under the pointer; it and its children are
// drawn scaled about its centre, and the transform is given back after.
// The transform is the device's: drawn on the recording device.
class RewardOfferDrawingTest : public TextureTest::RenderFixture {};

TEST_F(RewardOfferDrawingTest, AnArtifactOfferGrowsInAndSwellsUnderThePointer) {
  StrongRef<DskArtifactRewardWidget> offer(new DskArtifactRewardWidget("artifact"));
  // Position (100, 50) and size 200 by 300 put the centre at (200, 200), the fixed point of all
  // the scaling below.
  offer->SetSize({200, 300});
  offer->SetPosition({100, 50, 0});
  StrongRef<TransformProbe> probe(new TransformProbe);
  offer->InsertObject(probe.Get(), Vyr::GUIWidget::WIDGETS);
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  struct Step {
    float dt;
    bool over;
    float scale;
  };
  // ease(0.25) = 0.125; ease(0.5) = 0.5; grown: 1; hovered a quarter second: 1 + 0.05.
  const Step steps[] = {{0.125f, false, 0.125f}, {0.125f, false, 0.5f}, {0.5f, false, 1.0f}, {0.25f, true, 1.05f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scale);
    // (200, 200) is the offer's centre and (1000, 1000) is well outside it. The move must come
    // before UpdateWidget, which works out the scale for the new pointer place.
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, s.over ? 200 : 1000, s.over ? 200 : 1000);
    offer->UpdateWidget(s.dt, {0, 0, 0});
    EXPECT_FLOAT_EQ(offer->GetScale(), s.scale);
    offer->RenderWidget(0, {0, 0, 0}, 0);
    EXPECT_FLOAT_EQ(probe->scale, s.scale);
    // The centre (200, 200) stays where it is.
    EXPECT_NEAR(200 * s.scale + probe->origin.x, 200, 1e-3);
    EXPECT_NEAR(200 * s.scale + probe->origin.y, 200, 1e-3);
    // Checked after each draw, as a scale left behind would carry over into whatever is drawn
    // next.
    EXPECT_EQ(DX8::GetTransform().m[0][0], before.m[0][0]);
  }
}

// A clip opened inside a scaled offer, and the clip given to the offer, are scaled about the offer's
// centre as its drawing is: a sheet swollen under the pointer is not cut at its unscaled edges.
TEST_F(RewardOfferDrawingTest, AnOffersClipsAreScaledAboutItsCentreWithIt) {
  StrongRef<DskArtifactRewardWidget> offer(new DskArtifactRewardWidget("artifact"));
  offer->SetSize({200, 300});
  offer->SetPosition({100, 50, 0});
  StrongRef<ClipProbe> probe(new ClipProbe);
  // Reaching out of the offer's given clip on the left.
  probe->SetPosition({-20, 30, 0});
  probe->SetSize({100, 50});
  offer->InsertObject(probe.Get(), Vyr::GUIWidget::WIDGETS);
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  const Vyr::GUIRect given{110, 60, 290, 340}, child{80, 80, 180, 130};
  // Growing in, grown, swollen under the pointer.
  const struct Step {
    float dt;
    bool over;
    float scale;
  } steps[] = {{0.25f, false, 0.5f}, {0.5f, false, 1.0f}, {0.25f, true, 1.05f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.scale);
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, step.over ? 200 : 1000, step.over ? 200 : 1000);
    offer->UpdateWidget(step.dt, {0, 0, 0});
    ASSERT_FLOAT_EQ(offer->GetScale(), step.scale);
    DX8::SetClipping(false);
    // The outer clip has to be set before the offer renders, since the offer scales the clip it
    // finds.
    DX8::SetClipRect(given.left, given.top, given.right, given.bottom);
    offer->RenderWidget(0, {0, 0, 0}, 0);
    DX8::SetClipRect(0, 0, 0, 0);
    // Maps an unscaled coordinate to the screen about the centre at 200. At 1.05 the left edge 110
    // becomes 105.5 and the top 80 becomes 74; at 0.5 they become 155 and 140.
    const auto at = [&](float v) { return 200 + (v - 200) * step.scale; };
    // The left edge comes from the given clip and the other three from the probe, so both
    // rectangles are shown to be scaled and intersected.
    EXPECT_NEAR(probe->device.left, at(given.left), 1e-3);
    EXPECT_NEAR(probe->device.top, at(child.top), 1e-3);
    EXPECT_NEAR(probe->device.right, at(child.right), 1e-3);
    EXPECT_NEAR(probe->device.bottom, at(child.bottom), 1e-3);
    // The pass is told its rectangle in its own drawing space.
    EXPECT_NEAR(probe->pass.left, given.left, 1e-3);
    EXPECT_NEAR(probe->pass.top, child.top, 1e-3);
    EXPECT_NEAR(probe->pass.right, child.right, 1e-3);
    EXPECT_NEAR(probe->pass.bottom, child.bottom, 1e-3);
  }
}

// A description taller than its box makes the box and the card behind it grow by the difference,
// measured with a line spacing of 1.2; the offer itself keeps its size.
TEST_F(RewardLayoutTest, AnArtifactsDescriptionGrowsItsCardToItsText) {
  auto* package = new VyrTest::MemoryPackage("frames");
  root->InsertObject(package, Vyr::Root::PACKAGES);
  // The layout file must be in the package before an offer is constructed, because the offer's
  // children are looked up right after construction.
  ASSERT_TRUE(Vyr::Content::BuildRewardArtifact(package->files[DskArtifactRewardWidget::kLayoutFile]));
  for (float height : {10.0f, 900.0f}) {
    SCOPED_TRACE(height);
    StrongRef<DskArtifactRewardWidget> offer(new DskArtifactRewardWidget("artifact"));
    auto* layout = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(offer.Get(), "layout"));
    auto* description = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(offer.Get(), "layout/description"));
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(description, nullptr);
    StrongRef<TallFont> font(new TallFont(height));
    // The font is set and the three sizes are read before SetArtifact, which is the call that
    // measures the text and resizes the box and card.
    description->SetFont(font.Get());
    const Vyr::Point2D<float> own = offer->GetSize(), card = layout->GetSize(), box = description->GetSize();
    offer->SetArtifact(artifacts[0].Get());
    ASSERT_FALSE(font->lineSpacings.empty());
    EXPECT_FLOAT_EQ(font->lineSpacings.back(), 1.2f);
    // Growth is never negative, so a short text leaves the box as it was. For a box 100 high, a
    // text of 900 would add 800 to both box and card, while a text of 10 would add nothing.
    const float grown = std::max(0.0f, height - box.y);
    EXPECT_FLOAT_EQ(description->GetSize().y, box.y + grown);
    EXPECT_FLOAT_EQ(layout->GetSize().y, card.y + grown);
    EXPECT_FLOAT_EQ(description->GetSize().x, box.x);
    EXPECT_EQ(offer->GetSize(), own);
  }
}

TEST_F(RewardLayoutTest, TheChosenArtifactGoesToTheParentOnTheNextUpdateAndTheWindowLeaves) {
  StrongRef<DskRewardLayout> layout = Open(3);
  auto* widget = Vyr::Cast<DskArtifactRewardWidget>(layout->GetChoiceWidgets()[1].Get());
  // Choosing only marks the window as closing. The event waits for the next update, which is why
  // the parent has received nothing yet.
  widget->Choose();
  EXPECT_TRUE(layout->IsClosing());
  EXPECT_TRUE(opener->received.empty());
  // Escape is pressed in the very frame that delivers the choice. Exactly one event may come out,
  // the artifact's, and no back-out beside it.
  Frame(layout.Get(), {kEscape});
  ASSERT_EQ(opener->received.size(), 1u);
  EXPECT_EQ(opener->received[0].kind, &DskGUIEventArtifactChosen);
  EXPECT_EQ(opener->received[0].id, 0);
  // The middle of three is the same artifact counted from either end, so this index does not
  // depend on the reversed order.
  EXPECT_EQ(opener->received[0].payload, artifacts[1].Get());
  EXPECT_FALSE(IsOpen(layout.Get()));
}

TEST_F(RewardLayoutTest, TheHotkeyTakesItsArtifact) {
  StrongRef<DskRewardLayout> layout = Open(3);
  Frame(layout.Get(), {'3'});
  // The key press makes the choice in the first frame; this second one, without keys, lets the
  // choice reach the parent.
  Frame(layout.Get());
  ASSERT_EQ(opener->received.size(), 1u);
  EXPECT_EQ(opener->received[0].payload, artifacts[0].Get()) << "the third made shows the first offer";
}

TEST_F(RewardLayoutTest, BackingOutSendsTheCardChoiceWithoutPayload) {
  struct Case {
    const char* name;
    size_t offers;
    bool byButton;
    bool typing;
    bool closes;
  };
  // Each case offers two or more artifacts, because a single one would raise the confirmation box
  // instead of closing.
  const Case cases[] = {
      {"Escape over several artifacts", 3, false, false, true},
      {"the back button over several artifacts", 2, true, false, true},
      {"Escape while a text input has the keyboard", 3, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent is shared by all cases, so events of the case before must be dropped for the
    // count of one to hold.
    opener->received.clear();
    StrongRef<DskRewardLayout> layout = Open(c.offers);
    StrongRef<Vyr::GUIInputbox> input(new Vyr::GUIInputbox("input"));
    if (c.typing) Vyr::GUIWidget::SetFocus(input.Get());
    if (c.byButton) {
      // The press is handed straight to the window with the back button's id and sender, so no
      // pointer has to be simulated. The event goes out with the Frame that follows.
      Vyr::Event pressed(&Vyr::GUIEventActivated, DskRewardLayout::kArtifactBackId, layout->GetBackButton());
      EXPECT_EQ(layout->ProcessEvent(&pressed), 0);
      Frame(layout.Get());
    } else {
      Frame(layout.Get(), {kEscape});
    }
    // Focus is set through a static call and outlives the case. It is cleared here so that a later
    // case does not start with the keyboard taken, and before this case's input goes away.
    Vyr::GUIWidget::SetFocus(nullptr);
    EXPECT_EQ(IsOpen(layout.Get()), !c.closes);
    if (!c.closes) {
      EXPECT_TRUE(opener->received.empty());
      // The window that stayed open has sent nothing, so the checks on the first received event
      // must be skipped.
      continue;
    }
    ASSERT_EQ(opener->received.size(), 1u);
    EXPECT_EQ(opener->received[0].kind, &DskGUIEventCardChosen);
    EXPECT_EQ(opener->received[0].payload, nullptr);
  }
}

TEST_F(RewardLayoutTest, ASingleArtifactAsksBeforeBackingOut) {
  StrongRef<DskRewardLayout> layout = Open(1);
  Frame(layout.Get(), {kEscape});
  // Held by its own reference, so the box can still be used after the window has let go of it in
  // Cancel or Accept.
  StrongRef<DskMessageBox> box(layout->GetConfirmBox());
  ASSERT_NE(box.Get(), nullptr);
  EXPECT_EQ(box->GetLabel(), "adventure_screen_confirm_title");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "adventure_location_snatch_confirm_msg");
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "wnd_btn_confirm");
  EXPECT_EQ(box->GetCancelButton()->GetLabel(), "retire_cancel_label");
  EXPECT_TRUE(IsOpen(layout.Get()));
  // Asking is not closing: until the box is accepted, the window must stay open and take no step
  // towards leaving.
  EXPECT_FALSE(layout->IsClosing());

  // Refused: the window stays, and a later Escape asks again.
  box->Cancel();
  EXPECT_EQ(layout->GetConfirmBox(), nullptr);
  Frame(layout.Get());
  EXPECT_TRUE(IsOpen(layout.Get()));
  EXPECT_TRUE(opener->received.empty());

  Frame(layout.Get(), {kEscape});
  // The second Escape needs a fresh lookup, since the window gave up the first box when it was
  // refused.
  box = layout->GetConfirmBox();
  ASSERT_NE(box.Get(), nullptr);
  box->Accept();
  EXPECT_TRUE(layout->IsClosing());
  // Accepting works like choosing: the window is marked as closing at once and sends its event in
  // the next update.
  Frame(layout.Get());
  ASSERT_EQ(opener->received.size(), 1u);
  EXPECT_EQ(opener->received[0].kind, &DskGUIEventCardChosen);
  EXPECT_EQ(opener->received[0].payload, nullptr);
  EXPECT_FALSE(IsOpen(layout.Get()));
}

TEST_F(RewardLayoutTest, ClosingWithoutChoiceSkipsTheQuestion) {
  StrongRef<DskRewardLayout> layout = Open(1);
  // With one artifact Escape would ask first; this call goes past the box, and the back-out event
  // still arrives with the next frame.
  layout->CloseWithoutChoice();
  EXPECT_EQ(layout->GetConfirmBox(), nullptr);
  Frame(layout.Get());
  ASSERT_EQ(opener->received.size(), 1u);
  EXPECT_EQ(opener->received[0].kind, &DskGUIEventCardChosen);
}

TEST_F(RewardLayoutTest, TheWindowWorksWithoutItsFiles) {
  // No package is inserted here, so the window has no layout file to read. It must still take the
  // design size from the settings and have a message widget.
  StrongRef<DskRewardLayout> layout(new DskRewardLayout("Card Reward"));
  const Vyr::GraphicsSettings& settings = root->GetSettings();
  EXPECT_EQ(layout->GetSize().x, static_cast<float>(settings.DesignWidth()));
  EXPECT_EQ(layout->GetSize().y, static_cast<float>(settings.DesignHeight()));
  ASSERT_NE(layout->GetMessage(), nullptr);
  layout->SetMessage("adventure_location_snatch_confirm_msg");
  EXPECT_EQ(layout->GetMessage()->GetLabel(), "adventure_location_snatch_confirm_msg");
  EXPECT_TRUE(layout->GetMessage()->GetUseTable());
  layout->SetMessage("");
  EXPECT_FALSE(layout->GetMessage()->GetUseTable());
}

}  // namespace
