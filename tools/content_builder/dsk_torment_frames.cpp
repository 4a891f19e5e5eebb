// The torment screens' layouts, written where the selection window, its rows and the screen load them.
#include "tools/content_builder/dsk_torment_frames.h"

#include <filesystem>

#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Short names for the window's design size; the layout below is worked out from these and the row
// size in the header.
constexpr float kW = kTormentWindowWidth, kH = kTormentWindowHeight;
constexpr float kListLeft = 72, kListTop = 146;
// With a 60 high row this is 146 + 60 + 20 = 226, which leaves the bottom section 346 - 226 = 120
// of the window's height.
constexpr float kBottomTop = kListTop + kTormentRowHeight + 20;
constexpr float kButtonWidth = 190, kButtonHeight = 50;
// The step is larger than the ribbon's height, so stacked ribbons keep a gap of 70 - 56 = 14.
constexpr float kRibbonWidth = 200, kRibbonHeight = 56, kRibbonStep = 70;
// Text flags: 0x02 centres across, 0x04 centres down, 0x10 wraps.
constexpr uint32_t kLeftMiddle = 0x4, kCentred = 0x6, kWrapped = 0x10;


void Append(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

}  // namespace

// Assembles the widget tree under one frame and exports it to memory. When the export fails it
// returns false and leaves `out` as it was.
bool BuildTormentWindowFrame(std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame(new GUIFrame("Torments", {0, 0, 0}, true, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel("torment_window_title");
  frame->SetFont(nullptr);

  // Below the title band, above the list.
  GUIWidget* group = FrameGroup("Torment group", {kListLeft, 92, 0}, {kTormentRowWidth, 48});
  Append(frame.Get(), group);
  Append(group, FrameText("Torment lvl Label", "torment_level_label", true, {0, 0, 0}, 150, 48, kLeftMiddle));
  Append(group, FrameText("Torment lvl Value", "0", false, {150, 0, 0}, 60, 48, kLeftMiddle));
  auto* grid = new DskTormentGrid("TormentGrid");
  // The level label and its value take 150 + 60 = 210, so the grid starts 20 after them and gets
  // the remaining 956 - 230 = 726 of the row's width.
  grid->SetPosition({230, 0, 0});
  grid->SetSize({kTormentRowWidth - 230, 48});
  grid->SetMinCellSize(16);
  grid->SetMaxCellSize(44);
  grid->SetSpacing(4, 4);
  Append(group, grid);

  // The list is built exactly one row tall, the same height the window's design size allows for.
  auto* list = new OrvWidgetList("TormentList", {kListLeft, kListTop, 0}, kTormentRowWidth, kTormentRowHeight);
  list->SetClipContent(true);
  Append(frame.Get(), list);
  // A vertical bar's length is its width; the window lengthens it with the list.
  auto* scroll = new GUIScrollbar("Scroll", {kListLeft + kTormentRowWidth + 20, kListTop, 0},
                                  {kTormentRowHeight, 20});
  scroll->SetVertical(true);
  Append(frame.Get(), scroll);

  GUIWidget* bottom = FrameGroup("BottomSection", {0, kBottomTop, 0}, {kW, kH - kBottomTop});
  Append(frame.Get(), bottom);
  GUIWidget* summary = FrameGroup("Summary", {kListLeft, 0, 0}, {kTormentRowWidth, 40});
  Append(bottom, summary);
  Append(summary, FrameText("Points left label", "torment_points_left_label", true, {0, 0, 0}, 200, 40, kLeftMiddle));
  Append(summary, FrameText("Points left", "0", false, {200, 0, 0}, 60, 40, kLeftMiddle));
  // Ends flush with the rows' right edge: it starts at 956 - 300 = 656 and is 300 wide. Its text
  // is empty here, unlike the two number labels that start at "0".
  Append(summary, FrameText("Points Max", "", false, {kTormentRowWidth - 300, 0, 0}, 300, 40, kLeftMiddle));
  // Each pair is the widget's name and the id of its text; the ids need a matching line in
  // DskTormentFrameTexts.
  const char* buttons[][2] = {{"Clear", "torment_clear_label"},
                              {"Save", "torment_save_label"},
                              {"Cancel", "torment_cancel_label"},
                              {"OK", "torment_confirm_label"}};
  // Spreads four buttons over the row's width with three equal steps: (956 - 190) / 3 is about
  // 255.3, so the first starts at 72 and the last at 838, ending at 1028, where the rows end too.
  const float step = (kTormentRowWidth - kButtonWidth) / 3;
  for (int i = 0; i < 4; ++i)
    Append(bottom, FrameButton(buttons[i][0], buttons[i][1], {kListLeft + step * static_cast<float>(i), 50, 0},
                          {kButtonWidth, kButtonHeight}));
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildTormentListItem(std::vector<uint8_t>& out) {
  constexpr float w = kTormentRowWidth, h = kTormentRowHeight;
  // The row's root is a plain group, so the tree goes out through TreeBytes and not through the
  // frame export the window uses.
  StrongRef<GUIWidget> item(FrameGroup("TormentItem", {0, 0, 0}, {w, h}));
  auto* selected = new GUIRectWidget("SelectedRect");
  selected->SetSize({w, h});
  // The top byte, the alpha, is 0 here and in the hover frame's colour, so neither shows as built.
  selected->SetColor(Color(0x0000FF00u));
  Append(item.Get(), selected);
  auto* hovered = new GUIInnerFrame("HoveredOver");
  hovered->SetSize({w, h});
  hovered->SetColor(Color(0x0000FF00u));
  Append(item.Get(), hovered);
  // The row gives the icon its torment's texture.
  auto* icon = new GUISpriteWidget("Icon", nullptr, 0, {h / 2, h / 2, 0});
  icon->SetSize({0.75f, 0.75f});
  Append(item.Get(), icon);
  // The name and description run from 70 to 876, which keeps 10 free before the cost at 886. The
  // name fills 4 to 28 in height and the description 28 to 58, inside the 60 of the row.
  Append(item.Get(), FrameText("Name", "", false, {h + 10, 4, 0}, w - h - 90, 24, kLeftMiddle));
  Append(item.Get(), FrameText("Desc", "", false, {h + 10, 28, 0}, w - h - 90, 30, kWrapped));
  Append(item.Get(), FrameText("Cost", "", false, {w - 70, 0, 0}, 60, h, kCentred));
  return TreeBytes(item.Get(), out);
}

bool BuildTormentScreen(std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> screen(FrameGroup("torment_modifiers_gui", {0, 0, 0}, {1920, 1080}));
  // Catches input behind the window and draws nothing itself; it fades the background for the window,
  // which the screen keeps out of the open-frame count.
  auto* blocker = new GUIFrame("InputBlocker", {0, 0, 0}, false, true, false);
  blocker->SetSize({1920, 1080});
  blocker->SetLabel("");
  blocker->SetFilterColor(Color(0x00FFFFFFu));
  // Turning off the paper, its border and the corner decorations is what leaves the blocker
  // without a picture of its own.
  auto* bare = new EmwGUIFrameParam("style");
  bare->frameStyle = 2;
  bare->paperTreatment = false;
  bare->paperBorder = false;
  bare->paperBorderCorners = 0;
  bare->decorationCorners = 0;
  blocker->InsertObject(bare, GUIWidget::WIDGETS, 1);
  Append(screen.Get(), blocker);
  // The group is as tall as its five ribbons: the fifth starts at 4 x 70 = 280 and ends at 336.
  GUIWidget* ribbons = FrameGroup("TormentRibbons", {1530, 0, 0}, {kRibbonWidth, 4 * kRibbonStep + kRibbonHeight});
  Append(screen.Get(), ribbons);
  // The position in this list sets the ribbon's place in the column, from the top down.
  const char* names[] = {"First", "Second", "Third", "Fourth", "Fifth"};
  for (int i = 0; i < 5; ++i) {
    // Disabled in the file: the screen switches them on as they first slide in.
    auto* button = new GUIButton(names[i], {0, kRibbonStep * static_cast<float>(i), 0}, 0, 1.0f, false, false,
                                 {kRibbonWidth, kRibbonHeight});
    button->SetFont(nullptr);
    auto* param = new EmwGUIButtonParam("style");
    param->SetSize({kRibbonWidth, kRibbonHeight});
    button->InsertObject(param, GUIWidget::WIDGETS, 1);
    Append(ribbons, button);
  }
  return TreeBytes(screen.Get(), out);
}

bool BuildDskTormentFrames(const std::string& dskFolder, std::string& error) {
  // Each entry ties a path to the function that fills its bytes, so a new layout needs an entry
  // here as well as its builder.
  return WriteBuiltFiles(dskFolder,
                         {{kTormentWindowFrame, &BuildTormentWindowFrame},
                          {kTormentListItem, &BuildTormentListItem},
                          {kTormentScreen, &BuildTormentScreen}},
                         error);
}

std::string DskTormentFrameTexts() {
  // The doubled backslash leaves \1 in the written text, the mark for a value put in later. An id
  // changed here has to change in the builders that name it too.
  return "# The torment selection window and its presets.\n"
         "torment_window_title = \"Torments\"\n"
         "torment_level_label = \"Torment level\"\n"
         "torment_points_left_label = \"Points left\"\n"
         "torment_cap_label = \"Highest level allowed: \\1\"\n"
         "torment_confirm_label = \"OK\"\n"
         "torment_cancel_label = \"Cancel\"\n"
         "torment_save_label = \"Save preset\"\n"
         "torment_clear_label = \"Clear\"\n"
         "torment_preset_ribbon_label = \"Preset \\1\"\n";
}

}  // namespace Vyr::Content
