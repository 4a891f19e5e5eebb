// The card list window's files, built through the engine's widgets and the window's own settings
// class, and written as the window reads them: an exported frame and two object trees.
#include "tools/content_builder/dsk_cards_window_content.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "game/screens/common/cards_frame_settings.h"
#include "engine/storage/vector_file.h"
#include "game/screens/common/cards_frame.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kW = kCardsWindowWidth, kH = kCardsWindowHeight;
// The grid's area: below the title, above the buttons, with the scrollbar at its right.
constexpr float kGridLeft = 50, kGridTop = 90, kGridBottom = kH - 150;
constexpr float kScrollbarWidth = 24, kScrollbarGap = 6;
// The left margin is repeated on the right, and the scrollbar with its gap is taken out of the
// grid: 1650 - 100 - 24 - 6 = 1520. The bar then starts at 50 + 1520 + 6 = 1576 and ends at 1600,
// 50 short of the window's edge.
constexpr float kGridWidth = kW - 2 * kGridLeft - kScrollbarWidth - kScrollbarGap;
constexpr float kButtonWidth = 240, kButtonHeight = 56, kButtonY = kH - 100;
// The stretched pictures' art size.
constexpr int kBodyArtWidth = 200, kBodyArtHeight = 100, kShadowArtWidth = 64, kShadowArtHeight = 24;

constexpr uint32_t kCentred = 0x2 | 0x4;

// A sprite's size is a factor on its art, not a size in pixels, so callers pass the wanted size
// divided by the art's size.
GUISpriteWidget* Sprite(const std::string& name, uint32_t id, Point3D<float> at, Point2D<float> scale) {
  auto* sprite = new GUISpriteWidget(name);
  sprite->SetTexture(new Texture(kGuiTexture));
  sprite->SetSpriteId(id);
  sprite->SetPosition(at);
  sprite->SetSize(scale);
  return sprite;
}

// Takes no position, so both buttons made with it share one rectangle: x 705 to 945, y 700 to 756.
GUIButton* Button(const std::string& name, const std::string& label) {
  auto* button = new GUIButton(name, {(kW - kButtonWidth) / 2, kButtonY, 0}, 0, 1.0f, true, true,
                               {kButtonWidth, kButtonHeight});
  button->SetLabel(label);
  button->SetFont(nullptr);
  return button;
}

}  // namespace

// Stores drawing functions under the two sprite ids; nothing is drawn until the holder of the map
// calls them. An entry already present under either id is replaced.
void AddCardsWindowArt(std::map<uint32_t, SpriteArt>& art) {
  // A dark, softly lit panel the cards stand on.
  art[kCardsWindowBodySprite] = {kBodyArtWidth, kBodyArtHeight, -1, -1, [](Canvas& c) {
                                   const float w = float(c.Width()), h = float(c.Height());
                                   c.FillRoundRectGradient(0, 0, w, h, 10, 0xC0302A24u, 0xC01A1612u);
                                   c.StrokeRoundRect(1, 1, w - 1, h - 1, 10, 1.5f, 0x80C8B48Cu);
                                 }};
  // Darkening towards its bottom: the cards scroll out of view under it.
  art[kCardsWindowShadowSprite] = {kShadowArtWidth, kShadowArtHeight, -1, -1, [](Canvas& c) {
                                     const int w = int(c.Width()), h = int(c.Height());
                                     // The opacity is taken at each row's middle, so it grows
                                     // evenly: with 24 rows the top one gets 0.8 * 0.5 / 24, about
                                     // 0.02, and the bottom one 0.8 * 23.5 / 24, about 0.78.
                                     for (int y = 0; y < h; ++y)
                                       for (int x = 0; x < w; ++x)
                                         c.Blend(x, y, 0xFF000000u, 0.8f * (float(y) + 0.5f) / float(h));
                                   }};
}

