#include "launcher/gui/gui_hooks.h"

OrvGuiHooks& GetOrvGuiHooks() { return Vyr::Edges::Kept<OrvGuiHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvGuiHooks(), true);
}  // namespace
