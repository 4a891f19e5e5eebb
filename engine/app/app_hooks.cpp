#include "engine/app/app_hooks.h"

namespace Vyr {

namespace {
AppRenderer*& Installed() {
  static AppRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

AppRendererEdges& GetAppRendererEdges() { return Edges::Kept<AppRendererEdges>(); }

AppRenderer& GetAppRenderer() {
  static AppRenderer nothing;
  if (Installed()) return *Installed();
  EdgeSlot<AppRenderer>& bound = GetAppRendererEdges().Renderer;
  return bound.IsBound() ? *bound.Get() : nothing;
}

void SetAppRenderer(AppRenderer* renderer) { Installed() = renderer; }

AppGuiHooks& GetAppGuiHooks() { return Edges::Kept<AppGuiHooks>(); }

namespace {
// The edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetAppRendererEdges(), GetAppGuiHooks(), true);
}  // namespace

}  // namespace Vyr
