// The leaderboards frame's layout: filters across the top, the column titles, the rows below them
// with a scrollbar at their right, written through the engine's widgets as the frame loads them.
#include "tools/content_builder/dsk_leaderboards_content.h"

#include <cmath>
#include <filesystem>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/leaderboard_entry_widget.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"

namespace Vyr::Content {

namespace {

constexpr float kTableX = 60, kTableWidth = 1460, kRowHeight = 44;
constexpr float kHeaderY = 160, kHeaderHeight = 40, kEntriesY = 206;
// Four combos of 300 across the frame, each with room for its pad mark at its left.
constexpr float kComboY = 90, kComboWidth = 300, kComboHeight = 48, kComboStep = 380, kFirstComboX = 100;

constexpr SampleString kTexts[] = {
    {"leaderboard_type_best_run", "Best run"},
    {"leaderboard_type_highest_torment", "Highest torment"},
    {"leaderboard_type_score", "Total score"},
    {"leaderboard_type_wins", "Victories"},
    {"leaderboard_type_speedrun", "Speedrun"},
    {"leaderboard_type_endless_floor", "Endless floor"},
    {"leaderboard_type_legacy_endless_floor", "Endless floor (old)"},
    {"leaderboard_singleplayer", "Single player"},
    {"leaderboard_multiplayer", "Co-op"},
    {"leaderboard_range_global", "Global"},
    {"leaderboard_range_friends", "Friends"},
    {"leaderboard_range_mine", "Mine"},
    {"leaderboard_rank", "Rank"},
    {"leaderboard_player_name", "Player"},
    {"leaderboard_class", "Hero"},
    {"leaderboard_date", "Date"},
    {"leaderboard_torment", "Torment"},
    {"leaderboard_time", "Time"},
    {"leaderboard_score", "Score"},
};

}  // namespace

void AddLeaderboardsControls(GUIFrame* frame) {
  const float height = frame->GetSize().y;
  auto* filters = FrameGroup("filters", {0, 0, 0}, {frame->GetSize().x, kComboY + kComboHeight});
  const char* placeholders[] = {"leaderboard_placeholder", "mode_placeholder", "class_placeholder",
                                "range_placeholder"};
  for (int i = 0; i < 4; ++i)
    filters->InsertObject(FrameGroup(placeholders[i], {kFirstComboX + kComboStep * float(i), kComboY, 0},
                                     {kComboWidth, kComboHeight}),
                          GUIWidget::WIDGETS, 1);
  frame->InsertObject(filters, GUIWidget::WIDGETS);
  frame->InsertObject(FilledRect("table_header_placeholder", {kTableX, kHeaderY, 0}, {kTableWidth, kHeaderHeight},
                           0x60202630u),
                      GUIWidget::WIDGETS);
  // Whole rows between the titles and the close button.
  const float listHeight = std::floor((height - 120 - kEntriesY) / kRowHeight) * kRowHeight;
  auto* entries = new OrvWidgetList("entries", {kTableX, kEntriesY, 0}, kTableWidth, listHeight);
  entries->SetClipContent(true);
  frame->InsertObject(entries, GUIWidget::WIDGETS);
  // A vertical bar: its first size component is its length.
  auto* scroll = new GUIScrollbar("scroll", {kTableX + kTableWidth + 8, kEntriesY, 0}, {listHeight, 16});
  scroll->SetVertical(true);
  scroll->SetArrows(false);
  scroll->SetSmooth(true);
  // The frame scrolls by the stick itself, and only while no combo is open.
  scroll->SetFlags(0);
  frame->InsertObject(scroll, GUIWidget::WIDGETS);
}

bool BuildLeaderboardEntryTemplate(bool odd, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget(odd ? "entry_template_odd" : "entry_template_even"));
  root->SetSize({kTableWidth, kRowHeight});
  root->InsertObject(FilledRect("Band", {0, 0, 0}, {kTableWidth, kRowHeight}, odd ? 0x38303440u : 0x18202430u),
                     GUIWidget::WIDGETS, 1);
  GameFonts(root.Get());
  return TreeBytes(root.Get(), out);
}

std::string DskLeaderboardsTexts() { return SampleTextLines("# The leaderboards frame.\n", kTexts); }

bool BuildDskLeaderboardsLayouts(const std::string& dskFolder, std::string& error) {
  return WriteBuiltFiles(std::filesystem::path(dskFolder),
                         {{DskLeaderboardEntryWidget::kOddTemplate,
                           [](std::vector<uint8_t>& o) { return BuildLeaderboardEntryTemplate(true, o); }},
                          {DskLeaderboardEntryWidget::kEvenTemplate,
                           [](std::vector<uint8_t>& o) { return BuildLeaderboardEntryTemplate(false, o); }}},
                         error);
}

}  // namespace Vyr::Content
