/*
 * Keeps a column of outfit items, moves the selected or highlighted flag between them and scrolls
 * them when they overflow. BindControls has to run first, as the constructor leaves the list and
 * the scrollbar null. Adding an item makes this widget its observer, so a click comes back through
 * ProcessEvent to ProcessItemEvent, which moves the selection and has the create screen refresh
 * the town hero. While scrolling is on, the gamepad and the wheel both write the scrollbar's
 * position, and UpdateWidget copies it, negated, into the list's content offset.
 */
#include "game/screens/characters/outfit_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/common/character_widgets.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskOutfitListShared;

namespace DskOutfitListShared {

bool PadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

}  // namespace DskOutfitListShared

// Events are told apart by the address of this variable; its value is not read.
const char DskOutfitItemClickedEvent = 0;

void DskOutfitList::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// ---- list ----

VYR_CLASS(DskOutfitList, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(DskOutfitList)

DskOutfitList::DskOutfitList(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskOutfitList::~DskOutfitList() = default;

void DskOutfitList::BindControls() {
  scrollbar_ = Vyr::AdoptRef(GetWidgetOrCreate<Vyr::GUIScrollbar>(this, "Scroll", "GUIScrollbar"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "Outfit list"));
}

// The vector is a snapshot of non-owning pointers, empty until BindControls has run. Children of
// other types are skipped.
std::vector<DskOutfitListItem*> DskOutfitList::GetItems() const {
  std::vector<DskOutfitListItem*> items;
  if (!list_) return items;
  std::vector<Vyr::Object*> members;
  list_->EnumObjects(WIDGETS, members);
  for (Vyr::Object* member : members)
    if (auto* item = Vyr::Cast<DskOutfitListItem>(member)) items.push_back(item);
  return items;
}

// The item must not be null. Its size has to be set and the item inserted before the content
// height is read, or the overflow test would miss it.
void DskOutfitList::AddOutfitListItem(DskOutfitListItem* item) {
  if (!list_) {
    return Vyr::Fail<void>("DskOutfitList::AddOutfitListItem -> list is nullptr");
  }
  item->SetSize({GetSize().x, DskOutfitListItem::kHeight});
  item->AddObserver(this);
  list_->InsertObject(item, WIDGETS, 1);
  const float height = list_->GetSize().y, content = list_->GetContentHeight();
  // Content exactly as high as the list still counts as fitting. The scrollbar is only detached
  // here: scrollbar_ keeps it alive for a later item that overflows.
  if (content <= height) {
    if (scrollbar_) scrollbar_->DetachFromParents();
    scrollingOn_ = false;
    return;
  }
  if (!scrollbar_) return;
  // The lookup by name keeps the scrollbar from being inserted again with each further item.
  if (!FindObject(scrollbar_->GetName().c_str(), Vyr::GUIScrollbar::StaticClass(), WIDGETS))
    InsertObject(scrollbar_.Get(), WIDGETS);
  scrollingOn_ = true;
  scrollbar_->SetResolution(static_cast<uint32_t>(std::max(content, 1.0f)));
  scrollbar_->SetDisplayed(static_cast<uint32_t>(std::min(height, content)));
  // The old position may lie beyond the range that the new sizes allow, so it is pulled back after
  // both are set.
  scrollbar_->SetStoredPos(std::min(scrollbar_->GetStoredPos(), scrollbar_->GetRange()));
}

void DskOutfitList::ClearLooks() {
  if (!list_) {
    return Vyr::Fail<void>("DskOutfitList::ClearLooks -> list is nullptr");
  }
  // Removing while looping works because GetItems returns its own vector, not the list's children.
  for (DskOutfitListItem* item : GetItems()) list_->RemoveObject(item, WIDGETS);
}

DskOutfitListItem* DskOutfitList::GetSelectedItem() const {
  for (DskOutfitListItem* item : GetItems())
    if (item->selected) return item;
  return nullptr;
}

// Only the flags change here. The town hero is refreshed in ProcessItemEvent, which this path does
// not go through.
void DskOutfitList::MoveSelection(int step) {
  DskCharacterWidgets::MoveSelection(
      GetItems(), step, [](DskOutfitListItem* item) { return item->selected; },
      [](DskOutfitListItem* item, bool on) { item->selected = on; });
}

DskOutfitListItem* DskOutfitList::GetHighlightedItem() const {
  for (DskOutfitListItem* item : GetItems())
    if (item->gamepadHighlighted) return item;
  return nullptr;
}

void DskOutfitList::MoveOutfitHighlight(int delta) {
  DskCharacterWidgets::MoveSelection(
      GetItems(), delta, [](DskOutfitListItem* item) { return item->gamepadHighlighted; },
      [](DskOutfitListItem* item, bool on) { item->gamepadHighlighted = on; });
}

// Returns 0 for an item's click and 1 for anything else, null included.
int DskOutfitList::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DskOutfitItemClickedEvent) return 1;
  ProcessItemEvent(static_cast<Vyr::Event*>(event)->sender);
  return 0;
}

