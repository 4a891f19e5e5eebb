#pragma once
// What a watcher in the child program asks of the screens: the one up in the app's active layers,
// whether a screen change is under way, an open message box, and the launcher's menu and the game's
// own pedestal; and what is up, for a watcher's report of where it stalled.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/app/app.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/pedestal.h"

namespace ScreenWatch {

template <class T>
T* AppScreen(const char* name = nullptr) {
  OrvApp* app = OrvApp::Instance();
  return app ? Vyr::Cast<T>(app->FindObject(name, T::StaticClass(), Vyr::App::ACTIVE_LAYERS)) : nullptr;
}

// No screen change under way: the screen shown is the one the player sees and acts on.
inline bool NavigatorIdle() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  return navigator && !navigator->GetActiveTransition() && navigator->GetQueuedCount() == 0;
}

// A message box up: over the screens, or in the game-wide layer where windows above a screen (an
// upgrade window, a card window) put their questions.
inline DskMessageBox* OpenMessageBox() {
  if (auto* box = AppScreen<DskMessageBox>()) return box;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common ? Vyr::Cast<DskMessageBox>(
                      common->FindObject(nullptr, DskMessageBox::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
                : nullptr;
}

// The launcher's menu while the game is not running.
inline OrvMainMenu* LauncherMenu() {
  OrvMainMenu* menu = OrvMainMenu::Instance();
  return menu && !DuskvaneGame::Instance() ? menu : nullptr;
}

inline OrvPedestal* OwnPedestal() {
  OrvMainMenu* menu = LauncherMenu();
  return menu && menu->GetPedestals() ? menu->GetPedestals()->GetOwnPedestal() : nullptr;
}

// What the player would see, in one line: the navigator's screen and any change under way, the app's
// layers, a message box and a tutorial over them.
inline std::string Describe() {
  std::string text;
  if (DskGUINavigator* navigator = DskGUINavigator::Instance())
    text += "screen " + std::to_string(int(navigator->GetCurrentScreen())) +
            (navigator->GetActiveTransition() ? ", changing" : "") + ", queued " +
            std::to_string(navigator->GetQueuedCount());
  else
    text += "no navigator";
  if (OrvApp* app = OrvApp::Instance()) {
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    text += "; layers:";
    for (Vyr::Object* layer : layers) text += " " + layer->GetName() + " (" + layer->GetClass()->GetName() + ")";
  }
  if (DskMessageBox* box = OpenMessageBox()) text += "; message box " + box->GetName();
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    if (Vyr::Object* tutorial = common->GetCurrentTutorial()) text += "; tutorial " + tutorial->GetName();
  return text;
}

}  // namespace ScreenWatch
