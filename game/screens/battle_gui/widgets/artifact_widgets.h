#pragma once
// What the artifact icons, their grid, buttons and bar share: the events the buttons and the bar
// send their parents, and the reflected controls the icons register.
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/gui/widget_grid.h"

// Sent by a button to its parents: param 0, the button as sender.
extern const char DskArtifactEventButtonActivated;

// Sent by a bar to its parents: param the button's selected flag, the button as sender.
extern const char DskArtifactEventBarActivated;

namespace DskArtifactWidgetsShared {

void RegisterControls(Vyr::CppClass* cls);

}  // namespace DskArtifactWidgetsShared
