// The statistics menu and the statistics screen's frames, exported as the frames import them (the
// large variants scale the controls so the large fonts fit).
#include "tools/content_builder/dsk_statistics_frames.h"

#include <cstring>
#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_leaderboards_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"

namespace Vyr::Content {

namespace {

// Multiplies sizes and offsets of the large variants, not the fonts: a 200 by 48 button becomes
// 250 by 60.
constexpr float kLargeScale = 1.25f;

// The ids here must match the labels the builders below hand to frames and buttons. Equal English
// texts, such as the menu entry and the title of the general statistics, still have separate ids.
constexpr SampleString kTexts[] = {
    {"statistics_menu_title", "Statistics"},
    {"statistics_menu_ranking", "Leaderboards"},
    {"statistics_menu_awards", "Achievements"},
    {"statistics_menu_history", "Run History"},
    {"statistics_menu_general", "General Statistics"},
    {"statistics_menu_back", "Back"},
    {"statistics_general_title", "General Statistics"},
    {"statistics_run_history_title", "Run History"},
    {"statistics_leaderboards_title", "Leaderboards"},
    {"statistics_close", "Close"},
};

// One screen frame: the file is the key it is looked up by, and the title is a string id, not the
// shown text.
struct ScreenFrame {
  const char* file;
  const char* name;
  const char* title;
  // The close button's parent group, or null for a button on the frame itself.
  const char* closeGroup;
  const char* closeName;
};
// A new row is found and written without further changes, but its own controls need a branch in
// BuildStatisticsScreenFrame.
constexpr ScreenFrame kScreenFrames[] = {
    {kGeneralStatisticsFrame, "wnd_statistics_general", "statistics_general_title", nullptr, "Close"},
    {kRunHistoryFrame, "wnd_statistics_run", "statistics_run_history_title", nullptr, "Close"},
    {kLeaderboardsFrame, "wnd_statistics_leaderboards", "statistics_leaderboards_title", "bottom", "close"},
};

// Both builders call this last, when all controls are in the frame. The frame's own font is
// cleared after GameFonts, so a font that call gives the frame itself is not exported. The output
// changes only on success.
bool ExportFrame(GUIFrame* frame, std::vector<uint8_t>& out) {
  GameFonts(frame);
  frame->SetFont(nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

}  // namespace

// Every size and offset is scaled and the frame is centred on a 1920 by 1080 screen: 520 by 540 at
// (700, 270), or 650 by 675 at (635, 202.5) when large.
bool BuildStatisticsMenuFrame(bool large, std::vector<uint8_t>& out) {
  const float s = large ? kLargeScale : 1.0f;
  const float width = 520 * s, height = 540 * s;
  StrongRef<GUIFrame> frame(new GUIFrame("wnd_statistics_menu", {(1920 - width) / 2, (1080 - height) / 2, 0}, true,
                                         true, true));
  frame->SetSize({width, height});
  frame->SetLabel("statistics_menu_title");
  const Point2D<float> size{360 * s, 56 * s};
  // Below the title band the frame's drawer gives every titled frame.
  auto* buttons = FrameGroup("Buttons", {(width - size.x) / 2, 115 * s, 0}, {size.x, 4 * 70 * s});
  // The group's height above counts four rows of 70, so a fifth section needs that factor raised
  // as well.
  const std::pair<const char*, const char*> sections[] = {{"Ranking", "statistics_menu_ranking"},
                                                          {"Awards", "statistics_menu_awards"},
                                                          {"History", "statistics_menu_history"},
                                                          {"General", "statistics_menu_general"}};
  // Rows are 70 apart and buttons 56 high, which leaves a gap of 14 before scaling.
  float y = 0;
  for (const auto& [name, label] : sections) {
    buttons->InsertObject(FrameButton(name, label, {0, y, 0}, size));
    y += 70 * s;
  }
  frame->InsertObject(buttons, GUIWidget::WIDGETS);
  const Point2D<float> backSize{200 * s, 48 * s};
  // The group spans the frame's width, so the button is centred by its x inside the group. In the
  // normal size it starts at 460 and leaves 32 below the button.
  auto* bottom = FrameGroup("Bottom", {0, height - 80 * s, 0}, {width, backSize.y});
  bottom->InsertObject(FrameButton("Back", "statistics_menu_back", {(width - backSize.x) / 2, 0, 0}, backSize));
  frame->InsertObject(bottom, GUIWidget::WIDGETS);
  return ExportFrame(frame.Get(), out);
}

// Expects the plain file name even for the large variant, compared by content. A name without a
// row returns false and leaves the output untouched.
bool BuildStatisticsScreenFrame(const char* file, bool large, std::vector<uint8_t>& out) {
  const ScreenFrame* kind = nullptr;
  for (const ScreenFrame& f : kScreenFrames)
    if (std::strcmp(f.file, file) == 0) kind = &f;
  if (!kind) return false;
  const float s = large ? kLargeScale : 1.0f;
  // Over the screen's background, below its pause-menu button.
  const float width = 1600, height = 880;
  // The frame keeps its size in both variants, at (160, 130) and ending at 1010; the scale reaches
  // only the close button.
  StrongRef<GUIFrame> frame(new GUIFrame(kind->name, {(1920 - width) / 2, 130, 0}, false, false, true));
  frame->SetSize({width, height});
  frame->SetLabel(kind->title);
  const Point2D<float> size{200 * s, 48 * s};
  // The button's height is subtracted, so 40 stay free below it in both variants: y is 792
  // normally and 780 when large.
  const Point3D<float> at{(width - size.x) / 2, height - 40 - size.y, 0};
  // The group takes over the y and the button keeps the x, so the button lands on the same spot
  // either way.
  if (kind->closeGroup) {
    auto* group = FrameGroup(kind->closeGroup, {0, at.y, 0}, {width, size.y});
    group->InsertObject(FrameButton(kind->closeName, "statistics_close", {at.x, 0, 0}, size));
    frame->InsertObject(group, GUIWidget::WIDGETS);
  } else {
    frame->InsertObject(FrameButton(kind->closeName, "statistics_close", at, size), GUIWidget::WIDGETS);
  }
  // The three paths differ, so one call at most runs. These controls are not told about the large
  // variant.
  if (std::strcmp(file, kGeneralStatisticsFrame) == 0) AddGeneralStatisticsControls(frame.Get());
  if (std::strcmp(file, kRunHistoryFrame) == 0) AddRunHistoryControls(frame.Get());
  if (std::strcmp(file, kLeaderboardsFrame) == 0) AddLeaderboardsControls(frame.Get());
  return ExportFrame(frame.Get(), out);
}

std::string DskStatisticsTexts() {
  return SampleTextLines("# The statistics menu and the statistics screen's frames.\n", kTexts) +
         DskLeaderboardsTexts();
}

// Writes four frames in two sizes, then the leaderboards' layouts. The first failure ends the run,
// and files already written are not removed.
bool BuildDskStatisticsFrames(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  for (bool large : {false, true}) {
    auto name = [large](const char* plain) {
      return large ? BigVariantName(plain, GUIFrame::kFileExtension) : std::string(plain);
    };
    std::vector<uint8_t> menu;
    if (!WriteBuiltFile(folder, name(kStatisticsMenuFrame), BuildStatisticsMenuFrame(large, menu), menu, error))
      return false;
    for (const ScreenFrame& f : kScreenFrames) {
      std::vector<uint8_t> bytes;
      // The variant name is only for the output path; the builder gets the plain one, since a
      // variant name would match no row. As an argument, the builder has run before WriteBuiltFile
      // starts.
      if (!WriteBuiltFile(folder, name(f.file), BuildStatisticsScreenFrame(f.file, large, bytes), bytes, error))
        return false;
    }
  }
  return BuildDskLeaderboardsLayouts(dskFolder, error);
}

}  // namespace Vyr::Content
