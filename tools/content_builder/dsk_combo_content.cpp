// The drop-down choice's files, written through the engine's widgets as the combo and its list load
// them.
#include "tools/content_builder/dsk_combo_content.h"

#include <filesystem>
#include <map>

#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/select_list_widget.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

// Left aligned and centred down.
constexpr uint32_t kLeftMiddle = 0x4;
// The top byte is the opacity; the row template clears it and keeps the colour.
constexpr uint32_t kHighlightInk = 0xFFFFF4D8u;
// The bar's sprite is stretched over the combo: its scale is the combo's size over these.
constexpr int kBarWidth = 32, kBarHeight = 16;

// Width, height and row are layout units, but arrow is a scale factor for the arrow sprites.
struct ComboMetrics {
  float width, height, arrow, row;
};

ComboMetrics MetricsFor(bool large) { return large ? ComboMetrics{400, 54, 1.3f, 46} : ComboMetrics{320, 42, 1.0f, 36}; }

// Draws a triangle pointing down, in fractions of the canvas so that both arrow sprites share it.
// On 16 by 12 the top corners are at (1.6, 2.4) and (14.4, 2.4) and the tip at (8, 10.2).
void Arrow(Canvas& c, uint32_t colour) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillPolygon({{w * 0.1f, h * 0.2f}, {w * 0.9f, h * 0.2f}, {w * 0.5f, h * 0.85f}}, colour);
}

}  // namespace

bool BuildComboSprites(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  // The two -1 values put the hot spot at the sprite's centre, which is why the layout places
  // these sprites by their middle.
  art[kComboBarSprite] = {kBarWidth, kBarHeight, -1, -1, [](Canvas& c) {
                            c.FillRoundRectGradient(0, 0, kBarWidth, kBarHeight, 3, 0xE0302820u, 0xE0181410u);
                          }};
  art[kComboArrowSprite] = {16, 12, -1, -1, [](Canvas& c) { Arrow(c, 0xFFD8C8A0u); }};
  // Half as large again as the plain arrow, with the light painted first so that the arrow stays
  // sharp on top of it.
  art[kComboArrowGlowSprite] = {24, 18, -1, -1, [](Canvas& c) {
                                  c.Glow(12, 9, 12, 9, 0xFFFFE8A0u);
                                  Arrow(c, 0xFFFFF4D0u);
                                }};
  // The ids handed over are one past the last sprite, 4, and the first, 1; a sprite added after
  // the glow has to move that upper bound.
  return BuildSpriteSheet(art, 64, kComboArrowGlowSprite + 1, kComboBarSprite, kComboImage, kComboTable, out, error);
}

