#pragma once
// Calls from the launcher core up into folders above it (the launcher settings, the application
// object), bound at start-up; the return-to-launcher edge the main menu binds; and the platform's
// program starter.
#include <string>

#include "engine/core/edges.h"

namespace Vyr {
class App;
}  // namespace Vyr

struct OrvLauncherHooks {
  // OrvSettings::UnloadLanguageDataPackage (launcher game id).
  Vyr::Hook<void(int gameId)> unloadLanguageDataPackage{"core: unload language data package"};
  // The application object (OrvApp), null when none exists.
  Vyr::Hook<Vyr::App*()> application{"core: application"};
  // OrvApp::PlayMusic (name, fade-out seconds); an empty name stops the music.
  Vyr::Hook<void(const std::string& name, float fadeOut)> playMusic{"core: play music"};
  // The main menu's return-to-launcher call: runs after the game object is gone. Optional: the main
  // menu binds it when it is created, and a game started before any menu returns to none.
  Vyr::Hook<void()> returnToLauncher{"core: return to launcher", Vyr::Edges::OPTIONAL};
  // Hands a program-run address ("steam://run/<number>/") to the desktop's opener. Called on a
  // detached thread with its own copy of the address. Optional: this build has no starter for the
  // platform's run addresses, so a launch logs that it cannot start the product and keeps the root.
  Vyr::Hook<void(const std::string& address)> openRunAddress{"core: open run address", Vyr::Edges::OPTIONAL};
};

// The one hook table of the launcher core.
OrvLauncherHooks& GetOrvLauncherHooks();
