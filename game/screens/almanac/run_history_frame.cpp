/*
 * Runs the run history screen: a row of eight sort buttons, the list of runs below, a selector
 * between standard and endless view, and marks that show a gamepad user the focused column. Clicks
 * arrive in ProcessEvent, which passes them to the sorting or the view switch; both then update
 * the list. The button table, the mark positions and the button vector share one left-to-right
 * order, and several methods rely on its indices. The endless view takes out the outcome and
 * torment columns, so sorting and pad focus have to avoid them there.
 */
#include "game/screens/almanac/run_history_frame.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_list.h"

using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::STANDARD;
using DskStatisticsHelpers::Find;

namespace {
// The origin stands for a mark that is off the row. No place in the row can be mistaken for it, as
// those all lie at y 194.
bool IsHidden(const Vyr::Point3D<float>& at) { return at.x == 0 && at.y == 0 && at.z == 0; }
}  // namespace

VYR_CLASS(DskRunHistoryFrame, DskGUIFrame)

void DskRunHistoryFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls Above", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

// The marks come last because they need the selector's position and the mark positions, both of
// which BindWidgets sets up.
DskRunHistoryFrame::DskRunHistoryFrame(std::string name) : DskGUIFrame(std::move(name)) {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  BindWidgets();
  CreatePadMarks();
}

DskRunHistoryFrame::~DskRunHistoryFrame() = default;

// The order of the array has to match the Mark values that index marks_. The second mark starts at
// the origin, so it is kept in marks_ but not inserted until the focus first moves right.
void DskRunHistoryFrame::CreatePadMarks() {
  const Vyr::Point3D<float> selector = variant_->GetPosition();
  const std::pair<const char*, Vyr::Point3D<float>> marks[4] = {
      {"\\szB", {selector.x - 35, selector.y + 16, selector.z}},
      {"\\szF", {0, 0, 0}},
      {"\\szA", markPositions_[0]},
      {"\\szG", markPositions_[1]}};
  for (const auto& [glyph, at] : marks) {
    marks_.emplace_back(DskStatisticsHelpers::CreateGamepadMark(glyph, at));
    if (!IsHidden(at)) InsertObject(marks_.back().Get());
  }
}

// Positions 4 and 5 are the outcome and torment columns of kSortButtons, which are not in the
// frame in the endless view.
bool DskRunHistoryFrame::CanPadMarkMoveTo(size_t position) const {
  return variant_->GetChoice() == DskStatisticsHelpers::kStandardChoice || (position != 4 && position != 5);
}

// Undoes the offset of 7 that CreateSortButtons adds: a mark at x 202 belongs to the date button
// at 195. The exact comparison of floats holds because both sides are small whole numbers.
DskRunSortButton* DskRunHistoryFrame::GetPadFocusedSortButton() const {
  const float x = marks_[MARK_A]->GetPosition().x;
  for (const auto& button : sortButtons_)
    if (button->GetPosition().x + 7 == x) return button.Get();
  return nullptr;
}

// Shifts the three marks one column to the right as a group, the focused one in the middle. From
// the start, with marks at x 202 and 382 and one hidden, they go to 202, 382 and 569: the hidden
// one enters at the left and the others move on. With the last column focused nothing moves.
void DskRunHistoryFrame::MovePadFocusRight() {
  if (GetPadFocusedSortButton() == sortButtons_.back().Get()) return;
  for (size_t m = MARK_F; m <= MARK_G; ++m) {
    Vyr::GUITextWidget* mark = marks_[m].Get();
    const Vyr::Point3D<float> at = mark->GetPosition();
    if (IsHidden(at)) {
      mark->SetPosition(markPositions_.front());
      InsertObject(mark);
      continue;
    }
    size_t index = 0;
    while (index < markPositions_.size() && markPositions_[index].x != at.x) ++index;
    // True for a mark on the last column, which leaves the row, and also for one whose x matches
    // no position, since the index then equals the size.
    if (index + 1 >= markPositions_.size()) {
      mark->SetPosition({0, 0, 0});
      mark->DetachFromParents();
      continue;
    }
    // Jumps over columns the view does not have: in the endless view a mark at position 3 goes to
    // 6. The search ends at the last position at the latest.
    size_t next = index + 1;
    while (next + 1 < markPositions_.size() && !CanPadMarkMoveTo(next)) ++next;
    mark->SetPosition(markPositions_[next]);
  }
}

