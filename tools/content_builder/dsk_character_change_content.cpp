/*
 * Builds the hero change screen's floating controls as one widget tree on a 1920 by 1080 canvas,
 * serializes it and writes it below the content folder. The builder inserts title, buttons,
 * description and separator under one root, applies the fonts to the finished tree and turns it
 * into bytes. The writer pairs the file's path with that builder, while the texts come from a
 * separate table whose keys the title and the Select button use as labels.
 */
#include "tools/content_builder/dsk_character_change_content.h"

#include <filesystem>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_text_widget.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
constexpr float kSelectWidth = 300, kSelectHeight = 64;
// Between the save-slot frame and the details panel.
constexpr float kDescriptionWidth = 640;

// The "single" texts take one number and the "range" texts two, written as \1 and \2 in the file.
// A caller has to choose the entry that fits the number of values it fills in.
constexpr SampleString kTexts[] = {
    {"change_character_screen_title", "Change Your Hero"},
    {"change_character_select_btn", "Select"},
    {"change_character_desc_torment_single", "The party takes heroes of torment level \\1."},
    {"change_character_desc_torment_range", "The party takes heroes of torment levels \\1 to \\2."},
    {"change_character_desc_floor_single", "The party takes heroes on floor \\1."},
    {"change_character_desc_floor_range", "The party takes heroes on floors \\1 to \\2."},
    {"change_character_rejected", "A member of the party refused this hero."},
    {"change_character_rejected_timeout", "Not every member of the party answered in time."},
    {"change_character_rejected_join", "A player joined the party meanwhile. Try again."},
    {"change_character_create_button_endless_disabled",
     "A new hero starts on floor 1, and the party takes heroes from floor \\1 on."},
};

GUIButton* Button(const std::string& name, const std::string& label, Point3D<float> at, Point2D<float> size) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, true, size);
  button->SetLabel(label);
  return button;
}

}  // namespace

bool BuildCharacterChangeFloating(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> floating(new GUIWidget("Floating", {0, 0, 0}, ""));
  floating->SetSize({kDesignWidth, kDesignHeight});
  floating->InsertObject(new GUITextWidget("Title", "change_character_screen_title", true, nullptr, {0, 40, 0},
                                           Color(kFrameInk), 0x2 | 0x4, kDesignWidth, 60));
  floating->InsertObject(Button("Back Button", "char_sel_back_btn", {40, 40, 0}, {160, 52}));
  floating->InsertObject(Button("Pause", "char_sel_menu_btn", {kDesignWidth - 200, 40, 0}, {160, 52}));
  // The screen moves Select 100 above the bottom; the party's line stands over it.
  const float left = (kDesignWidth - kDescriptionWidth) / 2;
  // Starts empty, to be filled with the party's line at run time. It covers y 890 to 930, and the
  // separator follows at 930, leaving 38 between the separator's end at 942 and Select at 980.
  floating->InsertObject(new GUITextWidget("Description", "", false, nullptr, {left, kDesignHeight - 190, 0},
                                           Color(kFrameInk), 0x2 | 0x4, kDescriptionWidth, 40));
  auto* separator = new GUISeparator("Separator", {left, kDesignHeight - 150, 0}, {kDescriptionWidth, 12});
  separator->SetVertical(false);
  floating->InsertObject(separator);
  floating->InsertObject(Button("Select Button", "change_character_select_btn",
                                {(kDesignWidth - kSelectWidth) / 2, kDesignHeight - 100, 0},
                                {kSelectWidth, kSelectHeight}));
  // Runs on the root after the last insertion; a widget added after this call would not be in the
  // tree when the fonts are set.
  GameFonts(floating.Get());
  return TreeBytes(floating.Get(), out);
}

std::string DskCharacterChangeTexts() { return SampleTextLines("# The co-op hero change screen.\n", kTexts); }

bool BuildDskCharacterChangeContent(const std::string& dskFolder, std::string& error) {
  // Each entry is a path and the function that makes its bytes, so another file needs only another
  // pair here.
  return WriteBuiltFiles(std::filesystem::path(dskFolder), {{kCharacterChangeFloating, &BuildCharacterChangeFloating}},
                         error);
}

}  // namespace Vyr::Content
