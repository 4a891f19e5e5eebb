// The statistics screen's inner layouts and the run details sheet, written through the engine's
// widgets as the game loads them. Widget names are the ones the frames bind.
#include "tools/content_builder/dsk_statistics_layouts.h"

#include <cmath>
#include <filesystem>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/gui/widget_list.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_combo_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"
#include "tools/content_builder/dsk_progress_bar_frames.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// Text flags: centred down (4), right-aligned (1).
constexpr uint32_t kLeftMiddle = 0x4, kCentred = 0x6;
// A block is as wide as the statistics list, kListWidth, so one block fills a line of that list.
constexpr float kBlockWidth = 1460, kBlockHeight = 250;
// List coordinates are those of the frame: a list starts at x 60 and ends at 1520. Positions
// inside a row start at 0 again, so frame positions lose kListX there.
constexpr float kListX = 60, kListWidth = 1460;
// The top byte is the opacity: 0x40 of 0xFF is about a quarter, 0x30 a little less, so what lies
// behind shows through.
constexpr uint32_t kPanel = 0x40101418u, kRowBand = 0x30202630u;
// The game drawer's font of frame titles (what its font role 0 names), every other window's.
constexpr int kFrameTitleFont = 1;

// Pairs of text key and English text. The backslash is doubled so that the text holds a backslash
// and a 1; a single one would be read by the compiler as an octal escape, the character with code
// 1. A key used by a layout here must be spelled exactly as in this table.
constexpr SampleString kTexts[] = {
    {"standard_title", "Standard"},
    {"general_highest_torment", "Highest torment: \\1"},
    {"general_endless", "Highest endless floor: \\1"},
    {"general_fastest_victory", "Fastest victory: \\1"},
    {"general_best_score", "Best score: \\1"},
    {"general_total_score", "Total score: \\1"},
    {"general_time_played", "Time played: \\1"},
    {"general_companions_met", "Companions met: \\1"},
    {"general_artifacts_gained", "Artifacts gained: \\1"},
    {"general_cards_gained", "Cards gained: \\1"},
    {"general_enemies_killed", "Enemies killed: \\1"},
    {"general_total_encounters", "Encounters: \\1"},
    {"general_single_encounters", "Single-player encounters: \\1"},
    {"general_multi_encounters", "Co-op encounters: \\1"},
    {"general_victory_no", "Victories: \\1"},
    {"general_defeat_no", "Defeats: \\1"},
    {"general_all_classes", "All heroes"},
    {"run_history_date", "Date"},
    {"run_history_class", "Hero"},
    {"run_history_run_type", "Run type"},
    {"run_history_floor", "Floor"},
    {"run_history_outcome", "Outcome"},
    {"run_history_torment", "Torment"},
    {"run_history_score", "Score"},
    {"run_history_time", "Time"},
    {"run_history_details", "Details"},
    {"run_history_normal_run", "None"},
    {"run_details_single", "Single player"},
    {"run_details_multi", "Co-op"},
    {"run_details_date", "Date"},
    {"run_details_floor", "Floor"},
    {"run_details_chasm", "Torment"},
    {"run_details_time", "Time"},
    {"run_details_score", "Score"},
    {"run_details_artifacts", "Artifacts"},
    {"run_details_floors", "Floors"},
    {"floor_no", "Floor \\1"},
};

// Puts a child into the parent's WIDGETS group. The builders hang their trees together through
// this, while the two functions that extend an existing frame call InsertObject without the third
// argument.
void Add(GUIWidget* parent, Object* child) { parent->InsertObject(child, GUIWidget::WIDGETS, 1); }

// A text field that starts empty. The `false` goes with text that is no key of the text table; the
// calls in this file that do pass a key pass `true` in its place.
GUITextWidget* Value(const char* name, Point3D<float> at, float width, float height = 36) {
  return FrameText(name, "", false, at, width, height, kLeftMiddle);
}