// The mirror of MovePadFocusRight. Here a hidden mark enters at the right end: with marks at
// positions 6 and 7 and one hidden, they go to 5, 6 and 7 in the standard view.
void DskRunHistoryFrame::MovePadFocusLeft() {
  if (GetPadFocusedSortButton() == sortButtons_.front().Get()) return;
  for (size_t m = MARK_F; m <= MARK_G; ++m) {
    Vyr::GUITextWidget* mark = marks_[m].Get();
    const Vyr::Point3D<float> at = mark->GetPosition();
    if (IsHidden(at)) {
      mark->SetPosition(markPositions_.back());
      InsertObject(mark);
      continue;
    }
    size_t index = 0;
    while (index < markPositions_.size() && markPositions_[index].x != at.x) ++index;
    // The first column has nothing to its left, so its mark leaves the row; an x that matches no
    // position is treated alike.
    if (index == 0 || index >= markPositions_.size()) {
      mark->SetPosition({0, 0, 0});
      mark->DetachFromParents();
      continue;
    }
    size_t previous = index - 1;
    while (previous > 0 && !CanPadMarkMoveTo(previous)) --previous;
    mark->SetPosition(markPositions_[previous]);
  }
}

void DskRunHistoryFrame::BindWidgets() {
  close_ = Find<Vyr::GUIWidget>(this, kClosePath);
  if (close_) close_->SetEventId(kCloseId);
  CreateSortButtons();
  list_ = new DskRunHistoryList("Runs");
  InsertObject(list_.Get());
  variant_ = DskStatisticsHelpers::CreateViewSelector(this);
  // The titles are kept as members because OnViewChanged takes them out of the frame and puts them
  // back later.
  outcomeTitle_ = Find<Vyr::GUIWidget>(this, "Table title/Outcome");
  tormentTitle_ = Find<Vyr::GUIWidget>(this, "Table title/Torment");
}

void DskRunHistoryFrame::CreateSortButtons() {
  for (const SortButtonPlace& place : kSortButtons) {
    Vyr::StrongRef<DskRunSortButton> button(new DskRunSortButton(place.name));
    button->SetPosition(place.position);
    button->SetEventId(place.eventId);
    button->SetInactive();
    sortButtons_.push_back(button);
    // Each button gets one mark position at the same index, 7 to the right and with y lower by 20.
    // GetPadFocusedSortButton depends on the 7.
    markPositions_.push_back({place.position.x + 7, place.position.y - 20, place.position.z});
    InsertObject(button.Get());
    if (place.eventId == 5) outcomeButton_ = button.Get();
    if (place.eventId == 4) tormentButton_ = button.Get();
  }
  // The date button starts as the active one. From here on one button is active at a time, which
  // ProcessSortEvent keeps up.
  sortButtons_.front()->SetActive();
  sortButtons_.front()->SetDirection(true);
}

// Event ids 2 to 8 are the factors 0 to 6 shifted by two, so id 3 gives 1, the score. Id 1 is not
// a sort button's, and an id out of range is logged and sorts by date.
int32_t DskRunHistoryFrame::GetSortingFactor(int32_t eventId) {
  if (eventId >= 2 && eventId <= 8) return eventId - 2;
  if (eventId == 9) return DskRunHistory::DATE;
  Vyr::Log(Vyr::LOG_ERROR, "DskRunHistoryFrame::GetSortingFactor -> unexpected factor, sorting by date");
  return DskRunHistory::DATE;
}

// A click on the active button only flips its arrow and reverses the list, with no new sort. A
// click on another one makes it active and sorts by its factor.
void DskRunHistoryFrame::ProcessSortEvent(Vyr::Object* sender) {
  auto* button = Vyr::Cast<DskRunSortButton>(sender);
  if (!button) return;
  if (button->IsActive()) {
    button->SetDirection(!button->GetDirection());
    list_->Reverse();
    list_->Relayout();
    return;
  }
  for (const auto& other : sortButtons_)
    if (other->IsActive()) {
      other->SetInactive();
      break;
    }
  button->SetActive();
  button->SetDirection(true);
  list_->SetSortingFactor(GetSortingFactor(button->GetEventId()));
}

