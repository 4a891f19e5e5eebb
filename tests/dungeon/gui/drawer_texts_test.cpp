// Text widgets, sprite widgets and check boxes as the dungeon drawer submits them to the recording
// device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/gui/widgets/auto_font.h"
#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "dungeon/gui/widgets/gui_text_widget_param.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace DrawerTest {
namespace {

using Vyr::StrongRef;

// Expected colours go through the engine's own Modulate, so they follow its rounding and say
// nothing about whether Modulate itself is right.
uint32_t Mod(uint32_t a, uint32_t b) { return Vyr::Color::Modulate(Vyr::Color(a), Vyr::Color(b)).argb; }

// One record per text call on a NoteFont, in drawing order, which is how the tests tell a label
// from its hover copy.
struct Written {
  std::string font, text;
  float scale;
  uint32_t colour;
  Vyr::TextRect rect;
  uint32_t flags;
  float lineSpacing;
  bool additive;
};

// A font that notes every text drawn in a rectangle, with its name and scale; characters are as wide
// as the font's point size.
class NoteFont : public Vyr::Font {
 public:
  // The font keeps a reference to the log, so the vector must outlive any drawing with the font.
  NoteFont(std::string name, float size, std::vector<Written>& log) : Font(std::move(name)), size_(size), log_(log) {}
  void RenderTextInRect(const Vyr::TextRect& r, float, uint32_t flags, const char* text, uint32_t colour,
                        float spacing, uint32_t, const Vyr::SpriteInfo*) override {
    // The unscaled call is noted with scale 1, so the records do not tell it from a scaled call at
    // 1.
    Note(r, flags, text, 1, colour, spacing);
  }
  void RenderTextInRectScaled(const Vyr::TextRect& r, float, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float spacing, uint32_t, const Vyr::SpriteInfo*) override {
    Note(r, flags, text, scale, colour, spacing);
  }
  int CountCharsBeyondWidth(float width, const char* text, float, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    // The width is divided by the point size and truncated. In a width of 145, 9 characters fit at
    // size 15 and 10 at size 14, so a label of ten has one too many for the first font and none
    // for the second. The scale plays no part.
    const int fitting = static_cast<int>(width / size_), length = static_cast<int>(std::string(text).size());
    return length > fitting ? length - fitting : 0;
  }
  float GetTextHeightInRect(const Vyr::TextRect&, float, uint32_t, const char*, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    // Any text counts as a single line, whatever its length or the rectangle's width.
    return size_;
  }

