// Sprite widgets as images and clickable sprites with a pixel test, and the text widget's
// properties and options.
#include <cstring>

#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"

namespace GuiTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;

// Builds a texture in memory, hands it to the root as a package file and makes a sprite widget
// from it, with an event log linked as the widget's parent. Click feeds the mouse state through
// one update, and the tests read the outcome from the log or from the widget. The widget is held
// by a manual reference, which TearDown gives back.
class SpriteWidgetTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    auto* files = new VyrTest::MemoryPackage("sprite test files");
    // The package is in the root before the widget is made, because the widget asks for its
    // texture by file name.
    root->InsertObject(files, Vyr::Root::PACKAGES);
    // 16 x 16: the left half transparent, the right half opaque.
    Vyr::RgbaImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 16; ++x) {
        uint8_t* p = image.pixels + (y * 16 + x) * 4;
        p[0] = p[1] = p[2] = 255;
        // The fourth byte is alpha, which the pixel test goes by: columns 0 to 7 do not hit,
        // columns 8 to 15 do.
        p[3] = x < 8 ? 0 : 255;
      }
    StrongRef<Vyr::VectorFile> tga(new Vyr::VectorFile);
    image.SaveTGA(tga.Get());
    files->files["half.tga"] = tga->Bytes();
    sprite = new Vyr::GUISpriteWidget("half", "half.tga", 0, {100, 100, 0});
    // The raw pointer holds its own reference, matched by the Release in TearDown, so unlinking
    // from the log cannot destroy the widget early.
    sprite->AddRef();
    // The pivot at the top-left corner: the sprite covers (100, 100) to (116, 116).
    if (sprite->HasValidSprite()) sprite->GetTexture()->GetSprite(0).hotX = sprite->GetTexture()->GetSprite(0).hotY = 0;
    events.LinkChild(sprite, 0, false);
  }
  void TearDown() override {
    // Unlinked while the widget still exists; the reference goes next, and the base fixture comes
    // down last.
    events.UnlinkChild(sprite, 0);
    sprite->Release();
    GuiFixture::TearDown();
  }
  // The edges written into the key table, both in one frame when asked, as the pad sources write
  // them (the window's own events give each edge a frame, which the input queue's tests cover).
  void Click(int x, int y, bool press = true, bool release = true) {
    MoveCursor(x, y);
    uint8_t& left = Input().keys[1];
    // A press counts only if the button is not already held. With press and release both asked
    // for, the byte goes from 0 to held and pressed, then to pressed and released, so a single
    // update sees both edges.
    if (press && !(left & Vyr::KEY_HELD)) left |= Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    if (release) left = static_cast<uint8_t>((left & ~Vyr::KEY_HELD) | Vyr::KEY_RELEASED);
    sprite->UpdateWidget(0.1f, {});
    EndFrame();
  }
  Vyr::GUISpriteWidget* sprite = nullptr;
  EventLog events;
};

TEST_F(SpriteWidgetTest, TheRectangleIsTheSpritesAroundItsPivotTimesTheScale) {
  ASSERT_NE(sprite->GetTexture(), nullptr);
  ASSERT_TRUE(sprite->HasValidSprite());
  // A reference into the texture's own table, so the pivot set here is what GetRect reads.
  Vyr::SpriteRecord& record = sprite->GetTexture()->GetSprite(0);
  record.hotX = 4;
  record.hotY = 2;
  sprite->SetSize({2, 3});
  // The base is 100 + 10 and 100 + 20. The pivot times the scale is taken off: 110 - 4 x 2 = 102
  // and 120 - 2 x 3 = 114. The size is 16 x 2 = 32 by 16 x 3 = 48, which ends at (134, 162).
  EXPECT_EQ(sprite->GetRect({10, 20, 0}), (Vyr::GUIRect{102, 114, 134, 162}));
  sprite->SetSpriteId(5);
  // With no such sprite the pivot drops out and the size is 1 x 1 times the scale: 110 + 2 and 120
  // + 3.
  EXPECT_EQ(sprite->GetRect({10, 20, 0}), (Vyr::GUIRect{110, 120, 112, 123})) << "outside the table: the base";
}