// The size of a sprite widget is a scale factor, not pixels: 0.3 draws the picture at three tenths
// of its own size on both axes. The sheet is the default of NamedTextureSprite, so sprites from
// another sheet call that function directly.
GUISpriteWidget* Sprite(const char* name, uint32_t id, Point3D<float> at, float scale) {
  auto* sprite = NamedTextureSprite(name, id, at);
  sprite->SetSize({scale, scale});
  return sprite;
}

// Callers pass the height of the list beside the bar, so that both span the same stretch: a list
// 560 high gets a bar of size {560, 16}, 16 being its thickness.
GUIScrollbar* Scrollbar(const char* name, Point3D<float> at, float length) {
  // A vertical bar: its first size component is its length.
  auto* scroll = new GUIScrollbar(name, at, {length, 16});
  scroll->SetVertical(true);
  scroll->SetArrows(false);
  scroll->SetSmooth(true);
  return scroll;
}

// Callers pass the middle of the area the list covers or of the whole frame, not a top left
// corner. The sprite is scaled to one and a half times its drawn size.
GUISpriteWidget* Spinner(Point3D<float> at) {
  auto* sprite = new GUISpriteWidget("Spinner");
  sprite->SetTexture(new Texture(kGuiTexture));
  sprite->SetSpriteId(kWaitSpinnerSprite);
  sprite->SetPosition(at);
  sprite->SetSize({1.5f, 1.5f});
  return sprite;
}

// A hero portrait whose figure stands on the middle of the rectangle's bottom edge, `scale` times its
// drawn size. The portrait's origin is its figure's feet, which stay a shadow's half height above that
// edge. The widget keeps the rectangle's width; its record holds no reference height, so the loaded
// widget reaches further down than it draws.
DskCharacterWidget* Portrait(const char* name, Point3D<float> at, Point2D<float> size, float scale) {
  constexpr float kShadowHalf = 12;
  auto* portrait = new DskCharacterWidget(name);
  portrait->SetPosition(at);
  portrait->SetSize(size);
  portrait->scale = scale;
  // Both values are in the portrait's own units, before scaling, hence the divisions. For size
  // {100, 180} and scale 0.75 the reference size is about {133.3, 240} and the offset about {66.7,
  // 228}. Scaled back, the feet stand at {50, 171}: the middle of the width, and 12 * 0.75 = 9
  // above the bottom edge.
  portrait->referenceSize = {size.x / scale, size.y / scale};
  portrait->offset = {size.x / 2 / scale, size.y / scale - kShadowHalf};
  return portrait;
}

// The last step of the builders whose root is a plain widget. The fonts are set first because the
// bytes are taken from the tree as it stands, so call this once the tree is complete. The result
// is that of TreeBytes.
bool WidgetBytes(GUIWidget* root, std::vector<uint8_t>& out) {
  GameFonts(root);
  return TreeBytes(root, out);
}

// One column of the run history: its title, sort button and row value share this x.
struct Column {
  // A key of the text table, shown in the frame above the list.
  const char* title;
  // The name of the row's text widget, or null for the outcome, whose cell is an icon on a colour.
  // Test for null before making a string of it.
  const char* value;
  // Measured from the frame's left edge, as the titles use it; the row builder subtracts kListX.
  // Each cell ends before the next begins, the date at 195 + 170 = 365 and the hero at 375.
  float x, width;
};
// The order counts: kTitleNames runs parallel to this table, and BuildRunHistoryRow takes the
// torment column by its index, 5.
constexpr Column kColumns[] = {
    {"run_history_date", "Date value", 195, 170},       {"run_history_class", "Class value", 375, 180},
    {"run_history_run_type", "Run type value", 562, 150}, {"run_history_floor", "Floor value", 716, 170},
    {"run_history_outcome", nullptr, 896, 160},           {"run_history_torment", "Torment value", 1066, 150},
    {"run_history_score", "Score", 1223, 190},            {"run_history_time", "Time value", 1421, 150},
};
// The widget names of the column titles, one for each entry of kColumns in the same order. The
// loop over the columns indexes this array too, so a new column needs an entry in both.
constexpr const char* kTitleNames[] = {"Date", "Class", "Run type", "Floor", "Outcome", "Torment", "Score", "Time"};

}  // namespace

