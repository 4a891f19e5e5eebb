/*
 * Moves a focus between the enabled play buttons and the back button of the chooser. HandleInput
 * reads one push, works out a target from a fresh list of enabled buttons and passes it to
 * SelectOption, which remembers it in lastOption and moves the pointer. That weak reference is the
 * whole position: where a push leads is worked out from it each time.
 */
#include "game/screens/gamepad/game_mode_focus.h"

#include <algorithm>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/gamepad/gui_areas.h"

namespace {

using Pad = Vyr::VyrController;

// Directions of GetStickDpadDirection.
constexpr int kLeft = 1, kRight = 3, kDown = 4;

// The play buttons of the modes that may be played, in the chooser's order.
std::vector<Vyr::GUIButton*> EnabledPlayButtons(DskGameModeGUI* chooser) {
  std::vector<Vyr::GUIButton*> enabled;
  for (const auto& option : chooser->GetOptions()) {
    Vyr::GUIButton* play = option ? option->GetPlayButton() : nullptr;
    if (play && play->IsEnabled()) enabled.push_back(play);
  }
  return enabled;
}

}  // namespace

DskGameModeGUI* GamepadGameModeFocus::GetGUI() const { return gameModeGUI.GetAs<DskGameModeGUI>(); }

Vyr::GUIButton* GamepadGameModeFocus::GetLastOption() const { return lastOption.GetAs<Vyr::GUIButton>(); }

void GamepadGameModeFocus::HandleInput(const Pad& controller) {
  DskGameModeGUI* chooser = GetGUI();
  if (!active || !chooser) return;
  {
    GamepadScopedInput scoped(controller);
    if (DskGamepadHelpers::PressWidgetOnKeys(chooser->GetBackButton(), {Pad::BUTTON_B})) chooser->RequestClose();
  }
  // Covers the first use as well as a button that has since been destroyed. The update ends here,
  // so a push made at the same time does not also move the focus.
  if (!lastOption.GetAs<Vyr::Object>()) {
    FocusFirstOption();
    return;
  }
  const int push = GetStickDpadDirection(controller);
  const int side = GetStickSecondaryDirection(controller);
  if (push == 0) {
    // Only a stick at rest frees the next move; changing direction while it is pushed does
    // nothing.
    held = false;
    return;
  }
  if (held) return;
  held = true;
  const std::vector<Vyr::GUIButton*> enabled = EnabledPlayButtons(chooser);
  const Vyr::Object* last = lastOption.GetAs<Vyr::Object>();
  Vyr::GUIButton* back = chooser->GetBackButton();
  const bool onBack = last == back;
  Vyr::GUIButton* target = nullptr;
  if (!onBack && push == kDown) {
    target = back;
  } else if (onBack && push != kDown && !enabled.empty()) {
    // Up from the back button lands on the last mode unless the stick leans left.
    if (push == kLeft || side == kLeft)
      target = enabled.front();
    else if (push == kRight || side == kRight)
      target = enabled.back();
  } else if (!onBack && (push == kLeft || push == kRight)) {
    // If the remembered mode has become disabled, `at` is the end. With three enabled buttons k is
    // 3: left gives 2, the last one, and right gives 4, which is out of range and moves nothing.
    const auto at = std::find(enabled.begin(), enabled.end(), last);
    const std::ptrdiff_t k = at - enabled.begin();
    const std::ptrdiff_t next = push == kLeft ? k - 1 : k + 1;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(enabled.size())) target = enabled[static_cast<size_t>(next)];
  }
  if (target) SelectOption(target);
}

void GamepadGameModeFocus::SelectOption(Vyr::GUIButton* button) {
  // Stored before the null check, so passing null drops the focus while the pointer stays where it
  // is.
  lastOption = button;
  if (!button) return;
  focusArea.ClearPoints();
  focusArea.AddWidget(button);
  // The area was just emptied, so its last point is the button added above.
  focusArea.SetCurrent(focusArea.points.back());
  focusArea.MovePointerToCurrent();
}

void GamepadGameModeFocus::FocusFirstOption() {
  DskGameModeGUI* chooser = GetGUI();
  if (!chooser) return;
  const std::vector<Vyr::GUIButton*> enabled = EnabledPlayButtons(chooser);
  if (!enabled.empty()) SelectOption(enabled.front());
}
