// The dungeon list box: content height, scrolling by wheel and drag, the scroll bar's layout, its
// record, its two drawn layers; and the toolkit list box's corner frame scaled by its label.
#include "dungeon/gui/widgets/gui_list_box.h"
#include "dungeon/gui/widgets/gui_list_box_button.h"
#include "dungeon/gui/widgets/gui_list_box_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/widget_input.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/engine/text/recording_font.h"
#include "tests/engine/gui/frames_fixture.h"

namespace {

using DrawerTest::Quad;
using Vyr::StrongRef;

// Keeps the list and, where a test asks for one, the frame around it alive, and resets the shared
// widget input on both sides of a test so that a pointer or drag set in one does not reach the
// next.
class ListBoxTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would go on to use a root that may not be set up.
    if (HasFatalFailure()) return;
    OrvWidgetInput::Get() = OrvWidgetInput{};
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    OrvWidgetInput::Get() = OrvWidgetInput{};
    // The widgets are released while the base fixture's root and drawer still exist.
    frame.Reset();
    list.Reset();
    DrawerFixture::TearDown();
  }
  // A list box of 200 x 250 at (10, 10) with sections of the given heights, settled by one update.
  EmwGUIListBox* MakeList(const std::vector<float>& heights, bool inFrame = false) {
    list = new EmwGUIListBox("list", {10, 10, 0}, {200, 250});
    // With smoothing off, a test can compare the stored position directly after a single update.
    list->GetScrollbar()->SetSmooth(false);
    for (size_t i = 0; i < heights.size(); ++i) AddSection(heights[i], "section " + std::to_string(i));
    if (inFrame) {
      frame = new Vyr::GUIFrame("frame");
      frame->SetPosition({0, 0, 0});
      frame->SetSize({400, 400});
      frame->InsertObject(list.Get());
    }
    list->UpdateWidget(0, {0, 0, 0});
    return list.Get();
  }
  void AddSection(float height, const std::string& name) {
    auto* section = new EmwGUIListBoxSection(name);
    section->SetSize({200, height});
    list->InsertObject(section, Vyr::GUIWidget::WIDGETS, 1);
  }
  uint32_t Position() { return list->GetScrollbar()->GetStoredPos(); }
  // Gives the list one update with the wheel turned; negative notches scroll down. The cursor is
  // forced to (50, 50), inside the list, so a test of a cursor elsewhere has to set the input
  // itself. The wheel is cleared afterwards, or the next update would scroll again.
  void Wheel(float notches) {
    Vyr::InputState& input = root->GetInputState();
    input.cursorX = 50;
    input.cursorY = 50;
    input.wheel = notches;
    list->UpdateWidget(0, {0, 0, 0});
    input.wheel = 0;
  }

  StrongRef<EmwGUIListBox> list;
  StrongRef<Vyr::GUIFrame> frame;
};

TEST_F(ListBoxTest, SectionsAndTheirHeadersMakeTheContentHeightAndTheScrollRange) {
  MakeList({100, 50, 200});
  // The sections give 100 + 50 + 200 = 350 and each of the three adds a 40 high header: 350 + 120
  // = 470.
  EXPECT_FLOAT_EQ(list->GetContentHeight(), 470.0f);
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(bar->GetResolution(), 470u);
  EXPECT_EQ(bar->GetDisplayed(), 250u);
  // The bar stands 3 to the right of the list's right edge: 10 + 200 + 3 = 213.
  EXPECT_EQ(bar->GetPosition().x, 10.0f + 200 + 3);
  // The bar's size is given along its own axis: x is its length, here the list's height, and y its
  // thickness.
  EXPECT_EQ(bar->GetSize().x, 250.0f);
}

