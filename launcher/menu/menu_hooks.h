#pragma once
// Calls from the launcher main menu up into the launcher application (the application object, the
// loader, the game base). The integrator fills them in; an unset hook takes the stated fallback.
#include <functional>
#include <string>

namespace Vyr {
class AppObject;
class Object;
}  // namespace Vyr
class OrvSideButton;

struct OrvMenuHooks {
  // OrvGameBase's return-to-launcher callback: the menu installs OrvMainMenu::GainControl there
  // (unset: into the launcher core's hook table).
  std::function<void(void (*callback)())> setReturnToLauncher;
  // Creates the return-to-menu OrvLoader "OrvLoader" with its "Loading" progress widget, the
  // package tasks "launcher" and "launcher_memstr" and the resource list "launcher.res", inserts it
  // into the application and starts it.
  std::function<void()> startReturnLoader;
  // Inserts an object into the application object's default group; false when refused (unset: the
  // launcher core's application hook).
  std::function<bool(Vyr::Object* object)> insertIntoApp;
  // The application's feedback and newsletter side buttons (weak slots of OrvApp).
  std::function<OrvSideButton*()> getFeedbackButton;
  std::function<void(OrvSideButton*)> setFeedbackButton;
  std::function<OrvSideButton*()> getNewsletterButton;
  // Lays out the application's side buttons.
  std::function<void()> layoutSideButtons;
  // OrvApp's auto-start-done flag.
  std::function<bool()> getAutoStartDone;
  std::function<void(bool)> setAutoStartDone;
  // Starts the game directly (unmounts the launcher packages, starts the game object).
  std::function<void()> startGameDirectly;
  // The command line holds "+connect_lobby" (unset: the program's arguments); the game's invite
  // listener has handled that invite (unset: not yet).
  std::function<bool()> hasConnectLobby;
  std::function<bool()> startupInviteConsumed;
  // A custom setting by name (unset: the game's custom settings).
  std::function<int(const std::string& name, int fallback)> customSetting;
};

OrvMenuHooks& GetOrvMenuHooks();
