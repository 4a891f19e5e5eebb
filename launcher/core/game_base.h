#pragma once
// The launcher's view of a game: the game object derives from it, so the launcher can start,
// restart and leave the game, ask for its cursor, tell it about language changes and achievements
// and unmount the packages it mounted, without knowing the game's classes.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "engine/core/class_registry.h"

class OrvGameBase {
 public:
  static ::Vyr::CppClass* StaticClass();
  // Through the "OrvGameBase" descriptor; the game object's own class overrides both.
  virtual void* CastTo(const ::Vyr::Class* target);
  virtual ::Vyr::Class* GetClass() const;
  virtual ~OrvGameBase();

  // Starts loading the game's content behind a loader showing `picture` (a texture object, may be
  // null); OrvApp::Restart passes none.
  virtual void InitLoader(::Vyr::Object* picture) = 0;
  // Stored with each newly unlocked achievement level.
  virtual uint32_t GetAchievementTag() = 0;
  // Called by the achievement manager after a level was unlocked.
  virtual void OnAchievementUnlocked(int achievement, int level) = 0;
  // Sprite index of the launcher GUI texture used as cursor while the game runs.
  virtual int GetCursorSprite() = 0;
  // Called by the launcher settings after the main language changed.
  virtual void OnLanguageChanged() = 0;
  // Empties the application's layers, destroys the game object and calls the return-to-launcher
  // hook. The object is gone when this returns.
  virtual void ReturnToLauncher();
  // Extra fields of the feedback report.
  virtual std::map<std::string, std::string> GetFeedbackFields() = 0;

  // Unmounts the owned packages whose name begins with "emw_lang_" (pausing the streams that read
  // from a "_memstr" one first); the count removed.
  int UnloadLanguagePackages();

  // The current game base, null while only the launcher runs.
  static OrvGameBase* Instance();

  int gameId = 2;
  // Packages the game mounted into the root, each holding one reference of this list.
  std::list<::Vyr::Object*> ownedPackages;
  // Cleared by the game when a required package is missing.
  bool contentComplete = true;
  // Cleared by the game once its content has loaded.
  bool loadingPending = true;

 protected:
  OrvGameBase();
  OrvGameBase(const OrvGameBase&) = delete;
  OrvGameBase& operator=(const OrvGameBase&) = delete;
};
