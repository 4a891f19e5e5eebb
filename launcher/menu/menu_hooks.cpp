#include "launcher/menu/menu_hooks.h"

OrvMenuHooks& GetOrvMenuHooks() {
  static OrvMenuHooks hooks;
  return hooks;
}