void DskOutfitList::ProcessItemEvent(Vyr::Object* sender) {
  auto* clicked = Vyr::Cast<DskOutfitListItem>(sender);
  if (!clicked) {
    return Vyr::Fail<void>("DskOutfitList -> Logic error: list item event sent by sth else than list item");
  }
  if (clicked->selected || !list_) return;
  // Only an item of which some part shows can be chosen.
  const float view = list_->GetSize().y, top = list_->GetContentOffset() + clicked->GetPosition().y;
  // With a height of 35, an item whose top is at -34 still passes and one at -35 does not; a top
  // equal to the view's height fails too.
  if (!(top < view && top > -DskOutfitListItem::kHeight)) return;
  // Clearing every flag before setting one keeps a single item selected. This happens before the
  // screen is looked up, so the choice stands even if the screen is missing.
  for (DskOutfitListItem* item : GetItems()) item->selected = false;
  clicked->selected = true;
  OrvApp* app = OrvApp::Instance();
  auto* screen = app ? Vyr::Cast<DskCharacterCreateGUI>(app->FindObject(nullptr, DskCharacterCreateGUI::StaticClass()))
                     : nullptr;
  if (!screen) {
    return Vyr::Fail<void>("DskOutfitList -> Missing character create screen, can't update town widget");
  }
  screen->UpdateCharacterTownWdiget();
}

// Needs a scrollbar; the callers check for it. The clamp comes before the cast because a negative
// float has no valid unsigned value.
void DskOutfitList::SetScrollPosition(float position) {
  const float limit = static_cast<float>(scrollbar_->GetRange());
  scrollbar_->SetStoredPos(static_cast<uint32_t>(std::clamp(position, 0.0f, limit)));
}

int DskOutfitList::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (scrollingOn_ && list_) {
    // The pointer stands on the pad's highlight, and an item out of view takes no click.
    DskOutfitListItem* focused = GetHighlightedItem();
    if (!focused) focused = GetSelectedItem();
    if (PadActive() && focused) {
      // Keep the gamepad's highlight, else the selection, in view.
      const float view = list_->GetSize().y, o = list_->GetContentOffset();
      const float y = focused->GetPosition().y, h = focused->GetSize().y;
      float wanted = o;
      // The offset is zero or negative, and the item is moved just far enough to fit. In a view of
      // 300 at offset 0, an item at 320 with height 35 ends at 355, so wanted is 300 - 320 - 35 =
      // -55 and the scrollbar goes to 55.
      if (o + y < 0)
        wanted = -y;
      else if (view < o + y + h)
        wanted = view - y - h;
      if (scrollbar_)
        SetScrollPosition(-wanted);
      else
        list_->SetContentOffset(wanted);
    }
    if (scrollbar_) {
      const float wheel = input.blocked ? 0.0f : input.wheel;
      const float amount = static_cast<float>(dt) * kWheelSpeed * wheel;
      // A positive wheel moves towards the top: with dt 0.0625 and wheel 1 the amount is 125, so a
      // position of 200 becomes 75.
      if (amount != 0) SetScrollPosition(static_cast<float>(scrollbar_->GetStoredPos()) - amount);
      list_->SetContentOffset(-static_cast<float>(scrollbar_->GetScrollPos()));
    }
  }
  // The children update after the offset is set, so they work with this frame's scroll position.
  const int result = Vyr::GUIWidget::UpdateWidget(dt, offset);
  // Set last, so the list's own wheel and items still see the input as it came; widgets updated
  // later that test blocked, as DskSelectCharacterFrame does, then ignore the wheel.
  if (GetRect(offset).Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY)))
    input.blocked = 1;
  return result;
}
