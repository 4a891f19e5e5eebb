#pragma once
// The launcher's main-menu scene: the screen after start-up and after every return from the game.
// It runs the opening timeline (menu reveal, pedestals, greeting), lets the player skip it, and
// covers the screen with a black fade while it switches.
#include <array>
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "launcher/menu/credits.h"
#include "launcher/menu/logo.h"
#include "launcher/menu/menu_avatar_button.h"
#include "launcher/menu/menu_background.h"
#include "launcher/menu/pedestals_manager.h"
#include "launcher/menu/welcome_label.h"

class OrvSideButton;
namespace Vyr {
class PadNavigationList;
}

class OrvMainMenu : public Vyr::AppObject, public Vyr::SingletonEx<OrvMainMenu> {
  VYR_DECLARE_CLASS(OrvMainMenu)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kCoverRiseRate = 3.0f;   // per second, while the cover flag is set
  static constexpr float kCoverFallRate = 1.5f;   // per second, once it is clear
  static constexpr float kMenuTime = 31.0f;
  static constexpr float kPedestalTime = 32.0f;
  static constexpr float kGreetingTime = 38.0f;

  OrvMainMenu(std::string name, bool skipIntro = false, bool showChangelog = false, bool showNews = false);
  ~OrvMainMenu() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  // Runs when control comes back from the game: starts the loader that builds a fresh menu.
  static void GainControl();

  // A pedestal hands over its game intro: the menu drives it for kLaunchTime seconds (after a fade
  // to black when `instant`), then gives it to the application and leaves.
  static constexpr float kLaunchTime = 10.0f;
  void BeginLaunch(Vyr::AppObject* target, bool instant);
  Vyr::AppObject* GetLaunchTarget() const { return launchTarget_.Get(); }
  // A pedestal starts its product: the launcher hands over to the game through the intro player, which
  // plays the product's intro (its high-definition and standard movies, sound and subtitles) when asked.
  void LaunchProduct(const std::string& codename, const std::array<std::string, 4>& introNames, bool withIntro);
  OrvPedestalsManager* GetPedestals() const { return pedestals_.Get(); }
  OrvLogo* GetLogo() const { return logo_.Get(); }
  float GetLaunchCountdown() const { return launchCountdown_; }
  bool IsLaunchFading() const { return launchFading_; }

  // The cover flag: while set the black cover rises; it clears when the cover is full.
  bool skipRequested = false;
  // The entry flag: the next update clears it and runs the entry steps (reveal at once) once.
  bool skipPending = false;

  float GetFade() const { return fade_; }
  bool IsMenuShown() const { return menuShown_; }
  bool IsSkipped() const { return skipped_; }
  bool IsGreeted() const { return greeted_; }
  bool AreDialogsEnabled() const { return dialogsEnabled_; }
  bool IsAutoStart() const { return autoStart_; }
  float GetMenuTimer() const { return menuTimer_; }
  float GetPedestalTimer() const { return pedestalTimer_; }
  float GetGreetingTimer() const { return greetingTimer_; }
  bool GetShowChangelog() const { return showChangelog_; }
  bool GetShowNews() const { return showNews_; }
  Vyr::Object* GetDialog() const { return dialog_.GetAs<Vyr::Object>(); }
  Vyr::Object* GetInviteBox() const { return inviteBox_.GetAs<Vyr::Object>(); }

