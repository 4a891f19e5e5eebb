/*
 * Moves the widgets of a loaded file into an existing widget and hands back the position and size
 * of the file's root, which is then let go.
 */
#include "game/screens/battle_gui/battle/battle_frame.h"

#include <vector>

#include "engine/gui/gui_widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace DskBattleFrame {

std::optional<LoadedRoot> AdoptFrame(Vyr::GUIWidget* into, const std::string& file) {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(file));
  if (!root) return std::nullopt;
  LoadedRoot loaded{root->GetPosition(), root->GetSize()};
  // A copy, because RemoveObject changes the group that is being walked.
  const std::vector<Vyr::GUIWidget*> children(root->Widgets().Members().begin(), root->Widgets().Members().end());
  for (Vyr::GUIWidget* child : children) {
    // Holds the child between leaving one group and entering the other.
    Vyr::StrongRef<Vyr::GUIWidget> keep(child);
    root->RemoveObject(child, Vyr::GUIWidget::WIDGETS, 0);
    if (into->InsertObject(child, Vyr::GUIWidget::WIDGETS, 0) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  }
  return loaded;
}

}  // namespace DskBattleFrame
