/*
 * Shows the leaderboards window: a filter bar with four combos, a header and a scrolling list of
 * rows. Choosing a board starts its download if it is idle, rebuilds the columns and sets
 * waiting_; UpdateWidget polls the board and fills the list once it is idle. Changing the mode,
 * class or range only refills the list from entries already held by the collection. The header and
 * the rows are built separately, so both must use the same column order and widths.
 */
#include "game/screens/almanac/leaderboards_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/text_markup.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/almanac/leaderboard_entry_widget.h"
#include "game/screens/almanac/leaderboard_header.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/horizontal_layout.h"
#include "game/screens/common/scalable_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskLeaderboardsFrameShared;

namespace {
// Text alignment: 0 left, 1 right, 2 centred; 4 centres vertically.
constexpr uint32_t kLeft = 0, kRight = 1, kCentred = 2, kMiddle = 4;
constexpr const char* kRowFont = "fonts\\fontin14pt.vyr_fnt";
constexpr const char* kLargeRowFont = "fonts\\fontin17pt.vyr";
// The pad marks stand 35 to the left of and 16 below their combos.
constexpr float kMarkLeft = 35, kMarkDown = 16;
constexpr float kWheelSpeed = 3500;

// Takes `widget`'s place: same position and size, the placeholder gone from every group of `owner`.
void ReplacePlaceholder(Vyr::GUIWidget* owner, const char* placeholder, Vyr::GUIWidget* widget) {
  // This reference keeps the placeholder alive while it is taken out of its groups below.
  Vyr::StrongRef<Vyr::GUIWidget> found = Vyr::AdoptRef(GetWidgetOrCreateWidget(owner, placeholder));
  widget->SetPosition(found->GetPosition());
  widget->SetSize(found->GetSize());
  // The placeholder may sit in any group, so each one is tried and the caller need not know which.
  for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(owner->GetGroupCount()); ++group)
    owner->RemoveObject(found.Get(), group);
  owner->InsertObject(widget);
}
}  // namespace

namespace DskLeaderboardsFrameShared {

// Shared by the class registrations of the entry widget and the header, which expose their
// children in the same way.
void RegisterChildren(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Adds vertical centring to the given horizontal alignment: kRight becomes 1 | 4 = 5. With
// useTable the callers pass a string id to look up, without it finished text such as a score or a
// player's name.
Vyr::GUITextWidget* Cell(const char* name, const std::string& text, bool useTable, const char* font, uint32_t colour,
                         uint32_t alignment, float width, float height) {
  return new Vyr::GUITextWidget(name, text, useTable, font, {0, 0, 0}, Vyr::Color(colour), alignment | kMiddle, width,
                                height);
}

// Wraps a cell so that a horizontal layout can stretch it over the width left. The wrapper starts
// at the cell's own size and carries the name the caller gives.
Vyr::GUIWidget* Flexible(const char* name, Vyr::GUIWidget* cell) {
  // Holds the new cell for the length of the call, until the wrapper has taken it in.
  Vyr::StrongRef<Vyr::GUIWidget> held(cell);
  auto* wrapper = new DskScalableWidget(name);
  wrapper->SetSize(cell->GetSize());
  wrapper->InsertObject(cell, Vyr::GUIWidget::WIDGETS, 1);
  return wrapper;
}

// Takes a freshly made child; the local reference holds it while the parent takes it in, so
// callers can pass the result of new directly.
void Append(Vyr::GUIWidget* parent, Vyr::GUIWidget* child) {
  Vyr::StrongRef<Vyr::GUIWidget> held(child);
  parent->InsertObject(child, Vyr::GUIWidget::WIDGETS, 1);
}

}  // namespace DskLeaderboardsFrameShared

void DskLeaderboardsFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls (above paper treatment)", DskGUIFrame::ABOVE_PAPER,
                                               Vyr::GUIWidget::StaticClass()));
}

// DskLeaderboardsFrame

VYR_CLASS(DskLeaderboardsFrame, DskGUIFrame)

