/*
 * Walks a focus over the selection screen as a small state machine on focus_. Update reduces the
 * stick to one push, Move turns it into another button or a SetFocus call, SetFocus cleans up the
 * old focus and EnterFocus prepares the new one; the pointer is then placed on the result. Button
 * lists are rebuilt on entry and sorted by position, so a step in the index is a step on the
 * screen. In the slot list the position is the list's own highlight, not focused_. The screen and
 * its frames are held weakly, so their getters can return null.
 */
#include "game/screens/gamepad/character_selection_state.h"

#include <algorithm>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_details_base_frame.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"

namespace {

using Pad = Vyr::VyrController;
// The values must match what GetStickDpadDirection returns, because Update stores that result in
// held_ and Move compares it with these names; 0 means the stick is at rest.
enum Direction : int32_t { LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

void LogFocus(int32_t from, int32_t to) { Vyr::Log(4, "focus %d -> %d", from, to); }

// The index of `widget` in `list`, 0 when it is not there.
int IndexOf(const std::vector<Vyr::WeakRef>& list, Vyr::Object* widget) {
  // Falling back to 0 lets a move go on when the focused button has vanished: with three buttons,
  // a push right then lands on index 1.
  for (size_t i = 0; i < list.size(); ++i)
    if (widget && list[i].GetAs<Vyr::Object>() == widget) return static_cast<int>(i);
  return 0;
}

// Null is ruled out first, because a dead reference resolves to null too and would otherwise match
// a focus that no longer exists.
bool Contains(const std::vector<Vyr::WeakRef>& list, Vyr::Object* widget) {
  return widget && std::any_of(list.begin(), list.end(),
                               [&](const Vyr::WeakRef& ref) { return ref.GetAs<Vyr::Object>() == widget; });
}

}  // namespace

GamepadCharacterSelection::GamepadCharacterSelection(GamepadController* owner, Vyr::Object* screen)
    : GamepadControllerState(owner), screen_(screen) {
  if (!screen) return;
  // Both frames are looked up once. One built later is not picked up, and GetSlotFrame or
  // GetDetailsFrame then returns null.
  slotFrame_ = Vyr::WeakRef(screen->FindObject(nullptr, DskSelectCharacterFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  detailsFrame_ =
      Vyr::WeakRef(screen->FindObject(nullptr, DskCharacterDetailsBaseFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
}

// The two screen classes are tried in turn, as either provides the interface; the result is null
// once the screen is gone.
ICharacterSelectGUI* GamepadCharacterSelection::GetSelectGUI() const {
  if (auto* select = screen_.GetAs<DskCharacterSelectGUIBase>()) return select;
  return screen_.GetAs<DskCharacterChangeGUI>();
}

DskSelectCharacterFrame* GamepadCharacterSelection::GetSlotFrame() const {
  return slotFrame_.GetAs<DskSelectCharacterFrame>();
}

DskCharacterDetailsBaseFrame* GamepadCharacterSelection::GetDetailsFrame() const {
  return detailsFrame_.GetAs<DskCharacterDetailsBaseFrame>();
}

void GamepadCharacterSelection::Activate() {
  LogActivation("GamepadCharacterSelection", true);
  // With the screen gone a remembered focus has nothing to return to, so it is dropped and no
  // buttons are rebuilt.
  if (!GetScreen() && focus_ != FOCUS_NONE) {
    if (focus_ == FOCUS_LIST) ClearHighlight();
    focus_ = FOCUS_NONE;
    return;
  }
  // The first activation starts on the main buttons. A later one enters the remembered focus
  // again, which rebuilds its buttons in case they changed meanwhile.
  if (focus_ == FOCUS_NONE) focus_ = FOCUS_MAIN;
  EnterFocus(false);
  LogFocus(focus_, focus_);
}

void GamepadCharacterSelection::Deactivate() { LogActivation("GamepadCharacterSelection", false); }

void GamepadCharacterSelection::SetFocus(int32_t focus, bool force) {
  if (focus == focus_ && !force) return;
  const int32_t old = focus_;
  // The clearing must come before EnterFocus: when the list is forced onto itself, the reverse
  // order would wipe the highlight just set.
  if (old == FOCUS_LIST) ClearHighlight();
  focus_ = focus;
  EnterFocus(old == FOCUS_DETAILS);
  LogFocus(old, focus_);
}

void GamepadCharacterSelection::EnterFocus(bool fromDetails) {
  switch (focus_) {
    case FOCUS_BACK: {
      ICharacterSelectGUI* gui = GetSelectGUI();
      focused_ = Vyr::WeakRef(gui ? gui->GetBackButton() : nullptr);
      break;
    }
    case FOCUS_LIST:
      HighlightSelected();
      break;
    case FOCUS_CREATE: {
      DskSelectCharacterFrame* frame = GetSlotFrame();
      createButton_ = Vyr::WeakRef(frame ? frame->GetCreateButton() : nullptr);
      focused_ = createButton_;
      break;
    }
    // Details lie to the right of the main buttons, so coming back from there lands on the
    // rightmost one. With buttons at x 100, 300 and 500, that is 500 from the details and 100 from
    // elsewhere.
    case FOCUS_MAIN:
      RebuildMainButtons();
      if (mainButtons_.empty())
        focused_ = Vyr::WeakRef();
      else
        focused_ = fromDetails ? mainButtons_.back() : mainButtons_.front();
      break;
    case FOCUS_DETAILS:
      RebuildDetailsButtons();
      // A button that is still listed keeps the focus when the state is activated again; otherwise
      // the lowest one takes it, as the list is sorted by y.
      if (!Contains(detailsButtons_, focused_.GetAs<Vyr::Object>()))
        focused_ = detailsButtons_.empty() ? Vyr::WeakRef() : detailsButtons_.back();
      break;
    default:
      break;
  }
}

void GamepadCharacterSelection::HighlightSelected() {
  DskSelectCharacterFrame* frame = GetSlotFrame();
  if (!frame) return;
  DskCharacterSelectListWidget* list = frame->GetList();
  list->SelectCharacter(list->GetSelectedCharacter());
  // Scrolling follows the highlight, so it has to come after SelectCharacter.
  frame->ScrollToHighlighted();
}

void GamepadCharacterSelection::ClearHighlight() {
  if (DskSelectCharacterFrame* frame = GetSlotFrame()) frame->GetList()->SelectCharacter(nullptr);
}

void GamepadCharacterSelection::RebuildMainButtons() {
  std::vector<Vyr::GUIWidget*> enabled;
  if (ICharacterSelectGUI* gui = GetSelectGUI())
    for (const Vyr::WeakRef& ref : gui->GetPadButtons())
      if (auto* widget = ref.GetAs<Vyr::GUIWidget>(); widget && !IsDisabledButton(widget)) enabled.push_back(widget);
  // Sorting by x makes LEFT and RIGHT in Move match the screen, whatever order GetPadButtons uses.
  std::sort(enabled.begin(), enabled.end(),
            [](Vyr::GUIWidget* a, Vyr::GUIWidget* b) { return a->GetPosition().x < b->GetPosition().x; });
  mainButtons_.assign(enabled.begin(), enabled.end());
}

void GamepadCharacterSelection::RebuildDetailsButtons() {
  std::vector<Vyr::GUIButton*> enabled;
  if (DskCharacterDetailsBaseFrame* details = GetDetailsFrame())
    for (Vyr::GUIButton* button : {details->GetCardsButton(), details->GetRetireButton()})
      if (button && !IsDisabledButton(button)) enabled.push_back(button);
  // Sorted by y, since these buttons are walked with UP and DOWN.
  std::sort(enabled.begin(), enabled.end(),
            [](Vyr::GUIButton* a, Vyr::GUIButton* b) { return a->GetPosition().y < b->GetPosition().y; });
  detailsButtons_.assign(enabled.begin(), enabled.end());
}

bool GamepadCharacterSelection::WindowOpen() const {
  Vyr::Object* screen = GetScreen();
  return screen && (screen->FindObject(nullptr, DskRetireCharacterFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) ||
                    screen->FindObject(nullptr, DskCharacterSelectJoinPopup::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
}

void GamepadCharacterSelection::Update(float) {
  Pad* pad = Input().activePad;
  if (!active || !GetScreen() || !pad) return;
  // Nothing below runs while such a window is open: the pointer is left alone and held_ keeps its
  // last value.
  if (WindowOpen()) return;
  // A press may take the screen off the application; it stays whole until the update is over.
  Vyr::StrongRef<Vyr::Object> held(GetScreen());
  {
    GamepadScopedInput scoped(*pad);
    const int32_t direction = GetStickDpadDirection(*pad);
    // A push counts only on the update where held_ leaves 0. Holding RIGHT for three updates gives
    // pushes 3, 0, 0. Swinging from RIGHT to UP without passing through rest keeps held_ at 3 and
    // moves nothing.
    heldBefore_ = held_;
    if (direction == 0)
      held_ = 0;
    else if (held_ == 0)
      held_ = direction;
    Move(heldBefore_ == 0 ? held_ : 0);
    HandleButtons(scoped);
  }
  // Computed after the move and the buttons, so the pointer reaches a new focus in the same
  // update.
  const auto [x, y] = PointerTarget();
  SetPointer(x, y);
}

void GamepadCharacterSelection::Move(int32_t push) {
  switch (focus_) {
    case FOCUS_BACK:
      if (push == RIGHT || push == DOWN) SetFocus(FOCUS_LIST);
      break;
    case FOCUS_LIST:
      MoveInList(push);
      break;
    case FOCUS_CREATE:
      if (push == RIGHT)
        SetFocus(FOCUS_MAIN);
      else if (push == UP)
        SetFocus(FOCUS_LIST);
      break;
    case FOCUS_MAIN: {
      // This runs without a push as well and then sets the same button again. With no main
      // buttons, 0 >= 0 passes the focus on to the details at once, and if those are empty too,
      // the next update passes it on to the create button.
      int i = IndexOf(mainButtons_, focused_.GetAs<Vyr::Object>());
      if (push == LEFT) --i;
      if (push == RIGHT) ++i;
      if (i < 0)
        SetFocus(FOCUS_CREATE);
      else if (i >= static_cast<int>(mainButtons_.size()))
        SetFocus(FOCUS_DETAILS);
      else
        focused_ = mainButtons_[static_cast<size_t>(i)];
      break;
    }
    case FOCUS_DETAILS: {
      if (push == LEFT) {
        SetFocus(FOCUS_MAIN);
        break;
      }
      // Has to precede the clamp below, whose upper bound would be -1 for an empty list, and
      // std::clamp is undefined when the upper bound is below the lower.
      if (detailsButtons_.empty()) {
        SetFocus(FOCUS_CREATE);
        break;
      }
      int i = IndexOf(detailsButtons_, focused_.GetAs<Vyr::Object>());
      if (push == UP) --i;
      if (push == DOWN) ++i;
      // The ends hold: with two buttons, DOWN from index 1 gives 2 and is clamped back to 1.
      focused_ = detailsButtons_[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(detailsButtons_.size()) - 1))];
      break;
    }
    default:
      break;
  }
}

void GamepadCharacterSelection::MoveInList(int32_t push) {
  if (push == RIGHT) {
    SetFocus(FOCUS_MAIN);
    return;
  }
  if (push != UP && push != DOWN) return;
  DskSelectCharacterFrame* frame = GetSlotFrame();
  std::vector<DskCharacterSelectListItemWidget*> items;
  if (frame) items = frame->GetList()->Items();
  // -1 stands for no frame or no highlight. UP then leaves for the back button, and DOWN gives 0,
  // the first item if there is one.
  const int index = frame ? frame->GetHighlightedIndex().value_or(-1) : -1;
  const int to = push == UP ? index - 1 : index + 1;
  if (push == UP && index <= 0) {
    SetFocus(FOCUS_BACK);
  } else if (push == DOWN && to >= static_cast<int>(items.size())) {
    SetFocus(FOCUS_CREATE);
  } else {
    // `frame` cannot be null here: without it `items` is empty, so UP has gone to the back button
    // and DOWN to the create button. With three items, DOWN from index 2 gives 3 and leaves as
    // well.
    frame->GetList()->SelectCharacter(items[static_cast<size_t>(to)]->GetCharacter());
    frame->ScrollToHighlighted();
  }
}

void GamepadCharacterSelection::HandleButtons(const GamepadScopedInput& input) {
  ICharacterSelectGUI* gui = GetSelectGUI();
  if (!gui) return;
  // No return follows, so the remaining buttons are still read; the reference held in Update keeps
  // the screen alive for that.
  if (input.Pressed(Pad::BUTTON_B)) gui->PressBack();
  if (input.Pressed(Pad::BUTTON_Y)) {
    gui->PressPlay();
    return;
  }
  DskSelectCharacterFrame* frame = GetSlotFrame();
  if (!frame) return;
  if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER)) {
    Vyr::GUICheckbox* all = frame->GetSelectAllCheckbox();
    // A toggle: a second press unticks the box again.
    all->SetChecked(!all->IsChecked());
    frame->RefreshItemButtons();
    return;
  }
  if (input.Pressed(Pad::BUTTON_X)) {
    DskCharacterSelectListItemWidget* item = frame->GetList()->GetHighlightedItem();
    if (!item) return;
    Vyr::GUICheckbox* box = item->GetCheckbox();
    // Unticking works for any hero, ticking only for a usable one: an empty box on an unusable
    // item gives true && false and stays empty.
    box->SetChecked(!box->IsChecked() && item->IsUsable());
    // The screen counts the ticked heroes as it does after a click on the box.
    Vyr::Event ticked(&DskCharacterListCheckboxEvent, 0, item);
    item->SendEventToParents(&ticked);
  }
}

std::pair<float, float> GamepadCharacterSelection::PointerTarget() const {
  if (focus_ == FOCUS_LIST) {
    if (DskSelectCharacterFrame* frame = GetSlotFrame()) {
      const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
      // For a frame at (100, 200) that is 300 wide this gives (250, 240).
      return {at.x + frame->GetSize().x * 0.5f, at.y + kListPointerY};
    }
  } else if (focus_ != FOCUS_NONE) {
    if (Vyr::GUIWidget* widget = GetFocused()) {
      const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
      const Vyr::Point2D<float> size = widget->GetSize();
      return {at.x + size.x * 0.5f, at.y + size.y * 0.5f};
    }
  }
  // Also reached when the slot frame or the focused widget is gone, so there is a valid target in
  // each case.
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(screen.DesignWidth()) * 0.5f, static_cast<float>(screen.DesignHeight()) * 0.5f};
}
