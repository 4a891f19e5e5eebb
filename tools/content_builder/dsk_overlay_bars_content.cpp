// The options bar's and the info bar's files and pictures, built through the engine's classes and
// writers.
#include "tools/content_builder/dsk_overlay_bars_content.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kPi = 3.1415927f;
constexpr uint32_t kCentredText = 0x2 | 0x4;
constexpr uint32_t kGold = 0xFFF2C14Eu, kParchment = 0xFFF4E6C4u, kInk = 0xFF2A2230u;

// Wraps the constructor so that the bars' texts share one alignment; the caller chooses only
// place, size and colour.
GUITextWidget* Text(const std::string& name, const std::string& label, Point3D<float> at, float width, float height,
                    uint32_t colour) {
  auto* text = new GUITextWidget(name, label, false, nullptr, at, Color(colour), kCentredText, width, height);
  text->SetFont(nullptr);
  return text;
}

// Children go to the front of the list, which is drawn last: the last one added lies on top.
void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 0); }

// A button of the options bar: drawn as its round face picture, with under "content" its glow, its
// icon, the icon's glow and the controller hint in the bottom-right corner.
GUIButton* BarButton(const char* name, float x, uint32_t icon) {
  auto* button = new GUIButton(name, {x, 0, 0}, 0, 1.0f, true, false, {kBarButtonSize, kBarButtonSize});
  button->SetLabel(std::string());
  auto* look = new EmwGUIButtonParam("look");
  look->buttonType = EmwGUIButtonParam::kThemedButton;
  look->paperTreatment = false;
  // The sheet is described up to kOverlayBarSpriteEnd, one past the highest id in use, so that
  // constant must grow when a picture with a higher id is added.
  look->SetTexture(NamedGuiSheet(kOverlayBarSpriteEnd, static_cast<int>(kBarButtonSize)));
  look->SetSpriteId(static_cast<int32_t>(kBarButtonSprite));
  auto* content = new GUIWidget("content", {0, 0, 0});
  content->SetSize({kBarButtonSize, kBarButtonSize});
  // The middle of the button, 36 for a size of 72, shared by both glows and the icon so that they
  // stay concentric.
  const float c = kBarButtonSize / 2;
  // The tint's alpha byte is zero, so both glows are stored in the file but cannot be seen with
  // this tint; the icon between them passes no tint.
  Add(content, NamedTextureSprite("glow", kBarButtonGlowSprite, {c, c, 0}, 0x00FFFFFFu));
  Add(content, NamedTextureSprite("icon", icon, {c, c, 0}));
  Add(content, NamedTextureSprite("icon_glow", kBarIconGlowSprite, {c, c, 0}, 0x00FFFFFFu));
  // A box of 28 placed at 72 - 28 = 44 ends exactly on the button's right and lower edges.
  Add(content, Text("shortcut_hint", "", {kBarButtonSize - 28, kBarButtonSize - 28, 0}, 28, 28, 0xFFFFFFFFu));
  Add(button, content);
  Add(button, look);
  return button;
}

// A round dark-blue button face with a gold rim.
void ButtonFace(Canvas& c) {
  // Measures count inwards from the canvas edge, so the face follows kBarButtonSize: at 72 the
  // disc has radius 34 and the rim 33. The thin inner ring is kGold at about half opacity.
  const float r = c.Width() / 2.0f;
  c.FillCircle(r, r, r - 2, 0xFF1E2A44u);
  c.StrokeCircle(r, r, r - 3, 3, kGold);
  c.StrokeCircle(r, r, r - 8, 1, 0x80F2C14Eu);
}

// Three fanned cards.
void DeckIcon(Canvas& c) {
  const uint32_t fills[3] = {0xFFB8A27Au, 0xFFD8C79Au, kParchment};
  for (int i = 0; i < 3; ++i) {
    // The cards lean by -0.25, 0 and 0.25 radians and sit at x 14, 20 and 26. They are painted
    // from left to right, so the lightest one covers the others.
    const float a = (i - 1) * 0.25f, cx = 20 + (i - 1) * 6.0f, cy = 22;
    std::vector<std::pair<float, float>> corners;
    // Turns the corners of a 16 by 24 card about its centre. For the first card the corner (-8,
    // -12) lands near (3.3, 12.4), still inside the 40 by 44 picture.
    for (auto [dx, dy] : {std::pair{-8.f, -12.f}, {8.f, -12.f}, {8.f, 12.f}, {-8.f, 12.f}})
      corners.push_back({cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)});
    c.FillPolygon(corners, fills[i]);
  }
}

