// The deck list's files, written through the engine's widgets as the list and its rows load them.
// A row: a faint rectangle the hover lights, a thin frame, the card's picture, its title, a gem
// for its rarity and its count at the right.
#include "tools/content_builder/dsk_card_list_content.h"

#include <filesystem>
#include <map>

#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

// Text flags: centred down (4), right-aligned (1).
constexpr uint32_t kLeftMiddle = 0x4, kRightMiddle = 0x1 | 0x4;
// The rows' width, the list's width and the bar's position are all worked out from this, so a
// change here moves them together.
constexpr float kScrollbarWidth = 16;
// The card art is stored 300 x 225; the row shows it this wide.
constexpr float kArtWidth = 300;

// Only the values that differ between the normal and the large row; BuildCardListItemLayout
// derives the places of the gem and the count from them.
struct RowMetrics {
  float width, height, icon, titleX, countWidth;
};

// Both sizes share the width 420 - 16 - 14 = 390, the same sum BuildCardListLayout gives the list,
// so the two must change together. The title starts clear of the picture, which begins at x 6: 6 +
// 64 = 70 against 82 in the large row, 6 + 50 = 56 against 66 in the normal one.
RowMetrics RowMetricsFor(bool large) {
  if (large) return {kCardListWidth - kScrollbarWidth - 14, 56, 64, 82, 56};
  return {kCardListWidth - kScrollbarWidth - 14, 44, 50, 66, 44};
}

// A gem as a cut diamond: a light crown over a darker pavilion, outlined.
void Gem(Canvas& c, uint32_t light, uint32_t dark) {
  const float w = float(c.Width()), h = float(c.Height());
  // Crown and pavilion share this edge, so no gap opens between them; on a 20 pixel sprite it
  // falls at 7.6.
  const float girdle = h * 0.38f;
  c.FillPolygon({{w * 0.5f, h * 0.04f}, {w * 0.96f, girdle}, {w * 0.04f, girdle}}, light);
  c.FillPolygon({{w * 0.04f, girdle}, {w * 0.96f, girdle}, {w * 0.5f, h * 0.96f}}, dark);
  // The bright facet lies inside the crown, so it has to be painted after it or the crown would
  // cover it.
  c.FillPolygon({{w * 0.5f, h * 0.1f}, {w * 0.7f, girdle}, {w * 0.3f, girdle}}, Mix(light, 0xFFFFFFFFu, 0.5f));
}

}  // namespace

bool BuildCardListGems(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {8, 8, -1, -1, [](Canvas& c) { c.FillRoundRectGradient(0, 0, 8, 8, 2, 0xFF606060u, 0xFF404040u); }};
  // Each pair is the light and the dark colour of one gem, in the order of kGemSprites.
  const uint32_t gems[3][2] = {{0xFFE8E4DCu, 0xFF8A867Eu}, {0xFF7AB8F0u, 0xFF245A96u}, {0xFFFFD870u, 0xFFB07818u}};
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t light = gems[i][0], dark = gems[i][1];
    // The colours are captured by copy because the painter outlives this pass of the loop.
    art[DskCardListItemWidget::kGemSprites[i]] = {20, 20, -1, -1, [light, dark](Canvas& c) { Gem(c, light, dark); }};
  }
  // The sprite count comes from the last gem's id, so kGemSprites[2] must stay the highest of the
  // three.
  return BuildSpriteSheet(art, 64, DskCardListItemWidget::kGemSprites[2] + 1, 1, kCardListImage, kCardListTable, out,
                          error);
}

bool BuildCardListLayout(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget("card_list"));
  root->SetSize({kCardListWidth, kCardListHeight});
  // The total's label above the rows.
  root->InsertObject(FrameText("separator", "", false, {0, 0, 0}, kCardListWidth, 34, kLeftMiddle), GUIWidget::WIDGETS,
                     1);
  // Rows begin at 44, 10 below the label's 34, which leaves 560 - 44 = 516 for the list. The bar
  // below takes the same start and length, and stands at x 404, 14 clear of the rows.
  auto* list = new OrvWidgetList("list", {0, 44, 0}, kCardListWidth - kScrollbarWidth - 14, kCardListHeight - 44);
  list->SetClipContent(true);
  list->SetSpacing(4);
  root->InsertObject(list, GUIWidget::WIDGETS, 1);
  // A vertical bar: its first size component is its length. The list places it beside itself.
  auto* scroll = new GUIScrollbar("scroll", {kCardListWidth - kScrollbarWidth, 44, 0},
                                  {kCardListHeight - 44, kScrollbarWidth});
  scroll->SetVertical(true);
  scroll->SetArrows(false);
  scroll->SetSmooth(true);
  root->InsertObject(scroll, GUIWidget::WIDGETS, 1);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

