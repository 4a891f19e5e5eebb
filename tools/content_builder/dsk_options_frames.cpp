/*
 * Builds the options window as a widget tree, exports it to bytes and writes it at a normal and a
 * large size. BuildDskOptionsFrames calls BuildDskOptionsFrame for each size; that function
 * multiplies its measures by one scale and passes the finished tree to ExportFrame. Labelled
 * widgets carry text ids instead of words, and DskOptionsTexts supplies the words from kTexts, so
 * ids in the tree and in the table have to stay in step. AddOptionsArt stands apart and puts the
 * slider track's picture into a map the caller owns.
 */
#include "tools/content_builder/dsk_options_frames.h"

#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Turns the 900 by 540 window into 1125 by 675.
constexpr float kLargeScale = 1.25f;
// Text flags: left aligned and centred vertically; smaller ink for the version line.
constexpr uint32_t kLeftMiddle = 4;
constexpr uint32_t kVersionInk = 0xFFB8AC90u;

// Not every id is placed by the frame built below: the size choices, the pad's Back and the
// statistics notice only get their texts here.
constexpr SampleString kTexts[] = {
    {"options_title", "Options"},
    {"options_val", "Sound, Display & Language"},
    {"options_camera_sensitivity", "Camera speed"},
    {"options_camera_screen_edge", "Scroll at the screen edge"},
    {"options_tutorials", "Show tutorials"},
    {"options_reset_tutorials", "Reset tutorials"},
    {"options_skip_launcher", "Skip the launcher"},
    {"options_text_ui", "Text size"},
    {"options_card_ui", "Card size"},
    {"options_battle_ui", "Battle interface"},
    {"options_ui_choice_small", "Small"},
    {"options_ui_choice_normal", "Normal"},
    {"options_ui_choice_large", "Large"},
    {"options_analytics", "Send anonymous statistics"},
    {"options_fast_monster_turn", "Fast monster turns"},
    {"options_ping_while_targetting", "Ping while targeting"},
    {"options_back", "Back"},
    {"options_back_pad", "Back (B)"},
    {"options_analytics_title", "Statistics off"},
    {"options_analytics_desc", "No more statistics are sent. Thank you for the ones you shared."},
};

// The caller passes at and width already scaled, while the row height of 32 is scaled in here
// through s; scaling width again would make the box too wide.
GUICheckbox* Check(const char* name, const char* label, Point3D<float> at, float width, float s) {
  auto* box = new GUICheckbox(name, at, {width, 32 * s});
  box->SetLabel(label);
  box->SetUseTable(true);
  box->SetFilterColor(Color(kFrameInk));
  box->SetFont(nullptr);
  return box;
}

// Leaves out untouched when the export fails. The bytes are copied out before the StrongRef lets
// go of the file object.
bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

void AddOptionsArt(std::map<uint32_t, SpriteArt>& art) {
  // The slider's track, tiled along its width: a dark groove with a light lower edge.
  art[kSliderTrackSprite] = {16, 5, -1, -1, [](Canvas& c) {
                               // The dark fill covers the whole 16 by 5 tile and the light one
                               // then repaints its last row, so the order matters.
                               c.FillRect(0, 0, 16, 5, 0xFF2A241Cu);
                               c.FillRect(0, 4, 16, 5, 0xFFE8DCC0u);
                             }};
}