GUIRectWidget* FilledRect(const char* name, Point3D<float> at, Point2D<float> size, uint32_t colour) {
  auto* rect = new GUIRectWidget(name);
  rect->SetPosition(at);
  rect->SetSize(size);
  rect->SetColor(Color(colour));
  return rect;
}

// Everything is placed by the frame's size, so the frame must have its size before this call. The
// list starts at 150 and is 260 shorter than the frame, which leaves 110 free at the bottom: in a
// frame 1000 high it runs from 150 to 890.
void AddGeneralStatisticsControls(GUIFrame* frame) {
  const float width = frame->GetSize().x, height = frame->GetSize().y;
  frame->InsertObject(FrameGroup("variant_placeholder", {kListX, 84, 0}, {300, 48}), GUIWidget::WIDGETS);
  auto* list = new OrvWidgetList("List", {kListX, 150, 0}, kListWidth, height - 260);
  list->SetClipContent(true);
  list->SetSpacing(12);
  frame->InsertObject(list, GUIWidget::WIDGETS);
  frame->InsertObject(Scrollbar("Scroll", {width - 56, 150, 0}, height - 260), GUIWidget::WIDGETS);
  frame->InsertObject(Spinner({width / 2, height / 2, 0}), GUIWidget::WIDGETS);
}

// Adds what stays put above the rows; the list itself is a layout of its own, from
// BuildRunHistoryList. The title group starts at x 0 and spans the frame, so the columns' x values
// hold in it unchanged.
void AddRunHistoryControls(GUIFrame* frame) {
  frame->InsertObject(FrameGroup("variant_placeholder", {kListX, 84, 0}, {300, 48}), GUIWidget::WIDGETS);
  auto* titles = FrameGroup("Table title", {0, 176, 0}, {frame->GetSize().x, 36});
  for (size_t i = 0; i < std::size(kColumns); ++i)
    Add(titles, FrameText(kTitleNames[i], kColumns[i].title, true, {kColumns[i].x, 0, 0}, 140, 36, kCentred));
  frame->InsertObject(titles, GUIWidget::WIDGETS);
}

