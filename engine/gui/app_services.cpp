// The GUI services the application object creates, draws and deletes: the prototype drawer and
// the tooltip system. They are bound to the application's edges at start-up.
#include "engine/gui/app_services.h"

#include "engine/app/app_hooks.h"
#include "engine/gui/gui_proto_drawer.h"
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

}  // namespace

void BindAppGuiEdges() {
  AppGuiHooks& hooks = GetAppGuiHooks();
  hooks.EnsureDrawer = &EnsureDrawer;
  hooks.ReleaseDrawers = &ReleaseDrawers;
  hooks.CreateTooltips = &CreateTooltips;
  hooks.UpdateAndDrawTooltips = &DrawTooltips;
  hooks.DeleteTooltips = &DeleteTooltips;
}

}  // namespace Vyr
