/*
 * Defines the shared event markers and the registration of a widget's child controls.
 */
#include "game/screens/battle_gui/widgets/artifact_widgets.h"

#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "engine/core/saturate.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"

namespace DskArtifactWidgetsShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskArtifactWidgetsShared

// Both markers hold 0, so only their addresses can tell the events apart. The extern declarations
// in the header give these constants external linkage.
const char DskArtifactEventButtonActivated = 0;
const char DskArtifactEventBarActivated = 0;
