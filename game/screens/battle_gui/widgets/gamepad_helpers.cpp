/*
 * Makes widgets follow the controller and the keyboard: labels switch to their pad variant,
 * matching presses are shown on the widget, and a focused widget gets a glow. The two press checks
 * both end in PressWidget and return true, leaving the action itself to the caller. The two
 * outline functions share the same four passes, which change the drawing state and therefore
 * belong inside a render.
 */
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"

#include <cmath>
#include <string>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"

int GetStickSecondaryDirection(const Vyr::VyrController& controller) {
  // The dead zone of the four-way reading of the stick.
  constexpr float kThreshold = CardGridGamepadInput::kStickThreshold;
  const float x = controller.leftStickX, y = controller.leftStickY;
  if (std::fabs(x) < kThreshold && std::fabs(y) < kThreshold) return 0;
  // With x = 0.9 and y = 0.1 the result is 2, up; with x = -0.1 and y = 0.9 it is 1, left. Equal
  // deflections take the horizontal answer below.
  if (std::fabs(x) > std::fabs(y)) return y > 0 ? 2 : 4;
  return x < 0 ? 1 : 3;
}

namespace DskGamepadHelpers {

namespace {
constexpr std::string_view kPadSuffix = "_pad";
// Colour operations: texture times colour, and the same plus the constant colour.
constexpr int32_t kNormalColour = 1, kHighlightColour = 2;
constexpr float kOutlineShift = 2;
constexpr float kSpriteOutlineGrowth = 1.05f;
constexpr float kPressHighlightTime = 0.2f;

bool EndsWithPad(const std::string& label) {
  // The length test comes first because the subtraction is unsigned and would wrap for a label
  // shorter than the suffix.
  return label.size() >= kPadSuffix.size() &&
         label.compare(label.size() - kPadSuffix.size(), kPadSuffix.size(), kPadSuffix) == 0;
}
}  // namespace

void UpdatePadLabel(Vyr::GUIWidget* widget, std::optional<bool> gamepad) {
  if (!widget || !widget->GetUseTable()) return;
  Vyr::Root* root = Vyr::Root::Get();
  // An explicit argument overrides the current input mode.
  const bool pad = gamepad.value_or(root->GetInputState().padMode != 0);
  const std::string label = widget->GetLabel();
  const bool padLabel = EndsWithPad(label);
  // The label already matches the mode, which makes repeated calls harmless: "ok" becomes "ok_pad"
  // once and never "ok_pad_pad".
  if (pad == padLabel) return;
  if (pad) {
    const std::string variant = label + std::string(kPadSuffix);
    if (root->GetStringTable().HasString(variant)) widget->SetLabel(variant);
    return;
  }
  // Reached only when the label ends in the suffix, so the length cannot go below zero.
  widget->SetLabel(label.substr(0, label.size() - kPadSuffix.size()));
}

bool PressWidgetOnKeys(Vyr::GUIWidget* widget, std::initializer_list<int> buttons) {
  const Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!widget || !pad) return false;
  // Only buttons are tested for being enabled; a widget of another class passes.
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(widget); button && !button->IsEnabled()) return false;
  for (int index : buttons) {
    // The raw bit: a click that took this frame's input elsewhere does not hide the pad's press.
    if (index < 0 || index >= Vyr::VyrController::BUTTON_COUNT) continue;
    if (pad->buttons[index] & Vyr::KEY_PRESSED) {
      PressWidget(widget);
      return true;
    }
  }
  return false;
}

bool PressWidgetOnKeyboard(Vyr::GUIWidget* widget, std::initializer_list<int> keys) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!widget || input.blocked) return false;
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(widget); button && !button->IsEnabled()) return false;
  for (int key : keys)
    if (input.IsKeyPressed(key)) {
      PressWidget(widget);
      // Stops a second call in the same frame from acting on this key, since blocked input is
      // refused at the top.
      input.blocked = 1;
      return true;
    }
  return false;
}

void PressWidget(Vyr::GUIWidget* widget) {
  if (!widget) return;
  // The highlight is set even when there is no current drawer to notify.
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(widget)) button->pressHighlight = kPressHighlightTime;
  if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent()) {
    int code = Vyr::NOTIFY_PRESSED;
    drawer->NotifyWidget(widget, code, {0, 0, 0}, 0);
  }
}

namespace {
// Four renders a few pixels off each way in the highlight mode with a white constant colour.
void DrawOutlinePasses(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  DX8::SetColorOperation(kHighlightColour);
  // The constant colour is saved and put back, whereas the colour operation is set to
  // kNormalColour afterwards whatever it was before.
  const uint32_t constant = DX8::GraphicsState.constantColor;
  DX8::SetConstantColor(0xFFFFFFFFu);
  const Vyr::Point2D<float> shifts[] = {
      {0, kOutlineShift}, {kOutlineShift, 0}, {-kOutlineShift, 0}, {0, -kOutlineShift}};
  for (const Vyr::Point2D<float>& d : shifts)
    widget->RenderWidget(dt, {offset.x + d.x, offset.y + d.y, offset.z}, param);
  DX8::SetColorOperation(kNormalColour);
  DX8::SetConstantColor(constant);
}
}  // namespace

void DrawSpriteOutline(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!widget) return;
  const Vyr::Point2D<float> size = widget->GetSize();
  widget->SetSize({size.x * kSpriteOutlineGrowth, size.y * kSpriteOutlineGrowth});
  DrawOutlinePasses(widget, dt, offset, param);
  // Restoring the saved size, rather than dividing by the growth factor, keeps rounding from
  // building up over frames.
  widget->SetSize(size);
}

void DrawButtonOutline(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (widget) DrawOutlinePasses(widget, dt, offset, param);
}

}  // namespace DskGamepadHelpers
