/*
 * Counts cards by card class and keeps one row per class in a scrolling list taken from a layout
 * file. Adding or clearing cards changes the count map and the rows together, then refreshes the
 * scrollbar, the total and the rows' tooltip switches. The scrollbar holds the scroll position:
 * wheel and focus moves write it through ScrollTo, and while the bar is active UpdateWidget copies
 * it to the list as a negative content offset. The focus is a weak reference to a row, so it does
 * not keep the row alive.
 */
#include "game/screens/common/card_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/card_list_item_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskCardListShared;

namespace DskCardListShared {

// The list and its row class both register their child widget group through this one function.
void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskCardListShared

// ---- row

// ---- list

VYR_IMPLEMENT_CLASS(DskCardList, "DskCardList", &Vyr::NamedFactoryOf<DskCardList>, &Vyr::DefaultFactoryOf<DskCardList>,
                    nullptr, &RegisterControls, VYR_BASE(DskCardList, Vyr::GUIWidget))

DskCardList::DskCardList(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // A file no package has is logged by the root's lookup.
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kLayoutFile, true));
  layout_ = Vyr::AdoptRef(DskGUIHelpers::LoadWidgetFromFile(file.Get()));
  // Without a layout an empty widget stands in, so BindWidgets still has a root to search and to
  // add to.
  if (!layout_) layout_ = new Vyr::GUIWidget("card_list");
  InsertObject(layout_.Get(), WIDGETS, kAppend);
  SetSize(layout_->GetSize());
  BindWidgets();
}

DskCardList::~DskCardList() = default;

void DskCardList::BindWidgets() {
  // The list and the scrollbar are created when the layout lacks them, and later code uses both
  // without a null check. The separator is only looked up, so UpdateTotal has to allow for its
  // absence.
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(layout_.Get(), "list"));
  scrollbar_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(layout_.Get(), "scroll"));
  separator_ = Find<Vyr::GUIWidget>(layout_.Get(), "separator");
  // An empty list shows no scrollbar.
  UpdateScrollbar();
}

uint16_t DskCardList::GetCount(DskCardClass* card) const {
  const auto found = counts_.find(card);
  return found == counts_.end() ? 0 : found->second;
}

void DskCardList::AddCard(DskCardInstance* card) {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskCardList::AddCard -> no card class");
  }
  // emplace leaves an existing entry alone, so the flag tells a first card from a repeat: three
  // cards of one class give a new row at X1, then X2 and X3.
  auto [entry, added] = counts_.emplace(cls, 1);
  if (added) {
    // The row is named after its class, the key by which a later AddCard finds it again.
    Vyr::StrongRef<DskCardListItemWidget> row(new DskCardListItemWidget(cls->GetName()));
    row->Setup(cls);
    row->SetCount(1);
    list_->InsertObject(row.Get(), WIDGETS, kAppend);
    UpdateScrollbar();
    return;
  }
  // The count stops at the largest the label holds rather than wrapping to 0.
  if (entry->second < UINT16_MAX) ++entry->second;
  if (auto* row = Vyr::Cast<DskCardListItemWidget>(list_->FindObject(cls->GetName().c_str())))
    row->SetCount(entry->second);
  // No row was added, so the content height stands and the total alone needs a refresh.
  UpdateTotal();
}

void DskCardList::RemoveAllCards() {
  std::vector<Vyr::Object*> rows;
  list_->EnumObjects(WIDGETS, rows);
  // These references keep the rows alive until the method returns, even where the list held the
  // last one.
  std::vector<Vyr::StrongRef<Vyr::Object>> held(rows.begin(), rows.end());
  for (Vyr::Object* row : rows)
    if (Vyr::Cast<DskCardListItemWidget>(row)) list_->RemoveObject(row, WIDGETS);
  counts_.clear();
  focused_ = nullptr;
  // UpdateScrollbar keeps the stored position where it can, so without this reset a refilled list
  // would start at the old scroll.
  ScrollTo(0);
  UpdateScrollbar();
}

void DskCardList::UpdateScrollbar() {
  const float viewHeight = list_->GetSize().y, contentHeight = list_->GetContentHeight();
  const auto& members = layout_->Widgets().Members();
  // Membership decides, not scrollbarActive_: a bar that came with the layout is already a member
  // while the flag is still false.
  const bool shown = std::find(members.begin(), members.end(), scrollbar_.Get()) != members.end();
  if (contentHeight > viewHeight) {
    if (!shown) layout_->InsertObject(scrollbar_.Get(), WIDGETS, kAppend);
    scrollbarActive_ = true;
    const Vyr::Point3D<float> at = list_->GetPosition();
    scrollbar_->SetPosition({at.x + list_->GetSize().x + kScrollbarGap, at.y, at.z});
    // Fractions are cut off: a view of 400.6 over a content of 1000.2 gives 400 displayed out of
    // 1000.
    const auto displayed = static_cast<uint32_t>(std::min(std::trunc(viewHeight), std::trunc(contentHeight)));
    const auto count = std::max(static_cast<uint32_t>(std::trunc(contentHeight)), 1u);
    scrollbar_->SetDisplayed(displayed);
    scrollbar_->SetResolution(count);
    scrollbar_->SetScrollPos(std::min(scrollbar_->GetRange(), scrollbar_->GetStoredPos()));
  } else {
    Vyr::StrongRef<Vyr::GUIScrollbar> keep(scrollbar_);
    scrollbar_->DetachFromParents();
    scrollbarActive_ = false;
  }
  UpdateTotal();
  UpdateItemVisibility();
}

