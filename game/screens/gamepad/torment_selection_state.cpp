/*
 * Turns each frame of pad input into moves between three areas of the torment screen and places
 * the mouse pointer to match. Update latches the stick direction, lets the current area's input
 * method act on it, then handles the face and shoulder buttons and last works out the pointer, so
 * a change of area already counts in that frame. SetArea does the switching and refreshes what the
 * new area needs. Screen, frame and widgets are held weakly and looked up again when used, so a
 * closed screen reads as null. Directions are 1 left, 2 up, 3 right and 4 down.
 */
#include "game/screens/gamepad/torment_selection_state.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"

namespace {

using Pad = Vyr::VyrController;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// The common GUI's own windows and tutorials take the pad while they are open.
bool CommonWindowOpen() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common && (common->FindObject(nullptr, Vyr::GUIFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) ||
                    common->FindObject(nullptr, DskTutorialFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
}

std::pair<float, float> Centre(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  // A widget at (100, 40) sized 200 by 60 gives (200, 70).
  return {at.x + size.x * 0.5f, at.y + size.y * 0.5f};
}

// Steps the current entry of `list` by `step`; false when it would leave the list.
bool StepCurrent(const std::vector<Vyr::WeakRef>& list, Vyr::WeakRef& current, int step) {
  // Callers rule out a dead current entry before stepping through a filled list, since a null
  // pointer here would match the first entry whose object has gone.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Vyr::WeakRef& ref) { return ref.GetAs<Vyr::Object>() == current.GetAs<Vyr::Object>(); });
  if (it == list.end()) return false;
  // The index is signed so that a step before the front shows as -1 and is refused. In a list of
  // three, +1 from index 2 gives 3 and leaves the current entry as it was.
  const auto index = static_cast<std::ptrdiff_t>(it - list.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size())) return false;
  current = list[static_cast<size_t>(index)];
  return true;
}

// A weak reference that is empty or whose object has gone.
bool Dead(const Vyr::WeakRef& ref) { return ref.GetAs<Vyr::Object>() == nullptr; }

}  // namespace

GamepadTormentSelection::GamepadTormentSelection(GamepadController* owner, DskTormentModifiersGUI* screen)
    : GamepadControllerState(owner), screen_(screen), frame_(screen ? screen->GetWindow() : nullptr) {}

DskTormentModifiersGUI* GamepadTormentSelection::GetScreen() const {
  return screen_.GetAs<DskTormentModifiersGUI>();
}

DskTormentModifiersFrame* GamepadTormentSelection::GetFrame() const {
  return frame_.GetAs<DskTormentModifiersFrame>();
}

bool GamepadTormentSelection::IsFinished() { return GetScreen() == nullptr; }

void GamepadTormentSelection::Activate() {
  LogActivation("GamepadTormentSelection", true);
  // Deactivate leaves area_ alone, so the state resumes where it was. The area then equals the
  // current one, and without force SetArea would return before refreshing it.
  SetArea(area_ != AREA_NONE ? area_ : AREA_LIST, true);
}

void GamepadTormentSelection::Deactivate() { LogActivation("GamepadTormentSelection", false); }

void GamepadTormentSelection::SetArea(int32_t area, bool force) {
  if (area == area_ && !force) return;
  area_ = area;
  if (area == AREA_LIST) {
    // The other two areas paint the rows plain on entry, so coming back has to restore the
    // highlight.
    if (DskTormentModifiersFrame* frame = GetFrame()) frame->RefreshItemHighlights();
  } else if (area == AREA_BUTTONS) {
    BuildButtons();
    PlainColours();
  } else if (area == AREA_RIBBONS) {
    BuildRibbons();
    PlainColours();
  }
}

void GamepadTormentSelection::PlainColours() {
  DskTormentModifiersFrame* frame = GetFrame();
  if (!frame) return;
  for (const auto& item : frame->Items())
    item.second->GetHoverFrame()->SetColor(
        Vyr::Color(item.second->IsChosen() ? DskTormentModifiersWidget::kChosenHover : DskTormentModifiersWidget::kPlain));
}

