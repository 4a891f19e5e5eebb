#pragma once
// Battle widgets built from a widget file: the file's root lends its place and size, and its
// children move into the widget.
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr

namespace DskBattleFrame {

struct LoadedRoot {
  Vyr::Point3D<float> position;
  Vyr::Point2D<float> size;
};

// Loads `file` (the large-interface variant first), moves the children of its root's widget group
// into `into` in their order and gives the root's position and size; nothing when the file does not
// open or its root is not a widget (checked before any object is made).
std::optional<LoadedRoot> AdoptFrame(Vyr::GUIWidget* into, const std::string& file);


}  // namespace DskBattleFrame