TEST_F(ListBoxTest, AContentHeightPast32BitsHoldsTheScrollRangeAtItsTop) {
  const float inf = std::numeric_limits<float>::infinity();
  // These heights do not fit the bar's 32-bit range, and converting such a float to an unsigned
  // integer is undefined in C++, so the range has to be limited before the conversion.
  for (float height : {1e12f, 3e38f, inf}) {
    SCOPED_TRACE(height);
    MakeList({height}, true);
    Vyr::GUIScrollbar* bar = list->GetScrollbar();
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_EQ(bar->GetResolution(), UINT32_MAX);
    EXPECT_EQ(bar->GetDisplayed(), 250u);
    // Scrolling must still work with the limited range: two notches of 75 give 150.
    Wheel(-2);
    EXPECT_EQ(Position(), 150u);
  }
}

TEST_F(ListBoxTest, TheWheelScrollsSeventyFivePixelsANotchWithinTheRange) {
  struct Case {
    const char* label;
    std::vector<float> notches;
    uint32_t position;
  };
  // The content is 470 high and 250 of it shows, so positions run from 0 to 220. Ten notches ask
  // for 750 and stop at 220. Down two and up one gives 150 - 75 = 75. A turn of -0.6 moves
  // nothing, neither 45 pixels nor a rounded whole notch.
  const Case cases[] = {
      {"one notch down", {-1}, 75},
      {"up at the top", {1}, 0},
      {"down then up", {-2, 1}, 75},
      {"far down stops at the end", {-10}, 470 - 250},
      {"a fraction of a notch", {-0.6f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeList({100, 50, 200}, true);
    for (float n : c.notches) Wheel(n);
    EXPECT_EQ(Position(), c.position);
  }
}

TEST_F(ListBoxTest, TheWheelNeedsTheCursorInsideTheFrameAndAnOpenInput) {
  MakeList({100, 50, 200}, true);
  root->GetInputState().blocked = 1;
  Wheel(-1);
  EXPECT_EQ(Position(), 0u);
  root->GetInputState().blocked = 0;
  Vyr::InputState& input = root->GetInputState();
  // Wheel would put the cursor back inside, so the input is set by hand here; x = 600 lies beyond
  // the frame, which ends at 400.
  input.cursorX = 600;
  input.wheel = -1;
  list->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(Position(), 0u);
  // Outside any frame the wheel is not the list's.
  MakeList({100, 50, 200}, false);
  Wheel(-1);
  EXPECT_EQ(Position(), 0u);
}

TEST_F(ListBoxTest, ShortContentHidesTheBarAndTheWheelOnlyLaysItOut) {
  MakeList({50}, true);
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  EXPECT_FALSE(bar->IsEnabled());
  // The content is 50 + 40 = 90 high, less than the 250 shown. The disabled bar then gets the
  // range 1 with 0 displayed in place of the real heights.
  EXPECT_EQ(bar->GetResolution(), 1u);
  EXPECT_EQ(bar->GetDisplayed(), 0u);
  Wheel(-1);
  EXPECT_EQ(Position(), 0u);
  EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(ListBoxTest, AChangeOfContentReturnsTheListToItsTop) {
  MakeList({100, 50, 200}, true);
  Wheel(-1);
  ASSERT_EQ(Position(), 75u);
  AddSection(30, "late");
  list->UpdateWidget(0, {0, 0, 0});
  // Four sections now: 100 + 50 + 200 + 30 = 380, plus four headers of 40, makes 540. The scroll
  // position of 75 is dropped although it would still fit the longer content.
  EXPECT_FLOAT_EQ(list->GetContentHeight(), 540.0f);
  EXPECT_EQ(Position(), 0u);
}

TEST_F(ListBoxTest, ScrollbarMarginsMoveAndShortenTheBar) {
  MakeList({100, 50, 200});
  // The setters lay the bar out at once, with no update in between. The top margin moves the bar
  // down and shortens it; the bottom margin just shortens it, leaving 250 - 20 - 30 = 200, and its
  // thickness stays 22.
  list->SetScrollbarTopMargin(20);
  EXPECT_EQ(list->GetScrollbar()->GetPosition().y, 10.0f + 20);
  EXPECT_EQ(list->GetScrollbar()->GetSize().x, 250.0f - 20);
  list->SetScrollbarBottomMargin(30);
  EXPECT_EQ(list->GetScrollbar()->GetSize().x, 250.0f - 20 - 30);
  EXPECT_EQ(list->GetScrollbar()->GetSize().y, 22.0f);
}

TEST_F(ListBoxTest, APointerDragInsideTheListScrollsItUnlessBlocked) {
  struct Case {
    const char* label;
    float x, y, dragY;
    bool objectBlocked, rootBlocked;
    uint32_t position;
  };
  // A drag of -100 moves the content by 15, so 0.15 of the drag is applied. The same drag
  // downwards would go below 0 and stops there. At x = 200 the pointer is still within the list,
  // which ends at 210, but in the strip by its right edge where drags are ignored. Either block
  // flag is enough to stop the drag.
  const Case cases[] = {
      {"drag up scrolls down", 50, 50, -100, false, false, 15},
      {"drag down at the top", 50, 50, 100, false, false, 0},
      {"over the bar's strip", 200, 50, -100, false, false, 0},
      {"the object blocks", 50, 50, -100, true, false, 0},
      {"the root blocks", 50, 50, -100, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // No frame is made: unlike the wheel, a drag works on a list that stands alone.
    MakeList({100, 50, 200});
    OrvWidgetInput& input = OrvWidgetInput::Get();
    input.hasPointer = true;
    input.pointer = {c.x, c.y};
    input.dragY = c.dragY;
    input.blocked = c.objectBlocked;
    root->GetInputState().blocked = c.rootBlocked ? 1 : 0;
    list->UpdateWidget(0, {0, 0, 0});
    // The root outlives this pass of the loop, so its block is lifted before the next case builds
    // and updates a new list.
    root->GetInputState().blocked = 0;
    EXPECT_EQ(Position(), c.position);
  }
}

TEST_F(ListBoxTest, RecordsKeepTheirFieldsByVersionAndVersionZeroFails) {
  // The widget's own record, then the list box's fields.
  std::vector<uint8_t> widgetRecord;
  {
    // The leading part comes from a real widget's own output, so the test does not depend on how
    // the base class lays out its record.
    StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("plain"));
    FramesTest::RecordStream out(false);
    ASSERT_TRUE(plain->Serialize(&out));
    widgetRecord = out.bytes;
  }
  // Each version gets the same bytes after its version number, whether it reads them or not. What
  // a version does not know stays unread at the end, and those fields must keep their defaults.
  auto record = [&](uint8_t version) {
    std::vector<uint8_t> bytes = widgetRecord;
    FramesTest::PutByte(bytes, version);
    FramesTest::PutByte(bytes, 0);  // layout off
    FramesTest::PutByte(bytes, 1);
    FramesTest::PutString(bytes, "fonts\\other.vyr_fnt");
    for (float f : {21.0f, 5.0f, 7.0f, 9.0f, 11.0f}) FramesTest::PutFloat(bytes, f);
    return bytes;
  };
  struct Case {
    uint8_t version;
    bool ok;
    float header, fade, top, bottom, right;
  };
  // The five floats are header, fade, top, bottom and right. Version 1 reads none of them, version
  // 2 the first four, and version 3 also the 11 for the right margin. Version 0 is refused, and
  // the object keeps its defaults.
  const Case cases[] = {
      {0, false, 40, 13, 0, 0, 13},
      {1, true, 40, 13, 0, 0, 13},
      {2, true, 21, 5, 7, 9, 13},
      {3, true, 21, 5, 7, 9, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.version));
    StrongRef<EmwGUIListBox> loaded(new EmwGUIListBox("loaded"));
    FramesTest::RecordStream in(true, record(c.version));
    EXPECT_EQ(loaded->Serialize(&in), c.ok);
    // Layout is on by default and the record holds a 0 for it, so it stays on just where reading
    // stopped before that byte.
    EXPECT_EQ(loaded->GetLayoutOn(), !c.ok) << "nothing of the list's own is read from a failed record";
    EXPECT_FLOAT_EQ(loaded->headerHeight, c.header);
    EXPECT_FLOAT_EQ(loaded->fadeHeight, c.fade);
    EXPECT_FLOAT_EQ(loaded->GetScrollbarTopMargin(), c.top);
    EXPECT_FLOAT_EQ(loaded->GetScrollbarBottomMargin(), c.bottom);
    EXPECT_FLOAT_EQ(loaded->headerRightMargin, c.right);
  }
}

TEST_F(ListBoxTest, InsideAFrameTheTopLayerWaitsForTheDrain) {
  MakeList({100, 50, 200}, true);
  list->RenderWidget(0, {0, 0, 0}, 0);
  EXPECT_EQ(drawer->GetDeferredCount(), 1u);
  // Takes away what the bottom layer drew, so that the quads examined below come from the deferred
  // drawing.
  Drawn();
  drawer->DrawDeferred(0, 0);
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
  // The bottom fade: dark ink, clear at its top and full at the list's bottom edge.
  bool bottomFade = false;
  // The list ends at 10 + 250 = 260 and the fade is 13 high, so it spans 247 to 260. Vertex 0 is
  // at the top with alpha 00 and vertex 2 at the bottom with alpha FF.
  for (const Quad& q : Quads())
    if (q.Top() == 260 - 13 && q.Bottom() == 260 && q.v[0].color == 0x00353631u && q.v[2].color == 0xFF353631u)
      bottomFade = true;
  EXPECT_TRUE(bottomFade);
}

TEST_F(ListBoxTest, OutsideAFrameBothLayersDrawAtOnce) {
  MakeList({100, 50, 200});
  list->RenderWidget(0, {0, 0, 0}, 0);
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
  size_t fades = 0;
  // The alpha byte is masked off because the two fades may differ in it; they are recognised by
  // their ink 0x353631 alone.
  for (const Quad& q : Quads()) fades += (q.v[0].color & 0x00FFFFFFu) == 0x353631u;
  EXPECT_EQ(fades, 2u) << "the fade under the sticky title and the one at the bottom";
}

TEST_F(ListBoxTest, TheToolkitListBoxScalesItsCornerFrameByItsLabel) {
  struct Case {
    const char* label;
    float scale;
  };
  // The label is read as the scale of the corner frame. Text that is no number, and the words for
  // not-a-number and the infinities, must give 1, since such a scale would spoil every corner
  // coordinate.
  const Case cases[] = {{"2.5", 2.5f}, {"1", 1.0f}, {"no number", 1.0f}, {"nan", 1.0f}, {"inf", 1.0f},
                        {"-infinity", 1.0f}};
  StrongRef<Vyr::GUIListbox> box(new Vyr::GUIListbox("box", {20, 30, 0}, {120, 80}));
  const Vyr::GUIRect r = box->GetRect({0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    box->SetLabel(c.label);
    Drawn();
    drawer->DrawListbox(box.Get(), 0, {0, 0, 0}, 0);
    const std::vector<d3d9::RecordedVertex> drawn = Drawn();
    // The expected picture is drawn by the same primitives in the same order, plain frame first
    // and corners second, because the vertices are compared one by one.
    Vyr::DrawRectFrame(r.left, r.top, r.right, r.bottom, 0, 0xFFFFFFFFu);
    drawer->DrawCornerFrame(r.left, r.top, r.right, r.bottom, 0, c.scale, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                            0xFFFF00FFu);
    const std::vector<d3d9::RecordedVertex> expected = Drawn();
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      // Two equal infinities would pass the comparisons below, so finiteness is checked
      // separately.
      ASSERT_TRUE(std::isfinite(drawn[i].x) && std::isfinite(drawn[i].y));
      EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x);
      EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y);
    }
  }
}

