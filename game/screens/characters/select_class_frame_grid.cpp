/*
 * Lays out class buttons in an inner grid of fixed cells, makes an activated button the only
 * selected one, and scrolls to keep the gamepad's button visible. Selection and highlight are
 * separate flags on the buttons, and the queries walk the inner grid's children on each call, so
 * no second list has to be kept in step. Each update first decides whether scroll input is taken
 * and where the pointer is, then runs the base update, and last blocks the pointer for widgets
 * behind. AddButton and UpdateWidget call InitWhenUnbound first because they go on to use the
 * inner grid at once.
 */
#include "game/screens/characters/select_class_frame_grid.h"

#include <algorithm>
#include <utility>

#include "engine/anim/easing.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/common/character_widgets.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

using namespace DskSelectClassFrameShared;

VYR_IMPLEMENT_CLASS(DskSelectClassFrameGrid, "DskSelectClassFrameGrid", &Vyr::NamedFactoryOf<DskSelectClassFrameGrid>,
                    &Vyr::DefaultFactoryOf<DskSelectClassFrameGrid>, nullptr, &RegisterControls,
                    VYR_BASE(DskSelectClassFrameGrid, DskScrollableWidgetGrid))

DskSelectClassFrameGrid::DskSelectClassFrameGrid(std::string name) : DskScrollableWidgetGrid(std::move(name)) {}

void DskSelectClassFrameGrid::Init() {
  // Must run first: it loads the layout with the inner grid that the lines below set up.
  DskScrollableWidgetGrid::Init();
  OrvWidgetGrid* grid = GetGrid();
  grid->SetHorizontalAlignment(1);
  grid->SetVerticalAlignment(0);
  grid->SetSpacing(kSpacing, kSpacing);
  // Equal minimum and maximum keep the cells from shrinking or stretching; with the spacing,
  // neighbouring cells start 140 apart.
  grid->SetMinCellSize(kItemSize);
  grid->SetMaxCellSize(kItemSize);
}

void DskSelectClassFrameGrid::AddButton(DskCharacterClassButton* button) {
  InitWhenUnbound();
  GetGrid()->InsertObject(button, WIDGETS, 1);
  // One more button may open a new row, so the need for a scrollbar is checked again after each
  // insertion.
  UpdateScrollbar();
}

// Children of other types are left out, and without an inner grid the list is empty. The pointers
// carry no reference, so use the list at once and do not store it.
std::vector<DskCharacterClassButton*> DskSelectClassFrameGrid::GetButtons() {
  std::vector<DskCharacterClassButton*> out;
  if (OrvWidgetGrid* grid = GetGrid())
    for (Vyr::GUIWidget* widget : grid->Widgets().Members())
      if (auto* button = Vyr::Cast<DskCharacterClassButton>(widget)) out.push_back(button);
  return out;
}

DskCharacterClassButton* DskSelectClassFrameGrid::GetSelectedButton() {
  for (DskCharacterClassButton* button : GetButtons())
    if (button->IsSelected()) return button;
  return nullptr;
}

// Returns 1 for events it does not take and 0 for a class button's activation.
int DskSelectClassFrameGrid::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  auto* sender = Vyr::Cast<DskCharacterClassButton>(static_cast<Vyr::Object*>(activated->sender));
  if (activated->param != DskCharacterClassButton::kEventId || !sender) return 1;
  // Writing every button clears the old choice in the same pass, and pressing the selected button
  // again leaves it selected. This comes before the event goes up, so parents already see the new
  // selection; they get the same event, with the button still as its sender.
  for (DskCharacterClassButton* button : GetButtons()) button->SetSelected(button == sender);
  SendEventToParents(event);
  return 0;
}

DskCharacterClassButton* DskSelectClassFrameGrid::GetHighlightedButton() {
  for (DskCharacterClassButton* button : GetButtons())
    if (button->IsGamepadHighlighted()) return button;
  return nullptr;
}

void DskSelectClassFrameGrid::MoveClassHighlight(int delta) {
  DskCharacterWidgets::MoveSelection(
      GetButtons(), delta, [](DskCharacterClassButton* button) { return button->IsGamepadHighlighted(); },
      [](DskCharacterClassButton* button, bool on) { button->SetGamepadHighlighted(on); });
}

int32_t DskSelectClassFrameGrid::GetColumnCount() {
  OrvWidgetGrid* grid = GetGrid();
  // The lower bound of 1 lets callers divide by the result even while the grid is missing or
  // empty.
  return grid ? std::max(1, grid->GetGridDimensions().x) : 1;
}

int32_t DskSelectClassFrameGrid::GetRowCount() {
  OrvWidgetGrid* grid = GetGrid();
  return grid ? std::max(1, grid->GetGridDimensions().y) : 1;
}

// Works with the highlighted button, or the selected one when none is highlighted, and does
// nothing when there is neither.
void DskSelectClassFrameGrid::KeepPadFocusInView() {
  DskCharacterClassButton* selected = GetHighlightedButton();
  if (!selected) selected = GetSelectedButton();
  if (!selected) return;
  const float view = GetContentWidget()->GetSize().y;
  const float top = selected->GetPosition().y, height = selected->GetSize().y;
  float offset = GetGrid()->GetContentOffset().y;
  // The offset changes only as far as needed. With a view of 260, an offset of 0 and a button at
  // 280 of height 110, the bottom edge lies at 390, so the offset becomes 260 - 280 - 110 = -130.
  // Going back to a button at 0 then gives -130 + 0 < 0, and the offset returns to 0.
  if (offset + top < 0)
    offset = -top;
  else if (view < offset + top + height)
    offset = view - top - height;
  // The content offset is negative when scrolled down while ScrollTo takes a positive distance,
  // hence the sign: -130 becomes 130.
  ScrollTo(-offset);
}

int DskSelectClassFrameGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  InitWhenUnbound();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::GUIRect rect = GetRect(offset);
  const bool inside = rect.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
  // The pad scrolls only if there is something to scroll and the frame is not animating, as the
  // frame locks scrolling during that time.
  const bool padScrolls = IsScrollbarActive() && !IsScrollingLocked() && input.padMode != 0;
  if (padScrolls) KeepPadFocusInView();
  // TakesScrollInput returns this flag, so it is set before the base update.
  takesScroll_ = inside || padScrolls;
  for (DskCharacterClassButton* button : GetButtons()) button->pointerInGrid = inside;
  // Only a grid that scrolls hides what lies outside it: the buttons' looks reach past their cells.
  GetGrid()->SetClipContent(IsScrollbarActive());
  Vyr::StrongRef<DskSelectClassFrameGrid> held(this);
  // The pointer is blocked only after this call, so the grid's own buttons can still react to it
  // in this update.
  const int result = DskScrollableWidgetGrid::UpdateWidget(dt, offset);
  // Widgets behind the grid do not react to the pointer over it.
  if (inside) input.blocked = 1;
  return result;
}