// Builds one of four blocks. `allClasses` decides the root's name, the title and the portraits;
// `view` decides which figures get a text field, by the mask each label carries in
// DskGeneralStatistics::kLabels.
bool BuildStatisticsBlock(bool allClasses, int view, std::vector<uint8_t>& out) {
  // The strong reference holds the root until the bytes have been written, and the other widgets
  // hang below it.
  StrongRef<GUIWidget> root(new GUIWidget(allClasses ? "all_characters_general" : "specific_character_general"));
  root->SetSize({kBlockWidth, kBlockHeight});
  Add(root.Get(), FilledRect("Background", {0, 0, 0}, {kBlockWidth, kBlockHeight}, kPanel));
  // A single hero's block has an empty title, which is then not marked as a text key; passing
  // `allClasses` for both keeps the two in step.
  Add(root.Get(), FrameText("Title", allClasses ? "general_all_classes" : "", allClasses, {20, 8, 0}, 400, 40,
                            kLeftMiddle));
  // Below the title, left of the statistics.
  if (allClasses) {
    const char* portraits[] = {"RogueWidget", "WarriorWidget", "MageWidget"};
    // The portraits stand at x 40, 150 and 260, so the last ends at 360, clear of the statistics
    // at 440. They end at y 240, as the single portrait does with 56 + 184, which leaves 10 to the
    // block's edge.
    for (int i = 0; i < 3; ++i)
      Add(root.Get(), Portrait(portraits[i], {40.0f + 110.0f * float(i), 60, 0}, {100, 180}, 0.75f));
  } else {
    Add(root.Get(), Portrait("CharacterWidget", {60, 56, 0}, {140, 184}, 1.0f));
  }
  auto* stats = FrameGroup("Stats group", {440, 10, 0}, {kBlockWidth - 460, kBlockHeight - 20});
  struct Group {
    const char* name;
    float x, y;
  };
  // The name is matched against the labels below, so it must equal the last part of their group
  // path. "All list" and "Top list" share a column: with 50 between their tops there is room for
  // one line, 32 high, in the first.
  const Group groups[] = {{"All list", 0, 0}, {"Top list", 0, 50}, {"L list", 340, 50}, {"R list", 680, 50}};
  // The view as a bit of the label's mask: view 0 tests bit 1, view 1 tests bit 2, and a label
  // with mask 3 appears in both.
  const uint8_t bit = view == 1 ? 2 : 1;
  for (const Group& g : groups) {
    auto* group = FrameGroup(g.name, {g.x, g.y, 0}, {330, 180});
    float y = 0;
    for (const auto& label : DskGeneralStatistics::kLabels) {
      // Strings are built so that the characters are compared, not the pointers. A label belongs
      // to "Top list" when its group reads "Stats group/Top list".
      if (std::string(label.group) != std::string("Stats group/") + g.name || !(label.views & bit)) continue;
      Add(group, Value(label.widget, {0, y, 0}, 330, 32));
      // Moves on after a label that was placed, so skipped ones leave no gap: the lines lie at 0,
      // 34, 68 and so on. A group 180 high holds five, the fifth ending at 168.
      y += 34;
    }
    Add(stats, group);
  }
  Add(root.Get(), stats);
  return WidgetBytes(root.Get(), out);
}

bool BuildRunHistoryList(std::vector<uint8_t>& out) {
  const float height = 560;
  // The list's place in the frame is stored in its own root: the same left edge as kListX, and 38
  // below the column titles, which end at 176 + 36 = 212.
  StrongRef<GUIWidget> root(new GUIWidget("run_history_list", {kListX, 250, 0}));
  // The 24 beyond the list make room for the scrollbar: a gap of 8 and its thickness of 16.
  root->SetSize({kListWidth + 24, height});
  auto* list = new OrvWidgetList("List", {0, 0, 0}, kListWidth, height);
  list->SetClipContent(true);
  list->SetSpacing(6);
  Add(root.Get(), list);
  Add(root.Get(), Scrollbar("Scroll", {kListWidth + 8, 0, 0}, height));
  Add(root.Get(), Spinner({kListWidth / 2, height / 2, 0}));
  return WidgetBytes(root.Get(), out);
}