bool BuildCardListItemLayout(bool large, std::vector<uint8_t>& out) {
  const RowMetrics m = RowMetricsFor(large);
  StrongRef<GUIWidget> root(new GUIWidget("CardListItem"));
  root->SetSize({m.width, m.height});
  auto* background = new GUIRectWidget("GUIRectWidget Obj");
  background->SetSize({m.width, m.height});
  background->SetColor(Color(DskCardListItemWidget::kIdleColour));
  root->InsertObject(background, GUIWidget::WIDGETS, 1);
  auto* frame = new GUIInnerFrame("Inner frame");
  frame->SetSize({m.width, m.height});
  frame->SetColor(Color(0x00FFFFFFu));
  root->InsertObject(frame, GUIWidget::WIDGETS, 1);
  // The card's picture, cut to the row's height by its own proportions.
  auto* icon = FrameGroup("Icon", {6, 3, 0}, {m.icon, m.height - 6});
  // The width sets the scale for both axes: 64 / 300 makes the art 48 high within the 50 that the
  // large row leaves, and 50 / 300 makes it 37.5 within 38. A wider icon needs a taller row.
  const float scale = m.icon / kArtWidth;
  auto* picture = NamedTextureSprite("Icon", 0, {m.icon / 2, (m.height - 6) / 2, 0}, 0xFFFFFFFFu,
                                     "textures\\dsk_card_icons.tex");
  picture->SetSize({scale, scale});
  icon->InsertObject(picture, GUIWidget::WIDGETS, 1);
  root->InsertObject(icon, GUIWidget::WIDGETS, 1);
  // The right side is laid out from the edge inwards and the title gets what remains. In the large
  // row the count starts at 390 - 56 - 6 = 328, the gem sits at 300 and the title is 300 - 28 - 82
  // = 190 wide; the normal row leaves it 230.
  const float countX = m.width - m.countWidth - 6;
  const float gemX = countX - m.height / 2;
  root->InsertObject(FrameText("Card title", "", false, {m.titleX, 0, 0}, gemX - m.height / 2 - m.titleX, m.height,
                               kLeftMiddle),
                     GUIWidget::WIDGETS, 1);
  auto* gem = NamedTextureSprite("Rarity", DskCardListItemWidget::kGemSprites[0], {gemX, m.height / 2, 0},
                                 0xFFFFFFFFu, kCardListTexture);
  const float gemScale = large ? 1.2f : 1.0f;
  gem->SetSize({gemScale, gemScale});
  root->InsertObject(gem, GUIWidget::WIDGETS, 1);
  root->InsertObject(FrameText("Count", "X1", false, {countX, 0, 0}, m.countWidth, m.height, kRightMiddle),
                     GUIWidget::WIDGETS, 1);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

// Stops at the first failure and returns false; files written before it stay on disk.
bool BuildDskCardListContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  AtlasFiles gems;
  if (!BuildCardListGems(gems, error)) return false;
  if (!WriteNamedFile(folder, kCardListTexture, gems.descriptor, error) ||
      !WriteNamedFile(folder, kCardListImage, gems.image, error) ||
      !WriteNamedFile(folder, kCardListTable, gems.spriteTable, error))
    return false;
  // One buffer serves all three layouts: each build call fills it while the arguments are
  // evaluated, before WriteBuiltFile itself runs.
  std::vector<uint8_t> bytes;
  if (!WriteBuiltFile(folder, DskCardList::kLayoutFile, BuildCardListLayout(bytes), bytes, error)) return false;
  if (!WriteBuiltFile(folder, DskCardListItemWidget::kLayoutFile, BuildCardListItemLayout(false, bytes), bytes, error))
    return false;
  return WriteBuiltFile(folder, BigVariantName(DskCardListItemWidget::kLayoutFile, ".vyr"),
                        BuildCardListItemLayout(true, bytes), bytes, error);
}

std::string DskCardListTexts() {
  // The doubled backslash puts a literal \1 into the text; a single one would become a control
  // character.
  return "# The deck list of the run details.\n"
         "run_details_cards = \"Cards: \\1\"\n"
         "# A card not yet unlocked shows this in place of its name.\n"
         "card_locked_title = \"Locked\"\n";
}

}  // namespace Vyr::Content
