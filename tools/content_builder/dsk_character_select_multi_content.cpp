#include "tools/content_builder/dsk_character_select_multi_content.h"

#include <filesystem>

#include "engine/gui/button.h"
#include "engine/gui/text_widget.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kDesignWidth = 1920, kDesignHeight = 1080;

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
  auto* title = new GUITextWidget("Title", "char_sel_multi_title", true, nullptr, {0, 40, 0}, Color(kFrameInk),
                                  0x2 | 0x4, kDesignWidth, 60);
  floating->InsertObject(title);
  floating->InsertObject(Button("Back Button", "char_sel_back_btn", {40, 40, 0}, {160, 52}));
  floating->InsertObject(Button("menu_btn", "char_sel_menu_btn", {kDesignWidth - 200, 40, 0}, {160, 52}));
  // The screen moves both 100 above the bottom.
  floating->InsertObject(Button("Custom play", "custom_game", {kDesignWidth / 2 - 320, 0, 0}, {300, 64}));
  floating->InsertObject(Button("Quick Button", "quickplay", {kDesignWidth / 2 + 20, 0, 0}, {300, 64}));
  GameFonts(floating.Get());
  return TreeBytes(floating.Get(), out);
}

std::string DskCoopSelectTexts() { return SampleTextLines("# The co-op character select screen.\n", kTexts); }

bool BuildDskCoopSelectContent(const std::string& dskFolder, std::string& error) {
  // The save-slot frame is the single-player screen's, under the co-op name.
  return WriteBuiltFiles(std::filesystem::path(dskFolder),
                         {{kCoopSelectButtons, &BuildCoopSelectButtons}, {kCoopSelectFrame, &BuildCharacterSelectFrame}},
                         error);
}

}  // namespace Vyr::Content