// Each section's header is the drawer's separator line of style 7 with the section's title, centred
// on the list's width left of the header margin, 10 below the section's top, at half the title ink.
TEST_F(ListBoxTest, SectionHeadersAreSeparatorLinesWithTheSectionsTitle) {
  MakeList({100, 100});
  StrongRef<TextTest::RecordingFont> font(new TextTest::RecordingFont);
  list->SetFont(font.Get());
  // A margin other than the default of 13 shows that the title's centre follows it: 10 + (200 -
  // 40) / 2 = 90.
  list->headerRightMargin = 40;
  int section = 0;
  std::vector<Vyr::Object*> sections;
  list->EnumObjects(Vyr::GUIWidget::WIDGETS, sections);
  // Labels go out in the order of enumeration, so the first section found is "Relics 0". Its
  // header is the sticky one and is drawn last, over the others.
  for (Vyr::Object* child : sections)
    if (auto* s = Vyr::Cast<EmwGUIListBoxSection>(child)) s->SetLabel("Relics " + std::to_string(section++));
  Quads();
  list->DrawBackground(0, {0, 0, 0}, 0);
  std::vector<std::string> titles;
  for (const auto& text : font->texts) {
    titles.push_back(text.text);
    EXPECT_EQ(text.colour >> 24, 128u) << text.text;
    EXPECT_NEAR((text.rect.left + text.rect.right) / 2, 10 + (200 - 40) / 2.0f, 1.0f) << text.text;
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Relics 1", "Relics 0"})) << "the sticky header last";
  EXPECT_FALSE(Quads().empty()) << "the line beside the title";
}

// A widget that notes the clip in force when it is rendered.
class ClipProbe : public Vyr::GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // Reads the global clip during the call, because the button restores the earlier clip once it
  // has drawn its children.
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    clipping = DX8::GraphicsState.clipInScreenSpace != 0;
    clip = {DX8::GraphicsState.clipX1, DX8::GraphicsState.clipY1, DX8::GraphicsState.clipX2,
            DX8::GraphicsState.clipY2};
    return 1;
  }
  bool clipping = false;
  Vyr::GUIRect clip{};
};