void DskRunHistoryFrame::OnViewChanged() {
  const int32_t view = variant_->GetChoice() == DskStatisticsHelpers::kStandardChoice ? STANDARD : ENDLESS;
  // Choosing the current view again changes nothing, so the sort and the pad focus stay as they
  // are.
  if (view == list_->GetView()) return;
  Vyr::StrongRef<Vyr::GUIWidget> titles = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Table title"));
  for (const auto& title : {outcomeTitle_, tormentTitle_}) {
    if (!title) continue;
    // The parent count guards against inserting a title twice; the buttons below are guarded the
    // same way.
    if (view == STANDARD && title->GetParentCount() == 0) titles->InsertObject(title.Get());
    if (view == ENDLESS) title->DetachFromParents();
  }
  for (const auto& button : {outcomeButton_, tormentButton_}) {
    if (!button) continue;
    if (view == STANDARD && button->GetParentCount() == 0) InsertObject(button.Get());
    if (view == ENDLESS) button->DetachFromParents();
  }
  list_->SetView(view);
  list_->Relayout();
  // If the runs were sorted by a column that has just gone, the sort falls back to the date. The
  // date button is not active at this point, so ProcessSortEvent takes its switching path rather
  // than reversing the list.
  for (const auto& button : sortButtons_)
    if (button->IsActive() && (button->GetEventId() == 5 || button->GetEventId() == 4)) {
      ProcessSortEvent(sortButtons_.front().Get());
      break;
    }
  // The marks go back to the first two columns, since the focus may have stood on a column the new
  // view lacks.
  if (marks_.size() == 4) {
    marks_[MARK_F]->SetPosition({0, 0, 0});
    marks_[MARK_F]->DetachFromParents();
    marks_[MARK_A]->SetPosition(markPositions_[0]);
    marks_[MARK_G]->SetPosition(markPositions_[1]);
    for (Mark m : {MARK_A, MARK_G})
      if (marks_[m]->GetParentCount() == 0) InsertObject(marks_[m].Get());
  }
}

int DskRunHistoryFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskRunSortButtonEventClicked) {
    // Only the ids of the eight buttons, 2 to 9, get through, so GetSortingFactor does not meet an
    // unknown one from here.
    if (e->param < 2 || e->param > 9) return 1;
    ProcessSortEvent(e->sender);
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  if (e->param == kCloseId) {
    NotifyBackRequested();
    return 1;
  }
  if (e->param == DskStatisticsHelpers::kViewSelectorId) {
    OnViewChanged();
    return 0;
  }
  return 1;
}

int DskRunHistoryFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  list_->SetPadScrollAllowed(input.padMode != 0);
  // The sort buttons are disabled in each frame in which the selector's list is open, and enabled
  // again once it has closed.
  const bool listClosed = !variant_->GetOpenList();
  for (const auto& button : sortButtons_)
    if (auto* layout = Vyr::Cast<Vyr::GUIButton>(button->GetLayout())) layout->SetEnabled(listClosed);
  const bool pad = DskStatisticsHelpers::PadActive();
  // A mark shows only while the pad is in use and the mark has a place in the row.
  for (const auto& mark : marks_) DskStatisticsHelpers::ShowGamepadMark(mark.Get(), pad && !IsHidden(mark->GetPosition()));
  if (close_) DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}

// The order is part of the logic: the first entry is the default sort and the fallback, the first
// and last bound the pad focus, and indices 4 and 5 are the columns the endless view drops. The
// last number is the event id that GetSortingFactor turns into a factor.
const DskRunHistoryFrame::SortButtonPlace DskRunHistoryFrame::kSortButtons[8] = {
    {"DateSortBtn", {195, 214, 0}, 9},     {"ClassSortBtn", {375, 214, 0}, 8},
    {"RunTypeSortBtn", {562, 214, 0}, 7},  {"FloorSortBtn", {716, 214, 0}, 6},
    {"OutcomeSortBtn", {896, 214, 0}, 5},  {"TormentSortBtn", {1066, 214, 0}, 4},
    {"ScoreSortBtn", {1223, 214, 0}, 3},   {"TimeSortBtn", {1421, 214, 0}, 2},
};
