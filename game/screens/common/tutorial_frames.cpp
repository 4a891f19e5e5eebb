/*
 * Gathers the text widgets below an object by a depth-first walk and defines the tag that
 * identifies the skip event.
 */
#include "game/screens/common/tutorial_frames.h"

#include <set>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/core/log_fail.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/render/primitives.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "launcher/gui/gui_utils.h"

using namespace DskTutorialFramesShared;

namespace DskTutorialFramesShared {

// Every text widget below `root`, in all groups and at any depth, each once, in the order met.
void CollectTextWidgets(Vyr::Object* root, std::set<Vyr::Object*>& seen,
                        std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& out) {
  std::vector<Vyr::Object*> children;
  root->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) {
    // A child reached before is passed over with its whole subtree, which keeps the result free of
    // duplicates and ends the recursion if objects refer to each other in a circle. For a root
    // holding a panel with text A, then text B, the result is A, B.
    if (!seen.insert(child).second) continue;
    if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(child)) out.emplace_back(text);
    CollectTextWidgets(child, seen, out);
  }
}

}  // namespace DskTutorialFramesShared

// The address of this byte is the event's kind; its value does not matter.
const char DskEventSkipTutorials::kKind = 0;

// ---- full frame

// ---- contextual popup
