/*
 * Builds a resolution-changed event on the stack and passes it straight to the options window's
 * ProcessEvent, so that window has handled it before TellOptions returns; without an options
 * instance the call does nothing.
 */
#include "launcher/gui/window_display_mode.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/root.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution.h"

namespace OrvWindowDisplayModeShared {

void TellOptions(Vyr::Object* sender) {
  if (OrvWindowOptions* options = OrvWindowOptions::Instance()) {
    Vyr::Event changed(&OrvResolutionChangedEvent, 1, sender);
    options->ProcessEvent(&changed);
  }
}

}  // namespace OrvWindowDisplayModeShared
