#include "engine/app/app_hooks.h"

namespace Vyr {

namespace {
AppRenderer*& Installed() {
  static AppRenderer* renderer = nullptr;
  return renderer;
}
}  // namespace

AppRenderer& GetAppRenderer() {
  static AppRenderer nothing;
  return Installed() ? *Installed() : nothing;
}

void SetAppRenderer(AppRenderer* renderer) { Installed() = renderer; }

AppGuiHooks& GetAppGuiHooks() {
  static AppGuiHooks hooks;
  return hooks;
}

}  // namespace Vyr