// The list is a snapshot taken when the area is entered; a button enabled later joins it on the
// next entry.
void GamepadTormentSelection::BuildButtons() {
  buttons_.clear();
  DskTormentModifiersFrame* frame = GetFrame();
  if (!frame) {
    currentButton_ = Vyr::WeakRef();
    return;
  }
  std::vector<Vyr::GUIButton*> enabled;
  for (Vyr::GUIButton* button :
       {frame->GetOkButton(), frame->GetCancelButton(), frame->GetSaveButton(), frame->GetClearButton()})
    if (button && button->IsEnabled()) enabled.push_back(button);
  // Left to right on screen, because ButtonsInput steps by list index and treats the front as the
  // edge towards the ribbons.
  std::stable_sort(enabled.begin(), enabled.end(),
                   [](Vyr::GUIButton* a, Vyr::GUIButton* b) { return a->GetPosition().x < b->GetPosition().x; });
  bool currentKept = false;
  for (Vyr::GUIButton* button : enabled) {
    buttons_.emplace_back(button);
    currentKept = currentKept || button == currentButton_.GetAs<Vyr::Object>();
  }
  // A current button that is gone or disabled is dropped, which makes ButtonsInput choose a new
  // one.
  if (!currentKept) currentButton_ = Vyr::WeakRef();
}

void GamepadTormentSelection::BuildRibbons() {
  ribbons_.clear();
  DskTormentModifiersGUI* screen = GetScreen();
  if (!screen) {
    currentRibbon_ = Vyr::WeakRef();
    return;
  }
  std::vector<Vyr::GUIButton*> ribbons;
  for (auto& [id, entry] : screen->Entries())
    if (entry.button) ribbons.push_back(entry.button.Get());
  // Top to bottom, so that up and down in RibbonsInput are steps of -1 and +1.
  std::stable_sort(ribbons.begin(), ribbons.end(),
                   [](Vyr::GUIButton* a, Vyr::GUIButton* b) { return a->GetPosition().y < b->GetPosition().y; });
  for (Vyr::GUIButton* ribbon : ribbons) ribbons_.emplace_back(ribbon);
}

void GamepadTormentSelection::Update(float dt) {
  Vyr::VyrController* pad = Input().activePad;
  if (!active || !pad) return;
  std::pair<float, float> target;
  {
    GamepadScopedInput scoped(*pad);
    // An open window ends the frame before the latch is updated, so both the stick state and the
    // pointer stay as they were.
    if (CommonWindowOpen()) return;
    const int32_t direction = GetStickDpadDirection(*pad);
    // The first direction stays latched until the stick returns to centre, so rolling from left to
    // up remains a left push. Pushing down gives previousPush_ 0 and push_ 4 on the first frame,
    // which is new, then 4 and 4, which is held.
    previousPush_ = push_;
    if (direction == 0)
      push_ = 0;
    else if (push_ == 0)
      push_ = direction;
    switch (area_) {
      case AREA_LIST:
        ListInput(scoped, dt);
        break;
      case AREA_BUTTONS:
        ButtonsInput();
        break;
      case AREA_RIBBONS:
        RibbonsInput();
        break;
      default:
        break;
    }
    HandleButtons(scoped);
    target = PointerTarget();
  }
  Input().cursorX = static_cast<int32_t>(target.first);
  Input().cursorY = static_cast<int32_t>(target.second);
}

