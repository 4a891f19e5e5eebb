#include "launcher/menu/menu_hooks.h"

#include "launcher/core/mod_config.h"

OrvMenuHooks& GetOrvMenuHooks() {
  static OrvMenuHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvMenuHooks(), true);
}  // namespace

int OrvMenuCustomSetting(const std::string& name, int fallback) {
  if (auto& hook = GetOrvMenuHooks().customSetting) return hook(name, fallback);
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  if (name == "skip_to_game") return config->skipToGame;
  if (name == "emw_feedback_widget") return config->feedbackWidget;
  if (name == "launcherGUI") return config->launcherGUI;
  return fallback;
}
