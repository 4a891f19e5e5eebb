/*
 * Holds what the share windows have in common: frame import, button lookup, the share event's
 * identity and the store's page settings, which start out empty.
 */
#include "launcher/services/share_windows.h"

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/window_helpers.h"

using Vyr::Root;

namespace OrvShareWindowsShared {

// A file that cannot be opened is logged and the import is still called, with a null file. Callers
// therefore check the buttons they look up, as OrvShareDialog does.
void ImportFrame(Vyr::GUIFrame& frame, const char* name) {
  Vyr::File* file = Root::Get()->OpenFile(name, false);
  if (!file) Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", name);
  OrvImportFrameFile(frame, file, name, false);
}

Vyr::GUIButton* FindButton(Vyr::GUIWidget* parent, const char* name) {
  return OrvFindChild<Vyr::GUIButton>(parent, name);
}

}  // namespace OrvShareWindowsShared

// Events are told apart by the address of their kind, so the value is irrelevant but there must be
// one definition. The header's extern declaration gives this const external linkage.
const char OrvShareDialogEvent = 0;

OrvStoreShareSettings& GetOrvStoreShareSettings() {
  static OrvStoreShareSettings settings;
  return settings;
}

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------