// View 0 rows carry the outcome cell and the torment value with its grid; other views leave these
// out. The remaining cells keep their places, since each x comes from the table and not from a
// running sum.
bool BuildRunHistoryRow(int view, std::vector<uint8_t>& out) {
  const float height = 56;
  StrongRef<GUIWidget> root(new GUIWidget("run_history_widget"));
  root->SetSize({kListWidth, height});
  Add(root.Get(), FilledRect("Band", {0, 0, 0}, {kListWidth, height}, kRowBand));
  for (const Column& c : kColumns) {
    // From the frame's coordinates to the row's, whose own left edge lies at kListX: the date
    // moves from 195 to 135, just right of the details button, which ends at 132.
    const float x = c.x - kListX;
    if (!c.value) {
      if (view != 0) continue;
      // Inserted before its cell's colour, so that it is drawn over it.
      Add(root.Get(), Sprite("Outcome icon", DskRunHistoryWidget::kLostIconSprite, {x + 70, height / 2, 0}, 0.8f));
      // The cell is built in the lost run's look, icon and colour alike. It is 140 wide, so the
      // icon at x + 70 stands in its middle.
      Add(root.Get(), FilledRect("Outcome background", {x, 4, 0}, {140, height - 8}, DskRunHistoryWidget::kLostColour));
      continue;
    }
    // The outcome's null name has been dealt with above, which matters here: making a std::string
    // from a null pointer is undefined.
    if (view != 0 && std::string(c.value) == "Torment value") continue;
    if (std::string(c.value) == "Class value") {
      Add(root.Get(), Sprite("Class icon", 1, {x + 20, height / 2, 0}, 0.3f));
      // The text gives up as much width as it is moved by, so the cell's right edge stays: from x
      // 315 it moves to 359 with a width of 136 and still ends at 495.
      Add(root.Get(), Value(c.value, {x + 44, 10, 0}, c.width - 44));
      continue;
    }
    Add(root.Get(), Value(c.value, {x, 10, 0}, c.width));
  }
  if (view == 0) {
    auto* grid = new DskTormentGrid("Torment grid");
    // Entry 5 is the torment column. The grid starts 44 into its cell, at 1066 - 60 + 44 = 1050,
    // and ends at 1150, before the score at 1163. If the columns are reordered, this index must
    // follow.
    grid->SetPosition({kColumns[5].x - kListX + 44, 8, 0});
    grid->SetSize({100, height - 16});
    Add(root.Get(), grid);
  }
  // The group covers the whole row and holds the button, so the button is found through it and not
  // directly below the root.
  auto* run = FrameGroup("RunWidget", {0, 0, 0}, {kListWidth, height});
  // Wide enough for its label between the pointed ends at every screen size.
  Add(run, FrameButton("Check btn", "run_history_details", {6, 8, 0}, {126, height - 16}));
  Add(root.Get(), run);
  return WidgetBytes(root.Get(), out);
}

bool BuildRunSortButton(std::vector<uint8_t>& out) {
  StrongRef<GUIButton> root(new GUIButton("run_history_sort_btn", {0, 0, 0}));
  root->SetLabel("");
  // As wide as a column title, 140. The band below, 104 wide from x 18, leaves 18 free on either
  // side, and at y 31 it starts just under the face, which is 30 high.
  root->SetSize({140, 30});
  // The state band under the button's face, inside its pointed ends.
  Add(root.Get(), FilledRect("style", {18, 31, 0}, {104, 4}, DskRunSortButton::kInactiveColour));
  // The combo's arrow, in the middle of the face: it points down, and up once turned by π.
  auto* arrow = NamedTextureSprite("Arrow down", kComboArrowSprite, {70, 18, 0}, 0xFFFFFFFFu, kComboTexture);
  Add(root.Get(), arrow);
  return WidgetBytes(root.Get(), out);
}

bool BuildFloorList(std::vector<uint8_t>& out) {
  const float width = 440, height = 560;
  StrongRef<GUIWidget> root(new GUIWidget("floor_list"));
  root->SetSize({width, height});
  auto* history = FrameGroup("FloorHistory", {0, 0, 0}, {width, height});
  Add(history, FrameText("Title", "run_details_floors", true, {0, 0, 0}, width - 24, 36, kLeftMiddle));
  // The list is 416 wide, which is the width of the rows from BuildFloorListItem; change the two
  // together. The bar at 424 leaves a gap of 8.
  auto* list = new OrvWidgetList("list", {0, 44, 0}, width - 24, height - 44);
  list->SetClipContent(true);
  list->SetSpacing(2);
  Add(history, list);
  Add(history, Scrollbar("scroll", {width - 16, 44, 0}, height - 44));
  Add(root.Get(), history);
  return WidgetBytes(root.Get(), out);
}

