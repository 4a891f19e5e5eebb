#include "tools/content_builder/dsk_communication_content.h"

#include <filesystem>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_transform_widget.h"
#include "engine/render/texture.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/coop_screens/emoticon_selection.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr const char* kAtlas = DskCommunicationVoicelineBalloon::kTexture;
constexpr uint32_t kWood = 0xFF2B2118u, kWoodLight = 0xFF3C2E21u, kRim = 0xFFC8A060u, kRimDark = 0xFF6A5030u;
constexpr float kGap = 6;
// Room above the buttons for the open selector, which rests 15 units down into the menu and whose plate
// reaches up to 0.02 × 275 + 10 below its rectangle, clear of a chosen button grown to 1.1.
constexpr float kMenuHeadroom = 36;

constexpr SampleString kTexts[] = {
    {"cat0_name", "Greet"},
    {"icons_name", "Emotes"},
    {"cat1_name", "Plan"},
    {"cat2_name", "React"},
    {"cat3_name", "Banter"},
    {"com_card_added", "Added \\1 to my deck."},
    {"com_card_removed", "Removed \\1 from my deck."},
    {"com_card_upgraded", "Upgraded \\1 into \\2."},
};

SpriteArt Fill(int width, int height, uint32_t colour) {
  return {width, height, 0, 0, [=](Canvas& c) { c.FillRect(0, 0, float(width), float(height), colour); }};
}

// A frame ring of 8 pieces from `first`: corners of `corner` units, edges one unit thick along a side.
// A clear strip with a band of the colour along its left or right side.
SpriteArt Side(int width, int height, int band, bool right, uint32_t colour) {
  return {width, height, 0, 0, [=](Canvas& c) {
            const float x0 = right ? float(width - band) : 0.0f;
            c.FillRect(x0, 0, x0 + float(band), float(height), colour);
          }};
}

void Ring(std::map<uint32_t, SpriteArt>& art, uint32_t first, int corner, int edge, uint32_t colour, bool withCentre) {
  const uint32_t c = colour;
  auto cornerArt = [=](bool right, bool bottom) {
    return SpriteArt{corner, corner, 0, 0, [=](Canvas& canvas) {
                       const float n = float(corner);
                       canvas.FillRect(right ? n - 3 : 0, 0, right ? n : 3, n, c);
                       canvas.FillRect(0, bottom ? n - 3 : 0, n, bottom ? n : 3, c);
                       canvas.FillCircle(right ? n - 4 : 4, bottom ? n - 4 : 4, 3, kRim);
                     }};
  };
  auto across = [=](bool bottom) {
    return SpriteArt{edge, corner, 0, 0, [=](Canvas& canvas) {
                       canvas.FillRect(0, bottom ? float(corner) - 3 : 0, float(edge), bottom ? float(corner) : 3, c);
                     }};
  };
  auto down = [=](bool right) {
    return SpriteArt{corner, edge, 0, 0, [=](Canvas& canvas) {
                       canvas.FillRect(right ? float(corner) - 3 : 0, 0, right ? float(corner) : 3, float(edge), c);
                     }};
  };
  const uint32_t step = withCentre ? 1 : 0;
  art[first] = cornerArt(false, false);
  art[first + 1] = across(false);
  art[first + 2] = cornerArt(true, false);
  art[first + 3] = down(false);
  if (withCentre) art[first + 4] = Fill(edge, edge, kWood);
  art[first + 4 + step] = down(true);
  art[first + 5 + step] = cornerArt(false, true);
  art[first + 6 + step] = across(true);
  art[first + 7 + step] = cornerArt(true, true);
}

void Button(std::map<uint32_t, SpriteArt>& art, uint32_t id, uint32_t fill, uint32_t rim) {
  const int w = int(kCommunicationButtonWidth), h = int(kCommunicationButtonHeight);
  art[id] = {w, h, -1, -1, [=](Canvas& c) {
               c.FillRoundRectGradient(1, 1, float(w) - 1, float(h) - 1, 8, Mix(fill, 0xFFFFFFFFu, 0.2f), fill);
               c.StrokeRoundRect(1, 1, float(w) - 1, float(h) - 1, 8, 2, rim);
             }};
}

GUIWidget* MenuButton(int index) {
  const float w = kCommunicationButtonWidth, h = kCommunicationButtonHeight;
  // A plain group: the menu hit-tests and draws the looks itself.
  GUIWidget* button =
      FrameGroup("button_" + std::to_string(index), {kGap + float(index) * (w + kGap), kMenuHeadroom, 0}, {w, h});
  const char* looks[] = {"normal", "glowing", "disabled"};
  for (int look = 0; look < 3; ++look) {
    // The sprites' hot spot is their centre: placed at the button's centre.
    auto* sprite = new GUISpriteWidget(looks[look], nullptr, kCommunicationButtonSprite + uint32_t(look),
                                       {w / 2, h / 2, 0});
    sprite->SetTexture(new Texture(kAtlas));
    button->InsertObject(sprite, GUIWidget::WIDGETS, 1);
  }
  auto* transform = new GUITransformWidget("transform");
  transform->SetPosition({0, 0, 0});
  transform->SetSize({w, h});
  transform->InsertObject(FrameText("text", "", true, {0, 0, 0}, w, h), GUIWidget::WIDGETS);
  // At the front: drawn over the looks.
  button->InsertObject(transform, GUIWidget::WIDGETS, 0);
  return button;
}

}  // namespace