 private:
  void Note(const Vyr::TextRect& r, uint32_t flags, const char* text, float scale, uint32_t colour, float spacing) {
    // The blend mode is read while the text is being drawn, since the drawer may have put it back
    // by the time a test looks.
    const bool additive = DX8::GraphicsState.blendMode == 2;
    log_.push_back({GetName(), text, scale, colour, r, flags, spacing, additive});
  }
  float size_;
  std::vector<Written>& log_;
};

// Adds to the drawer fixture two recording fonts and the drawer's registration as the current one,
// both of which live in global managers and have to be undone in TearDown.
class TextDrawTest : public DrawerFixture {
 protected:
  // Sprite 148 is the check mark; its hot spot is its middle, so it is centred on the point it is
  // drawn at.
  TextDrawTest() { sizes[148] = {16, 14, 8, 7}; }
  void SetUp() override {
    DrawerFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    own = Font("fonts\\body15pt.vyr_fnt", 15);
    // The smaller font is only registered by name; no test hands it to a widget, so it can turn up
    // in the records only if the drawer looks it up.
    Font("fonts\\body14pt.vyr_fnt", 14);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    // The globals let go of the drawer and the fixture drops its fonts first, while the managers
    // set up by the base fixture are still there.
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    Vyr::IGUIDrawer::UnregisterAll();
    fonts.clear();
    DrawerFixture::TearDown();
  }
  // The returned pointer does not own the font. It stays valid until TearDown clears the list;
  // growth of the vector moves the references, not the fonts.
  Vyr::Font* Font(const std::string& name, float size) {
    fonts.emplace_back(new NoteFont(name, size, written));
    Vyr::FontManager::Get()->InsertObject(fonts.back().Get());
    return fonts.back().Get();
  }
  // Quads drawn with the texture since the log was last cleared.
  size_t QuadsWith(const Vyr::Texture* texture) {
    // Pending quads reach the log only through a flush. The log is not cleared here, so callers
    // clear it before the drawing they want to count.
    DX8::FlushBatch(false);
    size_t n = 0;
    for (const d3d9::RecordedCall* draw : device->Draws())
      if (draw->state->textures[0] == texture->GetDeviceTexture()) n += draw->vertices.size() / 4;
    return n;
  }
  Vyr::Font* own = nullptr;
  std::vector<StrongRef<Vyr::Font>> fonts;
  std::vector<Written> written;
};

// The widget's scale is 2 throughout, so a recorded 1 shows that the automatic choice was at work.
// It needs the parameter, its switch, and its place in the WIDGETS group; if one is missing, the
// widget's own font and scale are used.
TEST_F(TextDrawTest, AutomaticFontChoiceDrawsAtScaleOne) {
  struct Case {
    const char* name;
    const char* label;
    bool param, autoSelect;
    Vyr::VyrGroup group;
    const char* font;
    float scale;
  };
  const Case cases[] = {
      {"no parameter", "abcdefghij", false, false, Vyr::GUIWidget::WIDGETS, "fonts\\body15pt.vyr_fnt", 2},
      {"choice off", "abcdefghij", true, false, Vyr::GUIWidget::WIDGETS, "fonts\\body15pt.vyr_fnt", 2},
      {"fits: own font at 1", "abc", true, true, Vyr::GUIWidget::WIDGETS, "fonts\\body15pt.vyr_fnt", 1},
      {"too long: smaller font at 1", "abcdefghij", true, true, Vyr::GUIWidget::WIDGETS, "fonts\\body14pt.vyr_fnt",
       1},
      {"parameter outside the first group", "abcdefghij", true, true, Vyr::GUIWidget::OBJECTS,
       "fonts\\body15pt.vyr_fnt", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The width of 145 lies between the needs of the two fonts for ten characters, 150 at size 15
    // and 140 at size 14, so the long label fits only the smaller one.
    StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("text", c.label, false, nullptr, {10, 20, 0},
                                                              Vyr::Color(0xFFFFFFFFu), 0, 145, 30));
    text->SetFont(own);
    text->SetFontScale(2);
    // With the shadow transparent, a single text call per widget is expected.
    text->SetShadowAlpha(0);
    if (c.param) {
      auto* param = new EmwGUITextWidgetParam;
      param->autoSelect = c.autoSelect;
      text->InsertObject(param, c.group);
    }
    written.clear();
    drawer->DrawText(text.Get(), 0, {1, 2, 0}, 0);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].font, c.font);
    EXPECT_EQ(written[0].scale, c.scale);
    EXPECT_EQ(written[0].text, c.label);
    // The widget's x of 10 plus the drawing offset of 1.
    EXPECT_FLOAT_EQ(written[0].rect.left, 11);
  }
  // Neither a font of its own nor a default font: nothing.
  StrongRef<Vyr::GUITextWidget> bare(new Vyr::GUITextWidget("bare", "x", false, nullptr, {}, Vyr::Color(0xFFFFFFFFu),
                                                            0, 100, 30));
  bare->SetFont(nullptr);
  auto* param = new EmwGUITextWidgetParam;
  // The choice is switched on here so that the path that measures the text is also the one that
  // meets a null font.
  param->autoSelect = true;
  bare->InsertObject(param, Vyr::GUIWidget::WIDGETS);
  written.clear();
  drawer->DrawText(bare.Get(), 0, {}, 0);
  EXPECT_TRUE(written.empty());
}

