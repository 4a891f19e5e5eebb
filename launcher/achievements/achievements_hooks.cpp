/*
 * Keeps the hook table in a function-local static, built on first use.
 */
#include "launcher/achievements/achievements_hooks.h"

OrvAchievementsHooks& GetOrvAchievementsHooks() {
  static OrvAchievementsHooks hooks;
  return hooks;
}
