/*
 * Runs a small emoticon panel that grows open, lets the mouse or pad pick an icon, and shrinks
 * away again. Load must come first, since it sets the size that placing, hit testing and scaling
 * rely on. A chosen icon reports back through ProcessEvent, which sends the request with the
 * target, board and place fields the owner filled in. Closing only sets a flag; UpdateWidget then
 * runs the open amount down and returns 0 when it is used up.
 */
#include "game/screens/coop_screens/emoticon_selection.h"

#include <algorithm>

#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/class_registry.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/emoticon.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/common/communication_selector.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "launcher/gui/widget_grid.h"

namespace {

constexpr int kKeyEscape = 0x1B;
constexpr int kPadCancel = 3;

}  // namespace

VYR_CLASS(DskEmoticonSelection, Vyr::GUIWidget)

DskEmoticonSelection::DskEmoticonSelection(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskEmoticonSelection::~DskEmoticonSelection() = default;

// Rows are rounded up and the last row has no spacing after it. Thirteen emoticons give (13 + 5) /
// 6 = 3 rows, a grid 3 * 44 - 4 = 128 high and a selection 152 high. The grid's width of 260 is
// likewise six cells of 40 with five gaps of 4.
void DskEmoticonSelection::Load(const std::vector<DskEmoticonClass*>& emoticons) {
  const int rows = (static_cast<int>(emoticons.size()) + kColumns - 1) / kColumns;
  const float gridHeight = static_cast<float>(rows) * (kCell + kSpacing) - kSpacing;
  size_ = {kWidth, gridHeight + 24};
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kPanelFile, true));
  panel_ = Vyr::AdoptRef(DskPaperWidget::LoadFromFile(file.Get()));
  // Without a loadable panel file a plain panel stands in, so the icons still have a parent.
  if (!panel_) panel_ = new DskPaperWidget("panel");
  panel_->SetPosition({0, 0, 0});
  panel_->SetSize(size_);
  InsertObject(panel_.Get(), WIDGETS);
  Vyr::StrongRef<OrvWidgetGrid> grid(new OrvWidgetGrid("icons", {8, 12, 0}, 260, gridHeight));
  grid->SetLockControls(true);
  grid->SetMaxCellSize(kCell);
  grid->SetMinCellSize(kCell);
  grid->SetSpacing(kSpacing, kSpacing);
  grid->verticalAlignment = 0;
  panel_->InsertObject(grid.Get(), DskPaperWidget::ABOVE_TREATMENT, 1);
  grid_ = grid.Get();
  for (DskEmoticonClass* emoticon : emoticons) {
    Vyr::StrongRef<DskCommunicationMenuSelectorIcon> icon(new DskCommunicationMenuSelectorIcon(emoticon->GetName()));
    icon->SetEmoticon(emoticon);
    // Copied into the icon here, so colourIndex has to be set before Load.
    icon->colourIndex = colourIndex;
    // The icon's choice reaches ProcessEvent through this.
    icon->AddObserver(this);
    grid->InsertObject(icon.Get(), WIDGETS, 1);
  }
  grid->SetLockControls(false);
}

// Needs the size from Load. With a width of 276, a cursor at x 100 gives 100 - 138 = -38, which
// becomes 10; on a screen 1920 wide a cursor at 1900 gives 1762, which is pulled back to 1920 - 10
// - 276 = 1634.
void DskEmoticonSelection::PlaceAtCursor() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  float x = static_cast<float>(input.cursorX) - size_.x / 2, y = static_cast<float>(input.cursorY) - size_.y / 2;
  x = x < kScreenMargin ? kScreenMargin : std::min(x, EmwView::ScreenWidth() - kScreenMargin - size_.x);
  y = y < kScreenMargin ? kScreenMargin : std::min(y, EmwView::ScreenHeight() - kScreenMargin - size_.y);
  position_ = {x, y, position_.z};
}

void DskEmoticonSelection::Close() {
  closing_ = true;
  // Marks the input as taken, so the press that closes the selection is not left open to other
  // users of this flag.
  Vyr::Root::Get()->GetInputState().blocked = 1;
}

int DskEmoticonSelection::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The icons are no longer updated while closing, so no second choice can be made. At 3 per
  // second a fully open selection takes a third of a second to go.
  if (closing_) {
    open_ -= 3 * dt;
    // Ended: the board's component lets it go.
    return open_ > 0 ? 1 : 0;
  }
  open_ = std::min(open_ + 3 * dt, 1.0f);
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The flag is cleared before the children run, so that a set flag afterwards can only come from
  // them.
  const uint8_t taken = input.blocked;
  input.blocked = 0;
  // A choice made during the children's update may lead to this widget being released; the
  // reference holds it until the method ends.
  Vyr::StrongRef<Vyr::Object> keep(this);
  const int result = Vyr::GUIWidget::UpdateWidget(dt, offset);
  // An icon's event has already called Close; leaving here keeps the blocked flag it set from
  // being overwritten below.
  if (closing_) return result;
  const bool childTook = input.blocked != 0;
  const bool outside = !GetRect(offset).Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
  const bool cancel = input.activePad && (input.activePad->buttons[kPadCancel] & Vyr::KEY_PRESSED);
  // Escape and the pad's cancel count only if no child used the input, while a press outside the
  // rectangle closes the selection regardless.
  if ((!childTook && (input.keys[kKeyEscape] & Vyr::KEY_PRESSED)) || (input.IsAnyPressed() && outside) ||
      (!childTook && cancel)) {
    Close();
    return result;
  }
  if (input.padMode && input.activePad) {
    NavigatePad(static_cast<float>(dt));
  } else {
    input.blocked = taken;
  }
  return result;
}

