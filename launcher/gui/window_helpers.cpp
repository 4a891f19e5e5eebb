#include "launcher/gui/window_helpers.h"

#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/frame.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/gui_utils.h"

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
  frame.EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) frame.RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
}

bool OrvLoadFrameFile(Vyr::GUIFrame& frame, const std::string& name, bool clear) {
  Vyr::File* file = GUIUtils::OpenFrameFile(name);
  if (!file) return false;
  Vyr::StrongRef<Vyr::File> hold(file);
  if (clear) OrvRemoveChildWidgets(frame);
  return frame.ImportLayout(file);
}

Vyr::Object* OrvSelectedPadObject(const Vyr::PadNavigationList& navigation) {
  if (navigation.selected < 0 || navigation.selected >= static_cast<int32_t>(navigation.targets.size())) return nullptr;
  return navigation.targets[static_cast<size_t>(navigation.selected)].frame;
}
