// The location screen's layouts, written where its columns and option buttons
// load them.
#include "tools/content_builder/dsk_adventure_frames.h"

#include <filesystem>
#include <map>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// Three columns and their gaps fill the 1920-wide design.
constexpr float kColumnWidth = 634, kColumnHeight = 560;
constexpr float kOptionsLeft = 20, kOptionsTop = 120;
constexpr float kOptionWidth = 570, kOptionHeight = 90, kLargeOptionHeight = 110;
constexpr float kIconSize = 32;
constexpr float kGoDownWidth = 300, kGoDownHeight = 60;
constexpr uint32_t kInk = 0xFFCDB991u;
// Text flags: 0x10 wraps, 0x02 centres across.
constexpr uint32_t kCentred = 0x12, kWrapped = 0x10;

GUITextWidget* Text(const char* name, Point3D<float> at, uint32_t flags, float width, float height) {
  return new GUITextWidget(name, "", false, nullptr, at, Color(kInk), flags, width, height);
}

// A column's backdrop is drawn at a quarter of the column's size and stretched over it.
constexpr int kBackdropWidth = static_cast<int>(kColumnWidth / 4), kBackdropHeight = static_cast<int>(kColumnHeight / 4);

// An open location: candlelight from above the options.
void OpenBackdrop(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Glow(w / 2, h * 0.42f, w * 0.62f, h * 0.6f, 0x60E8A850u);
}

// A location whose uses ran out: the light gone, a cold veil and the sheet struck through.
void ClosedBackdrop(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillRect(0, 0, w, h, 0xA00C0E12u);
  for (float x = -h; x < w; x += 12) c.StrokeLine(x, h, x + h, 0, 1.5f, 0x30A0A8B4u);
}

}  // namespace

bool BuildAdventureSprites(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[kAdventureOpenBackdrop] = {kBackdropWidth, kBackdropHeight, -1, -1, &OpenBackdrop};
  art[kAdventureClosedBackdrop] = {kBackdropWidth, kBackdropHeight, -1, -1, &ClosedBackdrop};
  return BuildSpriteSheet(art, 512, kAdventureClosedBackdrop + 1, kAdventureOpenBackdrop, kAdventureImage,
                          kAdventureTable, out, error);
}

bool BuildAdventureLocationFrame(std::vector<uint8_t>& out) {
  StrongRef<DskPaperWidget> column(new DskPaperWidget("adventure_location"));
  column->SetSize({kColumnWidth, kColumnHeight});
  // Dark paper: the options' state colours are light inks.
  column->innerColour = Color(0xFF3A342Cu);
  // The location's own sprite ids choose the open or the closed picture.
  GUISpriteWidget* background =
      NamedTextureSprite("Background", kAdventureOpenBackdrop, {kColumnWidth / 2, kColumnHeight / 2, 0}, 0xFFFFFFFFu,
                         kAdventureTexture);
  background->SetSize({kColumnWidth / kBackdropWidth, kColumnHeight / kBackdropHeight});
  column->InsertObject(background, DskPaperWidget::BELOW_TREATMENT);
  column->InsertObject(Text("Name", {20, 30, 0}, kCentred, kColumnWidth - 40, 50), DskPaperWidget::ABOVE_TREATMENT);
  auto* options = new GUIWidget("Options", {kOptionsLeft, kOptionsTop, 0});
  options->SetSize({kColumnWidth - 2 * kOptionsLeft, kColumnHeight - kOptionsTop - 20});
  column->InsertObject(options, DskPaperWidget::ABOVE_TREATMENT);
  return TreeBytes(column.Get(), out);
}

bool BuildAdventureOptionButtonFrame(bool large, std::vector<uint8_t>& out) {
  const float height = large ? kLargeOptionHeight : kOptionHeight;
  StrongRef<GUIButton> button(new GUIButton("button", {0, 0, 0}, 0, 1.0f, true, false, {kOptionWidth, height}));
  // A themed button without a picture draws no skin or caption of its own: the option is its frame, glow and texts.
  button->SetLabel("");
  auto* style = new EmwGUIButtonParam("style");
  style->SetSize({kOptionWidth, height});
  style->buttonType = EmwGUIButtonParam::kThemedButton;
  button->InsertObject(style, GUIWidget::WIDGETS, 1);
  auto* frame = new GUIInnerFrame("inner_frame");
  frame->SetSize({kOptionWidth, height});
  auto* glow =
      new GUISpriteWidget("background_glow", nullptr, 0, {kOptionWidth / 2, height / 2, 0}, Color(0x00FFE0A0u));
  glow->SetSize({kOptionWidth, height});
  // The newest child comes first and is drawn last: the texts above the glow
  // and the frame.
  button->InsertObject(frame);
  button->InsertObject(glow);
  button->InsertObject(Text("title", {12, 8, 0}, kWrapped, kOptionWidth - 140, large ? 32.0f : 24.0f));
  button->InsertObject(Text("description", {12, large ? 44.0f : 36.0f, 0}, kWrapped, kOptionWidth - 24, height - 44));
  return TreeBytes(button.Get(), out);
}

bool BuildAdventurePlayerIcon(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> icon(new GUIWidget("player_icon"));
  icon->SetSize({kIconSize, kIconSize});
  auto* button = new GUIButton("button", {0, 0, 0}, 0, 1.0f, true, false, {kIconSize, kIconSize});
  auto* image = new GUISpriteWidget("image", nullptr, 0, {kIconSize / 2, kIconSize / 2, 0});
  image->SetSize({kIconSize, kIconSize});
  button->InsertObject(image);
  icon->InsertObject(button);
  return TreeBytes(icon.Get(), out);
}

bool BuildAdventureScreenFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> screen(new GUIWidget("adventure_screen"));
  // Centred on a 1920-wide design; the screen keeps x and sets y from the height.
  auto* goDown = new GUIButton("btn_go_down", {(1920 - kGoDownWidth) / 2, 0, 0}, 0, 1.0f, true, true,
                               {kGoDownWidth, kGoDownHeight});
  goDown->SetLabel("adventure_screen_go_down");
  screen->InsertObject(goDown);
  return TreeBytes(screen.Get(), out);
}

bool BuildDskAdventureFrames(const std::string& dskFolder, std::string& error) {
  AtlasFiles sprites;
  const std::filesystem::path folder(dskFolder);
  if (!BuildAdventureSprites(sprites, error) ||
      !WriteNamedFile(folder, kAdventureTexture, sprites.descriptor, error) ||
      !WriteNamedFile(folder, kAdventureImage, sprites.image, error) ||
      !WriteNamedFile(folder, kAdventureTable, sprites.spriteTable, error))
    return false;
  return WriteBuiltFiles(
      dskFolder,
      {{"frames\\adventure\\adventure_location.vyr", &BuildAdventureLocationFrame},
       {"frames\\adventure\\adventure_location_option_button.vyr",
        [](std::vector<uint8_t>& out) { return BuildAdventureOptionButtonFrame(false, out); }},
       {"frames\\adventure\\adventure_location_option_button_big.vyr",
        [](std::vector<uint8_t>& out) { return BuildAdventureOptionButtonFrame(true, out); }},
       {"frames\\adventure\\player_icon.vyr", &BuildAdventurePlayerIcon},
       {"frames\\adventure\\adventure_screen.vyr", &BuildAdventureScreenFrame}},
      error);
}

}  // namespace Vyr::Content