bool BuildFloorListItem(std::vector<uint8_t>& out) {
  const float width = 416, height = 38;
  StrongRef<GUIWidget> root(new GUIWidget("floor_list_item"));
  root->SetSize({width, height});
  Add(root.Get(), FilledRect("Group color", {0, 0, 0}, {width, height}, 0x18FFFFFFu));
  Add(root.Get(), Value("Floor", {8, 1, 0}, 96, height - 2));
  const char* members[] = {"Member1", "Member2", "Member3"};
  const char* enemies[] = {"Enemy1", "Enemy2", "Enemy3"};
  const char* locations[] = {"Loc1", "Loc2", "Loc3"};
  // The row sets only sprite ids: each sprite names the sheet those ids index, the class portraits'
  // and the run map's monster and location icons, as the run bar's floor nodes show them.
  const std::string monsters = std::string(kNodeMonsters) + ".tex", markers = std::string(kNodeMarkers) + ".tex";
  for (int i = 0; i < 3; ++i) {
    // Three slots, 100 apart, each with a member, an enemy and a location 32 apart: the first at
    // 120, 152 and 184, the last at 320, 352 and 384, within the row's 416. The three name arrays
    // are indexed by slot.
    const float x = 120.0f + 100.0f * float(i);
    auto* member = NamedTextureSprite(members[i], 1, {x, height / 2, 0}, 0xFFFFFFFFu, kCharCreateTexture);
    member->SetSize({0.3f, 0.3f});
    Add(root.Get(), member);
    auto* enemy = NamedTextureSprite(enemies[i], 1, {x + 32, height / 2, 0}, 0xFFFFFFFFu, monsters.c_str());
    enemy->SetSize({0.7f, 0.7f});
    Add(root.Get(), enemy);
    auto* location = NamedTextureSprite(locations[i], 1, {x + 64, height / 2, 0}, 0xFFFFFFFFu, markers.c_str());
    location->SetSize({0.9f, 0.9f});
    Add(root.Get(), location);
  }
  return WidgetBytes(root.Get(), out);
}

bool BuildBossMarker(bool endBoss, std::vector<uint8_t>& out) {
  // The sprite itself is the root here, with no widget around it. Both markers show the same
  // picture and differ in name and tint.
  StrongRef<GUIWidget> root(Sprite(endBoss ? "boss_marker_end" : "boss_marker_early", 2, {0, 0, 0}, 0.3f));
  // The reference is typed as a plain widget, which has to be cast back to set the colour; the
  // cast holds because Sprite returned a sprite widget. The end boss is tinted gold, the early one
  // violet.
  static_cast<GUISpriteWidget*>(root.Get())->SetColor(Color(endBoss ? 0xFFFFD040u : 0xFFC080FFu));
  return WidgetBytes(root.Get(), out);
}

