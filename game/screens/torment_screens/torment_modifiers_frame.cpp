/*
 * Builds the torment selection window from its frame file, with a row for each unlocked torment,
 * and keeps three things in step: the chosen flag on the rows, the icons in the grid and the point
 * total in points_. Activation events reach ProcessEvent, which toggles a row through ToggleRow or
 * runs one of the four bottom buttons. The outcome leaves as an event to the parents, which do the
 * storing and closing. A caller that changes rows from outside, as a preset does, must also update
 * the icons, SetPoints, the labels and the Clear button itself.
 */
#include "game/screens/torment_screens/torment_modifiers_frame.h"

#include <algorithm>
#include <optional>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskTormentSelectionWindowShared;

namespace {
// Names compared bytewise, descending; a prefix sorts below the longer name.
bool ComesBefore(DskTormentClass* a, DskTormentClass* b) {
  // Cheaper torments come first and the name only settles ties: with costs A 1, B 1 and C 2 the
  // order is B, A, C.
  if (a->tormentPoints != b->tormentPoints) return a->tormentPoints < b->tormentPoints;
  return a->GetLocalizedName() > b->GetLocalizedName();
}

// Matches by class and ignores the animation state, so an icon that is still disappearing is found
// too. AddTormentIcon relies on this to revive it instead of adding a second one.
DskTormentWidget* FindIcon(DskTormentGrid* grid, const DskTormentClass* cls) {
  for (Vyr::GUIWidget* widget : grid->Widgets().Members())
    if (auto* icon = Vyr::Cast<DskTormentWidget>(widget); icon && icon->GetTormentClass() == cls) return icon;
  return nullptr;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskTormentModifiersFrame, "DskTormentModifiersFrame",
                    &Vyr::NamedFactoryOf<DskTormentModifiersFrame>, &Vyr::DefaultFactoryOf<DskTormentModifiersFrame>,
                    nullptr, &RegisterTormentSelectionWindowProperties,
                    VYR_BASE(DskTormentModifiersFrame, Vyr::GUIFrame))

DskTormentModifiersFrame::DskTormentModifiersFrame(std::string name)
    : DskTormentModifiersFrame(std::move(name), {}) {}

DskTormentModifiersFrame::DskTormentModifiersFrame(std::string name,
                                                   const std::vector<DskTormentClass*>& initialSelection)
    : Vyr::GUIFrame(name, {300, 200, 0}, true, true, false, false) {
  // The rows, labels and icons exist as soon as the constructor returns, so the owner can call
  // FindRow or Items at once.
  Init(initialSelection);
}

DskTormentModifiersFrame::~DskTormentModifiersFrame() = default;

// The order matters: Bind supplies the list that AddItem fills, LayoutList needs the final row
// count and content height, and the selection can only mark rows that exist. The Clear button
// comes last because it depends on the chosen rows.
void DskTormentModifiersFrame::Init(const std::vector<DskTormentClass*>& initialSelection) {
  items_.clear();
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  SetBlockInput(false);
  Bind();
  std::vector<DskTormentClass*> classes = DskUnlocks::GetUnlockedTormentClasses();
  std::stable_sort(classes.begin(), classes.end(), &ComesBefore);
  for (DskTormentClass* cls : classes) AddItem(cls);
  LayoutList();
  ApplyInitialSelection(initialSelection);
  clear_->SetEnabled(AnyChosen());
}

// The lookups hand over a reference, which AdoptRef takes without adding another. Widgets missing
// from the frame file are created, so the members can be used without null checks afterwards.
void DskTormentModifiersFrame::Bind() {
  bottom_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "BottomSection"));
  ok_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "BottomSection/OK"));
  ok_->SetEventId(OK_ID);
  // With the table in use, the label set next is a string table key and not the text itself.
  ok_->SetUseTable(true);
  ok_->SetLabel("torment_confirm_label");
  cancel_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "BottomSection/Cancel"));
  cancel_->SetEventId(CANCEL_ID);
  cancel_->SetUseTable(true);
  cancel_->SetLabel("torment_cancel_label");
  save_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "BottomSection/Save"));
  save_->SetEventId(SAVE_ID);
  clear_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "BottomSection/Clear"));
  clear_->SetEventId(CLEAR_ID);
  // Fetched only so that the section exists before its labels are looked up by path; the temporary
  // reference is dropped at the end of the statement.
  Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "BottomSection/Summary"));
  pointsLeft_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "BottomSection/Summary/Points left"));
  pointsMax_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "BottomSection/Summary/Points Max"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "TormentList"));
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "Scroll"));
  Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Torment group"));
  level_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Torment group/Torment lvl Value"));
  grid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(this, "Torment group/TormentGrid", "DskTormentGrid"));
}

