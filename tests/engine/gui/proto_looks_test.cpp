// The prototype looks of bars, lists, text fields and tooltips as drawn on the recording device.
#include <algorithm>
#include <iterator>

#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::Color;

constexpr uint32_t kTrack = 0x80000000u;
constexpr uint32_t kIdle = 0xFF8C8C8Cu;  // white x 0.55
constexpr uint32_t kHot = 0xFFB2B2B2u;   // white x 0.7

class ProtoLooksTest : public GuiFixture {
 protected:
  bool Has(const std::vector<Quad>& quads, const Quad& q) {
    return std::find(quads.begin(), quads.end(), q) != quads.end();
  }
  template <class W>
  W* Own(W* w) {
    w->AddRef();
    owned.push_back(w);
    return w;
  }
  void TearDown() override {
    for (Vyr::GUIWidget* w : owned) w->Release();
    GuiFixture::TearDown();
  }
  std::vector<Vyr::GUIWidget*> owned;
};

TEST_F(ProtoLooksTest, ScrollbarTrackAndThumb) {
  auto* bar = Own(new Vyr::GUIScrollbar("bar", {10, 10, 0}, {150, 15}));
  bar->SetFilterColor(Color(0xFFFFFFFFu));
  bar->SetResolution(10);
  bar->SetDisplayed(4);
  bar->SetSmooth(false);
  bar->SetScrollPos(3);
  MoveCursor(600, 600);
  bar->RenderWidget(0, {}, 0);
  auto quads = DrawnQuads();
  EXPECT_TRUE(Has(quads, {10, 10, 25, 160, kTrack}));
  Vyr::GUIRect thumb = bar->GetThumbRect({});
  EXPECT_TRUE(Has(quads, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1, kIdle}));
  MoveCursor(15, 70);
  bar->RenderWidget(0, {}, 0);
  quads = DrawnQuads();
  EXPECT_TRUE(Has(quads, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1, kHot}));
}

// The arrows are the look's only triangles: each goes out in a triangle draw of its own and the
// quads around them stay whole.
TEST_F(ProtoLooksTest, ScrollbarArrowsAreTrianglesAndTheQuadsStayWhole) {
  auto* bar = Own(new Vyr::GUIScrollbar("bar", {10, 10, 0}, {150, 15}));
  bar->SetFilterColor(Color(0xFFFFFFFFu));
  bar->SetArrows(true);
  bar->SetResolution(10);
  bar->SetDisplayed(4);
  bar->SetSmooth(false);
  MoveCursor(600, 600);
  bar->RenderWidget(0, {}, 0);
  DX8::FlushBatch(false);
  std::vector<d3d9::RecordedVertex> triangles;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    if (draw->kind == d3d9::CallKind::DrawPrimitive) {
      triangles.insert(triangles.end(), draw->vertices.begin(), draw->vertices.end());
    } else if (draw->kind == d3d9::CallKind::DrawIndexedPrimitive) {
      EXPECT_EQ(draw->vertices.size() % 4, 0u) << "a quad draw holds whole quads";
    }
  }
  struct Corner {
    float x, y;
  };
  // Up in the top square (10, 10)-(25, 25), down in the bottom one (10, 145)-(25, 160).
  const Corner expected[] = {{13, 22}, {17.5f, 13}, {22, 22}, {13, 148}, {22, 148}, {17.5f, 157}};
  ASSERT_EQ(triangles.size(), std::size(expected));
  for (size_t i = 0; i < triangles.size(); ++i) {
    EXPECT_FLOAT_EQ(triangles[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(triangles[i].y, expected[i].y) << i;
    EXPECT_EQ(triangles[i].color, 0xFFFFFFFFu) << i;
  }
  EXPECT_EQ(DX8::GraphicsState.triangleList, 0u) << "the batch is back to quads";
  bar->RenderWidget(0, {}, 0);
  const auto quads = DrawnQuads();
  EXPECT_TRUE(Has(quads, {11, 11, 24, 24, kIdle})) << "the top arrow's square";
  EXPECT_TRUE(Has(quads, {11, 146, 24, 159, kIdle})) << "the bottom arrow's square";
  const Vyr::GUIRect thumb = bar->GetThumbRect({});
  EXPECT_TRUE(Has(quads, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1, kIdle}));
}

