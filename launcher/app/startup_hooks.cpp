/*
 * Function-local statics build both tables on first use; callers share them.
 */
#include "launcher/app/startup_hooks.h"

OrvStartupHooks& GetOrvStartupHooks() {
  static OrvStartupHooks hooks;
  return hooks;
}

OrvStartupConfig& GetOrvStartupConfig() {
  static OrvStartupConfig config;
  return config;
}
