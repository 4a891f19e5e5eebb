/*
 * Gives the launcher's windows common access to key state, drawers and frame files. The key tests
 * go through the Root instance and answer false when there is none. OrvLoadFrameFile only opens
 * the file; OrvImportFrameFile does the rest, and a null file and a failed import both end there
 * in the same log line, abandoned window and error box.
 */
#include "launcher/gui/window_helpers.h"

#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/text_markup.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/message_box2.h"

namespace OrvWindowInput {

bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

bool KeyDown(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyDown(key);
}

void Consume() {
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

bool GameRuns() { return OrvGameBase::Instance() != nullptr; }

}  // namespace OrvWindowInput

void OrvRemoveChildWidgets(Vyr::GUIFrame& frame) {
  std::vector<Vyr::Object*> children;
  // The children are collected first, because removing them during the enumeration would change
  // the group being walked.
  frame.EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) frame.RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
}

void OrvUseLauncherDrawer(Vyr::GUIFrame& frame) {
  if (OrvGUIDrawer::Instance()) frame.SetCustomDrawer(OrvGUIDrawer::StaticClass()->GetName());
}

bool OrvLoadFrameFile(Vyr::GUIFrame& frame, const std::string& name, bool clear) {
  return OrvImportFrameFile(frame, GUIUtils::OpenFrameFile(name), name, clear);
}

bool OrvImportFrameFile(Vyr::GUIFrame& frame, Vyr::File* file, const std::string& name, bool clear) {
  // Holds the opened file for the whole import and lets go of it on either return.
  Vyr::StrongRef<Vyr::File> hold(file);
  if (file) {
    // The old children go before the import is tried, so a failed import does not bring them back.
    if (clear) OrvRemoveChildWidgets(frame);
    if (frame.ImportLayout(file)) return true;
  }
  Vyr::Log(Vyr::LOG_ERROR, "Window '%s' closed: its frame file %s did not load", frame.GetName().c_str(),
           name.c_str());
  frame.Abandon();
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("msg_tit_window_missing"));
  std::string text = Vyr::Root::Get()->GetStringTable().GetString("msg_window_missing");
  // The path's backslashes would start text escapes (the "\\l" of "frames\\lost" eats the letter).
  const std::string message = Vyr::FormatString(text, 1, Vyr::TextMarkup::Escape(name));
  box->Setup(nullptr, message, ORV_MSGBOX_BTN_OK, true, false, true);
  GetOrvGuiHooks().showAboveAll(box.Get());
  return false;
}

Vyr::Object* OrvSelectedPadObject(const Vyr::PadNavigationList& navigation) {
  // A negative index and one past the end both count as no selection, so an empty list gives null.
  if (navigation.selected < 0 || navigation.selected >= static_cast<int32_t>(navigation.targets.size())) return nullptr;
  return navigation.targets[static_cast<size_t>(navigation.selected)].frame;
}