void AddCommunicationArt(std::map<uint32_t, SpriteArt>& art) {
  // The selector: back plate, cached background pieces, their pattern, inner and outer layers.
  art[476] = Fill(64, 12, kRimDark);
  art[477] = Fill(64, 8, kWood);
  // The plate ends in a clear strip: the selector overlaps the top of the menu below it.
  art[478] = Fill(64, 12, 0x00000000u);
  art[479] = Fill(64, 10, kWoodLight);
  art[480] = Fill(64, 8, kWood);
  art[481] = Fill(64, 10, kWoodLight);
  art[499] = {32, 32, 0, 0, [](Canvas& c) {
                c.FillRect(0, 0, 32, 32, 0xFFFFFFFFu);
                for (int i = 0; i < 32; i += 4) c.FillRect(float(i), 0, float(i) + 1, 32, 0xFFE6E0D8u);
              }};
  // The layers' middle pieces are stretched over the whole width: each is clear but for its own side.
  art[482] = Fill(64, 4, 0x60000000u);
  art[483] = Side(128, 8, 3, false, 0x60000000u);
  art[484] = Side(128, 8, 3, true, 0x60000000u);
  art[485] = Fill(64, 4, 0x60000000u);
  art[486] = Fill(64, 3, kRim);
  art[487] = Side(128, 8, 3, false, kRim);
  art[488] = Side(128, 8, 3, true, kRim);
  art[489] = Fill(64, 3, kRim);
  // The focused icon's ring and the hovered row's highlight frame.
  art[490] = {44, 44, -1, -1, [](Canvas& c) { c.StrokeRoundRect(2, 2, 42, 42, 8, 3, 0xFFFFE080u); }};
  Ring(art, 491, 6, 8, 0xFFFFE080u, false);
  // The balloon: background grid 500-508, outer frame 509-516, inner frame 517-524, emoticon bubble 525.
  Ring(art, 500, 16, 16, kWood, true);
  Ring(art, 509, 12, 12, kRim, false);
  Ring(art, 517, 8, 8, kRimDark, false);
  art[525] = {96, 88, 0, 0, [](Canvas& c) {
                c.FillRoundRect(2, 2, 94, 72, 18, kRim);
                c.FillRoundRect(5, 5, 91, 69, 15, 0xFFF4ECDCu);
                c.FillPolygon({{20, 70}, {44, 70}, {18, 86}}, kRim);
                c.FillPolygon({{23, 68}, {40, 68}, {22, 80}}, 0xFFF4ECDCu);
              }};
  // The battle rose: per slot (left, up, right, down) a backing disc, a glow and a rim that is also
  // its hit shape; the centre disc and its glow; the selection slot's icon.
  for (uint32_t id : {660u, 657u, 658u, 659u})
    art[id] = {56, 56, -1, -1, [](Canvas& c) { c.FillCircle(28, 28, 26, 0xC02B2118u); }};
  for (uint32_t id : {664u, 661u, 662u, 663u})
    art[id] = {60, 60, -1, -1, [](Canvas& c) { c.FillCircle(30, 30, 29, 0xFFFFE080u); }};
  for (uint32_t id : {656u, 652u, 654u, 655u}) art[id] = {56, 56, -1, -1, [](Canvas& c) {
                                                             // The ring is what the mouse hits.
                                                             c.StrokeCircle(28, 28, 23, 8, kRim);
                                                           }};
  art[665] = {44, 44, -1, -1, [](Canvas& c) {
                c.FillCircle(22, 22, 20, kWood);
                c.StrokeCircle(22, 22, 19, 2, kRim);
              }};
  art[667] = {52, 52, -1, -1, [](Canvas& c) { c.FillCircle(26, 26, 25, 0xFFFFE080u); }};
  art[668] = {40, 40, -1, -1, [](Canvas& c) {
                for (int i = 0; i < 3; ++i) c.FillCircle(8 + 12 * float(i), 20, 4, 0xFFFFFFFFu);
              }};
  Button(art, kCommunicationButtonSprite, 0xFF4A3A28u, kRim);
  Button(art, kCommunicationButtonSprite + 1, 0xFF7A5A30u, 0xFFFFE080u);
  Button(art, kCommunicationButtonSprite + 2, 0xFF3A3632u, 0xFF606060u);
}

bool BuildCommunicationMenu(std::vector<uint8_t>& out) {
  const float width = kGap + 5 * (kCommunicationButtonWidth + kGap);
  const float height = kMenuHeadroom + kCommunicationButtonHeight + kGap;
  StrongRef<GUIWidget> root(FrameGroup("communication_menu", {0, 0, 0}, {width, height}));
  for (int i = 0; i < 5; ++i) root->InsertObject(MenuButton(i), GUIWidget::WIDGETS, 1);
  return TreeBytes(root.Get(), out);
}

bool BuildEmoticonSelectionPanel(std::vector<uint8_t>& out) {
  // Sized by the selection for its emoticons.
  StrongRef<DskPaperWidget> panel(new DskPaperWidget("panel"));
  panel->SetSize({276, 108});
  panel->style = 1;
  panel->ornamentSize = 8;
  panel->borderThickness = 8;
  return TreeBytes(panel.Get(), out);
}

std::string DskCommunicationTexts() { return SampleTextLines("# Player communication.\n", kTexts); }

bool BuildDskCommunicationFrames(const std::string& dskFolder, std::string& error) {
  return WriteBuiltFiles(std::filesystem::path(dskFolder),
                         // The menu: "button_0" to "button_4", each with "normal", "glowing", "disabled" and
                         // "transform/text"; the battle's emoticon selection's paper panel.
                         {{DskCommunicationMenu::kFrameFile, &BuildCommunicationMenu},
                          {DskEmoticonSelection::kPanelFile, &BuildEmoticonSelectionPanel}},
                         error);
}

}  // namespace Vyr::Content