// An open book.
void AlmanacIcon(Canvas& c) {
  // The pages mirror each other about x = 20, where the spine is drawn over the gap between them.
  // The text lines drop by 2 towards the spine to follow the slant of the pages.
  c.FillPolygon({{4, 10}, {19, 13}, {19, 34}, {4, 31}}, kParchment);
  c.FillPolygon({{21, 13}, {36, 10}, {36, 31}, {21, 34}}, kParchment);
  c.StrokeLine(20, 13, 20, 34, 2, 0xFF8A6A3Au);
  for (float y : {17.f, 21.f, 25.f}) {
    c.StrokeLine(7, y, 16, y + 2, 1, 0xFF8A7A6Au);
    c.StrokeLine(24, y + 2, 33, y, 1, 0xFF8A7A6Au);
  }
}

// Three bars.
void MenuIcon(Canvas& c) {
  // The corner radius is half the bar's height of 5, which gives fully rounded ends.
  for (float y : {11.f, 20.f, 29.f}) c.FillRoundRect(6, y - 2.5f, 34, y + 2.5f, 2.5f, kParchment);
}

// A flight of stairs.
void FloorIcon(Canvas& c) {
  // Each step reaches to the right edge at 36 and is 8 high, but the next one rises by only 7. The
  // overlap of 1 keeps gaps from showing; the first step covers 30 to 38, the second 23 to 31.
  for (int i = 0; i < 4; ++i) c.FillRect(4 + i * 7.0f, 30 - i * 7.0f, 36, 34 - i * 7.0f + 4, 0xFFD8C79Au);
}

// A horned skull.
void TormentPointsIcon(Canvas& c) {
  // The horns come first because the skull's circle has to cover their inner ends.
  c.FillPolygon({{6, 6}, {14, 14}, {10, 16}}, 0xFFB03030u);
  c.FillPolygon({{34, 6}, {26, 14}, {30, 16}}, 0xFFB03030u);
  c.FillCircle(20, 19, 11, 0xFFE8E0D0u);
  c.FillRoundRect(13, 24, 27, 33, 3, 0xFFE8E0D0u);
  c.FillCircle(16, 19, 3, kInk);
  c.FillCircle(24, 19, 3, kInk);
}

// A torment's badge: a dark red disc with a mark of its own.
void TormentBadge(Canvas& c, int mark) {
  const float r = c.Width() / 2.0f;
  c.FillCircle(r, r, r - 1, 0xFF5A1A22u);
  c.StrokeCircle(r, r, r - 2, 2, 0xFFC04848u);
  // Draws mark + 1 dots evenly around the centre, starting at the top because of the quarter turn
  // taken off. Mark 0 gives one dot on top, mark 1 one above and one below, mark 2 a triangle.
  for (int i = 0; i <= mark; ++i) {
    const float a = 2 * kPi * i / (mark + 1) - kPi / 2;
    c.FillCircle(r + std::cos(a) * r * 0.45f, r + std::sin(a) * r * 0.45f, r * 0.18f, 0xFFF0D0C0u);
  }
}

}  // namespace

// Entries are assigned by sprite id, so one already in the map under the same id is replaced.
void AddOverlayBarArt(std::map<uint32_t, SpriteArt>& art) {
  const int b = static_cast<int>(kBarButtonSize);
  art[kBarButtonSprite] = {b, b, -1, -1, &ButtonFace};
  // The glow's canvas is 96 wide for a button of 72, which lets the light reach 12 beyond it on
  // each side.
  art[kBarButtonGlowSprite] = {b + 24, b + 24, -1, -1,
                               [](Canvas& c) { c.Glow(c.Width() / 2.0f, c.Height() / 2.0f, 48, 48, 0xFFFFE9A0u); }};
  art[kBarIconGlowSprite] = {40, 40, -1, -1, [](Canvas& c) { c.Glow(20, 20, 20, 20, 0xC0FFFFFFu); }};
  art[kDeckIconSprite] = {40, 44, -1, -1, &DeckIcon};
  art[kAlmanacIconSprite] = {40, 44, -1, -1, &AlmanacIcon};
  art[kMenuIconSprite] = {40, 40, -1, -1, &MenuIcon};
  art[kFloorIconSprite] = {40, 40, -1, -1, &FloorIcon};
  art[kTormentPointsSprite] = {40, 40, -1, -1, &TormentPointsIcon};
  // Stored at half size: the sheet is narrower than the bar.
  art[kInfoBarBackSprite] = {static_cast<int>(kInfoBarWidth) / 2, static_cast<int>(kInfoBarHeight) / 2, 0, 0,
                             [](Canvas& c) {
                               c.FillRoundRectGradient(0, 0, c.Width(), c.Height(), 6, 0xE0283048u, 0xE0141A2Au);
                               // The half-pixel inset keeps a line of width 1 inside the picture,
                               // and the radius shrinks from 6 to 5.5 with it so that the corners
                               // stay parallel to the fill.
                               c.StrokeRoundRect(0.5f, 0.5f, c.Width() - 0.5f, c.Height() - 0.5f, 5.5f, 1, 0xFFB8944Au);
                             },
                             2};
  // Several red discs in a ring stand for many torments at once.
  art[kComboTormentSprite] = {40, 40, -1, -1, [](Canvas& c) {
                                c.FillCircle(20, 20, 19, 0xFF3A1016u);
                                // The discs' centres lie about 11.8 apart and their radius is 6,
                                // so neighbours just touch and the ring looks closed.
                                for (int i = 0; i < 5; ++i) {
                                  const float a = 2 * kPi * i / 5 - kPi / 2;
                                  c.FillCircle(20 + std::cos(a) * 10, 20 + std::sin(a) * 10, 6, 0xFFC04848u);
                                }
                              }};
  // The index is captured by value because the stored function is kept in the map after the loop
  // variable is gone.
  for (int i = 0; i < 3; ++i)
    art[kSampleTormentSprites[i]] = {40, 40, -1, -1, [i](Canvas& c) { TormentBadge(c, i); }};
}

