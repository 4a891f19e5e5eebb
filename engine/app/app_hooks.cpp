#include "engine/app/app_hooks.h"

namespace Vyr {

namespace {
AppRenderer*& Installed() {
  static AppRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

OrvEdgeSlot<AppRenderer>& AppRendererEdge() {
  static OrvEdgeSlot<AppRenderer> edge("app renderer");
  return edge;
}

AppRenderer& GetAppRenderer() {
  static AppRenderer nothing;
  if (Installed()) return *Installed();
  OrvEdgeSlot<AppRenderer>& bound = AppRendererEdge();
  return bound.IsBound() ? *bound.Get() : nothing;
}

void SetAppRenderer(AppRenderer* renderer) { Installed() = renderer; }

AppGuiHooks& GetAppGuiHooks() {
  static AppGuiHooks hooks;
  return hooks;
}

namespace {
// The edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (AppRendererEdge(), GetAppGuiHooks(), true);
}  // namespace

}  // namespace Vyr
