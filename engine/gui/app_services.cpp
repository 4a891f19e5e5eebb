// The GUI services the application object creates, draws and deletes: the prototype drawer and
// the tooltip system. They are handed to the application's hook table at start-up.
#include "engine/app/app_hooks.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/tooltip_system.h"

namespace Vyr {

namespace {
void EnsureDrawer() {
  if (GUIProtoDrawer::Instance()) return;
  auto* drawer = new GUIProtoDrawer(0.5f);
  IGUIDrawer::Register(drawer);
  IGUIDrawer::SetCurrent(drawer);
}

void ReleaseDrawers() { IGUIDrawer::UnregisterAll(); }

void* CreateTooltips() { return new TooltipSystem(); }

void DrawTooltips(void* tooltips) { static_cast<TooltipSystem*>(tooltips)->Render(); }

void DeleteTooltips(void* tooltips) { delete static_cast<TooltipSystem*>(tooltips); }

const bool kInstalled [[maybe_unused]] = [] {
  AppGuiHooks& hooks = GetAppGuiHooks();
  if (!hooks.EnsureDrawer) hooks.EnsureDrawer = &EnsureDrawer;
  if (!hooks.ReleaseDrawers) hooks.ReleaseDrawers = &ReleaseDrawers;
  if (!hooks.CreateTooltips) hooks.CreateTooltips = &CreateTooltips;
  if (!hooks.UpdateAndDrawTooltips) hooks.UpdateAndDrawTooltips = &DrawTooltips;
  if (!hooks.DeleteTooltips) hooks.DeleteTooltips = &DeleteTooltips;
  return true;
}();
}  // namespace

}  // namespace Vyr