void DskCardList::UpdateTotal() {
  if (!separator_) return;
  uint32_t total = 0;
  // The sum is wider than the counts: two classes at 65535 each make 131070 without wrapping.
  for (const auto& [cls, count] : counts_) total += count;
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("run_details_cards");
  separator_->SetUseTable(false);
  separator_->SetLabel(Vyr::FormatString(pattern, 1, std::to_string(total)));
}

void DskCardList::UpdateItemVisibility() {
  // Rows stand in the list's own space: the list's rectangle runs from 0 to its size.
  const Vyr::Point2D<float> size = list_->GetSize();
  const float scroll = list_->GetContentOffset();
  for (Vyr::GUIWidget* member : list_->Widgets().Members()) {
    auto* row = Vyr::Cast<DskCardListItemWidget>(member);
    if (!row) continue;
    // The offset is zero or negative. In a list 400 high, a row from 380 to 420 has no tooltip at
    // offset 0; at offset -100 it stands from 280 to 320 and has one.
    Vyr::GUIRect rect = row->GetRect({0, 0, 0});
    rect.top += scroll;
    rect.bottom += scroll;
    row->SetTooltipHeight(scroll + kTooltipDrop);
    row->SetTooltipEnabled(rect.left >= 0 && rect.right <= size.x && rect.top >= 0 && rect.bottom <= size.y);
  }
}

bool DskCardList::Select(int step) {
  std::vector<Vyr::GUIWidget*> rows(list_->Widgets().Members().begin(), list_->Widgets().Members().end());
  if (rows.empty()) {
    focused_.Assign(nullptr);
    return false;
  }
  // A lost or cleared focus is not found among the rows, so a step in either direction then starts
  // at the first row.
  const auto at = std::find(rows.begin(), rows.end(), focused_.GetAs<Vyr::GUIWidget>());
  Vyr::GUIWidget* next = nullptr;
  if (at == rows.end()) {
    next = rows.front();
  } else {
    // The index is signed: a step of -1 from row 0 gives -1, which is refused and leaves the focus
    // where it was.
    const auto index = (at - rows.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(rows.size())) return false;
    next = rows[static_cast<size_t>(index)];
  }
  focused_.Assign(next);
  ScrollToFocused();
  return true;
}

// Moves the focus without scrolling; ScrollToFocused is the separate step that brings the row into
// view.
bool DskCardList::SetFocusedItem(Vyr::GUIWidget* row) {
  if (row) {
    const auto& rows = list_->Widgets().Members();
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) return false;
  }
  focused_.Assign(row);
  return true;
}

bool DskCardList::SelectPrevious() { return Select(-1); }

bool DskCardList::SelectNext() { return Select(1); }

void DskCardList::ScrollTo(float position) {
  const float range = static_cast<float>(scrollbar_->GetRange());
  // The clamp comes before the cast, as converting a negative float to an unsigned integer is
  // undefined: -35.5 becomes -35, then 0.
  scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp(std::trunc(position), 0.0f, range)));
}

void DskCardList::ScrollToFocused() {
  Vyr::GUIWidget* row = focused_.GetAs<Vyr::GUIWidget>();
  if (!row) return;
  // Both edges are measured in the view. With the view 400 high and scrolled by 100, a row at 450
  // of height 40 spans 350 to 390; 390 + 60 passes 400, so the target is 450 - 400 + 10 + 100 =
  // 160.
  const float top = list_->GetContentOffset() + row->GetPosition().y, bottom = top + row->GetSize().y;
  const float p = static_cast<float>(scrollbar_->GetStoredPos()), h = list_->GetSize().y;
  float target = p;
  if (top - kFocusMargin < 0)
    target = p + top - kFocusMargin;
  else if (h < bottom + kFocusMargin)
    target = bottom + kFocusMargin - h + 10 + p;
  ScrollTo(target);
}

int DskCardList::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (scrollbarActive_) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    const float notches = input.blocked ? 0.0f : std::trunc(input.wheel);
    // A frame of 0.016 s with one notch moves 0.016 * 2000 = 32. A positive wheel value lowers the
    // position, and blocked input moves nothing.
    const float step = static_cast<float>(dt) * kWheelSpeed * notches;
    if (step != 0) ScrollTo(static_cast<float>(scrollbar_->GetStoredPos()) - step);
    // Copied on each update, not just after a wheel turn, because focus moves change the bar's
    // position too.
    list_->SetContentOffset(-static_cast<float>(scrollbar_->GetScrollPos()));
    UpdateItemVisibility();
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
