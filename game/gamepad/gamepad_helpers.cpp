#include "game/gamepad/gamepad_helpers.h"

#include <string>

#include "engine/gui/widget.h"
#include "engine/storage/root.h"

namespace DskGamepadHelpers {

namespace {
constexpr std::string_view kPadSuffix = "_pad";

bool EndsWithPad(const std::string& label) {
  return label.size() >= kPadSuffix.size() && label.compare(label.size() - kPadSuffix.size(), kPadSuffix.size(),
                                                            kPadSuffix) == 0;
}
}  // namespace

void UpdatePadLabel(Vyr::GUIWidget* widget, std::optional<bool> gamepad) {
  if (!widget || !widget->GetUseTable()) return;
  Vyr::Root* root = Vyr::Root::Get();
  const bool pad = gamepad.value_or(root->GetInputState().padMode != 0);
  const std::string label = widget->GetLabel();
  const bool padLabel = EndsWithPad(label);
  if (pad == padLabel) return;
  if (pad) {
    const std::string variant = label + std::string(kPadSuffix);
    if (root->GetStringTable().HasString(variant)) widget->SetLabel(variant);
    return;
  }
  widget->SetLabel(label.substr(0, label.size() - kPadSuffix.size()));
}

}  // namespace DskGamepadHelpers