// A list-box button keeps to its section's clip even when its top layer is drawn after the list
// (from a frame's queue); an ordinary button in the same section does not narrow the clip.
TEST_F(ListBoxTest, ListBoxButtonsKeepToTheirSectionsClipWhereverTheyAreDrawn) {
  MakeList({300});
  std::vector<Vyr::Object*> sections;
  list->EnumObjects(Vyr::GUIWidget::WIDGETS, sections);
  auto* section = Vyr::Cast<EmwGUIListBoxSection>(sections.front());
  ASSERT_NE(section, nullptr);
  auto* kept = new EmwGUIListBoxButton("kept");
  auto* plain = new Vyr::GUIButton("plain");
  auto* keptProbe = new ClipProbe("probe");
  auto* plainProbe = new ClipProbe("probe");
  kept->InsertObject(keptProbe);
  plain->InsertObject(plainProbe);
  section->InsertObject(kept);
  section->InsertObject(plain);
  // Drawing the list is what gives the section its clip rectangle, so this must come before the
  // rectangle is read.
  list->DrawBackground(0, {0, 0, 0}, 0);
  ASSERT_TRUE(section->IsClipValid());
  const Vyr::GUIRect expected = section->GetClipRect();

  // Switches clipping off, as it may be when a queue is drained after the list. A clip seen by a
  // probe must then have been set by the button itself.
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetClipping(false);
  for (Vyr::GUIButton* button : {static_cast<Vyr::GUIButton*>(kept), plain})
    drawer->DrawButtonForeground(button, 0, {10, 10, 0}, 0);
  EXPECT_TRUE(keptProbe->clipping);
  EXPECT_FLOAT_EQ(keptProbe->clip.left, expected.left);
  EXPECT_FLOAT_EQ(keptProbe->clip.top, expected.top);
  EXPECT_FLOAT_EQ(keptProbe->clip.right, expected.right);
  EXPECT_FLOAT_EQ(keptProbe->clip.bottom, expected.bottom);
  EXPECT_FALSE(plainProbe->clipping);
  EXPECT_FALSE(DX8::GraphicsState.clipInScreenSpace != 0) << "the clip before the button is back";
}

}  // namespace