// Assembles the layout at its design size and exports it to memory. `out` is assigned only after
// the export succeeds, so on failure the caller's bytes stay as they were.
bool BuildCardsWindowFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("Cards", {0, 0, 0}, true, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel("deck_label");
  frame->SetFont(nullptr);
  // The body is 1568 by 630, centred on the window: it spans x 41 to 1609 and y 85 to 715, so the
  // grid (y 90 to 650) and the scrollbar lie within it. The art is stretched by 1568 / 200 = 7.84
  // and 630 / 100 = 6.3.
  const float bodyW = kW - 82, bodyH = kH - 170;
  frame->InsertObject(Sprite("background", kCardsWindowBodySprite, {kW / 2, kH / 2, 0},
                             {bodyW / kBodyArtWidth, bodyH / kBodyArtHeight}),
                      GUIWidget::WIDGETS, 1);
  auto* container = new GUIWidget("card_grid_container", {kGridLeft, kGridTop, 0});
  container->SetSize({kGridWidth, kGridBottom - kGridTop});
  frame->InsertObject(container, GUIWidget::WIDGETS, 1);
  // Raised by half the art's height so that its darkest row ends on the grid's bottom edge: centre
  // 638, rows 626 to 650. It is stretched in width only, by 1568 / 64 = 24.5, and keeps its 24
  // rows.
  frame->InsertObject(Sprite("bottom_shadow", kCardsWindowShadowSprite, {kW / 2 - 12, kGridBottom - kShadowArtHeight / 2, 0},
                             {bodyW / kShadowArtWidth, 1}),
                      GUIWidget::WIDGETS, 1);
  // A vertical bar: its first size component is its length.
  auto* scrollbar = new GUIScrollbar("scrollbar", {kGridLeft + kGridWidth + kScrollbarGap, kGridTop, 0},
                                     {kGridBottom - kGridTop, kScrollbarWidth});
  scrollbar->SetVertical(true);
  frame->InsertObject(scrollbar, GUIWidget::WIDGETS, 1);
  auto* separator = new GUISeparator("separator", {kGridLeft, kGridBottom + 10, 0}, {kW - 2 * kGridLeft, 12});
  separator->SetFont(nullptr);
  frame->InsertObject(separator, GUIWidget::WIDGETS, 1);
  auto* hint = new GUITextWidget("upgrades_info", "card_window_upgrades_hint", true, nullptr,
                                 {kGridLeft, kGridBottom + 30, 0}, Color(0xFFE8DCC0u), kCentred, kW - 2 * kGridLeft, 30);
  hint->SetFont(nullptr);
  frame->InsertObject(hint, GUIWidget::WIDGETS, 1);
  frame->InsertObject(Button("btn_back", "card_window_back"), GUIWidget::WIDGETS, 1);
  frame->InsertObject(Button("btn_confirm", "card_window_confirm"), GUIWidget::WIDGETS, 1);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// Both variants differ only in window size and card width; the title, spacing and scrollbar
// settings are shared, so a change to those reaches both files.
bool BuildCardsWindowSettings(bool large, std::vector<uint8_t>& out) {
  StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("card_window_default_settings"));
  settings->size = large ? Point2D<float>{1750, 940} : Point2D<float>{kW, kH};
  settings->title = "deck_label";
  settings->translateTitle = true;
  settings->cardWidth = large ? 190 : 165;
  settings->horizontalSpacing = 30;
  settings->verticalSpacing = 30;
  settings->cardsToSelect = 0;
  settings->showScrollbar = true;
  return TreeBytes(settings.Get(), out);
}

// Sets only what a picker needs; the title, spacings and scrollbar keep the values the settings
// object is constructed with. The sizes and card widths repeat those of the default settings and
// have to be changed together with them.
bool BuildCardPickerSettings(bool large, std::vector<uint8_t>& out) {
  StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("card_window_picker_settings"));
  settings->size = large ? Point2D<float>{1750, 940} : Point2D<float>{kW, kH};
  settings->cardWidth = large ? 190 : 165;
  settings->cardsToSelect = 1;
  settings->confirmPresent = false;
  return TreeBytes(settings.Get(), out);
}

// Builds the layout and both default settings before writing any of them, so a failed build there
// leaves no files. The pickers are built after those three are written, and a failure from then on
// leaves the earlier files on disk.
bool BuildDskCardsWindowContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  std::vector<uint8_t> frame, settings, largeSettings;
  if (!BuildCardsWindowFrame(frame) || !BuildCardsWindowSettings(false, settings) ||
      !BuildCardsWindowSettings(true, largeSettings)) {
    error = "cannot build the card list window's files";
    return false;
  }
  if (!WriteNamedFile(folder, kCardsWindowFrame, frame, error) ||
      !WriteNamedFile(folder, kCardsWindowSettings, settings, error) ||
      !WriteNamedFile(folder, kCardsWindowSettingsLarge, largeSettings, error))
    return false;
  std::vector<uint8_t> picker, largePicker;
  if (!BuildCardPickerSettings(false, picker) || !BuildCardPickerSettings(true, largePicker)) {
    error = "cannot build the card pickers' settings";
    return false;
  }
  // All four pickers get the same bytes; only the paths differ.
  for (const std::string path : kCardPickerSettings) {
    // Drops the four characters of ".vyr" and appends the suffix: "card_window_stash_settings.vyr"
    // becomes "card_window_stash_settings_big.vyr". A path in the list with an extension of
    // another length would be cut in the wrong place.
    const std::string large = path.substr(0, path.size() - 4) + "_big.vyr";
    if (!WriteNamedFile(folder, path, picker, error) || !WriteNamedFile(folder, large, largePicker, error))
      return false;
  }
  return true;
}

// The keys have to match the labels given to the widgets and settings above, such as "deck_label".
// The doubled backslash puts a single one in the file, so the title's placeholder is written there
// as \1.
std::string DskCardsWindowTexts() {
  return "# The card list window.\n"
         "deck_label = \"Deck (\\1)\"\n"
         "card_window_back = \"Back\"\n"
         "card_window_confirm = \"Confirm\"\n"
         "card_window_upgrades_hint = \"Click a card to see its upgrades.\"\n"
         "cards_wnd_not_enough_celected = \"Choose more cards first.\"\n";
}

}  // namespace Vyr::Content