// The outcome changes the title and nothing else, so a change to the arrangement reaches both
// sheets.
bool BuildRunDetailsSheet(bool defeated, std::vector<uint8_t>& out) {
  constexpr float kW = 1460, kH = 860, kSide = 40;
  // Centred on a screen of 1920 by 1080, which puts the sheet's corner at {230, 110}.
  StrongRef<GUIFrame> frame(new GUIFrame("run_details", {(1920 - kW) / 2, (1080 - kH) / 2, 0}, true, true, true));
  frame->SetSize({kW, kH});
  frame->SetLabel(defeated ? "run_details_title_defeat" : "run_details_title_victory");
  frame->SetUseTable(true);
  // Three columns inside: figures at 0, cards at 460, floors at 920. The last ends at 1360, within
  // the group's 1380.
  auto* details = FrameGroup("Details", {kSide, 100, 0}, {kW - 2 * kSide, 620});
  auto* left = FrameGroup("sec L", {0, 0, 0}, {420, 620});
  auto* stats = FrameGroup("Stats", {0, 0, 0}, {420, 380});
  auto* cls = FrameGroup("Class", {0, 0, 0}, {120, 120});
  Add(cls, Sprite("Class Icon", 1, {60, 60, 0}, 0.6f));
  Add(stats, cls);
  Add(stats, Value("Run type value", {140, 20, 0}, 260));
  Add(stats, Value("Date value", {140, 64, 0}, 260));
  // This inner group has the same name as the outer one, so a lookup by name has to tell them
  // apart by their parents.
  auto* figures = FrameGroup("Details", {0, 130, 0}, {420, 250});
  // Title key and name of the value widget. The capitals differ between the names ("Floor Value",
  // "Score value") and are part of them.
  const std::pair<const char*, const char*> rows[] = {{"run_details_floor", "Floor Value"},
                                                      {"run_details_chasm", "Chasm Value"},
                                                      {"run_details_time", "Time Value"},
                                                      {"run_details_score", "Score value"}};
  float y = 0;
  for (const auto& [label, value] : rows) {
    // The title widget is named after its value, as in "Floor Value title". The rows lie at 0, 44,
    // 88 and 132.
    Add(figures, FrameText(std::string(value) + " title", label, true, {0, y, 0}, 150, 36, kLeftMiddle));
    Add(figures, Value(value, {160, y, 0}, 120));
    y += 44;
  }
  // Level with the middle of the second row: it starts at 44 and is 36 high, so 44 + 18 = 62. The
  // values end at 280, left of the icon.
  Add(figures, Sprite("Chasm Icon", 2, {300, 62, 0}, 0.4f));
  auto* torments = new DskTormentGrid("TormentGrid");
  // After four rows `y` is 176, so the grid follows the last one and moves down by itself when a
  // row is added. It ends at 236, in a group 250 high.
  torments->SetPosition({0, y, 0});
  torments->SetSize({420, 60});
  Add(figures, torments);
  Add(stats, figures);
  Add(left, stats);
  Add(details, left);
  // Where the deck and the floor list go.
  Add(details, FrameGroup("Cards place", {460, 0, 0}, {420, 560}));
  // The same size as the root of BuildFloorList, 440 by 560.
  Add(details, FrameGroup("Floors place", {920, 0, 0}, {440, 560}));
  Add(frame.Get(), details);
  // A child of the frame and not of "Details", so its y counts from the frame: 500 is 400 within
  // that group, 20 below the end of the figures at 380. Both groups end at 720.
  auto* artifacts = FrameGroup("Artifacts", {kSide, 500, 0}, {420, 220});
  Add(artifacts, FrameText("Title", "run_details_artifacts", true, {0, 0, 0}, 420, 36, kLeftMiddle));
  auto* grid = new DskArtifactGrid("Grid");
  grid->SetPosition({0, 40, 0});
  grid->SetSize({420, 180});
  Add(artifacts, grid);
  Add(frame.Get(), artifacts);
  Add(frame.Get(), FrameButton("Close", "run_details_close", {(kW - 240) / 2, kH - 84, 0}, {240, 56}));
  // Named in the file: the sheet opens from input events, when the drawer current at its
  // construction need not be the game's, and that drawer's font would be the title's.
  frame->SetFont(new Font(EmwGUIDrawerBase::FontFileOf(kFrameTitleFont)));
  return FrameBytes(frame.Get(), out);
}

// Assigning by id replaces a picture already held under that id and leaves the others in the map
// alone.
void AddRunWonIconArt(std::map<uint32_t, SpriteArt>& art) {
  // A gold star with a dark rim, readable on the won cell's green.
  art[DskRunHistoryWidget::kWonIconSprite] = {48, 48, -1, -1, [](Canvas& c) {
    // Ten points, a tenth of a turn apart, alternate between the full radius and 0.45 of it. The
    // first angle is minus a quarter turn, which is upwards because y grows downwards: for r 23
    // the tip lies at {24, 2}. The centre is at y 25, one below the middle, because the star
    // reaches further up than down.
    auto star = [](float r) {
      std::vector<std::pair<float, float>> points;
      for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        const float radius = i % 2 ? r * 0.45f : r;
        points.push_back({24 + std::cos(a) * radius, 25 + std::sin(a) * radius});
      }
      return points;
    };
    // Painted from the back: the large star leaves a dark rim around the gold one, and the small
    // one is a highlight in the middle. Another order would cover the smaller stars.
    c.FillPolygon(star(23), 0xFF2A2008u);
    c.FillPolygon(star(19), 0xFFF0C040u);
    c.FillPolygon(star(9), 0xFFFFE49Au);
  }};
}

