#pragma once
// Calls from the launcher main menu up into the launcher application (the application object, the
// loader), bound at start-up.
#include <cstdint>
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
  Vyr::Hook<void()> startReturnLoader{"menu: start return loader"};
  // Inserts an object into the application object's default group; false when refused.
  Vyr::Hook<bool(Vyr::Object* object)> insertIntoApp{"menu: insert into application"};
  // The application's feedback and newsletter side buttons (weak slots of OrvApp).
  Vyr::Hook<OrvSideButton*()> getFeedbackButton{"menu: feedback button"};
  Vyr::Hook<void(OrvSideButton*)> setFeedbackButton{"menu: set feedback button"};
  Vyr::Hook<OrvSideButton*()> getNewsletterButton{"menu: newsletter button"};
  // OrvApp's auto-start-done flag.
  Vyr::Hook<bool()> getAutoStartDone{"menu: auto start done"};
  Vyr::Hook<void(bool)> setAutoStartDone{"menu: set auto start done"};
  // The game's invite listener has handled the invite given on the command line (OrvApp's flag).
  Vyr::Hook<bool()> startupInviteConsumed{"menu: start-up invite consumed"};
  // OrvApp's pending lobby invite: the decimal lobby id kept until the player answers.
  Vyr::Hook<std::string()> getPendingInvite{"menu: pending lobby invite"};
  Vyr::Hook<void(const std::string&)> setPendingInvite{"menu: set pending lobby invite"};
  // The application holds an OrvMessageBox2 (the free-space check and the direct start wait for it).
  Vyr::Hook<bool()> appHoldsMessageBox{"menu: application holds a message box"};
  // OrvApp's hide-cursor flag, cleared when a start-up box asks for the pointer.
  Vyr::Hook<void(bool)> setCursorHidden{"menu: set cursor hidden"};
  // Opens the profile management window "Manage Profiles" in the application.
  Vyr::Hook<void()> openManageProfiles{"menu: open profile management"};
};

OrvMenuHooks& GetOrvMenuHooks();
