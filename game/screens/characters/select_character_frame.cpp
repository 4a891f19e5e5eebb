/*
 * Shows the heroes as a scrolling column of items and passes clicks on them up to the parents as
 * events. Binding the widgets in the constructor comes first, as the other methods use the list,
 * the checkbox and the scrollbar without a check. AddCharacter places an item below the others and
 * refreshes the scrollbar. Scrolling only changes the scrollbar's position; the next UpdateWidget
 * notices that it differs from appliedOffset_ and lays the items out again, which also updates
 * their visibility.
 */
#include "game/screens/characters/select_character_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/content/character_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "launcher/gui/gui_utils.h"

const char DskCreateCharacterRequestedEvent = 0;
const char DskCharacterChecksChangedEvent = 0;

void DskSelectCharacterFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskSelectCharacterFrame, Vyr::GUIFrame)

DskSelectCharacterFrame::DskSelectCharacterFrame(std::string name, int32_t mode)
    : Vyr::GUIFrame(std::move(name)), mode_(mode) {
  Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(mode == 1 ? kCoopFile : kSingleFile));
  // Without the file the frame still works in part: BindWidgets creates the list, checkbox and
  // scrollbar itself, while the label and the Create button stay null.
  if (file) Import(0, file.Get());
  BindWidgets();
}

DskSelectCharacterFrame::~DskSelectCharacterFrame() = default;

void DskSelectCharacterFrame::BindWidgets() {
  list_ = Vyr::AdoptRef(GetWidgetOrCreate<DskCharacterSelectListWidget>(this, "Save Slots", "DskCharacterSelectListWidget"));
  selectAll_ = Vyr::AdoptRef(GetWidgetOrCreateCheckbox(this, "Select All/All Checkbox"));
  selectAll_->SetEventId(SELECT_ALL);
  selectAllLabel_ = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, "Select All/All Label"));
  createButton_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(this, "Create Button"));
  // Missing from the file, there is no way to a new hero: say so instead of failing later.
  if (!createButton_) {
    Vyr::Log(Vyr::LOG_ERROR, "DskSelectCharacterFrame -> no 'Create Button' in the frame file");
  } else {
    createButton_->SetEventId(CREATE);
  }
  scrollbar_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "Scrollbar"));
  scrollbar_->SetSmooth(true);
  scrollbar_->SetStoredPos(0);
  scrollbar_->SetSmoothActive(false);
  scrollbar_->SetSmooth(true);  // the smooth position follows the stored one
  appliedOffset_ = 0;
}

int DskSelectCharacterFrame::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  // The kind is tested first because param and sender are read through a cast made before the
  // event's type is known. The sender is compared as well, since ids as small as 0 and 1 could
  // come from other widgets.
  if (event->kind == &Vyr::GUIEventActivated && e->param == SELECT_ALL && e->sender == selectAll_.Get()) {
    RefreshItemButtons();
    return 0;
  }
  if (event->kind == &Vyr::GUIEventActivated && e->param == CREATE && e->sender == createButton_.Get()) {
    Vyr::Event request(&DskCreateCharacterRequestedEvent, 0, this);
    SendEventToParents(&request);
    return 0;
  }
  if (event->kind == &DskCharacterSelectedEvent || event->kind == &DskCharacterListCheckboxEvent) {
    // The event is passed on as it is, so the parents still see its original sender.
    SendEventToParents(event);
    return 0;
  }
  return 1;
}

// The selected item's checkbox is left alone. With "Select All" on, a usable item is checked and
// an unusable one is unchecked; with it off, both are unchecked. The event goes out even if no box
// changed.
void DskSelectCharacterFrame::RefreshItemButtons() {
  const bool all = selectAll_->IsChecked();
  for (DskCharacterSelectListItemWidget* item : list_->Items())
    if (!item->IsSelected()) item->GetCheckbox()->SetChecked(all && item->IsUsable());
  Vyr::Event changed(&DskCharacterChecksChangedEvent, 0, this);
  SendEventToParents(&changed);
}