DskLeaderboardsFrame::DskLeaderboardsFrame(std::string name) : DskGUIFrame(std::move(name)) {
  // The order of these steps matters: the layout brings the placeholders that BuildWidgets
  // replaces, the pad marks read the combos' final positions, and the last call needs the combos,
  // header, list and scrollbar. A layout file that fails to load does not stop the build.
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  SetBlockInput(false);
  BuildWidgets();
  CreateGamepadMarks();
  OnLeaderboardTypeChanged();
}

DskLeaderboardsFrame::~DskLeaderboardsFrame() = default;

void DskLeaderboardsFrame::BuildWidgets() {
  CreateHeader();
  entries_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "entries"));
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "scroll"));
  close_ = Vyr::AdoptRef<Vyr::GUIWidget>(GetWidgetOrCreateButton(this, kClosePath));
  // ProcessEvent recognises the close button by this id, not by its sender.
  close_->SetEventId(kCloseId);
  // First in the first group, which is drawn last: the combos' lists open over the table.
  filters_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "filters"));
  // Taken out and put back only to change its place within the group.
  RemoveObject(filters_.Get(), CONTROLS);
  InsertObject(filters_.Get(), CONTROLS, 0);

  // CreateCombo looks for its placeholder inside filters_, so filters_ must be set before this.
  DskComboWidget* board = CreateCombo("leaderboard_placeholder", "leaderboard");
  // These ids must run in the same order as DskLeaderboardCollection::Board, because
  // GetSelectedLeaderboard turns a choice into a board index by subtracting BEST_RUN.
  // ENDLESS_FLOOR_V2 carries the plain endless floor title and ENDLESS_FLOOR the legacy one.
  const std::pair<int32_t, const char*> boards[] = {
      {BEST_RUN, "leaderboard_type_best_run"},
      {HIGHEST_TORMENT, "leaderboard_type_highest_torment"},
      {SCORE, "leaderboard_type_score"},
      {WINS, "leaderboard_type_wins"},
      {SPEEDRUN, "leaderboard_type_speedrun"},
      {ENDLESS_FLOOR_V2, "leaderboard_type_endless_floor"},
      {ENDLESS_FLOOR, "leaderboard_type_legacy_endless_floor"},
  };
  for (const auto& [id, text] : boards) board->AddChoice(id, text);
  DskComboWidget* mode = CreateCombo("mode_placeholder", "mode");
  mode->AddChoice(SINGLE_PLAYER, "leaderboard_singleplayer");
  mode->AddChoice(MULTIPLAYER, "leaderboard_multiplayer");
  DskComboWidget* heroClass = CreateCombo("class_placeholder", "class");
  heroClass->AddChoice(ALL_CLASSES, "general_all_filter");
  // Class ids follow ALL_CLASSES one by one in the manager's order. ALL_CLASSES itself gets no
  // entry in classChoices_, and GetRows relies on that. Without a manager the combo offers just
  // the choice for all classes.
  if (DskCharacterManager* characters = DskCharacterManager::Instance()) {
    int32_t id = ALL_CLASSES + 1;
    for (DskCharacterClass* cls : characters->Classes().Members()) {
      heroClass->AddChoice(id, cls->GetName() + "_disp_name");
      classChoices_[id++] = cls;
    }
  }
  DskComboWidget* range = CreateCombo("range_placeholder", "range");
  range->AddChoice(RANGE_GLOBAL, "leaderboard_range_global");
  range->AddChoice(RANGE_FRIENDS, "leaderboard_range_friends");
  range->AddChoice(RANGE_MINE, "leaderboard_range_mine");
  // Stored under fixed indices, which the event handling, the filter and the gamepad marks use to
  // find each combo.
  combos_[BOARD_COMBO] = board;
  combos_[MODE_COMBO] = mode;
  combos_[CLASS_COMBO] = heroClass;
  combos_[RANGE_COMBO] = range;
}

void DskLeaderboardsFrame::CreateHeader() {
  header_ = new DskLeaderboardHeader("table_header");
  ReplacePlaceholder(this, "table_header_placeholder", header_.Get());
}