TEST_F(SpriteWidgetTest, AClickableSpriteActivatesOnlyWhenPressAndReleaseHitIt) {
  Click(112, 108);
  EXPECT_TRUE(events.entries.empty()) << "not a button yet";
  sprite->SetClickFlags(Vyr::GUISpriteWidget::CLICK_BUTTON | Vyr::GUISpriteWidget::CLICK_PIXEL_EXACT);
  // Screen (103, 108) is texel (3, 8) in the transparent half; (112, 108) is texel (12, 8) in the
  // opaque one.
  Click(103, 108);
  EXPECT_TRUE(events.entries.empty()) << "a transparent pixel does not hit";
  Click(112, 108);
  ASSERT_EQ(events.entries.size(), 1u);
  EXPECT_EQ(events.entries[0].kind, &Vyr::GUIEventActivated);

  // A release outside leaves the press pending; the next release over the sprite activates.
  Click(112, 108, true, false);
  EXPECT_TRUE(sprite->IsPressed());
  Click(300, 300, false, true);
  EXPECT_TRUE(sprite->IsPressed());
  EXPECT_EQ(events.entries.size(), 1u);
  // The press still pending and the new one together give one activation, not two, and the release
  // over the sprite clears the pressed state.
  Click(113, 109, true, true);
  EXPECT_EQ(events.entries.size(), 2u);
  EXPECT_FALSE(sprite->IsPressed());

  sprite->SetClickFlags(Vyr::GUISpriteWidget::CLICK_BUTTON);
  Click(103, 108);
  EXPECT_EQ(events.entries.size(), 3u) << "without the pixel test the rectangle counts";
}

TEST_F(SpriteWidgetTest, DrawingUsesTheBlendModeAndPutsAlphaBlendingBack) {
  sprite->SetBlendMode(2);
  sprite->SetColor(Vyr::Color(0x80FF0000u));
  sprite->RenderWidget(0, {1, 1, 0}, 0);
  // The flush makes the batched quad reach the recording device; before it there might be no draw
  // call to look up.
  DX8::FlushBatch(false);
  const d3d9::RecordedCall* draw = device->Last(d3d9::CallKind::DrawIndexedPrimitive);
  ASSERT_NE(draw, nullptr);
  // A destination factor of one adds the sprite to what is already there. It is read from the
  // state recorded with the draw, since the mode has been put back by the time the test looks.
  EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
  // Widget x 100 plus the parent's offset 1, with the pivot at 0.
  EXPECT_FLOAT_EQ(draw->vertices[0].x, 101);
  EXPECT_EQ(draw->vertices[0].color, 0x80FF0000u);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
}

TEST_F(SpriteWidgetTest, RotationPropertiesConvertDegrees) {
  Vyr::Class* cls = sprite->GetClass();
  ASSERT_TRUE(cls->FindValueProperty("Rotation (degrees)")->SetText(sprite, "90"));
  // 90 degrees are stored as pi / 2; the radians property reads the same field and prints it with
  // three decimals.
  EXPECT_FLOAT_EQ(sprite->GetRotation(), 1.5707964f);
  EXPECT_EQ(cls->FindValueProperty("Rotation (radians)")->GetText(sprite), "1.571");
  EXPECT_EQ(cls->FindValueProperty("Texture")->GetText(sprite), "half.tga (Texture)");
}

// Needs nothing beyond the base fixture: each test keeps its widget in a local StrongRef, which
// lets go before TearDown runs.
class TextWidgetTest : public GuiFixture {};