void DskSelectCharacterFrame::AddCharacter(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  // Taken before the new item is inserted, so its size is the new item's index and its front is
  // the old first item.
  std::vector<DskCharacterSelectListItemWidget*> items = list_->Items();
  const bool wasEmpty = items.empty();
  Vyr::StrongRef<DskCharacterSelectListItemWidget> item(new DskCharacterSelectListItemWidget(hero->GetName(), mode_));
  if (DskCharacterClass* cls = hero->GetCharacterClass()) {
    if (Vyr::GUISpriteWidget* icon = item->GetClassIcon()) {
      icon->SetTexture(cls->GetTexture());
      icon->SetSpriteId(static_cast<int32_t>(cls->classIconBigSpriteId));
    }
    if (Vyr::GUITextWidget* name = item->GetClassNameText())
      name->SetLabel(Vyr::Root::Get()->GetStringTable().GetString(cls->GetName() + "_disp_name"));
  }
  if (Vyr::GUITextWidget* floor = item->GetFloorValue())
    floor->SetLabel(std::to_string(hero->GetCharParam(CP_FLOOR)));
  if (Vyr::GUITextWidget* chasm = item->GetChasmValue()) chasm->SetLabel(std::to_string(hero->SumTormentPoints()));
  item->Fill(hero);

  item->index = static_cast<int32_t>(items.size());
  list_->InsertObject(item.Get(), Vyr::GUIWidget::WIDGETS);
  Vyr::Point3D<float> at = item->GetPosition();
  const float firstY = wasEmpty ? at.y : items.front()->GetPosition().y;
  // Counting from the first item's current position keeps the new one in line while scrolled: with
  // the first at -40, two items present and a height of 90, it lands at -40 + 2 * 100 = 160. This
  // takes the items to be equally high, whereas LayOut adds up each one's own height.
  item->SetPosition({at.x, firstY + static_cast<float>(items.size()) * (item->GetSize().y + kItemSpacing), at.z});
  if (wasEmpty) {
    item->SetSelected(true);
    list_->UpdateCheckboxTooltips();
  }
  UpdateScrollbar();
}

float DskSelectCharacterFrame::ContentHeight() {
  std::vector<DskCharacterSelectListItemWidget*> items = list_->Items();
  if (items.empty()) return 0;
  // The difference of two positions does not depend on scrolling: first at -50, last at 150 with
  // height 90 gives 150 + 90 + 10 + 50 = 300.
  return items.back()->GetPosition().y + items.back()->GetSize().y + kItemSpacing - items.front()->GetPosition().y;
}

// The comparison guards the unsigned subtraction, which would otherwise wrap to a huge range.
uint32_t DskSelectCharacterFrame::MaxScroll() {
  return scrollbar_->GetResolution() > scrollbar_->GetDisplayed()
             ? scrollbar_->GetResolution() - scrollbar_->GetDisplayed()
             : 0;
}

void DskSelectCharacterFrame::UpdateScrollbar() {
  const float content = ContentHeight();
  const float height = list_->GetSize().y;
  scrollbar_->SetDisplayed(static_cast<uint32_t>(std::max(height, 0.0f)));
  // The resolution is never below the list's height, so MaxScroll is 0 when everything fits. A
  // list of 600 with content of 750 gives a MaxScroll of 150.
  scrollbar_->SetResolution(static_cast<uint32_t>(std::max({height, content, 1.0f})));
  // Has to follow both setters, as MaxScroll reads the values they store.
  if (scrollbar_->GetStoredPos() > MaxScroll()) scrollbar_->SetStoredPos(MaxScroll());
  Vyr::Point3D<float> at = scrollbar_->GetPosition();
  // The bar is moved aside, not detached, so it goes on holding the scroll position.
  scrollbar_->SetPosition({content > height ? kScrollbarShownX : kScrollbarHiddenX, kScrollbarY, at.z});
  SetSize(GetSize());
  UpdateItemVisibility();
}

