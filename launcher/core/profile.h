#pragma once
// The launcher's player profile: the small per-player state of the launcher layer, kept by the save
// manager in its "Profiles" group and saved automatically when it changes.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/core/object.h"

// Automatic profile saving; the start-up turns it off until the game has loaded its progress.
extern std::atomic<bool> ProfileSavingEnabled;

class OrvProfile : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(OrvProfile)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 7;
  // A profile whose name starts with this is a test profile.
  static constexpr const char* kTestCode = "qa7tp";

  OrvProfile(const std::string& name, bool beta = false);
  ~OrvProfile() override;

  // The save manager's current profile when it is a launcher profile.
  static OrvProfile* GetCurrent();
  // A profile named `proposed` when that is a valid profile name, else "Player", inserted into the
  // save manager and made current. Null when the save manager refuses it.
  static OrvProfile* CreateProfile(const std::string& proposed);
  // True for names a profile may carry: the allowed characters only, and not the global area's name.
  static bool IsAcceptableName(const std::string& name);

  int Update(Vyr::VyrTime elapsed) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  Vyr::Object* Duplicate(const std::string& newName) override;

  bool GetBeta() const { return beta_; }
  void SetBeta(bool value) { Set(beta_, value); }
  bool GetTestProfile() const { return testProfile_; }
  void SetTestProfile(bool value) { Set(testProfile_, value); }
  bool GetGamePlayedEmw() const { return gamePlayedEmw_; }
  void SetGamePlayedEmw(bool value) { Set(gamePlayedEmw_, value); }
  bool GetGamePlayedThird() const { return gamePlayedThird_; }
  void SetGamePlayedThird(bool value) { Set(gamePlayedThird_, value); }
  bool GetShowAvatarUnlockedWindow() const { return showAvatarUnlocked_; }
  void SetShowAvatarUnlockedWindow(bool value) { Set(showAvatarUnlocked_, value); }
  bool GetShowAvatarAutoResearchedWindow() const { return showAvatarAutoResearched_; }
  void SetShowAvatarAutoResearchedWindow(bool value) { Set(showAvatarAutoResearched_, value); }
  const std::string& GetLastPlayedGame() const { return lastPlayedGame_; }
  void SetLastPlayedGame(const std::string& value) { Set(lastPlayedGame_, value); }
  // The remembered e-mail address (the record's text field of version 2 on).
  const std::string& GetEmail() const { return email_; }
  // Stores the address and marks the profile for saving, also when it is unchanged.
  void SetEmail(const std::string& value) { Set(email_, value); }
  bool GetShowSurvey() const { return showSurvey_; }
  void SetShowSurvey(bool value) { Set(showSurvey_, value); }
  bool GetHighlightShown() const { return highlightShown_; }
  void SetHighlightShown(bool value) { Set(highlightShown_, value); }
  bool GetShowNewsletter() const { return showNewsletter_; }
  void SetShowNewsletter(bool value) { Set(showNewsletter_, value); }
  int32_t GetAvatarId() const { return avatarId_; }
  void SetAvatarId(int32_t value) { Set(avatarId_, value); }
  bool GetReservedFlag6() const { return reservedFlag6_; }
  bool GetReservedFlag7() const { return reservedFlag7_; }
  int32_t GetVersion() const { return version_; }
  bool IsDirty() const { return dirty_; }
  void SetDirty(bool value) { dirty_ = value; }
  // The survey is offered to players of the first launcher game who have not closed it.
  bool ShouldOfferSurvey() const { return showSurvey_ && lastPlayedGame_ == "emw"; }

 private:
  template <class T>
  void Set(T& field, const T& value) {
    field = value;
    dirty_ = true;
  }

  bool beta_ = false;
  bool testProfile_ = false;
  bool gamePlayedEmw_ = false;
  bool gamePlayedThird_ = false;
  bool showAvatarUnlocked_ = true;
  bool showAvatarAutoResearched_ = true;
  std::string lastPlayedGame_;
  std::string email_;
  bool showSurvey_ = true;
  bool highlightShown_ = false;
  bool showNewsletter_ = true;
  int32_t avatarId_ = 1;
  bool reservedFlag6_ = false;
  bool reservedFlag7_ = false;
  int32_t version_ = kVersion;
  bool dirty_ = false;
};