TEST_F(ProtoLooksTest, SeparatorLooks) {
  auto* font = new RecordingFont();
  font->AddRef();
  auto* line = Own(new Vyr::GUISeparator("line", {10, 10, 0}, {150, 15}));
  line->SetFilterColor(Color(0xFFFFFFFFu));
  // Vertical: a 4-pixel line down the middle of its thickness, as long as its width.
  line->RenderWidget(0, {}, 0);
  EXPECT_EQ(DrawnQuads(), std::vector<Quad>({{16, 10, 20, 160, kHot}}));
  // Horizontal without a label: the whole line across the middle.
  line->SetVertical(false);
  line->RenderWidget(0, {}, 0);
  EXPECT_EQ(DrawnQuads(), std::vector<Quad>({{10, 16, 160, 20, kHot}}));
  // A label stands at the left and the line starts 5 pixels after it.
  line->SetFont(font);
  line->SetLabel("Hi");
  line->RenderWidget(0, {}, 0);
  EXPECT_EQ(DrawnQuads(), std::vector<Quad>({{35, 16, 160, 20, kHot}}));
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].text, "Hi");
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 10);
  EXPECT_EQ(font->calls[0].flags, 4u);
  EXPECT_EQ(font->calls[0].colour, 0xFFCCCCCCu);
  // A label as wide as the separator leaves no line.
  line->SetLabel("ABCDEFGHIJKLMNOP");
  line->RenderWidget(0, {}, 0);
  EXPECT_TRUE(DrawnQuads().empty());
  line->SetFont(nullptr);
  font->Release();
}

TEST_F(ProtoLooksTest, SliderKnobPlacesAndResolutionOne) {
  auto* slider = Own(new Vyr::GUISlider("slider", {10, 10, 0}, {150, 15}));
  slider->SetFilterColor(Color(0xFFFFFFFFu));
  slider->SetResolution(11);
  slider->SetScrollPos(5);
  MoveCursor(600, 600);
  slider->RenderWidget(0, {}, 0);
  auto quads = DrawnQuads();
  // Vertical: 15 wide, 150 tall, track the middle half; knob half way along 130 pixels.
  EXPECT_TRUE(Has(quads, {13.75f, 10, 21.25f, 160, kTrack}));
  EXPECT_TRUE(Has(quads, {11, 76, 24, 94, kIdle}));
  slider->SetResolution(1);
  slider->RenderWidget(0, {}, 0);
  quads = DrawnQuads();
  EXPECT_FALSE(std::any_of(quads.begin(), quads.end(), [](const Quad& q) { return q.colour == kIdle; }));
}

TEST_F(ProtoLooksTest, ListboxRowsAndHighlight) {
  auto* font = new RecordingFont();
  font->AddRef();
  auto* list = Own(new Vyr::GUIListbox("list", {0, 0, 0}, {200, 96}));
  list->SetFont(font);
  list->SetSize({200, 96});
  list->SetFilterColor(Color(0xFFFFFFFFu));
  for (int i = 0; i < 10; ++i) list->AddItem(("row" + std::to_string(i)).c_str(), "x", 0);
  list->GetScrollbar()->SetSmooth(false);
  list->GetScrollbar()->SetScrollPos(2);
  list->SetSelected(3);
  list->RenderWidget(0, {}, 0);
  auto quads = DrawnQuads();
  ASSERT_EQ(font->calls.size(), 10u);  // five rows, two texts each
  EXPECT_EQ(font->calls[0].text, "row2");
  EXPECT_EQ(font->calls[0].flags, 4u);
  EXPECT_EQ(font->calls[1].flags, 5u);
  EXPECT_EQ(font->calls[8].text, "row6");
  EXPECT_FLOAT_EQ(font->calls[2].rect.top, 24);
  // The highlight of the second shown row: 4 pixels left and 7 right of the text columns.
  EXPECT_TRUE(Has(quads, {1, 24, 182, 48, 0x7F7F7F7Fu}));
  EXPECT_TRUE(Has(quads, {2, 2, 198, 94, kTrack}));

  list->SetFont(nullptr);
  font->Release();
}