// The returned pointer is not an owning one: the filter bar holds the combo once the local
// reference is gone, and BuildWidgets then stores it in combos_.
DskComboWidget* DskLeaderboardsFrame::CreateCombo(const char* placeholder, const char* name) {
  Vyr::StrongRef<DskComboWidget> combo(new DskComboWidget(name));
  ReplacePlaceholder(filters_.Get(), placeholder, combo.Get());
  return combo.Get();
}

void DskLeaderboardsFrame::CreateGamepadMarks() {
  const char* glyphs[4] = {"\\szB", "\\szD", "\\szC", "\\szE"};
  // Each glyph belongs to the combo with the same index, so reordering the Combo values would also
  // move the glyphs. A combo at (100, 50) gets its mark at (65, 66).
  for (size_t i = 0; i < 4; ++i) {
    const Vyr::Point3D<float> at = combos_[i]->GetPosition();
    marks_.emplace_back(DskStatisticsHelpers::CreateGamepadMark(glyphs[i], {at.x - kMarkLeft, at.y + kMarkDown, at.z}));
    filters_->InsertObject(marks_.back().Get());
  }
}

// Null while there is no game or it has no leaderboards; callers must test for it.
DskLeaderboardCollection* DskLeaderboardsFrame::Collection() const {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game ? game->GetLeaderboards() : nullptr;
}

// UpdateWidget asks this so that the stick does not scroll the table while a combo's list is open.
bool DskLeaderboardsFrame::IsAnyComboOpen() const {
  for (Combo combo : {CLASS_COMBO, BOARD_COMBO, MODE_COMBO, RANGE_COMBO})
    if (combos_[combo]->GetOpenList()) return true;
  return false;
}

// Index of the chosen board as DskLeaderboardCollection counts them. BEST_RUN and anything outside
// the known choices give 0, so the result is a valid index in every case.
int DskLeaderboardsFrame::GetSelectedLeaderboard() const {
  const int32_t choice = combos_[BOARD_COMBO]->GetChoice();
  return choice >= HIGHEST_TORMENT && choice <= ENDLESS_FLOOR ? choice - BEST_RUN : 0;
}

void DskLeaderboardsFrame::OnLeaderboardTypeChanged() {
  // A board still downloading (the window closed and opened again, a board chosen twice) is not asked again: the
  // frame waits for that download, which a second Sync would refuse with an error line.
  if (DskLeaderboardCollection* boards = Collection())
    if (DskSteamLeaderboardBase* board = boards->GetBoard(GetSelectedLeaderboard()); board && board->IsIdle())
      board->Sync();
  // The old rows go at once, since they belong to the previous board and would not fit the new
  // columns.
  ClearEntries();
  SetupColumns();
  scroll_->SetEnabled(false);
  scroll_->SetScrollPos(0);
  scroll_->SetSmooth(scroll_->IsSmooth());
  // Set even if no Sync was started: the next update that finds the board idle, or finds no board,
  // fills the list and clears the flag.
  waiting_ = true;
}

void DskLeaderboardsFrame::SetupColumns() {
  // The titles are collected first and removed afterwards, so the header is not changed while it
  // is being enumerated.
  std::vector<Vyr::Object*> titles;
  header_->EnumObjects(Vyr::GUIWidget::WIDGETS, titles);
  for (Vyr::Object* title : titles) header_->RemoveObject(title);
  // Rank, name, class, details, score: FillEntries adds its cells in this order with the same
  // widths, so change both together. Only the name has no width and takes what the others leave.
  header_->AddColumn("leaderboard_rank", kCentred, kRankWidth);
  header_->AddColumn("leaderboard_player_name", kLeft);
  header_->AddColumn("leaderboard_class", kLeft, kClassWidth);
  for (const std::string& title : DskLeaderboardCollection::GetColumnTitles(GetSelectedLeaderboard()))
    header_->AddColumn(title, kCentred, kDetailWidth);
  // The speedrun board's score is a time in seconds, which ScoreText formats to match. The
  // comparison here is with a board index, hence the collection's enumerator and not the frame's
  // choice id.
  header_->AddColumn(GetSelectedLeaderboard() == DskLeaderboardCollection::SPEEDRUN ? "leaderboard_time"
                                                                                      : "leaderboard_score",
                     kRight, kScoreWidth);
}