void AddRunLostIconArt(std::map<uint32_t, SpriteArt>& art) {
  // A pale skull with a dark rim, readable on the lost cell's red.
  art[DskRunHistoryWidget::kLostIconSprite] = {48, 48, -1, -1, [](Canvas& c) {
    constexpr uint32_t kRim = 0xFF1A1212u, kBone = 0xFFE8E0CCu, kHole = 0xFF2A1A1Au;
    // Both rim shapes come before the bone, so that no dark line crosses the face where head and
    // jaw meet. Each rim shape is 2 larger than its bone on every side: radius 18 against 16, the
    // jaw from 12 to 36 against 14 to 34.
    c.FillCircle(24, 20, 18, kRim);
    c.FillRoundRect(12, 26, 36, 45, 5, kRim);
    c.FillCircle(24, 20, 16, kBone);
    c.FillRoundRect(14, 28, 34, 43, 4, kBone);
    c.FillCircle(17, 22, 5, kHole);
    c.FillCircle(31, 22, 5, kHole);
    c.FillPolygon({{24, 27}, {21, 33}, {27, 33}}, kHole);
    // Three upright gaps make the teeth, the middle one on the skull's axis at x 24 and the others
    // 5 to either side.
    for (float x : {19.0f, 24.0f, 29.0f}) c.StrokeLine(x, 37, x, 43, 1.5f, kHole);
  }};
}

std::string DskStatisticsLayoutTexts() {
  return SampleTextLines("# The general statistics, the run history and the run details.\n", kTexts);
}

// Stops at the first file that fails and returns false; files written before it stay on the disk.
bool BuildDskStatisticsLayouts(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  std::vector<uint8_t> bytes;
  for (int view : {0, 1}) {
    // The builder's call is an argument, so it has finished before WriteBuiltFile starts, and its
    // result is passed along with the buffer it filled. `view` also indexes the file names, so
    // each name array needs an entry for 0 and for 1.
    if (!WriteBuiltFile(folder, DskGeneralStatistics::kClassLayout[view], BuildStatisticsBlock(false, view, bytes),
                        bytes, error) ||
        !WriteBuiltFile(folder, DskGeneralStatistics::kAllLayout[view], BuildStatisticsBlock(true, view, bytes),
                        bytes, error) ||
        !WriteBuiltFile(folder, DskRunHistoryWidget::kLayoutFile[view], BuildRunHistoryRow(view, bytes), bytes, error))
      return false;
  }
  // The layouts that exist once, whatever the view. The boss markers take a flag besides the
  // buffer, so small lambdas fix it and give them the same signature as the other builders.
  return WriteBuiltFiles(folder,
                         {{DskRunHistoryList::kLayoutFile, &BuildRunHistoryList},
                          {DskRunSortButton::kLayoutFile, &BuildRunSortButton},
                          {DskFloorList::kLayoutFile, &BuildFloorList},
                          {DskFloorWidget::kLayoutFile, &BuildFloorListItem},
                          {DskFloorWidget::kEndBossMarker, [](std::vector<uint8_t>& o) { return BuildBossMarker(true, o); }},
                          {DskFloorWidget::kEarlyBossMarker,
                           [](std::vector<uint8_t>& o) { return BuildBossMarker(false, o); }}},
                         error);
}

}  // namespace Vyr::Content
