#pragma once
// Development commands that set the player's long-term unlock progress to all or nothing, in
// three areas: cosmetics, class unlocks (cards, artifacts, class availability and torments) and
// companions. Created by class name; each command marks the global progress for saving.
#include "engine/core/object.h"

class DskCharacterClass;

class DskDebugUnlocks : public Vyr::Object {
  VYR_DECLARE_CLASS(DskDebugUnlocks)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskDebugUnlocks(std::string name = "unnamed") : Object(std::move(name)) {}

  static void UnlockAllCosmetics();
  static void LockAllCosmetics();
  static void UnlockAllCharacterUnlocks();
  static void LockAllCharacterUnlocks();
  static void UnlockAllCompanions();
  static void LockAllCompanions();
  // Every card and artifact of the class into the unlock list; its unlock level the highest seen.
  static void UnlockClass(DskCharacterClass* cls);
};
