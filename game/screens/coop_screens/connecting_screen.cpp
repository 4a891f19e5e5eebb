/*
 * Picks game tips and keeps one connecting screen for each battle start that asks for it.
 * DskConnectingGUI's constructor calls the picker, so a new screen brings its own tip. Showing and
 * hiding meet in the Held map: a wanted notice stores the screen under its start, and a later
 * unwanted one finds it there, takes it off the application and drops it.
 */
#include "game/screens/coop_screens/connecting_screen.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/app/app_hooks.h"
#include "engine/app/app_object.h"
#include "engine/core/class_registry.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"
#include "engine/render/sprite_info.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/connecting_gui.h"
#include "launcher/app/app.h"

namespace {
constexpr const char* kFallbackTip = "NO TOOLTIPS DEFINED CORRECTLY :(";

// Text longer than 63 characters would be cut to fit the buffer. A pattern with one placeholder
// leaves b unused, which printf allows.
std::string Format(const char* pattern, int32_t a, int32_t b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// A base-10 count from the whole text; nothing for an empty, partly numeric or non-positive one.
std::optional<uint32_t> ParseTipTotal(const std::string& text) {
  const std::optional<uint32_t> value = Vyr::ParseWholeNumber<uint32_t>(text);
  return value && *value > 0 ? value : std::nullopt;
}

// The screens of the battle starts that want one, by start. Kept to process end: a start destroyed at
// exit may still let go of its screen.
std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>& Held() {
  static auto* held = new std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>;
  return *held;
}
}  // namespace

std::string DskPickGameTip() {
  Vyr::Root* root = Vyr::Root::Get();
  if (!root) return kFallbackTip;
  Vyr::StringTable& strings = root->GetStringTable();
  if (!strings.HasString("game_tip_total")) return kFallbackTip;
  const std::optional<uint32_t> total = ParseTipTotal(strings.GetString("game_tip_total"));
  if (!total) return kFallbackTip;
  // Gives 0 to total - 1, so with a total of 12 a draw of 30 picks game_tip_006. The table's keys
  // have to run from 000 without gaps.
  const int32_t index = static_cast<int32_t>(Vyr::VisualRandomEngine().Next() % *total);
  if (root->GetInputState().padMode != 0) {
    // A tip without a pad text falls through to the plain one.
    const std::string pad = Format("game_tip_%03d_pad", index);
    if (strings.HasString(pad)) return strings.GetString(pad);
  }
  return strings.GetString(Format("game_tip_%03d", index));
}

void DskShowConnectingScreen(const DskConnectingScreenNotice& notice) {
  std::map<const void*, Vyr::StrongRef<DskConnectingGUI>>& held = Held();
  OrvApp* app = OrvApp::Instance();
  if (notice.wanted) {
    // The start's address serves purely as a key and is not dereferenced here.
    Vyr::StrongRef<DskConnectingGUI>& screen = held[notice.start];
    screen = new DskConnectingGUI("Connecting GUI");
    if (notice.shown && app) app->InsertObject(screen.Get());
    return;
  }
  auto found = held.find(notice.start);
  // An unknown start is ignored, so a repeated hide does nothing.
  if (found == held.end()) return;
  // Moved out before the erase so the screen outlives its map entry until RemoveObject is done.
  const Vyr::StrongRef<DskConnectingGUI> screen = std::move(found->second);
  held.erase(found);
  if (notice.shown && app) app->RemoveObject(screen.Get());
}
