#include "launcher/services/services_hooks.h"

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