// Only a sprite that is marked above and also sits in a frame is put off; DrawDeferred then draws
// it. Without a frame there is nothing to wait for, so it is drawn at once.
TEST_F(TextDrawTest, ASpriteAboveWaitsForItsFrameAndIsDrawnOnce) {
  StrongRef<Vyr::Texture> icons(new Vyr::Texture("textures\\icons.tex"));
  ASSERT_TRUE(icons->CreateEmpty(16, 16));
  struct Case {
    const char* name;
    bool inFrame, above;
    size_t inPlace, deferred;
  };
  const Case cases[] = {
      {"in place outside a frame", false, false, 1, 0},
      {"above outside a frame is drawn in place", false, true, 1, 0},
      {"in place inside a frame", true, false, 1, 0},
      {"above inside a frame waits", true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
    StrongRef<Vyr::GUISpriteWidget> sprite(new Vyr::GUISpriteWidget("icon"));
    sprite->SetTexture(icons.Get());
    auto* param = new EmwGUISpriteParam;
    param->above = c.above;
    sprite->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    if (c.inFrame) frame->InsertObject(sprite.Get());
    device->ClearLog();
    drawer->DrawSpriteWidget(sprite.Get(), 0, {}, 0);
    EXPECT_EQ(QuadsWith(icons.Get()), c.inPlace);
    // The log is cleared between the two steps, so a sprite drawn in place and then again by
    // DrawDeferred would show up in the second count.
    device->ClearLog();
    drawer->DrawDeferred(0, 0);
    EXPECT_EQ(QuadsWith(icons.Get()), c.deferred);
    // The widget lets go of the texture before the next case and before the texture's own
    // reference ends.
    sprite->SetTexture(nullptr);
  }
}

TEST_F(TextDrawTest, ASpriteIdOutsideItsTextureIsNotDrawn) {
  StrongRef<Vyr::Texture> icons(new Vyr::Texture("textures\\icons.tex"));
  ASSERT_TRUE(icons->CreateEmpty(16, 16));
  StrongRef<Vyr::GUISpriteWidget> sprite(new Vyr::GUISpriteWidget("icon"));
  sprite->SetTexture(icons.Get());
  // The texture is as small as in the test before, where the default id does draw; here only the
  // id differs.
  sprite->SetSpriteId(7);
  drawer->DrawSpriteWidget(sprite.Get(), 0, {}, 0);
  EXPECT_EQ(QuadsWith(icons.Get()), 0u);
  sprite->SetTexture(nullptr);
}

TEST_F(TextDrawTest, TheCheckBoxIsA22PixelBoxBesideItsLabelWithAMark) {
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("box", {100, 50, 0}, {200, 40}));
  box->SetFont(own);
  box->SetLabel("Sound");
  box->SetChecked(true);
  box->SetFilterColor(Vyr::Color(0xFFFFE0C0u));
  written.clear();
  drawer->DrawCheckbox(box.Get(), 0, {0, 0, 0}, 0);
  DX8::FlushBatch(false);
  // The box: 22 square, 9 below the top of a 40-high widget, filled with black at alpha 77.
  bool filled = false;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    // The fill is recognised as an untextured draw of a single quad. Each draw of that kind is
    // held to the checks below, so a second one elsewhere would fail.
    if (draw->state->textures[0] != nullptr || draw->vertices.size() != 4) continue;
    const auto& v = draw->vertices;
    EXPECT_FLOAT_EQ(v[0].x, 100);
    // The box is centred in the height: (40 - 22) / 2 = 9, so it runs from 50 + 9 to 59 + 22 = 81.
    EXPECT_FLOAT_EQ(v[0].y, 59);
    EXPECT_FLOAT_EQ(v[2].x, 122);
    EXPECT_FLOAT_EQ(v[2].y, 81);
    EXPECT_EQ(v[0].color, 0x4D000000u);
    filled = true;
  }
  // The loop would pass silently if no such draw existed.
  EXPECT_TRUE(filled);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].text, "Sound");
  EXPECT_EQ(written[0].colour, Mod(0xFFFFE0C0u, 0xFFFFFFFFu)) << "the filter colour times white";
  EXPECT_EQ(written[0].flags, static_cast<uint32_t>(Vyr::TEXT_VCENTER));
  EXPECT_FLOAT_EQ(written[0].lineSpacing, 1.2f);
  // The label starts 8 to the right of the box's edge at 122 and has the rest of the widget, up to
  // 100 + 200. It spans the full height and relies on the vertical centring flag.
  EXPECT_FLOAT_EQ(written[0].rect.left, 130);
  EXPECT_FLOAT_EQ(written[0].rect.top, 50);
  EXPECT_FLOAT_EQ(written[0].rect.right, 300);
  EXPECT_FLOAT_EQ(written[0].rect.bottom, 90);
  // The mark, sprite 148, centred on the box.
  std::vector<Quad> marks = QuadsOf(Quads(), 148);
  ASSERT_EQ(marks.size(), 1u);
  // The box's centre is 100 + 11 and 50 + 20; the mark's hot spot of (8, 7) is taken off.
  EXPECT_FLOAT_EQ(marks[0].Left(), 111 - 8);
  EXPECT_FLOAT_EQ(marks[0].Top(), 70 - 7);
  EXPECT_EQ(marks[0].v[0].color, Mod(0xFFFFFFFFu, 0xFFFFE0C0u));
}

