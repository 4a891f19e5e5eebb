#pragma once
// Calls from the launcher main menu up into the launcher application (the application object, the
// loader), bound at start-up; and the save folder, the disk's free space, the crash tests, the
// command line, the audio device and the custom settings, which tests stand in for and which
// otherwise take the stated fallback.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/edges.h"

namespace Vyr {
class AppObject;
class Object;
}  // namespace Vyr
class OrvSideButton;

struct OrvMenuHooks {
  // Creates the return-to-menu OrvLoader "OrvLoader" with its "Loading" progress widget, the
  // package tasks "launcher" and "launcher_memstr" and the resource list "launcher.res", inserts it
  // into the application and starts it.
  OrvHook<void()> startReturnLoader{"menu: start return loader"};
  // Inserts an object into the application object's default group; false when refused.
  OrvHook<bool(Vyr::Object* object)> insertIntoApp{"menu: insert into application"};
  // The application's feedback and newsletter side buttons (weak slots of OrvApp).
  OrvHook<OrvSideButton*()> getFeedbackButton{"menu: feedback button"};
  OrvHook<void(OrvSideButton*)> setFeedbackButton{"menu: set feedback button"};
  OrvHook<OrvSideButton*()> getNewsletterButton{"menu: newsletter button"};
  // OrvApp's auto-start-done flag.
  OrvHook<bool()> getAutoStartDone{"menu: auto start done"};
  OrvHook<void(bool)> setAutoStartDone{"menu: set auto start done"};
  // The game's invite listener has handled the invite given on the command line (OrvApp's flag).
  OrvHook<bool()> startupInviteConsumed{"menu: start-up invite consumed"};
  // OrvApp's pending lobby invite: the decimal lobby id kept until the player answers.
  OrvHook<std::string()> getPendingInvite{"menu: pending lobby invite"};
  OrvHook<void(const std::string&)> setPendingInvite{"menu: set pending lobby invite"};
  // The application holds an OrvMessageBox2 (the free-space check and the direct start wait for it).
  OrvHook<bool()> appHoldsMessageBox{"menu: application holds a message box"};
  // OrvApp's hide-cursor flag, cleared when a start-up box asks for the pointer.
  OrvHook<void(bool)> setCursorHidden{"menu: set cursor hidden"};
  // Opens the profile management window "Manage Profiles" in the application.
  OrvHook<void()> openManageProfiles{"menu: open profile management"};
  // The absolute save folder (unset: the save manager's path).
  std::function<std::string()> saveFolder;
  // The bytes the user may still write on the disk of `path`; false with the error text when the
  // query fails (unset: the file system).
  std::function<bool(const std::string& path, uint64_t& available, std::string& error)> queryFreeSpace;
  // Runs one crash test of the launcher (unset: the real one, which ends the process).
  std::function<void(int test)> crashTest;
  // The command line holds "+connect_lobby" (unset: the program's arguments).
  std::function<bool()> hasConnectLobby;
  // Sound can be played: the audio layer has a device and a current context (unset: asks it).
  std::function<bool()> audioAvailable;
  // A custom setting by name (unset: the game's custom settings).
  std::function<int(const std::string& name, int fallback)> customSetting;
};

OrvMenuHooks& GetOrvMenuHooks();
// A custom setting through the hook above, else the game's custom settings, else `fallback`.
int OrvMenuCustomSetting(const std::string& name, int fallback);