bool BuildDskOptionsFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 900 * s, height = 540 * s;
  // The columns fill the button group exactly: 400 wide, a gap of 40, then 400 from 440 on, which
  // makes 840, the window's 900 less a margin of 30 on both sides.
  const float column = 400 * s, right = 440 * s, rowHeight = 45 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("options_menu", {0, 0, 0}, true, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("options_title");

  // Below the title band the frame's drawer gives every titled frame.
  auto* version = FrameText("Version", "", false, {30 * s, 96 * s, 0}, width - 60 * s, 24 * s, 2 | 4);
  version->SetColor(Color(kVersionInk));
  frame->InsertObject(version, GUIWidget::WIDGETS);

  // The slider is placed in the frame and not in this group, so it adds this origin itself.
  // Unscaled, its middle is at 132 + 66 + 10 = 208, the same as its label's at 132 + 60 + 16.
  const Point3D<float> buttonsAt{30 * s, 132 * s, 0};
  auto* buttons = FrameGroup("Buttons", buttonsAt, {width - 60 * s, 300 * s});
  // Left column: the launcher's options, the camera, the tutorials and the launcher switch.
  buttons->InsertObject(FrameButton("VAL", "options_val", {0, 0, 0}, {column, 48 * s}));
  buttons->InsertObject(
      FrameText("CameraSensitivityLabel", "options_camera_sensitivity", true, {0, 60 * s, 0}, 160 * s, 32 * s,
                kLeftMiddle));
  buttons->InsertObject(Check("CameraScreenEdge", "options_camera_screen_edge", {0, 60 * s + rowHeight, 0}, column, s));
  buttons->InsertObject(Check("Tutorials", "options_tutorials", {0, 60 * s + 2 * rowHeight, 0}, column, s));
  // At normal size this button runs from 193 to 241, so the next row starts from 70 instead of 60:
  // it lands at 250, where 240 would overlap the button.
  buttons->InsertObject(
      FrameButton("ResetTutorials", "options_reset_tutorials", {0, 58 * s + 3 * rowHeight, 0}, {column, 48 * s}));
  buttons->InsertObject(Check("SkipLauncher", "options_skip_launcher", {0, 70 * s + 4 * rowHeight, 0}, column, s));
  // Right column: the interface sizes, each a label and the combo's place, then the switches.
  const struct {
    const char* label;
    const char* text;
    const char* placeholder;
  } sizes[] = {{"TextUILabel", "options_text_ui", "TextUIComboPlaceholder"},
               {"CardUILabel", "options_card_ui", "CardUIComboPlaceholder"},
               {"BattleUILabel", "options_battle_ui", "BattleUIComboPlaceholder"}};
  float y = 0;
  // Rows start at 0, 50 and 100. The label takes 170 of the column and the placeholder the 220
  // from 180 on; the placeholder is an empty group that only marks a place and a size.
  for (const auto& size : sizes) {
    buttons->InsertObject(FrameText(size.label, size.text, true, {right, y, 0}, 170 * s, 40 * s, kLeftMiddle));
    buttons->InsertObject(FrameGroup(size.placeholder, {right + 180 * s, y, 0}, {column - 180 * s, 44 * s}));
    y += 50 * s;
  }
  // After the loop y is 150, so the switches start at 160 and follow at 205 and 250, which puts
  // the last one level with SkipLauncher in the left column.
  y += 10 * s;
  for (const auto& [name, label] : {std::pair{"Analytics", "options_analytics"},
                                    std::pair{"FastMonsterTurn", "options_fast_monster_turn"},
                                    std::pair{"PingWhileTargetting", "options_ping_while_targetting"}}) {
    buttons->InsertObject(Check(name, label, {right, y, 0}, column, s));
    y += rowHeight;
  }
  frame->InsertObject(buttons, GUIWidget::WIDGETS);

  // The slider lies in the frame itself, beside its label in the left column.
  auto* slider = new GUISlider("CameraSensitivity", {buttonsAt.x + 170 * s, buttonsAt.y + 66 * s, 0},
                               {column - 170 * s, 20 * s});
  slider->SetVertical(false);
  slider->SetResolution(81);
  slider->SetKnobSize(16 * s);
  slider->SetFilterColor(Color(kFrameInk));
  frame->InsertObject(slider, GUIWidget::WIDGETS);

  const Point2D<float> back{300 * s, 48 * s};
  auto* bottom = FrameGroup("Bottom", {0, height - 80 * s, 0}, {width, back.y});
  // Centred by halving what the button leaves free: (900 - 300) / 2 = 300.
  bottom->InsertObject(FrameButton("Back", "options_back", {(width - back.x) / 2, 0, 0}, back));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

std::string DskOptionsTexts() { return SampleTextLines("# The game's options window.\n", kTexts); }

bool BuildDskOptionsFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // The normal frame is written first, and a failure there returns before the large one is tried.
  for (bool large : {false, true}) {
    std::vector<uint8_t> bytes;
    const std::string name =
        large ? BigVariantName(kDskOptionsFrame, GUIFrame::kFileExtension) : std::string(kDskOptionsFrame);
    if (!WriteBuiltFile(folder, name, BuildDskOptionsFrame(large, bytes), bytes, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