TEST_F(TextDrawTest, CheckBoxStates) {
  struct Case {
    const char* name;
    bool enabled, shaders, checked;
    uint32_t filter;
    float hover;
    bool gamepad;
    uint32_t labelColour;
    size_t labels;        // label draws, the second additive
    uint32_t hoverAlpha;  // alpha of the additive label
    // Wider than a colour, because 0xFFFFFFFF is a valid mark colour and would equal -1 in 32
    // bits.
    int64_t markColour;   // -1: no mark
  };
  // Dimming stands in for greyscale where shaders are absent: the label is multiplied by 0xC8 grey
  // and the mark by 0xC0. A transparent filter drops the mark but still writes the label. At a
  // highlight of 0.5 the gamepad gives 127.5, kept as 127, and the mouse half of that, 63.75, kept
  // as 63.
  const Case cases[] = {
      {"plain", true, true, true, 0xFFFFFFFF, 0, false, Mod(0xFFFFFFFF, 0xFFFFFFFF), 1, 0, int64_t{Mod(0xFFFFFFFF, 0xFFFFFFFF)}},
      {"transparent filter: no mark", true, true, true, 0x00FFFFFF, 0, false, Mod(0x00FFFFFF, 0xFFFFFFFF), 1, 0, -1},
      {"unchecked", true, true, false, 0xFFFFFFFF, 0, false, Mod(0xFFFFFFFF, 0xFFFFFFFF), 1, 0, -1},
      {"disabled without shaders is dimmed", false, false, true, 0xFFFFFFFF, 0, false, Mod(0xFFFFFFFF, 0xFFC8C8C8), 1, 0,
       int64_t{Mod(0xFFC0C0C0, 0xFFFFFFFF)}},
      {"disabled with shaders keeps its colours", false, true, true, 0xFFFFFFFF, 0, false, Mod(0xFFFFFFFF, 0xFFFFFFFF), 1, 0,
       int64_t{Mod(0xFFFFFFFF, 0xFFFFFFFF)}},
      {"hovered", true, true, false, 0xFFFFFFFF, 0.5f, false, Mod(0xFFFFFFFF, 0xFFFFFFFF), 2, 63, -1},
      {"hovered on the gamepad", true, true, false, 0xFFFFFFFF, 0.5f, true, Mod(0xFFFFFFFF, 0xFFFFFFFF), 2, 127, -1},
  };
  // Fixes the highlight at a chosen level, so the cases need no pointer position or elapsed time.
  class HoverBox : public Vyr::GUICheckbox {
   public:
    using GUICheckbox::GUICheckbox;
    float GetHighlight() override { return hover; }
    float hover = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d3d9::RecordingConfig().shaderVersionMajor = c.shaders ? 3 : 1;
    // Makes sure that the changed version is seen at once, since the case would otherwise test the
    // wrong branch.
    ASSERT_EQ(DX8::ShadersSupported(), c.shaders);
    root->GetInputState().padMode = c.gamepad ? 1 : 0;
    StrongRef<HoverBox> box(new HoverBox("box", {0, 0, 0}, {200, 22}));
    box->SetFont(own);
    box->SetEnabled(c.enabled);
    box->SetChecked(c.checked);
    box->SetFilterColor(Vyr::Color(c.filter));
    box->hover = c.hover;
    written.clear();
    device->ClearLog();
    drawer->DrawCheckbox(box.Get(), 0, {}, 0);
    ASSERT_EQ(written.size(), c.labels);
    EXPECT_EQ(written[0].colour, c.labelColour);
    // The plain label comes first and the additive one on top of it; the records keep that order.
    EXPECT_FALSE(written[0].additive);
    if (c.labels == 2) {
      EXPECT_TRUE(written[1].additive);
      EXPECT_EQ(written[1].colour >> 24, c.hoverAlpha);
    }
    // The additive label must not leave its mode behind for whatever is drawn next.
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
    std::vector<Quad> marks = QuadsOf(Quads(), 148);
    if (c.markColour < 0) {
      EXPECT_TRUE(marks.empty());
    } else {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].v[0].color, static_cast<uint32_t>(c.markColour));
    }
  }
  // The recording configuration is shared beyond this test, and the greyscale test below needs
  // shaders.
  d3d9::RecordingConfig().shaderVersionMajor = 3;
}

TEST_F(TextDrawTest, ADisabledCheckBoxIsGreyscaleAndTheRendererIsRestoredAfter) {
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("box", {0, 0, 0}, {200, 22}));
  box->SetFont(own);
  box->SetEnabled(false);
  box->SetChecked(true);
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // An unusual value, so that putting back a fixed default instead of the saved one would be
  // noticed.
  g.saturation = 0.25f;
  const int32_t mode = g.renderMode;
  const uint32_t flags = g.postProcessFlags;
  device->ClearLog();
  drawer->DrawCheckbox(box.Get(), 0, {}, 0);
  // Whatever is still in the batch has to be in the log too, as the last loop judges every draw.
  DX8::FlushBatch(false);
  EXPECT_EQ(g.saturation, 0.25f);
  EXPECT_EQ(g.renderMode, mode);
  EXPECT_EQ(g.postProcessFlags, flags);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  // An empty log would let the loop below pass without checking anything.
  ASSERT_FALSE(draws.empty());
  // The technique is noted when a batch is drawn, not when its quads are added, so the check box's
  // quads have to be flushed before the saved state returns.
  for (const d3d9::RecordedCall* draw : draws) EXPECT_EQ(draw->state->technique, "Saturation");
}

}  // namespace
}  // namespace DrawerTest
