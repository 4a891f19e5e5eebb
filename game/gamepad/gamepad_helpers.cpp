/*
 * Adapts widgets to the controller: one function switches a string-table label between its plain
 * and \"_pad\" forms, the other draws a widget's outline from shifted copies.
 */
#include "game/gamepad/gamepad_helpers.h"

#include <string>

#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"

namespace DskGamepadHelpers {

namespace {
constexpr std::string_view kPadSuffix = "_pad";
// Colour operations: texture times colour, and the same plus the constant colour.
constexpr int32_t kNormalColour = 1, kHighlightColour = 2;
constexpr float kOutlineShift = 2;

bool EndsWithPad(const std::string& label) {
  // The size test comes first because the subtraction after it would wrap around on a label
  // shorter than the suffix.
  return label.size() >= kPadSuffix.size() &&
         label.compare(label.size() - kPadSuffix.size(), kPadSuffix.size(), kPadSuffix) == 0;
}
}  // namespace

void UpdatePadLabel(Vyr::GUIWidget* widget, std::optional<bool> gamepad) {
  if (!widget || !widget->GetUseTable()) return;
  Vyr::Root* root = Vyr::Root::Get();
  const bool pad = gamepad.value_or(root->GetInputState().padMode != 0);
  const std::string label = widget->GetLabel();
  const bool padLabel = EndsWithPad(label);
  // Already in the right form, which is the usual case when called every frame.
  if (pad == padLabel) return;
  if (pad) {
    const std::string variant = label + std::string(kPadSuffix);
    // \"play\" becomes \"play_pad\" only if the table has that entry; otherwise the plain label
    // stays.
    if (root->GetStringTable().HasString(variant)) widget->SetLabel(variant);
    return;
  }
  widget->SetLabel(label.substr(0, label.size() - kPadSuffix.size()));
}

void DrawButtonOutline(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!widget) return;
  DX8::SetColorOperation(kHighlightColour);
  // Read before it is overwritten, so that it can be put back after the last copy.
  const uint32_t constant = DX8::GraphicsState.constantColor;
  DX8::SetConstantColor(0xFFFFFFFFu);
  const Vyr::Point2D<float> shifts[] = {
      {0, kOutlineShift}, {kOutlineShift, 0}, {-kOutlineShift, 0}, {0, -kOutlineShift}};
  // Four copies, each two units off along one axis; the unshifted widget is not drawn here.
  for (const Vyr::Point2D<float>& d : shifts)
    widget->RenderWidget(dt, {offset.x + d.x, offset.y + d.y, offset.z}, param);
  DX8::SetColorOperation(kNormalColour);
  DX8::SetConstantColor(constant);
}

}  // namespace DskGamepadHelpers
