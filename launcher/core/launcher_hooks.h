#pragma once
// Calls from the launcher core up into folders above it (the launcher settings, the application
// object, the platform's program starter), bound at start-up; the return-to-launcher callback the
// main menu installs; and one engine call that tests replace.
#include <functional>
#include <string>

#include "launcher/core/edges.h"

namespace Vyr {
class App;
}  // namespace Vyr

struct OrvLauncherHooks {
  // OrvSettings::UnloadLanguageDataPackage (launcher game id).
  OrvHook<void(int gameId)> unloadLanguageDataPackage{"core: unload language data package"};
  // The application object (OrvApp), null when none exists.
  OrvHook<Vyr::App*()> application{"core: application"};
  // OrvApp::PlayMusic (name, fade-out seconds); an empty name stops the music.
  OrvHook<void(const std::string& name, float fadeOut)> playMusic{"core: play music"};
  // The main menu's return-to-launcher hook: runs after the game object is gone.
  std::function<void()> returnToLauncher;
  // Replaces the sound manager's pause of the managed stream of that name (tests); unset, the
  // engine's sound manager is asked directly.
  std::function<void(const std::string& streamName)> pauseManagedStream;
  // Hands a program-run address ("steam://run/<number>/") to the desktop's opener. Called on a
  // detached thread with its own copy of the address.
  std::function<void(const std::string& address)> openRunAddress;
};

// The one hook table of the launcher core.
OrvLauncherHooks& GetOrvLauncherHooks();
