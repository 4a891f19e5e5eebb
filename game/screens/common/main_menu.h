#pragma once
// The game's first screen: the menu frame over a looping background video, its buttons, and the
// fade back to the launcher.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/app/fade_transition.h"
#include "engine/app/transition.h"
#include "engine/core/dyn_group.h"
#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/unlock_data.h"

class IDskGame;
class OrvProfile;
struct DskReconnectCookie;

namespace Vyr {
class GUIButton;
class GUIFrame;
class GUISpriteWidget;
class GUIWidget;
class VyrVideoPlayer2;
}  // namespace Vyr

// The screens the main menu opens that stand above it. Bound once at start-up by the program
// (DskGameLayer::BindRulesEdges) and required: unbound, the menu logs the slot and opens nothing.
class IDskMainMenuScreens {
 public:
  virtual ~IDskMainMenuScreens() = default;
  // The single-player and the co-op hero selections of the game mode (0 standard, 1 endless).
  virtual Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectSingle(int32_t gameMode) = 0;
  virtual Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectMulti(int32_t gameMode) = 0;
  // The co-op hero selection NewCharacterSelectMulti made rejoins the lobby of the record.
  virtual void BeginReconnectJoin(Vyr::AppObject* select, const DskReconnectCookie& rejoin) = 0;
  // The popup announcing a cosmetic unlock, heard by the observer.
  virtual Vyr::StrongRef<Vyr::GUIFrame> NewUnlockPopup(const DskUnlockItem& item, Vyr::Object* observer) = 0;
  virtual void PlayUnlockBadgeSound() = 0;
  // The Twitch link window for the game's progress and the profile, with one reference for the caller.
  virtual Vyr::GUIFrame* NewTwitchLinkWindow(IDskGame* game, OrvProfile* profile) = 0;
  // The statistics frame over the menu, the event it sends when a section is chosen, and what a
  // chosen section opens: the awards window, a statistics screen, or nothing it knows.
  virtual Vyr::StrongRef<Vyr::GUIWidget> NewStatisticsFrame() = 0;
  virtual bool IsStatisticsEvent(const Vyr::VyrEvent* event) = 0;
  enum StatisticsSection : uint8_t { SECTION_AWARDS, SECTION_SCREEN, SECTION_UNKNOWN };
  virtual StatisticsSection SectionOf(int32_t eventId) = 0;
};

struct DskMainMenuEdges {
  Vyr::EdgeSlot<IDskMainMenuScreens> Screens{"main menu: screens it opens"};
};

DskMainMenuEdges& GetDskMainMenuEdges();

class DskMainMenuGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskMainMenuGUI)
 public:
  static constexpr const char* kFrameFile = "frames\\main_menu\\main_menu.vyr";
  static constexpr const char* kVideoFile = "main_menu_loop.ogv";
  // The town's camera frame behind the menu when the video is off.
  static constexpr const char* kTownCameraFrame = "CathCloseup2";
  enum Button : int32_t {
    SINGLEPLAYER = 1,
    MULTIPLAYER = 2,
    STATISTICS = 3,
    ALMANAC = 4,
    OPTIONS = 5,
    BACK = 6,
    EXIT = 7,
    TWITCH = 8,
  };

  explicit DskMainMenuGUI(std::string name = "unnamed");
  ~DskMainMenuGUI() override;

  int Update(Vyr::VyrTime dt) override;
  // 0 when the menu consumed the event.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  Vyr::GUIButton* GetButton(Button button) const { return buttons_[button - 1].Get(); }
  Vyr::VyrVideoPlayer2* GetVideo() const { return video_.Get(); }
  Vyr::StdVectorDynGroup<Vyr::GUIWidget, 0>& Widgets() { return widgets_; }
  Vyr::GUISpriteWidget* GetVignette(bool narrow) const { return (narrow ? vignette16x10_ : vignette16x9_).Get(); }

  // The single-player road: a transition to the single-player hero selection of the game mode
  // (0 standard, 1 endless).
  void StartSingleplayer(int32_t gameMode);
  // The single-player hero selection for the game mode; null when that screen is not in the program.
  static Vyr::StrongRef<Vyr::AppObject> CreateCharacterSelectSingle(int32_t gameMode);
  // The co-op road: a transition to the co-op hero selection of the game mode. With `useRejoinRecord` the
  // connectivity check's rejoin record, when it holds one, gives the game mode and the hero selection rejoins its
  // lobby; the check's record is then cleared either way.
  void StartMultiplayer(int32_t gameMode, bool useRejoinRecord = false);
  // The offer to rejoin the interrupted co-op game, over the menu.
  void ShowReconnectionPrompt();
  static Vyr::StrongRef<Vyr::AppObject> CreateCharacterSelectMulti(int32_t gameMode);
  // Queues the fade from the screen `from` back to a new menu: the game bars go as it starts, the town
  // alone stays under the menu. Without a navigator the menu comes at once.
  static void QueueReturn(int32_t from);
  // The application's screens give way to the town alone and a new menu.
  static void ReplaceScreens();
  // The Twitch link window for the current save profile, over the menu in the common GUI.
  void OpenTwitchWindow();
  // True while a window of the menu's own (statistics, a message box) is open over its buttons.
  bool HasWindowOver();
  // Enter plays alone, the menu's first button, while nothing is open over the menu.
  void HandleEnterKey();

  // Set by the code that makes the menu after the game's start or a closed co-op lobby: the menu
  // then offers to rejoin an interrupted co-op game once co-op is available.
  bool reconnectionCheck = false;

  enum UnlockState : uint8_t { UNLOCKS_IDLE = 0, UNLOCKS_COLLECT = 1, UNLOCKS_SHOW = 2 };
  uint8_t GetUnlockState() const { return unlockState_; }
  size_t GetPendingUnlockCount() const { return pendingUnlocks_.size(); }
  Vyr::Object* GetCurrentUnlockFrame() const { return currentUnlock_.GetAs<Vyr::Object>(); }

 private:
  // Announces the seasonal cosmetics in season and not announced yet: collected once, recorded at
  // once, then shown one popup at a time, the last collected first.
  void UpdateUnlockSequence();
  void CreateBackground();
  // Enabled while co-op is available, else disabled with the reason as its tooltip; true when available.
  bool UpdateMultiplayerButton();
  void LoadMenuFrame();
  void ApplyVignette();
  void BindButtons();
  void PlaceTwitchButton();
  void ReleaseWidgets();
  void OpenGameModeSelection(int32_t playKind);
  // A statistics menu's section request: the achievements window over the menu, or the statistics
  // screen with the section's frame; 0 when consumed.
  int OpenStatisticsSection(int32_t section);

  Vyr::StrongRef<Vyr::GUIButton> buttons_[8];
  Vyr::StrongRef<Vyr::GUISpriteWidget> vignette16x10_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> vignette16x9_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> video_;
  Vyr::StdVectorDynGroup<Vyr::GUIWidget, 0> widgets_;
  std::vector<DskUnlockItem> pendingUnlocks_;
  Vyr::WeakRef currentUnlock_;
  uint8_t unlockState_ = UNLOCKS_COLLECT;
};

// The fade back to the launcher: one second to black while the music fades, the game leaves, then
// one second back in over the launcher's menu.
class DskMenuLauncherTransition : public Vyr::FadeTransition {
  VYR_DECLARE_CLASS(DskMenuLauncherTransition)
 public:
  explicit DskMenuLauncherTransition(std::string name = "unnamed");
  ~DskMenuLauncherTransition() override;
  void OnMidpoint() override;
};