StrongRef<GUIWidget> OptionsBarLayout() {
  // Three buttons and two gaps: 3 * 72 + 2 * 8 = 232. The buttons start at 0, 80 and 160, so the
  // last one ends on the bar's edge.
  const float width = 3 * kBarButtonSize + 2 * kBarButtonGap;
  StrongRef<GUIWidget> root(new GUIWidget("option_bar", {0, 0, 0}));
  root->SetSize({width, kBarButtonSize});
  const std::pair<const char*, uint32_t> buttons[3] = {
      {"cards_btn", kDeckIconSprite}, {"almanac_btn", kAlmanacIconSprite}, {"menu_btn", kMenuIconSprite}};
  for (int i = 0; i < 3; ++i)
    Add(root.Get(), BarButton(buttons[i].first, i * (kBarButtonSize + kBarButtonGap), buttons[i].second));
  return root;
}

StrongRef<GUIWidget> InfoBarLayout() {
  StrongRef<GUIWidget> root(new GUIWidget("game_info_bar", {0, 0, 0}));
  root->SetSize({kInfoBarWidth, kInfoBarHeight});
  // Added before the other children, since Add puts later ones on top and the background would
  // otherwise hide them.
  Add(root.Get(), NamedTextureSprite("back", kInfoBarBackSprite, {0, 0, 0}));
  auto* floor = new GUIWidget("floor", {0, 0, 0});
  floor->SetSize({84, kInfoBarHeight});
  Add(floor, NamedTextureSprite("icon", kFloorIconSprite, {26, kInfoBarHeight / 2, 0}));
  // The text box spans 12 to 52, so its middle is at 32, level with the icon at half the bar's
  // height.
  Add(floor, Text("value", "1", {44, 12, 0}, 36, 40, kParchment));
  Add(root.Get(), floor);
  // Starts where the floor part ends and takes the remaining 256. Its children count from its own
  // corner, which is why icon and value repeat the floor's offsets.
  auto* torment = new GUIWidget("torment", {84, 0, 0});
  torment->SetSize({kInfoBarWidth - 84, kInfoBarHeight});
  Add(torment, NamedTextureSprite("icon", kTormentPointsSprite, {26, kInfoBarHeight / 2, 0}));
  Add(torment, Text("value", "1", {44, 12, 0}, 36, 40, 0xFFFF8A7Au));
  auto* grid = new DskTormentGrid("TormentGrid");
  grid->SetPosition({83, 5, 0});
  // The grid gets 340 - 84 - 83 - 6 = 167, which leaves a margin of 6 at the right; 5 above and
  // below give a height of 54.
  grid->SetSize({kInfoBarWidth - 84 - 83 - 6, kInfoBarHeight - 10});
  // One cell may fill the whole height of 54. At the minimum of 12 with a spacing of 4, the area
  // has room for 10 columns and 3 rows.
  grid->SetMaxCellSize(kInfoBarHeight - 10);
  grid->SetMinCellSize(12);
  grid->SetSpacing(4, 4);
  grid->SetHorizontalAlignment(0);
  Add(torment, grid);
  Add(root.Get(), torment);
  return root;
}

bool BuildDskOverlayBarContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // Both trees are built up front and held by the array until the function returns. If the second
  // bar fails, the first one's file has already been written.
  const std::pair<const char*, StrongRef<GUIWidget>> layouts[] = {{kOptionsBarFrame, OptionsBarLayout()},
                                                                   {kInfoBarFrame, InfoBarLayout()}};
  for (const auto& [name, layout] : layouts) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(layout.Get(), bytes)) {
      error = std::string("cannot build ") + name;
      return false;
    }
    if (!WriteNamedFile(folder, name, bytes, error)) return false;
  }
  return true;
}

// The literals join into one string, so each statement needs its own line end. The doubled
// backslash writes a single one, as in Floor \1, and the last text keeps its trailing space.
std::string DskOverlayBarTexts() {
  return "# The run screens' top bars.\n"
         "almanac = \"Almanac\"\n"
         "card_deck = \"Your deck\"\n"
         "press_key = \"Press \\1\"\n"
         "floor_no = \"Floor \\1\"\n"
         "torment_points = \"Torment points: \"\n";
}

}  // namespace Vyr::Content