void GamepadTormentSelection::ListInput(const GamepadScopedInput& input, float dt) {
  if (NewPush(1)) {
    SetArea(AREA_RIBBONS, false);
    return;
  }
  DskTormentModifiersFrame* frame = GetFrame();
  if (!frame || frame->Items().empty()) return;
  const auto& items = frame->Items();
  DskTormentModifiersWidget* highlighted = frame->FindHoveredItem();
  // With no row highlighted the frame is spent on selecting the first one, so A can activate a row
  // from the next frame on.
  if (!highlighted) {
    for (size_t i = 0; i < items.size(); ++i) items[i].second->SetSelected(i == 0);
    frame->ScrollToItem(items.front().second.Get());
    return;
  }
  size_t index = 0;
  while (index < items.size() && items[index].second.Get() != highlighted) ++index;
  // Clamping to exactly 0 is what lets the equality test below succeed. The timer is not reset on
  // release, so a second tap let go within kRepeatSeconds of a move does nothing.
  repeatTimer_ = std::max(0.0f, repeatTimer_ - dt);
  if (repeatTimer_ == 0 && index < items.size()) {
    // Off, the row's frame shows only whether it is chosen.
    auto moveTo = [&](DskTormentModifiersWidget* row) {
      highlighted->SetSelected(false);
      row->SetSelected(true);
      frame->ScrollToItem(row);
    };
    if (Held(2)) {
      if (index > 0) moveTo(items[index - 1].second.Get());
      repeatTimer_ += kRepeatSeconds;
    } else if (Held(4)) {
      // Down on the last row leads to the buttons. Coming back up needs a new push, so the stick
      // must pass through centre first.
      if (index + 1 < items.size())
        moveTo(items[index + 1].second.Get());
      else
        SetArea(AREA_BUTTONS, false);
      repeatTimer_ += kRepeatSeconds;
    }
  }
  if (input.Pressed(Pad::BUTTON_A)) highlighted->Activate();
}

void GamepadTormentSelection::ButtonsInput() {
  if (NewPush(2)) {
    SetArea(AREA_LIST, false);
    return;
  }
  // The first frame without a live current button picks the rightmost one and ignores other
  // pushes. Until then PointerTarget falls back to the screen's centre.
  if (Dead(currentButton_) && !buttons_.empty()) {
    currentButton_ = buttons_.back();
    return;
  }
  if (NewPush(1)) {
    if (buttons_.empty() || buttons_.front().GetAs<Vyr::Object>() == currentButton_.GetAs<Vyr::Object>())
      SetArea(AREA_RIBBONS, false);
    else
      StepCurrent(buttons_, currentButton_, -1);
  } else if (NewPush(3)) {
    StepCurrent(buttons_, currentButton_, 1);
  }
}

void GamepadTormentSelection::RibbonsInput() {
  if (NewPush(3)) {
    SetArea(AREA_LIST, false);
    return;
  }
  // BuildRibbons keeps the current ribbon while the screen exists, so the topmost is taken just
  // when there is no live one.
  if (Dead(currentRibbon_) && !ribbons_.empty()) {
    currentRibbon_ = ribbons_.front();
    return;
  }
  if (NewPush(2))
    StepCurrent(ribbons_, currentRibbon_, -1);
  else if (NewPush(4))
    StepCurrent(ribbons_, currentRibbon_, 1);
}

void GamepadTormentSelection::HandleButtons(const GamepadScopedInput& input) {
  DskTormentModifiersFrame* frame = GetFrame();
  if (!frame) return;
  // The checks below are independent and go on using the frame after Confirm has run, so this
  // reference keeps it alive to the end of the method.
  Vyr::StrongRef<DskTormentModifiersFrame> held(frame);
  if (input.Pressed(Pad::BUTTON_Y)) {
    DskGamepadHelpers::PressWidget(frame->GetOkButton());
    frame->Confirm();
  }
  Vyr::GUIButton* save = frame->GetSaveButton();
  // The enabled state is asked of the button itself, because buttons_ is filled on entering the
  // button area and may be empty or old here.
  if (input.Pressed(Pad::BUTTON_LEFT_SHOULDER) && save && save->IsEnabled()) {
    DskGamepadHelpers::PressWidget(save);
    frame->Save();
  }
  Vyr::GUIButton* clear = frame->GetClearButton();
  if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER) && clear && clear->IsEnabled()) {
    frame->ClearAll();
    DskGamepadHelpers::PressWidget(clear);
  }
  if (input.Pressed(Pad::BUTTON_B)) {
    DskGamepadHelpers::PressWidget(frame->GetCancelButton());
    frame->Cancel();
  }
}

std::pair<float, float> GamepadTormentSelection::PointerTarget() const {
  Vyr::GUIWidget* widget = nullptr;
  if (area_ == AREA_LIST)
    widget = GetFrame();
  else if (area_ == AREA_BUTTONS)
    widget = GetCurrentButton();
  else if (area_ == AREA_RIBBONS)
    widget = GetCurrentRibbon();
  if (widget) return Centre(widget);
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(screen.DesignWidth()) * 0.5f, static_cast<float>(screen.DesignHeight()) * 0.5f};
}
