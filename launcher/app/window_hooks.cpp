/*
 * Returns one shared hook table, built on the first call.
 */
#include "launcher/app/window_hooks.h"

OrvWindowHooks& GetOrvWindowHooks() {
  static OrvWindowHooks hooks;
  return hooks;
}
