// The torment level selector's layout and the final-torment victory frame with its prompt row,
// written where the widgets load them. The frame is laid out on the 1920 x 1080 design screen.
#include "tools/content_builder/dsk_torment_victory_frames.h"

#include <cmath>
#include <filesystem>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace Vyr::Content {

namespace {

// Text flags: centred across (2) and down (4), wrapped (16).
constexpr uint32_t kCentred = 2 | 4, kCentredWrapped = 2 | 4 | 16, kLeftWrapped = 4 | 16;
constexpr uint32_t kInk = 0xFFF2E2B8u, kPromptInk = 0xFFE0CFA4u, kMark = 0xFFD8A640u;
constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
// The hover glow's sprite is 64 x 88.
constexpr float kGlowWidth = 64, kGlowHeight = 88;

constexpr SampleString kTexts[] = {
    {"general_all_filter", "All"},
    {"final_torment_victory_title", "The Final Torment Falls"},
    {"final_torment_victory_desc", "Your \\1 has conquered the highest torment there is. Well fought!"},
    {"final_torment_victory_close", "Close"},
    {"final_torment_other_classes_prompt", "Conquer it with every other hero class."},
    {"final_torment_multiplayer_prompt", "Win a run together with a friend in co-op."},
    {"final_torment_singleplayer_prompt", "Win a run on your own in single player."},
    {"final_torment_companions_prompt", "Unlock every companion."},
};

// A stepper button with the style whose filter colour greys it out, and its hover glow.
GUIButton* StepButton(const char* name, const char* caption, float x, Point2D<float> size) {
  // The button and its style get the same size, so the style covers the button's whole area. The
  // caption is set as the label, here a bare "<" or ">".
  auto* button = new GUIButton(name, {x, 0, 0}, 0, 1.0f, true, false, size);
  button->SetLabel(caption);
  auto* style = new EmwGUIButtonParam("style");
  style->SetSize(size);
  button->InsertObject(style, GUIWidget::WIDGETS, 1);
  // A glowing line under the button: drawn over the button, a glow on it would hide the arrow.
  auto* hover = NamedTextureSprite("HoverSprite", kCardUpgradeHoverSprite, {size.x / 2, size.y + 6, 0}, 0x00FFFFFFu);
  // The sprite is sized by scale, so the wanted pixels are divided by its own: an 80 wide button
  // gives 80 / 64 = 1.25 across and 14 / 88, about 0.16, down, a line of 80 x 14.
  hover->SetSize({size.x / kGlowWidth, 14 / kGlowHeight});
  button->InsertObject(hover, GUIWidget::WIDGETS, 1);
  return button;
}

}  // namespace

bool BuildTormentSelectorLayout(std::vector<uint8_t>& out) {
  const Point2D<float> button{80, 47};
  constexpr float valueWidth = 220, gap = 8;
  StrongRef<GUIWidget> layout(new GUIWidget("torment_selector", {0, 0, 0}));
  // Two buttons, the value and two gaps make 160 + 220 + 16 = 396 across. The value label lies
  // from 88 to 308 and the right button from 316 to 396, so a change of width or gap has to reach
  // all three positions.
  layout->SetSize({2 * button.x + valueWidth + 2 * gap, button.y});
  layout->InsertObject(StepButton("Decrease", "<", 0, button), GUIWidget::WIDGETS, 1);
  layout->InsertObject(ScaledLabel("Value", "", {button.x + gap, 0, 0}, kInk, kCentred, {valueWidth, button.y}, 1.2f),
                       GUIWidget::WIDGETS, 1);
  layout->InsertObject(StepButton("Increase", ">", button.x + valueWidth + 2 * gap, button), GUIWidget::WIDGETS, 1);
  // Takes the root, so it comes after the buttons and the label have been added.
  GameFonts(layout.Get());
  return TreeBytes(layout.Get(), out);
}