void DskTormentModifiersFrame::AddItem(DskTormentClass* tormentClass) {
  Vyr::StrongRef<DskTormentModifiersWidget> row(new DskTormentModifiersWidget("Torment"));
  row->Build(tormentClass);
  // Rows are spaced by kRowHeight from 146 down, so the third row starts at 146 + 2 * 60 = 266.
  row->SetPosition({72, 146 + kRowHeight * static_cast<float>(itemCount_), 0});
  // Appended: the list stacks its rows in the order they were added.
  list_->InsertObject(row.Get(), Vyr::GUIWidget::WIDGETS, 1);
  ++itemCount_;
  items_.emplace_back(tormentClass, row);
}

// Fits the window to the row count. The frame file's size already has room for one row, so 1 row
// adds 0, 4 rows add 180 and 9 rows add 480; from 10 rows on the growth stays at 480 and the
// scrollbar takes over. No rows at all shrink the window by 60.
void DskTormentModifiersFrame::LayoutList() {
  const int32_t n = itemCount_;
  const float grow = n > kVisibleRows ? kMaxGrowth : kRowHeight * static_cast<float>(n) - kRowHeight;
  const Vyr::Point2D<float> size = GetSize();
  SetSize({size.x, size.y + grow});
  const Vyr::Point3D<float> bottom = bottom_->GetPosition();
  bottom_->SetPosition({bottom.x, bottom.y + grow, bottom.z});
  // Centred after the resize, since the position depends on the new height.
  CenterOnScreen();
  const Vyr::Point2D<float> listSize = list_->GetSize();
  list_->SetSize({listSize.x, listSize.y + grow});
  scrollShown_ = n > kVisibleRows;
  if (!scrollShown_) {
    // The bar leaves the frame but scroll_ still holds it, so GetScrollbar and ScrollToItem keep a
    // valid object.
    RemoveObject(scroll_.Get(), Vyr::VYR_GROUP_MULTIPLE);
    return;
  }
  // Read after the list has grown, so the bar works with the final visible height.
  const auto height = static_cast<uint32_t>(list_->GetSize().y);
  const auto content = static_cast<uint32_t>(list_->GetContentHeight());
  scroll_->SetDisplayed(std::min(height, content));
  // Kept at 1 or more, so an empty content height does not give a zero resolution.
  scroll_->SetResolution(std::max(content, 1u));
  const uint32_t range = scroll_->GetRange();
  // The range follows from the displayed part and the resolution, so the position is clamped only
  // after both are set.
  scroll_->SetScrollPos(std::min(range, scroll_->GetScrollPos()));
  const Vyr::Point2D<float> barSize = scroll_->GetSize();
  scroll_->SetSize({barSize.x + kMaxGrowth, barSize.y});
}

// Must be called after each change of points_, as SetPoints does not redraw. With a cap of 20 and
// 7 points chosen, the level shows 7 and the points left show 13.
void DskTormentModifiersFrame::RefreshPointLabels() {
  SetLabelText(level_.Get(), std::to_string(points_));
  SetLabelText(pointsLeft_.Get(), std::to_string(DskTormentManager::GetPointsCap() - points_));
}

void DskTormentModifiersFrame::ApplyInitialSelection(const std::vector<DskTormentClass*>& selection) {
  points_ = 0;
  for (DskTormentClass* cls : selection)
    if (cls) points_ += cls->tormentPoints;
  RefreshPointLabels();
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("torment_cap_label");
  SetLabelText(pointsMax_.Get(), Vyr::FormatString(pattern, 1, std::to_string(DskTormentManager::GetPointsCap())));
  for (auto& [cls, row] : items_)
    if (std::find(selection.begin(), selection.end(), cls.Get()) != selection.end()) row->SetChosen(true);
  // Icons are added in row order, so the grid does not depend on the order of the incoming
  // selection.
  for (auto& [cls, row] : items_)
    if (row->IsChosen()) AddTormentIcon(cls.Get());
}

