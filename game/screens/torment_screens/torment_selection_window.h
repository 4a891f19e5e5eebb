#pragma once
// The torment selection window: one row per unlocked torment, chosen and unchosen within the points
// cap, the chosen ones as icons in a torment grid, the level and the points left. It reports the
// outcome to its parents and writes nothing itself.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class GUITextWidget;
}  // namespace Vyr
class DskTormentClass;

// OK delivers the chosen classes in list order; Cancel delivers no list.
struct DskTormentEventChosen : Vyr::VyrEvent {
  static const char kKind;
  explicit DskTormentEventChosen(std::optional<std::vector<DskTormentClass*>> chosen) : torments(std::move(chosen)) {
    kind = &kKind;
  }
  std::optional<std::vector<DskTormentClass*>> torments;
};

// Save was pressed: the host stores the chosen rows as the active preset.
struct DskTormentEventSavePreset : Vyr::VyrEvent {
  static const char kKind;
  DskTormentEventSavePreset() { kind = &kKind; }
};

namespace DskTormentSelectionWindowShared {

void RegisterTormentSelectionWindowProperties(Vyr::CppClass* cls);
void SetLabelText(Vyr::GUITextWidget* label, const std::string& text);

}  // namespace DskTormentSelectionWindowShared
