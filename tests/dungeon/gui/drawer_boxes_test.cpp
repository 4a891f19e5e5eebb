// The drawer's thin frame and its input and key-select boxes, as submitted to the recording device.
#include <string>
#include <vector>

#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/dungeon/gui/measured_text_font.h"

namespace {

using DrawerTest::Quad;
using DungeonGuiTest::MeasuredTextFont;
using Vyr::StrongRef;

// An input box whose hover amount the test sets.
class HoveredInputbox : public Vyr::GUIInputbox {
 public:
  using GUIInputbox::GUIInputbox;
  void SetHover(float amount) { glow_ = amount; }
};

class BoxTest : public DrawerTest::DrawerFixture {
 protected:
  // The sizes go in here because the test framework runs the constructor before SetUp, and
  // DrawerFixture::SetUp cuts the atlas sprites from this map; an entry made later would not reach
  // the atlas.
  BoxTest() {
    // Thin-frame corners of four different sizes, so that each edge's span names its corners.
    sizes[138] = {6, 8, 0, 0};
    sizes[139] = {4, 5, 0, 0};
    sizes[140] = {7, 9, 0, 0};
    sizes[141] = {3, 2, 0, 0};
    sizes[142] = {5, 3, 0, 0};
    sizes[143] = {2, 6, 0, 0};
  }
  void SetUp() override {
    DrawerFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
    // checked here before going on.
    if (HasFatalFailure()) return;
    font = new MeasuredTextFont;
  }
  void TearDown() override {
    // Focus is set through a static call and the last key-select case leaves its box focused;
    // clearing it here keeps the next test from starting with it.
    Vyr::GUIWidget::SetFocus(nullptr);
    font.Reset();
    DrawerFixture::TearDown();
  }
  // Gives the joined extent of however many quads an edge is made of. With no quads it stays {1e9,
  // -1e9}, which matches no expected span, so a missing edge fails the comparison.
  static std::pair<float, float> Span(const std::vector<Quad>& quads, bool vertical) {
    std::pair<float, float> span{1e9f, -1e9f};
    for (const Quad& q : quads) {
      span.first = std::min(span.first, vertical ? q.Top() : q.Left());
      span.second = std::max(span.second, vertical ? q.Bottom() : q.Right());
    }
    return span;
  }
  // The untextured quads drawn in `colour`.
  static int CountFills(const std::vector<Quad>& quads, uint32_t colour, float left, float top) {
    // Matches the first vertex's colour and the exact top-left corner; width and height are not
    // compared.
    int n = 0;
    for (const Quad& q : quads)
      if (q.v[0].color == colour && q.Left() == left && q.Top() == top) ++n;
    return n;
  }
  // Feeds the text to the string table through an in-memory file, so a test defines the strings
  // behind the keys it uses.
  void LoadStrings(const std::string& text) {
    StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile);
    strings->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(strings.Get());
  }
  StrongRef<MeasuredTextFont> font;
};

