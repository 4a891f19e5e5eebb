#include "launcher/services/services_hooks.h"

#include "engine/render/graphics.h"

OrvServicesHooks& GetOrvServicesHooks() {
  static OrvServicesHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvServicesHooks(), true);
}  // namespace

OrvServicesSettings& GetOrvServicesSettings() {
  static OrvServicesSettings settings;
  return settings;
}

namespace OrvServices {

float ScreenHeight() {
  int32_t height = DX8::DesignHeight();
  return height > 0 ? static_cast<float>(height) : 720.0f;
}

}  // namespace OrvServices