// Rows exist for unlocked torments only, so a caller holding any other class must expect null.
DskTormentModifiersWidget* DskTormentModifiersFrame::FindRow(const DskTormentClass* tormentClass) const {
  for (const auto& [cls, row] : items_)
    if (cls.Get() == tormentClass) return row.Get();
  return nullptr;
}

bool DskTormentModifiersFrame::AnyChosen() const {
  return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item.second->IsChosen(); });
}

void DskTormentModifiersFrame::AddTormentIcon(DskTormentClass* tormentClass) {
  if (DskTormentWidget* icon = FindIcon(grid_.Get(), tormentClass)) {
    // Also revives an icon on its way out.
    icon->speed = 1.0f;
    icon->state = DskTormentWidget::APPEARING;
    icon->timer = 0;
    return;
  }
  Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
  icon->SetTormentClass(tormentClass);
  icon->speed = 1.0f;
  icon->state = DskTormentWidget::APPEARING;
  icon->timer = 0;
  grid_->InsertObject(icon.Get());
}

void DskTormentModifiersFrame::RemoveTormentIcon(DskTormentClass* tormentClass) {
  DskTormentWidget* icon = FindIcon(grid_.Get(), tormentClass);
  if (!icon) return;
  // A combined grid drops the icon at once; otherwise the icon is switched to its disappearing
  // state and stays in the grid for now.
  if (grid_->IsCombined()) {
    grid_->RemoveObject(icon, Vyr::VYR_GROUP_MULTIPLE);
    return;
  }
  // A repeated call must not reset the timer, or the disappearance would start over.
  if (icon->state == DskTormentWidget::DISAPPEARING) return;
  icon->speed = 1.0f;
  icon->state = DskTormentWidget::DISAPPEARING;
  icon->timer = 0;
}

// Runs over chosen and unchosen rows alike, as RemoveTormentIcon does nothing for a class without
// an icon. The total is set to 0 directly instead of subtracting each cost.
void DskTormentModifiersFrame::ClearAll() {
  for (auto& [cls, row] : items_) {
    RemoveTormentIcon(cls.Get());
    row->SetChosen(false);
  }
  points_ = 0;
  RefreshPointLabels();
  clear_->SetEnabled(false);
}

// Selected here means highlighted for focus and is separate from chosen, which is what counts for
// points and for the outcome.
void DskTormentModifiersFrame::RefreshItemHighlights() {
  for (Vyr::GUIWidget* widget : list_->Widgets().Members())
    if (auto* row = Vyr::Cast<DskTormentModifiersWidget>(widget)) row->SetSelected(row->IsFocused());
}

DskTormentModifiersWidget* DskTormentModifiersFrame::FindHoveredItem() const {
  for (Vyr::GUIWidget* widget : list_->Widgets().Members())
    if (auto* row = Vyr::Cast<DskTormentModifiersWidget>(widget); row && row->IsFocused()) return row;
  return nullptr;
}

// Scrolls just far enough to bring the row into view and leaves the position alone if it already
// fits. With a list height of 540, a row at 600 of height 60 and position 0, the bottom edge gives
// 600 + 60 - 540 = 120 as the new position, limited to the scroll range.
void DskTormentModifiersFrame::ScrollToItem(DskTormentModifiersWidget* row) {
  if (!row) return;
  const int64_t p = scroll_->GetScrollPos();
  const float y = row->GetPosition().y, h = row->GetSize().y, listHeight = list_->GetSize().y;
  const int64_t maximum = scroll_->GetResolution();
  const int64_t range = std::max<int64_t>(0, maximum - scroll_->GetDisplayed());
  if (y < static_cast<float>(p)) {
    const int64_t target = std::min<int64_t>(static_cast<int64_t>(std::max(y, 0.0f)), range);
    scroll_->SetScrollPos(static_cast<uint32_t>(target));
  }
  if (static_cast<float>(p) < y + h - listHeight) {
    const int64_t target = std::min({static_cast<int64_t>(y + h - listHeight), maximum, range});
    scroll_->SetScrollPos(static_cast<uint32_t>(std::max<int64_t>(target, 0)));
  }
}