bool BuildFinalTormentVictoryFrame(bool large, std::vector<uint8_t>& out) {
  // The large variant scales the texts, the description's height and the close button by 1.2; the
  // frame's width, the side margins and the bottom's height stay the same.
  const float s = large ? 1.2f : 1.0f;
  constexpr float width = 760, side = 50, bottomHeight = 90;
  const float descriptionTop = 80, descriptionHeight = 120 * s;
  // The description's end plus 10: 80 + 120 + 10 = 210, or 80 + 144 + 10 = 234 in the large
  // variant.
  const float listTop = descriptionTop + descriptionHeight + 10;
  // The height with an empty list: 210 + 10 + 90 + 20 = 330, or 354 when large. Centring then puts
  // the frame at x 580 and y 375, or y 363 when large, with the floor keeping it on a whole pixel.
  const float height = listTop + 10 + bottomHeight + 20;
  // Centred on the design screen: without prompts the frame stays where its file puts it.
  StrongRef<GUIFrame> frame(new GUIFrame("final_torment_victory",
                                         {(kDesignWidth - width) / 2, std::floor((kDesignHeight - height) / 2), 0},
                                         true, true, true));
  frame->SetSize({width, height});
  frame->SetLabel("final_torment_victory_title");
  frame->InsertObject(ScaledLabel("Description", "", {side, descriptionTop, 0}, kInk, kCentredWrapped,
                            {width - 2 * side, descriptionHeight}, 1.25f * s),
                      GUIWidget::WIDGETS);
  // The frame adds the prompts and grows the list, itself and the gap above the bottom by them.
  auto* list = new OrvWidgetList("widget_list", {side + 10, listTop, 0}, width - 2 * side - 20, 0);
  frame->InsertObject(list, GUIWidget::WIDGETS);
  const Point2D<float> close{260 * s, 52 * s};
  // Starts 10 below the list's top, which is also its end while the list is empty.
  auto* bottom = new GUIWidget("Bottom", {0, listTop + 10, 0});
  bottom->SetSize({width, bottomHeight});
  // Centred in the bottom from its scaled size: 260 x 52 sits at (250, 19), and the large 312 x
  // 62.4 still fits the height of 90.
  auto* closeButton = new GUIButton("Close", {(width - close.x) / 2, (bottomHeight - close.y) / 2, 0}, 0, 1.0f,
                                    true, true, close);
  closeButton->SetLabel("final_torment_victory_close");
  bottom->InsertObject(closeButton);
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  GameFonts(frame.Get());
  StrongRef<VectorFile> file(new VectorFile());
  // `out` is assigned only after the export succeeds, so a failure leaves the caller's bytes
  // alone.
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildToDoPromptWidget(bool large, std::vector<uint8_t>& out) {
  const float s = large ? 1.2f : 1.0f;
  // The height comes from the victory frame's own constant, so it stays equal to the step by which
  // that frame counts its prompts. It does not grow with `large`; only the text scale does.
  constexpr float width = 640, height = DskFinalTormentVictoryFrame::kPromptHeight, indent = 36;
  StrongRef<GUIWidget> prompt(new GUIWidget("to_do_prompt", {0, 0, 0}));
  prompt->SetSize({width, height});
  auto* mark = new GUIRectWidget("mark");
  // The mark covers 12 to 22 across, which leaves 14 before the text at 36. Its middle lies 2
  // below the middle of the row.
  mark->SetPosition({12, height / 2 - 3, 0});
  mark->SetSize({10, 10});
  mark->SetColor(Color(kMark));
  prompt->InsertObject(mark, GUIWidget::WIDGETS, 1);
  prompt->InsertObject(
      ScaledLabel("text", "", {indent, 0, 0}, kPromptInk, kLeftWrapped, {width - indent, height}, 1.1f * s),
      GUIWidget::WIDGETS, 1);
  GameFonts(prompt.Get());
  return TreeBytes(prompt.Get(), out);
}

std::string DskTormentVictoryTexts() {
  return SampleTextLines("# The torment level selector and the final-torment victory frame.\n", kTexts);
}

bool BuildDskTormentVictoryFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  // Passes the builder's result on with its bytes, so a failed build and a failed write are both
  // reported through WriteBuiltFile.
  auto write = [&](const std::string& name, bool built, const std::vector<uint8_t>& bytes) {
    return WriteBuiltFile(folder, name, built, bytes, error);
  };
  const std::string frame = DskFinalTormentVictoryFrame::kFrameFile;
  // The large layouts are written beside the normal ones under the name BigVariantName derives
  // from the same constant, so both follow when the constant changes.
  const std::string bigFrame = BigVariantName(frame, GUIFrame::kFileExtension);
  const std::string prompt = DskFinalTormentVictoryFrame::kPromptFile;
  std::vector<uint8_t> bytes;
  // One buffer serves all five builds. The build runs while the arguments are evaluated, before
  // `write` starts, and `bytes` is passed by reference, so `write` sees the new content. The first
  // failure stops the chain; files written before it remain.
  return write(DskTormentSelectorWidget::kLayoutFile, BuildTormentSelectorLayout(bytes), bytes) &&
         write(frame, BuildFinalTormentVictoryFrame(false, bytes), bytes) &&
         write(bigFrame, BuildFinalTormentVictoryFrame(true, bytes), bytes) &&
         write(prompt, BuildToDoPromptWidget(false, bytes), bytes) &&
         write(BigVariantName(prompt, ".vyr"), BuildToDoPromptWidget(true, bytes), bytes);
}

}  // namespace Vyr::Content
