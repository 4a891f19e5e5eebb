#include "launcher/core/launcher_hooks.h"

OrvLauncherHooks& GetOrvLauncherHooks() { return Vyr::Edges::Kept<OrvLauncherHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvLauncherHooks(), true);
}  // namespace