TEST_F(BoxTest, TheThinFrameTakesItsCornersByStyleAndRunsItsEdgesBetweenThem) {
  struct Case {
    int style, topLeft, bottomRight;
  };
  // Style 0 expects the same pair as style 9. Corners 139 and 141 are shared by all three styles.
  for (const Case& c : {Case{9, 138, 140}, Case{10, 142, 143}, Case{0, 138, 140}}) {
    SCOPED_TRACE(c.style);
    drawer->DrawThinFrame(100, 50, 200, 120, 0, c.style, 0xFF112233u);
    std::vector<Quad> quads = Quads();
    const Vyr::SpriteRecord& tl = Sprite(c.topLeft);
    const Vyr::SpriteRecord& br = Sprite(c.bottomRight);
    struct Corner {
      int sprite;
      float x, y;
    };
    // The corners' hot spots are 0, 0, so a quad's top left is the point its corner was anchored
    // at: 100 + 200 = 300 across and 50 + 120 = 170 down.
    for (const Corner& k : {Corner{c.topLeft, 100, 50}, Corner{139, 300, 50}, Corner{c.bottomRight, 300, 170},
                            Corner{141, 100, 170}}) {
      std::vector<Quad> corner = QuadsOf(quads, k.sprite);
      ASSERT_EQ(corner.size(), 1u) << k.sprite;
      EXPECT_FLOAT_EQ(corner[0].Left(), k.x) << k.sprite;
      EXPECT_FLOAT_EQ(corner[0].Top(), k.y) << k.sprite;
      EXPECT_EQ(corner[0].v[0].color, 0xFF112233u);
    }
    // The unused pair of the other style is not drawn.
    for (int other : {138, 140, 142, 143})
      if (other != c.topLeft && other != c.bottomRight) { EXPECT_TRUE(QuadsOf(quads, other).empty()) << other; }
    // An edge starts and stops where its neighbouring corners end. For style 9 the top runs from
    // 100 + 6 = 106 to 300 - 4 = 296 and the right side from 50 + 5 = 55 to 170 - 9 = 161. A
    // corner measured by mistake would shift one of these numbers.
    const float w139 = 4, h139 = 5, w141 = 3, h141 = 2;
    EXPECT_EQ(Span(QuadsOf(quads, 144), false), std::make_pair(100 + float(tl.width), 300 - w139));
    EXPECT_EQ(Span(QuadsOf(quads, 145), true), std::make_pair(50 + h139, 170 - float(br.height)));
    EXPECT_EQ(Span(QuadsOf(quads, 146), false), std::make_pair(100 + w141, 300 - float(br.width)));
    EXPECT_EQ(Span(QuadsOf(quads, 147), true), std::make_pair(50 + float(tl.height), 170 - h141));
  }
}

TEST_F(BoxTest, AnInputBoxGlowsOnlyWhileTheGamepadDrivesTheInterface) {
  StrongRef<HoveredInputbox> box(new HoveredInputbox("name", {20, 30, 0}, {150, 24}));
  box->SetFilterColor(Vyr::Color(0xC0A0B0C0u));
  box->SetFont(font.Get());
  box->SetLabel("hero");
  struct Case {
    const char* what;
    uint8_t padMode;
    int32_t cursorUsers;
    float hover;
    uint32_t glowAlpha;  // 0: no second frame
  };
  // The glow's alpha is the filter's alpha times the hover amount: 0xC0 is 192, so 0.5 gives 96,
  // or 0x60. A counter of 0 or 2 lets the glow through, while -1 blocks it even at full hover.
  const Case cases[] = {
      {"mouse, fully hovered", 0, 0, 1, 0},
      {"pad", 1, 0, 0.5f, 0x60},
      {"pad, a screen uses it as the mouse", 1, 2, 1, 0xC0},
      {"pad, the counter below zero", 1, -1, 1, 0},
  };
  Vyr::InputState& input = root->GetInputState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.padMode = c.padMode;
    input.cursorUsers = c.cursorUsers;
    box->SetHover(c.hover);
    font->texts.clear();
    drawer->DrawInputbox(box.Get(), 0, {5, 5, 0}, 0);
    std::vector<Quad> quads = Quads();
    const Vyr::GUIRect r = box->GetRect({5, 5, 0});
    // The fill keeps its own colour although the box has a filter colour; only the frames below
    // take the filter.
    EXPECT_EQ(CountFills(quads, 0x4D000000u, r.left, r.top), 1);
    // A thin frame has one top-left corner, so counting sprite 138 counts the frames: the box's
    // own first, then the glow.
    std::vector<Quad> corners = QuadsOf(quads, 138);
    ASSERT_EQ(corners.size(), c.glowAlpha ? 2u : 1u);
    EXPECT_EQ(corners[0].v[0].color, 0xC0A0B0C0u);
    EXPECT_FLOAT_EQ(corners[0].Left(), r.left);
    if (c.glowAlpha) { EXPECT_EQ(corners[1].v[0].color, (c.glowAlpha << 24) | 0xA0B0C0u); }
    ASSERT_FALSE(font->texts.empty());
    // Only the start of the text is compared, so anything drawn after the label does not matter.
    EXPECT_EQ(font->texts.back().text.find("hero"), 0u);
  }
  // These two belong to the root's input state and not to the box, so they are put back after the
  // last case.
  input.padMode = 0;
  input.cursorUsers = 0;
}