// The items do not move here; the next UpdateWidget sees the changed position and lays them out.
void DskSelectCharacterFrame::ResetScroll() {
  scrollbar_->SetStoredPos(0);
  scrollbar_->SetSmoothActive(false);
  scrollbar_->SetSmooth(scrollbar_->IsSmooth());  // the smooth position follows at once
}

void DskSelectCharacterFrame::ScrollToHighlighted() {
  DskCharacterSelectListItemWidget* item = list_->GetHighlightedItem();
  if (!item) return;
  const float top = item->GetPosition().y, bottom = top + item->GetSize().y, height = list_->GetSize().y;
  float position = static_cast<float>(scrollbar_->GetScrollPos());
  // Keeps 70 units free around the item, the upper edge taking precedence. In a list of 600, an
  // item from 560 to 650 adds 650 + 70 - 600 + 10 = 130 to the position; one with its top at 20
  // takes off 50.
  if (top - 70 < 0) position += top - 70;
  else if (height < bottom + 70) position += bottom + 70 - height + 10;
  position = std::clamp(position, 0.0f, static_cast<float>(MaxScroll()));
  scrollbar_->SetScrollPos(static_cast<uint32_t>(position));
}

std::vector<DskCharacterInstanceBase*> DskSelectCharacterFrame::GetCheckedCharacters() {
  std::vector<DskCharacterInstanceBase*> heroes;
  for (DskCharacterSelectListItemWidget* item : list_->Items())
    if (item->GetCheckbox()->IsChecked()) heroes.push_back(item->GetCharacter());
  return heroes;
}

// The index is the place in the list at this moment; without a highlight the result is empty.
std::optional<int32_t> DskSelectCharacterFrame::GetHighlightedIndex() {
  std::vector<DskCharacterSelectListItemWidget*> items = list_->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->IsHighlighted()) return static_cast<int32_t>(i);
  return std::nullopt;
}

void DskSelectCharacterFrame::LayOut(uint32_t offset) {
  // Positions are rebuilt from the offset, not shifted, so no error builds up: offset 120 with
  // items 90 high gives -120, -20 and 80.
  float y = -static_cast<float>(offset);
  for (DskCharacterSelectListItemWidget* item : list_->Items()) {
    Vyr::Point3D<float> at = item->GetPosition();
    item->SetPosition({at.x, y, at.z});
    y += item->GetSize().y + kItemSpacing;
  }
  UpdateItemVisibility();
}

void DskSelectCharacterFrame::UpdateItemVisibility() {
  const float height = list_->GetSize().y;
  for (DskCharacterSelectListItemWidget* item : list_->Items()) {
    const float y = item->GetPosition().y;
    // An item may stick out by less than 20 units and still count as in view. In a list of 600,
    // one 90 high passes at 529 but not at 530 or at -20.
    item->SetInView(y > -20 && y + item->GetSize().y < height + 20);
  }
}

int DskSelectCharacterFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const int wheel = input.blocked ? 0 : static_cast<int>(input.wheel);
  if (wheel != 0) {
    // Computed in double because the result can drop below zero, which the unsigned position
    // cannot hold; the clamp then brings it back to 0.
    const double wanted = static_cast<double>(scrollbar_->GetStoredPos()) - static_cast<double>(dt) * kWheelSpeed * wheel;
    scrollbar_->SetScrollPos(static_cast<uint32_t>(std::clamp(wanted, 0.0, static_cast<double>(MaxScroll()))));
  }
  const uint32_t offsetNow = scrollbar_->GetScrollPos();
  // Comparing with the last applied offset catches every way the bar can move and skips the layout
  // while it rests. It runs before the base update, so the items are updated at their new places.
  if (offsetNow != appliedOffset_) {
    appliedOffset_ = offsetNow;
    LayOut(offsetNow);
  }
  // The label names the pad's shoulder button while a pad is in use.
  DskGamepadHelpers::UpdatePadSprite(selectAllLabel_.Get());
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
