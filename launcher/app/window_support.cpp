/*
 * Gives the launcher's windows access to singletons that may not exist yet: the GUI layer, the
 * game and the root's input state are looked up on each call, and a missing one yields false or no
 * action. The event helpers fit together, as SendActivation builds an event that AsWidgetEvent
 * recognizes inside the window's ProcessEvent.
 */
#include "launcher/app/window_support.h"

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace OrvWindowSupport {

namespace {
constexpr int kThisGameId = 2;
}

std::string WithProductName(const std::string& patternId) {
  // The product name is itself a localized text, so it is looked up first and then put into the
  // pattern.
  std::string product = OrvLocalizedText("product_" + OrvGameInfo::GetGameName(kThisGameId));
  return Vyr::FormatString(OrvLocalizedText(patternId), 1, product);
}

bool HasGuiLayer() { return OrvGUILayer::Instance() != nullptr; }

bool InsertIntoGuiLayer(Vyr::GUIFrame* window) {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!layer || !window) return false;
  // A layer that refuses the window also gives false.
  return layer->InsertObject(window, Vyr::VYR_GROUP_DEFAULT) != Vyr::VYR_GROUP_NONE;
}

bool GameExists() {
  return OrvGameBase::Instance() != nullptr;
}

bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

bool PadBackPressed() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  Vyr::InputState& input = root->GetInputState();
  return !input.controllers.empty() && input.controllers[0] &&
         input.controllers[0]->IsPressed(Vyr::VyrController::BUTTON_B);
}

void BlockInputForFrame() {
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

// The kind is compared by address before the cast, because a plain VyrEvent carries no widget
// fields such as param. A widget kind left out of this list reaches the windows as null.
const Vyr::Event* AsWidgetEvent(const Vyr::VyrEvent* event) {
  if (!event) return nullptr;
  const void* k = event->kind;
  bool widgetKind = k == &Vyr::GUIEventActivated || k == &Vyr::GUIEventRightClicked ||
                    k == &Vyr::GUIEventSelectionChanged || k == &Vyr::GUIEventTextChanged ||
                    k == &Vyr::GUIEventTextLimitReached || k == &Vyr::GUIEventTooltipRequest ||
                    k == &Vyr::GUIEventFrameSwapped;
  return widgetKind ? static_cast<const Vyr::Event*>(event) : nullptr;
}

int SendActivation(Vyr::GUIFrame* window, int32_t id) {
  // The event lives on the stack, so it is valid only until ProcessEvent returns.
  Vyr::Event event(&Vyr::GUIEventActivated, id, window);
  return window->ProcessEvent(&event);
}

}  // namespace OrvWindowSupport
