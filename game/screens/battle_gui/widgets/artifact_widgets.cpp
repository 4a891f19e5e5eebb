#include "game/screens/battle_gui/widgets/artifact_widgets.h"

#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/battle/battle_frame.h"

namespace DskArtifactWidgetsShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskArtifactWidgetsShared

const char DskArtifactEventButtonActivated = 0;
const char DskArtifactEventBarActivated = 0;