// Each part goes in front of the ones before it: the last is drawn on top.
bool BuildComboLayout(bool large, std::vector<uint8_t>& out) {
  const ComboMetrics m = MetricsFor(large);
  StrongRef<GUIWidget> root(new GUIWidget("combo_main"));
  root->SetSize({m.width, m.height});
  auto* bar = NamedTextureSprite("background", kComboBarSprite, {m.width / 2, m.height / 2, 0}, 0xFFFFFFFFu,
                                 kComboTexture);
  // For a sprite this is a scale, not a size in units: 320 / 32 = 10 across and 42 / 16 = 2.625
  // down at normal size.
  bar->SetSize({m.width / kBarWidth, m.height / kBarHeight});
  root->InsertObject(bar, GUIWidget::WIDGETS);
  auto* frame = new GUIInnerFrame("frame");
  frame->SetSize({m.width, m.height});
  root->InsertObject(frame, GUIWidget::WIDGETS);
  // The glow is the frame again in a warm light; the combo fades it in while hovered.
  auto* glow = new GUIInnerFrame("frame_glow");
  glow->SetSize({m.width, m.height});
  // Opacity starts at zero, so the glow is invisible until it is faded in.
  glow->SetColor(Color(0x00FFD890u));
  root->InsertObject(glow, GUIWidget::WIDGETS);
  // The arrow is centred in a square as wide as the combo is high, at the right end: 320 - 21 =
  // 299.
  const float arrowX = m.width - m.height / 2;
  // The label stops where the arrow's square begins: 299 - 21 - 12 = 266 wide from x 12, so it
  // ends at 278, which is 320 - 42.
  root->InsertObject(FrameText("label", "", true, {12, 0, 0}, arrowX - m.height / 2 - 12, m.height, kLeftMiddle),
                     GUIWidget::WIDGETS);
  auto* arrow = NamedTextureSprite("arrow", kComboArrowSprite, {arrowX, m.height / 2, 0}, 0xFFFFFFFFu, kComboTexture);
  arrow->SetSize({m.arrow, m.arrow});
  root->InsertObject(arrow, GUIWidget::WIDGETS);
  // Shares the arrow's centre and scale so the two line up, and is inserted after it to lie on
  // top; its opacity also starts at zero.
  auto* arrowGlow =
      NamedTextureSprite("arrow_glow", kComboArrowGlowSprite, {arrowX, m.height / 2, 0}, 0x00FFFFFFu, kComboTexture);
  arrowGlow->SetSize({m.arrow, m.arrow});
  root->InsertObject(arrowGlow, GUIWidget::WIDGETS);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

// Builds the list with a single template row inside "items". Background, frame and items are
// inserted in that order, so the rows are drawn over the other two.
bool BuildSelectListLayout(bool large, std::vector<uint8_t>& out) {
  const ComboMetrics m = MetricsFor(large);
  // The list's height is that of its rows: the layout's own height is taken away before the first row.
  const float height = m.row * 3;
  StrongRef<GUIWidget> root(new GUIWidget("select_widget"));
  root->SetSize({m.width, height});
  auto* background = new GUIRectWidget("background");
  background->SetSize({m.width, height});
  background->SetColor(Color(0xFF141210u));  // opaque: the rows below do not show through
  root->InsertObject(background, GUIWidget::WIDGETS);
  auto* frame = new GUIInnerFrame("frame");
  frame->SetSize({m.width, height});
  root->InsertObject(frame, GUIWidget::WIDGETS);
  auto* items = FrameGroup("items", {0, 0, 0}, {m.width, height});
  auto* row = FrameGroup("item_template", {0, 0, 0}, {m.width, m.row});
  // The margin of 12 on both sides leaves 320 - 24 = 296 for the text, and its left edge matches
  // the combo's own label.
  row->InsertObject(FrameText("label", "", true, {12, 0, 0}, m.width - 24, m.row, kLeftMiddle), GUIWidget::WIDGETS);
  // Has the same box and alignment as the label, so the same text in both falls on the same spot;
  // being inserted later, it covers the label.
  GUITextWidget* highlight = FrameText("label_highlight", "", true, {12, 0, 0}, m.width - 24, m.row, kLeftMiddle);
  // Masking off the top byte gives 0x00FFF4D8, the highlight colour at zero opacity, so the row
  // starts out showing its plain label.
  highlight->SetColor(Color(kHighlightInk & 0x00FFFFFFu));
  row->InsertObject(highlight, GUIWidget::WIDGETS);
  items->InsertObject(row, GUIWidget::WIDGETS);
  root->InsertObject(items, GUIWidget::WIDGETS);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

bool BuildDskComboContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  AtlasFiles sprites;
  // One sheet serves both interface sizes, since the layouts scale its sprites. It is built
  // completely before anything is written, so a failure here leaves the folder untouched.
  if (!BuildComboSprites(sprites, error)) return false;
  // The sheet's three files are written in turn, and the first failure skips the rest along with
  // the layouts.
  if (!WriteNamedFile(folder, kComboTexture, sprites.descriptor, error) ||
      !WriteNamedFile(folder, kComboImage, sprites.image, error) ||
      !WriteNamedFile(folder, kComboTable, sprites.spriteTable, error))
    return false;
  std::vector<uint8_t> bytes;
  for (bool large : {false, true}) {
    const std::string combo = DskComboWidget::kLayoutFile, list = DskSelectListWidget::kLayoutFile;
    if (!WriteBuiltFile(folder, large ? BigVariantName(combo, ".vyr") : combo, BuildComboLayout(large, bytes), bytes,
                        error) ||
        !WriteBuiltFile(folder, large ? BigVariantName(list, ".vyr") : list, BuildSelectListLayout(large, bytes),
                        bytes, error))
      return false;
  }
  return true;
}

}  // namespace Vyr::Content
