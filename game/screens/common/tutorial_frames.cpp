#include "game/screens/common/tutorial_frames.h"

#include <set>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/text_widget.h"

using namespace DskTutorialFramesShared;

namespace DskTutorialFramesShared {

// Every text widget below `root`, in all groups and at any depth, each once, in the order met.
void CollectTextWidgets(Vyr::Object* root, std::set<Vyr::Object*>& seen,
                        std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& out) {
  std::vector<Vyr::Object*> children;
  root->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) {
    if (!seen.insert(child).second) continue;
    if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(child)) out.emplace_back(text);
    CollectTextWidgets(child, seen, out);
  }
}

}  // namespace DskTutorialFramesShared

const char DskEventSkipTutorials::kKind = 0;

// ---- full frame

// ---- contextual popup