int DskTormentModifiersFrame::ToggleRow(DskTormentModifiersWidget* row) {
  // The content offset is the negated scroll position, so top is where the row now lies within the
  // list. Rows scrolled out of view are refused: at 600 with offset 0 and a list height of 540,
  // 540 >= 601 fails.
  const float top = row->GetPosition().y + list_->GetContentOffset();
  if (!(top + kRowHeight >= 0 && list_->GetSize().y >= top + 1)) return 1;
  DskTormentClass* cls = row->GetTormentClass();
  const int32_t cost = cls ? cls->tormentPoints : 0;
  if (row->IsChosen()) {
    row->SetChosen(false);
    points_ -= cost;
    RemoveTormentIcon(cls);
    clear_->SetEnabled(AnyChosen());
  } else {
    // Checked before anything changes, so a refusal leaves row, icon and total as they were. With
    // a cap of 10 and 8 points used, a cost of 3 is refused and a cost of 2 still fits.
    if (DskTormentManager::GetPointsCap() - points_ < cost) return 1;
    row->SetChosen(true);
    points_ += cost;
    AddTormentIcon(cls);
    clear_->SetEnabled(true);
  }
  RefreshPointLabels();
  RefreshItemHighlights();
  return 0;
}

// Sends the chosen classes in row order. The event lives on the stack, so a parent that needs the
// list later must copy it while handling the event.
void DskTormentModifiersFrame::Confirm() {
  std::vector<DskTormentClass*> chosen;
  for (auto& [cls, row] : items_)
    if (row->IsChosen()) chosen.push_back(cls.Get());
  DskTormentEventChosen event(std::move(chosen));
  SendEventToParents(&event);
}

// An absent list means cancelled, which differs from confirming with no torment chosen, where the
// list is present but empty.
void DskTormentModifiersFrame::Cancel() {
  DskTormentEventChosen event(std::nullopt);
  SendEventToParents(&event);
}

void DskTormentModifiersFrame::Save() {
  DskTormentEventSavePreset save;
  SendEventToParents(&save);
}

int DskTormentModifiersFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // Input counts only while the window is fully open, so clicks during its opening or closing
  // change nothing. Event kinds are compared by address.
  if (GetState() != OPEN || !event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  // Rows are recognised by the sender's type before the button ids are looked at, so a row's own
  // param does not matter.
  if (auto* row = Vyr::Cast<DskTormentModifiersWidget>(activated->sender)) return ToggleRow(row);
  switch (activated->param) {
    case OK_ID:
      // The sender is compared as well as the id, so another widget using the same number does not
      // trigger the button.
      if (activated->sender != ok_.Get()) return 1;
      Confirm();
      return 0;
    case CANCEL_ID:
      if (activated->sender != cancel_.Get()) return 1;
      Cancel();
      return 0;
    case SAVE_ID:
      if (activated->sender == save_.Get()) Save();
      return 1;
    case CLEAR_ID:
      if (activated->sender == clear_.Get()) ClearAll();
      return 1;
    default:
      return 1;
  }
}

int DskTormentModifiersFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (scrollShown_) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    const int wheel = input.blocked ? 0 : static_cast<int>(input.wheel);
    // Scales with the frame time: a dt of 0.016 and one wheel step up move the position back by
    // 32.
    const float step = static_cast<float>(dt) * 2000.0f * static_cast<float>(wheel);
    if (step != 0) {
      // Computed as signed, so scrolling above the top gives a negative number that is clamped to
      // 0 instead of wrapping round to a huge position.
      const auto target = static_cast<int64_t>(static_cast<float>(scroll_->GetScrollPos()) - step);
      scroll_->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(target, 0, scroll_->GetRange())));
    }
    // Applied on each update, so position changes made elsewhere, such as by ScrollToItem, reach
    // the list as well.
    list_->SetContentOffset(-static_cast<float>(scroll_->GetScrollPos()));
  }
  for (Vyr::GUIButton* button : {ok_.Get(), cancel_.Get(), clear_.Get(), save_.Get()})
    DskGamepadHelpers::UpdatePadLabel(button);
  return GUIFrame::UpdateWidget(dt, offset);
}