TEST_F(ProtoLooksTest, ProgressbarFillsFromTheBottomWhenVertical) {
  auto* bar = Own(new Vyr::GUIProgressbar("bar", {10, 10, 0}, {150, 15}));
  bar->SetVertical(true);
  bar->SetMaxProgress(10);
  bar->SetProgress(5);
  bar->RenderWidget(0, {}, 0);
  auto quads = DrawnQuads();
  EXPECT_TRUE(Has(quads, {10, 85, 25, 160, 0xC040FF40u}));
  bar->SetProgress(0);
  bar->RenderWidget(0, {}, 0);
  quads = DrawnQuads();
  EXPECT_FALSE(std::any_of(quads.begin(), quads.end(), [](const Quad& q) { return q.colour == 0xC040FF40u; }));
}

TEST_F(ProtoLooksTest, KeySelectBoxClipsLongTextAndRestoresTheClip) {
  auto* font = new RecordingFont();
  font->AddRef();
  auto* box = Own(new Vyr::GUIKeySelectBox("k", {10, 10, 0}, {100, 20}));
  box->SetFont(font);
  box->SetLabel("ABC");
  box->RenderWidget(0, {}, 0);
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 15);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 0);
  // 12 characters are 120 pixels in a 90-pixel area: the end meets the right edge.
  box->SetLabel("ABCDEFGHIJKL");
  box->RenderWidget(0, {}, 0);
  ASSERT_EQ(font->calls.size(), 2u);
  EXPECT_FLOAT_EQ(font->calls[1].rect.right, 105);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX1, 0);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 0);
  // A clip rectangle in force before is put back, and clipping is neither switched on nor off.
  DX8::SetClipRect(1, 2, 300, 400);
  const uint8_t clipping = DX8::GraphicsState.clipInScreenSpace;
  box->RenderWidget(0, {}, 0);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX1, 1);
  EXPECT_FLOAT_EQ(DX8::GraphicsState.clipY2, 400);
  EXPECT_EQ(DX8::GraphicsState.clipInScreenSpace, clipping);
  DX8::SetClipRect(0, 0, 0, 0);
  font->calls.pop_back();
  // The caret at the start scrolls the text back to the left edge.
  box->SetCursorOffset(-12);
  box->RenderWidget(0, {}, 0);
  EXPECT_FLOAT_EQ(font->calls[2].rect.left, 15);
  // A masked box shows stars.
  box->SetMasked(true);
  box->SetCursorOffset(0);
  box->RenderWidget(0, {}, 0);
  EXPECT_EQ(font->calls[3].text, "************");
  box->SetFont(nullptr);
  font->Release();
}

TEST_F(ProtoLooksTest, TooltipLayersAndDelimiters) {
  proto->DrawTooltipBack(100, 50, Color(0xFF808080u), 1.0f);
  auto quads = DrawnQuads();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0], (Quad{0, 0, 100, 50, 0xB2805959u}));
  proto->DrawTooltipDelimiter("", 0, 0, {0, 0, 100, 10}, Color(0xFFFFFFFFu), 1.0f, false);
  quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0], (Quad{0, 3, 100, 7, 0xE5FFE5B2u}));
  Vyr::ToolTipDelimiter delimiter;
  EXPECT_FLOAT_EQ(proto->GetTooltipDelimiterHeight(&delimiter), 4.0f);
  proto->DrawTooltipDelimiter("", 0, 0, {0, 0, 100, 10}, Color(0xFFFFFFFFu), 1.0f, true);
  EXPECT_TRUE(DrawnQuads().empty());
}

}  // namespace
}  // namespace GuiTest
