// Progress bar, separator and rectangle widget: defaults, limits, records and drawing.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_separator.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/text/font_manager.h"
#include "tests/engine/gui/frames_fixture.h"

using FramesTest::PutByte;
using FramesTest::PutString;
using FramesTest::PutWord;
using Vyr::GUIProgressbar;
using Vyr::GUIRectWidget;
using Vyr::GUISeparator;
using Vyr::GUIWidget;

namespace {

class BarWidgetsTest : public FramesTest::GuiTest {};

// The size of the widget base's part of a widget's record.
size_t HeadSize(GUIWidget* widget) {
  // Naming the base class bypasses the virtual call, so just the base's part is written. Its size
  // is the offset at which the derived class's version byte begins. It is measured on the same
  // widget because the length of the base part may depend on its contents.
  FramesTest::RecordStream out(false);
  EXPECT_TRUE(widget->GUIWidget::Serialize(&out));
  return out.bytes.size();
}

// The widget base's record of a plain widget, as the head of a record.
std::vector<uint8_t> WidgetHead() {
  // Tests add their own bytes after this head to build records that the current writer would not
  // produce. The bytes outlive the widget, which is released before the return.
  auto* plain = new GUIWidget("rec");
  plain->AddRef();
  FramesTest::RecordStream out(false);
  EXPECT_TRUE(plain->GUIWidget::Serialize(&out));
  plain->Release();
  return out.bytes;
}

Vyr::ValueProperty* PropertyOf(Vyr::Object* object, const std::string& name) {
  return object->GetClass()->FindValueProperty(name);
}

TEST_F(BarWidgetsTest, ProgressBarDefaultsAndLimits) {
  auto* bar = new GUIProgressbar("bar");
  // The test holds this one reference until the Release at its end; the bar must not be used after
  // that.
  bar->AddRef();
  EXPECT_TRUE(bar->IsVertical());
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(bar->GetSize(), (Vyr::Point2D<float>{150, 15}));
  EXPECT_EQ(bar->GetPosition(), (Vyr::Point3D<float>{10, 10, 0}));
  EXPECT_EQ(bar->GetMaxProgress(), 10u);
  EXPECT_EQ(bar->GetProgress(), 0u);
  EXPECT_EQ(bar->GetFilterColor().argb, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(bar->GetGlowPower(), 1.0f);

  // At 0, mid and maximum, and beyond it.
  struct Case {
    uint32_t set;
    uint32_t stored;
    float fraction;
  } cases[] = {{0, 0, 0.0f}, {5, 5, 0.5f}, {10, 10, 1.0f}, {11, 10, 1.0f}};
  // The fraction is progress over maximum, so 5 of 10 is 0.5. A progress of 11 is stored as 10,
  // which keeps the fraction at no more than 1.
  for (const Case& c : cases) {
    bar->SetProgress(c.set);
    EXPECT_EQ(bar->GetProgress(), c.stored);
    EXPECT_FLOAT_EQ(bar->GetFraction(), c.fraction);
  }
  bar->SetMaxProgress(4);
  EXPECT_EQ(bar->GetProgress(), 4u) << "lowering the maximum lowers the progress";
  // A maximum of 0 is raised to 1, so the setters cannot leave a bar that divides by zero. The
  // progress follows it down from 4 to 1, which makes the bar full.
  bar->SetMaxProgress(0);
  EXPECT_EQ(bar->GetMaxProgress(), 1u);
  EXPECT_EQ(bar->GetProgress(), 1u);
  EXPECT_FLOAT_EQ(bar->GetFraction(), 1.0f);

  // Through the properties, as frame files and the editor set them.
  ASSERT_NE(PropertyOf(bar, "Max Progress"), nullptr);
  EXPECT_TRUE(PropertyOf(bar, "Max Progress")->SetText(bar, "20"));
  // The property keeps the same limit as the setter: 30 is cut to the maximum of 20, and the text
  // shows the stored value and not the one typed.
  EXPECT_TRUE(PropertyOf(bar, "Progress")->SetText(bar, "30"));
  EXPECT_EQ(bar->GetProgress(), 20u);
  EXPECT_EQ(PropertyOf(bar, "Progress")->GetText(bar), "20");
  bar->Release();
}

TEST_F(BarWidgetsTest, ProgressBarRecords) {
  auto* bar = new GUIProgressbar("bar");
  bar->AddRef();
  bar->SetMaxProgress(50);
  bar->SetProgress(20);
  bar->SetVertical(false);
  bar->SetEnabled(false);
  bar->SetFilterColor(Vyr::Color(0xFF123456u));
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(bar->Serialize(&out));
  size_t head = HeadSize(bar);
  // After the head come the version, the maximum and the progress of four bytes each, one byte
  // each for the vertical and enabled flags, and the colour.
  ASSERT_EQ(out.bytes.size(), head + 1 + 4 + 4 + 1 + 1 + 4);
  EXPECT_EQ(out.bytes[head], 2);

  // Versions 0 to 2 share one layout, so changing the version byte alone must give the same bar; 3
  // is refused.
  for (uint8_t version : {0, 1, 2, 3}) {
    auto bytes = out.bytes;
    bytes[head] = version;
    auto* copy = new GUIProgressbar("copy");
    copy->AddRef();
    FramesTest::RecordStream in(true, bytes);
    EXPECT_EQ(copy->Serialize(&in), version <= 2) << int(version);
    if (version <= 2) {
      EXPECT_EQ(copy->GetMaxProgress(), 50u);
      EXPECT_EQ(copy->GetProgress(), 20u);
      EXPECT_FALSE(copy->IsVertical());
      EXPECT_FALSE(copy->IsEnabled());
      EXPECT_EQ(copy->GetFilterColor().argb, 0xFF123456u);
    }
    copy->Release();
  }

  // A record with a maximum of 0 draws as empty instead of dividing by it.
  auto zero = out.bytes;
  // Clears the eight bytes of maximum and progress that follow the version. The low byte of the
  // progress, at head + 5, is then set to 3.
  std::fill(zero.begin() + static_cast<long>(head) + 1, zero.begin() + static_cast<long>(head) + 9, 0);
  zero[head + 5] = 3;  // progress 3 of 0
  auto* copy = new GUIProgressbar("copy");
  copy->AddRef();
  FramesTest::RecordStream in(true, zero);
  ASSERT_TRUE(copy->Serialize(&in));
  // Loading takes the numbers as they are, without the limits the setters apply. A maximum of 0
  // can therefore exist after a load, and GetFraction has to cope with it by itself.
  EXPECT_EQ(copy->GetProgress(), 3u);
  EXPECT_FLOAT_EQ(copy->GetFraction(), 0.0f);
  copy->Release();
  bar->Release();
}

TEST_F(BarWidgetsTest, SeparatorDefaultsAndRecords) {
  auto* separator = new GUISeparator("line");
  separator->AddRef();
  EXPECT_TRUE(separator->IsVertical());
  EXPECT_EQ(separator->GetSize(), (Vyr::Point2D<float>{150, 15}));
  EXPECT_EQ(separator->GetFilterColor().argb, 0xFFFFFFFFu);
  EXPECT_EQ(separator->GetFont(), font);
  // The record refers to the font by name, so the manager must know the font before the copy is
  // read.
  Vyr::FontManager::Get()->InsertObject(font);

  separator->SetVertical(false);
  separator->SetFilterColor(Vyr::Color(0xFF00FF00u));
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(separator->Serialize(&out));
  size_t head = HeadSize(separator);

  auto* copy = new GUISeparator("copy");
  copy->AddRef();
  // With its font cleared, the copy can get one back only from the record, so the check below
  // proves the lookup by name.
  copy->SetFont(nullptr);
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(copy->Serialize(&in));
  EXPECT_FALSE(copy->IsVertical());
  EXPECT_EQ(copy->GetFilterColor().argb, 0xFF00FF00u);
  EXPECT_EQ(copy->GetFont(), font) << "found by name";

  // Version 1: no font part; the font stays as it was. Version 3 fails.
  std::vector<uint8_t> v1 = WidgetHead();
  // The bytes are the version, the vertical flag and the colour, in that order. A version 2 record
  // goes on with a byte that says whether a font follows.
  PutByte(v1, 1);
  PutByte(v1, 1);
  PutWord(v1, 0xFF0000FFu);
  // Cleared again, since the previous read set the font; otherwise the null check below could not
  // tell an untouched font from one that was loaded.
  copy->SetFont(nullptr);
  FramesTest::RecordStream in1(true, v1);
  ASSERT_TRUE(copy->Serialize(&in1));
  EXPECT_TRUE(copy->IsVertical());
  EXPECT_EQ(copy->GetFilterColor().argb, 0xFF0000FFu);
  EXPECT_EQ(copy->GetFont(), nullptr);
  std::vector<uint8_t> v3 = out.bytes;
  v3[head] = 3;
  FramesTest::RecordStream in3(true, v3);
  EXPECT_FALSE(copy->Serialize(&in3));
  // A record that says it has no font keeps the current one.
  std::vector<uint8_t> noFont = WidgetHead();
  PutByte(noFont, 2);
  PutByte(noFont, 0);
  PutWord(noFont, 0xFF0000FFu);
  PutByte(noFont, 0);
  copy->SetFont(font);
  FramesTest::RecordStream inNoFont(true, noFont);
  ASSERT_TRUE(copy->Serialize(&inNoFont));
  EXPECT_EQ(copy->GetFont(), font);
  copy->Release();
  separator->Release();
}

TEST_F(BarWidgetsTest, ProgressBarAndSeparatorGoThroughTheDrawer) {
  // Each method returns its own count after raising it, so a first call gives 1. That lets the
  // test check that RenderWidget passes the drawer's result on to its caller.
  struct CountingDrawer : FramesTest::TestDrawer {
    int DrawProgressbar(GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) override { return ++bars; }
    int UpdateProgressbar(GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return ++barUpdates; }
    int DrawSeparator(GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) override { return ++lines; }
    int UpdateSeparator(GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return ++lineUpdates; }
    int bars = 0, barUpdates = 0, lines = 0, lineUpdates = 0;
  };
  auto* counting = new CountingDrawer;
  Vyr::IGUIDrawer::Register(counting);
  Vyr::IGUIDrawer::SetCurrent(counting);
  auto* bar = new GUIProgressbar("bar");
  auto* line = new GUISeparator("line");
  bar->AddRef();
  line->AddRef();
  EXPECT_EQ(bar->RenderWidget(0, {}, 0), 1);
  bar->UpdateWidget(0, {});
  line->RenderWidget(0, {}, 0);
  line->UpdateWidget(0, {});
  // Four calls were made and four are counted, so each widget asked the drawer once to render and
  // once to update.
  EXPECT_EQ(counting->bars + counting->barUpdates + counting->lines + counting->lineUpdates, 4);
  bar->Release();
  line->Release();
}

TEST_F(BarWidgetsTest, RectangleDrawsItselfThenItsChildren) {
  auto* rect = new GUIRectWidget("shade");
  rect->AddRef();
  EXPECT_EQ(rect->GetLabel(), "shade");
  EXPECT_EQ(rect->GetSize(), (Vyr::Point2D<float>{100, 50}));
  EXPECT_EQ(rect->GetColor().argb, 0xFFFFFFFFu);
  // The depth of 0.5 is unlike the 7 in the offset passed to RenderWidget, so the vertices show
  // which of the two is used: x and y add up, the depth does not.
  rect->SetPosition({10, 20, 0.5f});
  rect->SetColor(Vyr::Color(0x80000000u));
  auto* child = new GUIRectWidget("child");
  child->SetPosition({5, 5, 0});
  child->SetSize({10, 10});
  rect->InsertObject(child, GUIWidget::WIDGETS, 1, nullptr);

  BeginFrame2D();
  DX8::SetBlendMode(1);
  rect->RenderWidget(0, {100, 200, 7}, 0);
  // Rectangles are collected in a batch, and the recording device sees them once it is flushed.
  DX8::FlushBatch(true);
  auto draws = device->Draws();
  ASSERT_FALSE(draws.empty());
  std::vector<d3d9::RecordedVertex> vertices;
  // The vertices of all draws are joined, so the checks hold whether the batch reaches the device
  // as one draw or several. Each rectangle has four vertices, so the child's begin at index 4.
  for (auto* d : draws) vertices.insert(vertices.end(), d->vertices.begin(), d->vertices.end());
  ASSERT_GE(vertices.size(), 8u);
  // The rectangle first, at the offset plus its position, at its own depth.
  EXPECT_FLOAT_EQ(vertices[0].x, 110);
  // The offset 200 plus the position 20 gives 220. Vertex 2 is the opposite corner, one size of
  // (100, 50) further on, at (210, 270).
  EXPECT_FLOAT_EQ(vertices[0].y, 220);
  EXPECT_FLOAT_EQ(vertices[0].z, 0.5f);
  EXPECT_EQ(vertices[0].color, 0x80000000u);
  EXPECT_FLOAT_EQ(vertices[2].x, 210);
  EXPECT_FLOAT_EQ(vertices[2].y, 270);
  // The child over it, at the offset plus both positions.
  EXPECT_FLOAT_EQ(vertices[4].x, 115);
  // The child's place adds all three levels: 200 + 20 + 5 = 225.
  EXPECT_FLOAT_EQ(vertices[4].y, 225);
  EXPECT_EQ(vertices[4].color, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0]->state->textures[0], nullptr);
  rect->Release();
}

TEST_F(BarWidgetsTest, RectangleRecordAcceptsOnlyVersionOne) {
  auto* rect = new GUIRectWidget("shade");
  rect->AddRef();
  rect->SetColor(Vyr::Color(0x12345678u));
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(rect->Serialize(&out));
  size_t head = HeadSize(rect);
  // Unlike the progress bar, which still reads version 0, the rectangle refuses both the older and
  // the newer number.
  for (uint8_t version : {0, 1, 2}) {
    auto bytes = out.bytes;
    bytes[head] = version;
    auto* copy = new GUIRectWidget("copy");
    copy->AddRef();
    FramesTest::RecordStream in(true, bytes);
    EXPECT_EQ(copy->Serialize(&in), version == 1);
    if (version == 1) {
      EXPECT_EQ(copy->GetColor().argb, 0x12345678u);
    }
    copy->Release();
  }
  rect->Release();
}

}  // namespace