TEST_F(BoxTest, TheKeySelectBoxShowsItsKeyThePromptWhileFocusedAndTheRefusalWhileItFlashes) {
  LoadStrings("emw_select_key = \"Press a key\"\nemw_key_refused = \"Not that one\"\n");
  StrongRef<Vyr::GUIKeySelectBox> box(new Vyr::GUIKeySelectBox("jump", {40, 10, 0}, {120, 20}));
  box->SetFont(font.Get());
  box->SetLabel("Space");
  // The feedback text is given as a string key; the last case expects the string loaded for it
  // above.
  box->SetFeedbackText("emw_key_refused");

  struct Case {
    const char* what;
    bool focused, refused;
    std::string text;
    uint32_t colour;
  };
  const Case cases[] = {
      {"idle", false, false, "Space", 0xFFFFFFFFu},
      {"focused", true, false, "Press a key", 0xFFFFCDCDu},
      {"focused and refused", true, true, "Not that one", 0xFFFF6464u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vyr::GUIWidget::SetFocus(c.focused ? box.Get() : nullptr);
    if (c.refused) {
      // A key the input method holds back is refused and flashes.
      root->GetInputState().keys[Vyr::GUIKeySelectBox::kImeProcessKey] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
      // One update with the key marked as pressed makes the focused box refuse it. The key is
      // cleared straight after, and the draw below must come while the feedback time is still
      // above 0.
      box->UpdateWidget(0, {});
      root->GetInputState().keys[Vyr::GUIKeySelectBox::kImeProcessKey] = 0;
      ASSERT_TRUE(box->IsRefused());
      ASSERT_GT(box->GetFeedbackTime(), 0);
    }
    font->texts.clear();
    drawer->DrawKeySelectBox(box.Get(), 0, {0, 0, 0}, 0);
    std::vector<Quad> quads = Quads();
    EXPECT_EQ(CountFills(quads, 0x4D000000u, 40, 10), 1);
    EXPECT_EQ(QuadsOf(quads, 138).size(), 1u);
    ASSERT_EQ(font->texts.size(), 1u);
    const MeasuredTextFont::Text& t = font->texts[0];
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.colour, c.colour);
    EXPECT_EQ(t.flags, 6u);
    EXPECT_FLOAT_EQ(t.lineSpacing, 1.2f);
  }
}

TEST_F(BoxTest, ANarrowKeySelectBoxKeepsItsTextUpToItsRightEdge) {
  // The left margin is 5 throughout. The right side is the width less 5 as long as that is not
  // below 5: 120 gives 115, and 10 gives 5, an empty rectangle. At 9 the result would be 4, so the
  // full 9 is used; a width of 4 likewise gives 4, with the left side still at 5.
  struct Case {
    float width, left, right;
  };
  // From 9 units the margins would cross; the text then runs to the edge.
  for (const Case& c : {Case{120, 5, 115}, Case{10, 5, 5}, Case{9, 5, 9}, Case{4, 5, 4}}) {
    SCOPED_TRACE(c.width);
    // The box sits at the origin, so the text's rectangle can be compared with the width directly.
    // It gets no label, yet one text is still expected.
    StrongRef<Vyr::GUIKeySelectBox> box(new Vyr::GUIKeySelectBox("k", {0, 0, 0}, {c.width, 20}));
    box->SetFont(font.Get());
    font->texts.clear();
    drawer->DrawKeySelectBox(box.Get(), 0, {0, 0, 0}, 0);
    ASSERT_EQ(font->texts.size(), 1u);
    EXPECT_FLOAT_EQ(font->texts[0].rect.left, c.left);
    EXPECT_FLOAT_EQ(font->texts[0].rect.right, c.right);
  }
}

}  // namespace
