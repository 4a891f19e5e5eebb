#pragma once
// What a watcher in the child program asks of the screens: the one up in the app's active layers,
// and whether a screen change is under way.
#include "engine/core/object.h"
#include "game/screens/navigator.h"
#include "launcher/app/app.h"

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

}  // namespace ScreenWatch
