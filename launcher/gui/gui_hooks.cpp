#include "launcher/gui/gui_hooks.h"

OrvGuiHooks& GetOrvGuiHooks() {
  static OrvGuiHooks hooks;
  return hooks;
}