TEST_F(TextWidgetTest, SettersClampAndMarkTheScale) {
  StrongRef<Vyr::GUITextWidget> t(new Vyr::GUITextWidget("t"));
  EXPECT_EQ(t->GetLabel(), "text");
  EXPECT_EQ(t->GetSize(), (Vyr::Point2D<float>{200, 200}));
  EXPECT_EQ(t->GetTextFlags(), 0x10u);
  EXPECT_FALSE(t->IsUnscaled()) << "scaled 1.0 but not marked";
  Vyr::Class* cls = t->GetClass();
  cls->FindValueProperty("Progress")->SetText(t.Get(), "1.5");
  EXPECT_FLOAT_EQ(t->GetProgress(), 1.0f);
  cls->FindValueProperty("Shadow alpha")->SetText(t.Get(), "-0.5");
  EXPECT_FLOAT_EQ(t->GetShadowAlpha(), 0.0f);
  // The mark is set by the property's setter and not by the constructor, so writing the same 1.0
  // again switches it on. A scale of 0.999 already counts as scaled.
  cls->FindValueProperty("Font Scale")->SetText(t.Get(), "1.0");
  EXPECT_TRUE(t->IsUnscaled());
  cls->FindValueProperty("Font Scale")->SetText(t.Get(), "0.999");
  EXPECT_FALSE(t->IsUnscaled());
}

TEST_F(TextWidgetTest, AlignmentPropertiesMapOntoTheLayoutFlags) {
  StrongRef<Vyr::GUITextWidget> t(new Vyr::GUITextWidget("t"));
  struct Case {
    int horizontal, vertical;
    uint32_t flags;
  };
  // 0x10 is the Auto Wrap bit, set by default and kept in every row. Horizontal 1 adds 0x20, the
  // pair 2/1 adds 0x06 and the pair 3/2 adds 0x09. Out-of-range values such as 7/9 act as 0/0. The
  // rows share one widget, so each also shows that the bits of the row before are cleared.
  const Case cases[] = {{0, 0, 0x10}, {1, 0, 0x30}, {2, 1, 0x16}, {3, 2, 0x19}, {7, 9, 0x10}};
  Vyr::Class* cls = t->GetClass();
  for (const Case& c : cases) {
    cls->FindValueProperty("Horizontal align")->SetText(t.Get(), std::to_string(c.horizontal));
    cls->FindValueProperty("Vertical align")->SetText(t.Get(), std::to_string(c.vertical));
    EXPECT_EQ(t->GetTextFlags(), c.flags) << c.horizontal << "/" << c.vertical;
    int h = c.horizontal <= 3 ? c.horizontal : 0, v = c.vertical <= 2 ? c.vertical : 0;
    EXPECT_EQ(cls->FindValueProperty("Horizontal align")->GetText(t.Get()), std::to_string(h));
    EXPECT_EQ(cls->FindValueProperty("Vertical align")->GetText(t.Get()), std::to_string(v));
  }
  cls->FindValueProperty("Clip")->SetText(t.Get(), "1");
  cls->FindValueProperty("Auto Wrap")->SetText(t.Get(), "0");
  // The last row left 0x10; Clip adds 0x40 and switching Auto Wrap off removes 0x10.
  EXPECT_EQ(t->GetTextFlags(), 0x40u);
}

TEST_F(TextWidgetTest, OptionsCarryTheWidgetsLook) {
  StrongRef<Vyr::GUITextWidget> t(
      new Vyr::GUITextWidget("t", "x", false, nullptr, {}, Vyr::Color(0x7F010203u), 0x44, 10, 10));
  t->SetShadowOffset({3, 4});
  t->SetShadowAlpha(0.25f);
  t->SetProgress(0.5f);
  t->SetProgressChars(7);
  Vyr::GUITextOptions o = t->GetTextOptions();
  EXPECT_EQ(o.flags, 0x44u);
  // The alpha is the colour's top byte on a 0 to 255 scale (0x7F = 127), while the shadow alpha
  // and the progress run from 0 to 1. The colour keeps its alpha byte as well.
  EXPECT_FLOAT_EQ(o.alpha, 127);
  EXPECT_EQ(o.colour, 0x7F010203u);
  EXPECT_FLOAT_EQ(o.shadowX, 3);
  EXPECT_FLOAT_EQ(o.shadowAlpha, 0.25f);
  EXPECT_FLOAT_EQ(o.progress, 0.5f);
  EXPECT_EQ(o.progressChars, 7u);
  EXPECT_EQ(o.iconCount, 0u);
}

}  // namespace
}  // namespace GuiTest