  // The low-space box when the save folder's disk has less than kMinFreeBytes for the user; a
  // query that fails is logged and shows nothing.
  static constexpr uint64_t kMinFreeBytes = 52428800;
  void CheckFreeSpace();
  // The question "join the invite?" once while an invite is pending.
  void ShowInviteDialog();
  void ShowDifferentBackendInvite();
  // The info box when both slots of some profile were found corrupt: the save folder is at fault.
  void CheckCorruptSavePath();
  // Ctrl+Alt and a key run one of the launcher's crash tests, while "pleasecrashme.txt" exists.
  void UpdateCrashTest();
  // Rebuilds the pad targets (the side buttons last); without a pad only the pointer is hidden
  // while the opening or a launch plays.
  void RefreshPadNavigation();
  Vyr::PadNavigationList* GetPadNavigation() const { return padList_; }
  OrvCredits* GetCredits() const { return credits_.Get(); }
  // How far the logo has followed the credits down, 0..1, from the credits' reveal value.
  static float CreditsEase(float reveal);
  OrvMenuBackground* GetBackground() const { return background_.Get(); }
  OrvMenuAvatarButton* GetAvatarButton() const { return avatarButton_.Get(); }
  OrvWelcomeLabel* GetWelcomeLabel() const { return welcome_.Get(); }
  // Widget event ids the menu answers.
  static constexpr int32_t kEventCloseCredits = 14;
  static constexpr int32_t kEventManageProfiles = 15;
  // The launcher's Discord activity.
  static void UpdateRichPresence();
  static constexpr const char* kCrashTestFile = "pleasecrashme.txt";
  static constexpr const char* kPresenceImage = "duskvane_rp";

 private:
  // Launcher packages out, the menu out of the application, then the game: the launcher makes a
  // new menu when the game hands control back.
  void StartGameDirectly();
  void RevealMenu();
  void ApplySkip();
  // One start-up dialog step per frame; 0 when it started the game or asked the invite question.
  int UpdateStartupDialogs();
  // True once the intro was handed to the application and the menu left it.
  bool UpdateLaunch(Vyr::VyrTime dt);
  // The side tabs stay out while the menu is up; the pad's back button opens the feedback window and
  // its left shoulder the newsletter.
  void UpdateSideButtons();
  // Opens the supporter acknowledgement once the status says the player has not answered.
  void UpdateSupporterCheck();
  // Presents the next avatar the game has granted, in the avatar-unlocked window, while no other
  // window is open; a ticked avatar flies to the menu's avatar button.
  void UpdateAvatarUnlockOffer();

  Vyr::AppObjectList objects_{3};
  Vyr::StrongRef<OrvMenuBackground> background_;
  Vyr::StrongRef<OrvMenuAvatarButton> avatarButton_;  // with the launcher interface only
  Vyr::StrongRef<OrvCredits> credits_;
  Vyr::StrongRef<OrvWelcomeLabel> welcome_;  // with the launcher interface only
  Vyr::StrongRef<OrvPedestalsManager> pedestals_;
  Vyr::StrongRef<OrvLogo> logo_;  // in the menu once it is revealed
  bool supporterCheck_ = false;
  Vyr::PadNavigationList* padList_ = nullptr;  // the emulator's context, popped by the destructor
  float holdProgress_ = 0.0f;
  float skipHintAlpha_ = 0.0f;
  float menuTimer_ = kMenuTime;
  float pedestalTimer_ = kPedestalTime;
  float greetingTimer_ = kGreetingTime;
  float fade_ = 0.0f;
  // The launched intro, held here rather than in the menu's group, so that only the launch drive
  // updates it.
  Vyr::StrongRef<Vyr::AppObject> launchTarget_;
  float launchCountdown_ = 0.0f;
  bool launchFading_ = false;
  bool autoStart_ = false;
  bool greeted_ = false;
  bool skipped_ = false;
  bool menuShown_ = false;
  bool dialogsEnabled_ = false;
  bool autoStartEvaluated_ = false;
  bool showChangelog_ = false;
  bool showNews_ = false;
  bool newsDone_ = false;
  bool changelogDone_ = false;
  bool savePathDone_ = false;
  bool spaceDone_ = false;
  Vyr::WeakRef dialog_;     // the open news or changelog window
  Vyr::WeakRef inviteBox_;  // the open invite question
  OrvSideButton* feedbackButton_ = nullptr;    // one reference
  OrvSideButton* newsletterButton_ = nullptr;  // one reference
};
