/*
 * Builds the co-op screen's widget trees in memory, turns them into bytes and writes them below
 * the output folder. BuildDskCoopSelectContent drives the work: the out-of-date prompt comes
 * first, in two sizes, then the buttons and the save-slot frame, and the first failure ends the
 * run. The widgets are labelled with text keys such as "quickplay" instead of wording.
 * DskCoopSelectTexts returns the wording held in kTexts, so a key renamed there must be renamed in
 * the builder that uses it.
 */
#include "tools/content_builder/dsk_character_select_multi_content.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
// Applied to the prompt's sizes and offsets alike, so 600 by 300 becomes 750 by 375 with the same
// proportions.
constexpr float kLargeScale = 1.25f;
// Centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kCentredWrapped = 2 | 4 | 16;

// The doubled backslash keeps a backslash and a 1 in the string; a single one would be read as an
// octal escape.
constexpr SampleString kTexts[] = {
    {"char_sel_multi_title", "Choose Your Heroes"},
    {"char_sel_multi_title_endless", "Choose Your Heroes: Endless"},
    {"quickplay", "Quick Play (\\1)"},
    {"quickplay_tooltip", "Join other players with any of the ticked heroes."},
    {"custom_game", "Custom Game"},
    {"custom_game_tooltip", "Host a game of your own and invite your friends."},
    {"mainmenu_multiplayer_no_internet", "Co-op needs a connection to the internet."},
    {"mainmenu_multiplayer_no_steam", "Co-op needs the online service."},
    {"mainmenu_multiplayer_no_sdr", "Co-op cannot reach the other players' network."},
    {"reconnect_no_character", "The hero of the game you left is no longer here."},
    {"game_out_of_date_title", "Update Needed"},
    {"game_out_of_date_text",
     "A newer version of the game is in use. Quit and let it update before you play with others."},
    {"game_out_of_date_quit", "Quit"},
    {"game_out_of_date_quit_pad", "Quit (Y)"},
    {"game_out_of_date_back", "Back"},
    {"game_out_of_date_back_pad", "Back (B)"},
};

GUIButton* Button(const std::string& name, const std::string& label, Point3D<float> at, Point2D<float> size) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, true, size);
  button->SetLabel(label);
  return button;
}

}  // namespace

bool BuildCoopSelectButtons(std::vector<uint8_t>& out) {
  // The file's root is the holder the screen looks for by name.
  StrongRef<GUIWidget> floating(new GUIWidget("Floating Elements", {0, 0, 0}, ""));
  floating->SetSize({kDesignWidth, kDesignHeight});
  // The box starts at x 0 and spans the full design width, so centring the text in it centres it
  // on the screen.
  auto* title = new GUITextWidget("Title", "char_sel_multi_title", true, nullptr, {0, 40, 0}, Color(kFrameInk),
                                  0x2 | 0x4, kDesignWidth, 60);
  floating->InsertObject(title);
  floating->InsertObject(Button("Back Button", "char_sel_back_btn", {40, 40, 0}, {160, 52}));
  // The left edge is 1920 - 200 = 1720 and the right edge 1880, which mirrors the Back button's
  // margin of 40.
  floating->InsertObject(Button("menu_btn", "char_sel_menu_btn", {kDesignWidth - 200, 40, 0}, {160, 52}));
  // The screen moves both 100 above the bottom.
  floating->InsertObject(Button("Custom play", "custom_game", {kDesignWidth / 2 - 320, 0, 0}, {300, 64}));
  // Custom play covers x 640 to 940 and this one 980 to 1280, leaving a gap of 40 centred on 960.
  // A change of width must move both.
  floating->InsertObject(Button("Quick Button", "quickplay", {kDesignWidth / 2 + 20, 0, 0}, {300, 64}));
  GameFonts(floating.Get());
  return TreeBytes(floating.Get(), out);
}

bool BuildCoopSelectFrame(std::vector<uint8_t>& out) {
  // The name passed is the file name in kCoopSelectFrame without its folder and extension.
  return BuildCharacterSelectFrameTitled("lft_wnd_mlt", "char_sel_multi_title", out);
}

bool BuildOutOfDateFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 600 * s, height = 300 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("game_out_of_date_message", {0, 0, 0}, false, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("game_out_of_date_title");
  // At normal size the text is 540 wide and runs from y 70 to 200, which ends 24 above the button
  // group.
  frame->InsertObject(FrameText("Text", "game_out_of_date_text", true, {30 * s, 70 * s, 0}, width - 60 * s, 130 * s,
                                kCentredWrapped),
                      GUIWidget::WIDGETS);
  const Point2D<float> button{240 * s, 48 * s};
  // The group starts at y 224 and is one button high, so it ends at 272, 28 above the frame's
  // lower edge.
  GUIWidget* bottom = FrameGroup("Bottom", {0, height - 76 * s, 0}, {width, button.y});
  bottom->InsertObject(FrameButton("Quit", "game_out_of_date_quit", {30 * s, 0, 0}, button));
  // Placed from the right edge: 600 - 30 - 240 = 330, while Quit ends at 270.
  bottom->InsertObject(FrameButton("Back", "game_out_of_date_back", {width - 30 * s - button.x, 0, 0}, button));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  frame->SetFont(nullptr);
  return FrameBytes(frame.Get(), out);
}

std::string DskCoopSelectTexts() { return SampleTextLines("# The co-op character select screen.\n", kTexts); }

bool BuildDskCoopSelectContent(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  std::vector<uint8_t> bytes;
  for (bool large : {false, true}) {
    const std::string name = large ? BigVariantName(kOutOfDateFrame, GUIFrame::kFileExtension) : kOutOfDateFrame;
    // If the large prompt fails, the normal one already written stays on disk.
    if (!WriteBuiltFile(folder, name, BuildOutOfDateFrame(large, bytes), bytes, error)) return false;
  }
  // The save-slot frame is the single-player screen's with the co-op title.
  return WriteBuiltFiles(
      folder, {{kCoopSelectButtons, &BuildCoopSelectButtons}, {kCoopSelectFrame, &BuildCoopSelectFrame}}, error);
}

}  // namespace Vyr::Content