std::vector<DskLeaderboardRow> DskLeaderboardsFrame::GetRows() const {
  DskLeaderboardCollection* boards = Collection();
  if (!boards) return {};
  DskLeaderboardFilter filter;
  filter.singlePlayer = combos_[MODE_COMBO]->GetChoice() == SINGLE_PLAYER;
  // The global range also serves as the fallback for an unexpected choice.
  switch (combos_[RANGE_COMBO]->GetChoice()) {
    case RANGE_FRIENDS: filter.range = DskLeaderboardRange::Friends; break;
    case RANGE_MINE: filter.range = DskLeaderboardRange::Mine; break;
    default: filter.range = DskLeaderboardRange::Global; break;
  }
  // The choice for all classes is not in the map, so classNames stays empty, which the filter
  // reads as every class.
  auto chosen = classChoices_.find(combos_[CLASS_COMBO]->GetChoice());
  if (chosen != classChoices_.end() && chosen->second) filter.classNames.insert(chosen->second->GetName());
  return boards->GetRows(GetSelectedLeaderboard(), filter);
}

// Player names come from the platform and may contain markup characters; escaping makes the text
// widget show them literally.
std::string DskLeaderboardsFrame::EscapeName(const std::string& name) { return Vyr::TextMarkup::Escape(name); }

// Takes the combo's choice id, not the board index. On the speedrun board 3725 becomes "1:02:05":
// 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds. Elsewhere the plain number
// is shown.
std::string DskLeaderboardsFrame::ScoreText(int32_t boardChoice, int32_t score) {
  char text[48];
  if (boardChoice == SPEEDRUN)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", score / 3600, score / 60 % 60, score % 60);
  else
    std::snprintf(text, sizeof text, "%d", score);
  return text;
}

void DskLeaderboardsFrame::ClearEntries() { DskStatisticsHelpers::ClearList(entries_.Get()); }

Vyr::GUIWidget* DskLeaderboardsFrame::CreateClassCell(const std::string& className, uint32_t colour,
                                                      const char* font) const {
  auto* cell = new Vyr::GUIWidget("class");
  cell->SetSize({kClassWidth, 40});
  DskCharacterClass* heroClass = DskCharacterManager::FindByName(className);
  // An unknown class leaves the cell blank, but it keeps its full width so that the cells after it
  // stay under their titles.
  if (!heroClass || className.empty()) return cell;
  Vyr::GUITextWidget* name = Cell("name", className + "_disp_name", true, font, colour, kLeft, 164, 40);
  name->SetPosition({36, 0, 0});
  Append(cell, name);
  auto* icon = new Vyr::GUISpriteWidget("icon");
  icon->SetPosition({14, 18, 0});
  icon->SetSize({0.48f, 0.48f});
  DskStatisticsHelpers::ShowClassPortrait(icon, heroClass);
  Append(cell, icon);
  return cell;
}