// Counts every widget in the grid, whereas FocusIcon counts icons only. The two indices agree
// because Load puts nothing but icons there.
int DskEmoticonSelection::GetFocusedIndex() const {
  if (!grid_) return -1;
  int index = 0;
  for (Vyr::GUIWidget* widget : grid_->Widgets().Members()) {
    if (auto* icon = Vyr::Cast<DskCommunicationMenuSelectorIcon>(widget); icon && icon->focused) return index;
    ++index;
  }
  return -1;
}

// Sets the flag on one icon and clears it on the others, so at most one has the focus. An index
// outside the range clears them all.
void DskEmoticonSelection::FocusIcon(int index) {
  if (!grid_) return;
  int at = 0;
  for (Vyr::GUIWidget* widget : grid_->Widgets().Members())
    if (auto* icon = Vyr::Cast<DskCommunicationMenuSelectorIcon>(widget)) icon->focused = at++ == index;
}

void DskEmoticonSelection::NavigatePad(float dt) {
  auto* grid = Vyr::Cast<OrvWidgetGrid>(grid_.Get());
  if (!grid) return;
  const int count = static_cast<int>(grid->Widgets().Members().size());
  const int focused = GetFocusedIndex();
  // The first call only puts the focus on the first icon and starts the long wait; letting go of
  // the stick ends that wait early.
  if (focused < 0) {
    FocusIcon(0);
    padMoving_ = true;
    padRepeat_ = kFirstStepWait;
    return;
  }
  using Stick = CardGridGamepadInput;
  const Stick::Direction direction = Stick::StickDirection(*Vyr::Root::Get()->GetInputState().activePad);
  if (direction == Stick::NONE) {
    padMoving_ = false;
    return;
  }
  // When the wait runs out only the flag is cleared; the step itself follows on the next update if
  // the stick is still held.
  if (padMoving_) {
    padRepeat_ -= dt;
    if (padRepeat_ <= 0) padMoving_ = false;
    return;
  }
  padMoving_ = true;
  padRepeat_ = kRepeatSeconds;
  const int columns = std::max(1, static_cast<int>(grid->GetColumnCount()));
  const int step = direction == Stick::LEFT ? -1 : direction == Stick::RIGHT ? 1 : direction == Stick::UP ? -columns
                                                                                                          : columns;
  // A step past either end stops at the first or last icon. With 13 icons in 6 columns, down from
  // index 8 gives 14, held to 12; up from 3 gives -3, held to 0.
  FocusIcon(std::clamp(focused + step, 0, std::max(0, count - 1)));
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The cursor is parked in the middle of the selection, so a later pad press is not taken for one
  // outside the rectangle.
  input.cursorX = static_cast<int32_t>(at.x + size_.x / 2);
  input.cursorY = static_cast<int32_t>(at.y + size_.y / 2);
}

int DskEmoticonSelection::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (open_ < 1) {
    const Vyr::GUIRect r = GetRect(offset);
    // Moving the centre to the origin and back around the scale makes the panel grow from its
    // middle instead of the screen's corner.
    const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = Vyr::EaseInOutQuad(open_);
    DX8::Translate(cx, cy);
    DX8::Scale(s, s);
    DX8::Translate(-cx, -cy);
  }
  const int result = Vyr::GUIWidget::RenderWidget(dt, offset, param);
  // Restored even when nothing was scaled, so no transform carries over to what is drawn next.
  DX8::SetTransform(saved);
  return result;
}

int DskEmoticonSelection::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DskEventCommunication::kKind) return Vyr::GUIWidget::ProcessEvent(event);
  auto* communication = static_cast<DskEventCommunication*>(event);
  if (communication->param == DskEventCommunication::SEND_EMOTICON) {
    DskEmoticonManager* manager = DskEmoticonManager::Instance();
    // The event carries only the emoticon's name, so the class is looked up again; a missing
    // manager leaves it null in the request.
    DskEmoticonClass* emoticon = manager ? manager->FindByName(communication->item.text) : nullptr;
    DskSendCommunicationRequest(board.GetAs<DskDungeon>(), target.Get(), emoticon, placeX, placeY);
  }
  Close();
  return 1;
}
