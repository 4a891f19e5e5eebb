#pragma once
// Calls from the launcher core up into folders above it (the launcher settings, the application
// object, the main menu, the platform's program starter), and one replaceable engine call. The integrator fills
// them in; every call site checks that a hook is set and otherwise skips the call.
#include <functional>
#include <string>

namespace Vyr {
class App;
}  // namespace Vyr

struct OrvLauncherHooks {
  // OrvSettings::UnloadLanguageDataPackage (launcher game id).
  std::function<void(int gameId)> unloadLanguageDataPackage;
  // The application object (OrvApp), null when none exists.
  std::function<Vyr::App*()> application;
  // OrvApp::PlayMusic (name, fade-out seconds); an empty name stops the music.
  std::function<void(const std::string& name, float fadeOut)> playMusic;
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