// Rebuilds the whole list from the current filter. It can run at any time, also during a download;
// waiting_ is left alone, so the list is filled again when the download ends.
void DskLeaderboardsFrame::FillEntries() {
  ClearEntries();
  const char* font = DskGUIHelpers::IsLargeTextInterface() ? kLargeRowFont : kRowFont;
  const int32_t boardChoice = combos_[BOARD_COMBO]->GetChoice();
  uint32_t n = 0;
  for (const DskLeaderboardRow& row : GetRows()) {
    Vyr::StrongRef<DskLeaderboardEntryWidget> entry(new DskLeaderboardEntryWidget("Entry"));
    // The number is raised before use, so the first row is 1 and takes the odd template. It is the
    // position in the filtered list and not the entry's global rank: with one class chosen, that
    // class's best entry shows "1.".
    entry->LoadTemplate(++n);
    // The relation indexes the colours for others, friends and the local user; a value above 2
    // falls back to 0.
    const uint32_t colour = kRelationColours[row.relation < 3 ? row.relation : 0];
    // Null if the template could not be opened; the entry then goes into the list without cells
    // and still uses up its number.
    if (DskHorizontalLayout* content = entry->GetContent()) {
      const float height = entry->GetSize().y;
      auto field = [&](const std::string& text, uint32_t alignment, float width) {
        return Cell("field", text, false, font, colour, alignment, width, height);
      };
      Append(content, field(std::to_string(n) + ".", kCentred, kRankWidth));
      // The name stretches like its title in the header; 100 is just its starting width.
      Append(content, Flexible("field", field(EscapeName(row.playerName), kLeft, 100)));
      Append(content, CreateClassCell(row.className, colour, font));
      for (const std::string& text : row.detailTexts) Append(content, field(text, kCentred, kDetailWidth));
      Append(content, field(ScoreText(boardChoice, row.score), kRight, kScoreWidth));
    }
    entries_->InsertObject(entry.Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  // Has to follow the loop, because it measures the height of the rows just added.
  SizeScrollbar();
}

// Fits the scrollbar to the list, one step per unit of height. With a content of 1200 and 400
// visible, the resolution is 1200 and 400 are displayed; a stored position of 1500, left from a
// longer list, drops to 800. Content that fits disables the bar.
void DskLeaderboardsFrame::SizeScrollbar() {
  const float content = entries_->GetContentHeight(), visible = entries_->GetSize().y;
  const bool enabled = content > visible;
  scroll_->SetEnabled(enabled);
  if (!enabled) return;
  // A content height below 1 would be cut to 0, so the resolution is kept at 1 or more.
  const auto count = std::max<uint32_t>(1, static_cast<uint32_t>(content));
  scroll_->SetResolution(count);
  const auto displayed = static_cast<uint32_t>(visible);
  if (scroll_->GetStoredPos() > count) scroll_->SetStoredPos(count > displayed ? count - displayed : 0);
  scroll_->SetDisplayed(displayed);
}

int DskLeaderboardsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Polled on each update, as the frame gets no call when a download ends. With no board there is
  // nothing to wait for, and FillEntries just leaves the list empty.
  if (waiting_) {
    DskLeaderboardCollection* boards = Collection();
    DskSteamLeaderboardBase* board = boards ? boards->GetBoard(GetSelectedLeaderboard()) : nullptr;
    if (!board || board->IsIdle()) {
      FillEntries();
      waiting_ = false;
    }
  }
  // Scrolling needs an enabled bar and the mouse over the frame.
  if (scroll_->IsEnabled() && Vyr::IsMouseInRect(GetRect(offset))) {
    const float stick = IsAnyComboOpen() ? 0 : DskStatisticsHelpers::PadScroll(dt, false);
    DskStatisticsHelpers::ScrollList(scroll_.Get(), entries_.Get(), stick, dt, kWheelSpeed);
  }
  // Negative because scrolling down moves the content up: position 120 gives an offset of -120.
  // Done on every update, so a position set elsewhere, such as the reset on a board change, takes
  // effect too.
  entries_->SetContentOffset(-static_cast<float>(scroll_->GetScrollPos()));
  // Checked each time, so the marks follow a switch between pad and mouse.
  const bool pad = DskStatisticsHelpers::PadActive();
  for (const auto& mark : marks_) DskStatisticsHelpers::ShowGamepadMark(mark.Get(), pad);
  DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskLeaderboardsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // Only activations matter here; the result is 1 for every event.
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  // Another board means other data and other columns, so it takes the full path with a possible
  // download; the three remaining combos only filter.
  if (e->sender && e->sender == combos_[BOARD_COMBO].Get()) {
    OnLeaderboardTypeChanged();
  } else if (e->sender && (e->sender == combos_[MODE_COMBO].Get() || e->sender == combos_[CLASS_COMBO].Get() ||
                           e->sender == combos_[RANGE_COMBO].Get())) {
    FillEntries();
  } else if (e->param == kCloseId) {
    NotifyBackRequested();
  }
  return 1;
}
