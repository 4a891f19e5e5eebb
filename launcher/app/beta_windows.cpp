/*
 * Gives beta windows two shared helpers: one declares their widget group to the class system, the
 * other fills a frame from a package file opened through the root.
 */
#include "launcher/app/beta_windows.h"

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/window_helpers.h"

namespace OrvBetaWindowsShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Without a root the frame stays as it was and the caller gets no sign of it. The file name serves
// twice, once to open the file and once for the import.
void LoadPlainFrame(Vyr::GUIFrame* frame, const char* file) {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return;
  OrvImportFrameFile(*frame, root->OpenFile(file, true), file, false);
}

}  // namespace OrvBetaWindowsShared

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------
