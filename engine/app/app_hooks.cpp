#include "engine/app/app_hooks.h"

namespace Vyr {

namespace {
AppRenderer*& Installed() {
  static AppRenderer* renderer = nullptr;
  return renderer;
}
AppRenderer*& Default() {
  static AppRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

AppRenderer& GetAppRenderer() {
  static AppRenderer nothing;
  if (Installed()) return *Installed();
  return Default() ? *Default() : nothing;
}

void SetAppRenderer(AppRenderer* renderer) { Installed() = renderer; }
void SetDefaultAppRenderer(AppRenderer* renderer) { Default() = renderer; }

AppGuiHooks& GetAppGuiHooks() {
  static AppGuiHooks hooks;
  return hooks;
}

}  // namespace Vyr
