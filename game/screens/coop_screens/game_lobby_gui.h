#pragma once
// The party screen between the floors of a run: a ready button and a leave button around the
// party. The player picks the next destination on the run progress bar and marks ready. The base
// holds what both party screens share; the single-player screen starts the floor's battle itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/ready_button.h"

class DskBattleControllerSingle;
class DskBattleGUI;
class DskBattleRunner;
class DskCharacterInstanceBase;
class DskCharacterInstanceSingle;
class DskCharacterSlotWidget;
class DskEndlessDraftController;
class DskEndlessModifierInstance;
class DskProgressBarFrame;
struct DskRunMapFloor;

namespace Vyr {
class GUIButton;
class GUIWidget;
}  // namespace Vyr

class DskGameLobbyGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskGameLobbyGUI)
 public:
  enum Group : Vyr::VyrGroup { CONTROLS = 0, CHARACTER_INSTANCE = 1 };
  enum ButtonId : int32_t { LEAVE = 0, READY = 1 };
  // What the ready button does next.
  enum ReadyStatus : int32_t {
    READY_CHOOSE_DESTINATION = 0,
    READY_POSSIBLE = 1,
    READY_CHOOSE_MODIFIER = 2,
    READY_WAITING = 3,
    READY_PLAY = 4
  };
  static constexpr const char* kInstanceName = "Lobby";
  static constexpr const char* kLeaveButtonFile = "frames\\lobby\\button_leave.vyr";
  static constexpr const char* kProgressBarTitleFile = "frames\\character_details\\progress_bar_title.vyr";
  // Offered beside the bar's top right corner when the bar opens.
  static constexpr const char* kProgressBarTutorial = "progress_bar";
  static constexpr float kProgressBarTutorialRight = 25, kProgressBarTutorialAbove = 7;
  static constexpr const char* kButtonFont = "fonts\\fontin15ptbold.vyr";
  static constexpr const char* kLargeButtonFont = "fonts\\fontin17pt.vyr";
  static constexpr float kReadyButtonFromBottom = 240;
  static constexpr int kSlotCount = 3;
  // The three places, left to right; the middle one holds the player's hero.
  static constexpr float kSlotPositions[kSlotCount][2] = {{55, 85}, {736, 30}, {1415, 85}};

  explicit DskGameLobbyGUI(std::string name = "unnamed", int32_t mode = 0, int32_t variant = 0);
  ~DskGameLobbyGUI() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls, oldest first: the newest is drawn on top.
  int Render(Vyr::VyrTime elapsed) override;

  // Opens the hero's run progress bar in the common overlay, with its title.
  void OpenProgressBar(DskCharacterInstanceBase* hero);
  // Centred, above the bottom of the screen.
  void LayoutReadyButton();
  // The state and its label; the button is usable from then on.
  void SetReadyStatus(int32_t status);
  // The larger button font in the large text interface.
  void ApplyButtonFonts();

  int32_t GetMode() const { return mode_; }
  int32_t GetVariant() const { return variant_; }
  int32_t GetReadyStatus() const { return readyStatus_; }
  DskReadyButton* GetReadyButton() const { return readyButton_.Get(); }
  Vyr::GUIWidget* GetLeaveButton() const { return leaveButton_.Get(); }
  DskProgressBarFrame* GetProgressBar() const;
  Vyr::GUIWidget* GetProgressBarTitle() const;
  // The open endless modifier selection and permanent-modifier notice, or null.
  Vyr::GUIWidget* GetModifierSelection() const;
  Vyr::GUIWidget* GetModifierInfo() const;
  // The co-op screen's solo-start popup while open, else null.
  virtual Vyr::GUIWidget* GetSoloPopup() const { return nullptr; }
  // The slot widget of a visual place (0 left, 1 middle, 2 right).
  DskCharacterSlotWidget* GetSlot(int place) const { return place >= 0 && place < kSlotCount ? slots_[place].Get() : nullptr; }
  // Permanent modifiers granted and not presented yet; the last one is presented first.
  const std::vector<Vyr::StrongRef<DskEndlessModifierInstance>>& GetPendingModifierInfos() const {
    return pendingModifierInfos_;
  }

 protected:
  void BuildWidgets();
  // The hero's active permanent endless modifiers not presented yet.
  void CollectPendingModifierInfos(DskCharacterInstanceBase* hero);
  // The next permanent-modifier notice, once the previous one has closed.
  void PresentNextModifierInfo();
  // The draft controller's selection of the floor's endless modifier, shown on this screen; the pad
  // focus goes to its first card.
  void OpenModifierSelection(DskEndlessDraftController* controller, DskCharacterInstanceBase* hero);
  // Asks the common overlay to pass on to the pad navigation that `widget` takes the focus.
  static void RequestPadFocus(Vyr::GUIWidget* widget);
  // The run's current floor record, or null when the map does not hold that floor.
  static const DskRunMapFloor* CurrentFloorRecord(DskCharacterInstanceBase* hero);
  // Enter pressed this frame, unless the input is blocked.
  static bool EnterPressed();
  // Takes the bar and its title out of wherever they were shown.
  void CloseProgressBar();
  // The town billboard of a visual place shows the hero's look; null shows nobody there.
  static void ShowInTown(int place, DskCharacterInstanceBase* hero, bool away = false);

  int32_t mode_ = 0;
  int32_t variant_ = 0;
  bool refresh_ = false;
  int32_t readyStatus_ = READY_CHOOSE_DESTINATION;
  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  Vyr::StrongRef<DskReadyButton> readyButton_;
  Vyr::StrongRef<Vyr::GUIWidget> leaveButton_;
  Vyr::WeakRef progressBar_;
  Vyr::WeakRef progressBarTitle_;
  Vyr::WeakRef modifierSelection_;
  Vyr::WeakRef modifierInfo_;
  Vyr::StrongRef<DskCharacterSlotWidget> slots_[kSlotCount];
  std::vector<Vyr::StrongRef<DskEndlessModifierInstance>> pendingModifierInfos_;
};

class DskGameLobbyGUISingle : public DskGameLobbyGUI {
  VYR_DECLARE_CLASS(DskGameLobbyGUISingle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskGameLobbyGUISingle(std::string name = "unnamed", int32_t mode = 0, int32_t variant = 0);
  ~DskGameLobbyGUISingle() override;

  static constexpr const char* kDraftControllerName = "Endless Draft Controller";
  static constexpr const char* kConfirmTitle = "comp_map_change_confirm_title";
  static constexpr const char* kConfirmText = "comp_map_change_confirm_msg";
  static constexpr const char* kConfirmYes = "comp_map_change_confirm_yes";
  static constexpr const char* kConfirmNo = "comp_map_change_confirm_no";
  static constexpr const char* kCompanionTitleFont = "fonts\\tiresias18pt.vyr";
  static constexpr const char* kCompanionTitlePositive = "companion_destination_title_positive";
  static constexpr const char* kCompanionTitleNegative = "companion_destination_title_negative";

  // Takes the hero chosen on the character select screen. A hero whose run map does not hold its
  // current floor's paths is refused: logged, false, and the screen stays without a hero. An endless
  // hero gets the screen's draft controller, its permanent modifiers and their notices.
  bool Init(DskCharacterInstanceSingle* hero);
  // Whether Init takes the hero on that floor: its run map holds paths there to choose and fight.
  static bool TakesHeroOn(DskCharacterInstanceBase* hero, int32_t floor);
  // Starts the current floor's battle once its destination is chosen; false, doing nothing, before.
  // An endless hero picks up the floor's modifier and leaves with every drafted modifier applied.
  bool Play();
  // No destination chosen: 0; an endless floor still to draft: 2; otherwise play (4).
  void UpdateReadyStatus();

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskCharacterInstanceSingle* GetHero() const { return hero_.Get(); }
  DskEndlessDraftController* GetDraftController() const;

  // A single-player battle takes the application's screens as a player's way in gives it them: the
  // runner goes in before the battle screen it draws under, the controller starts with the hero, the
  // screen left (`leaving`, may be null) goes out, and the town stays loaded under the battle but is
  // no longer updated and drawn as a screen. Every start of a single-player battle goes through here.
  static void EnterBattle(DskBattleRunner* runner, DskBattleGUI* screen, DskBattleControllerSingle* controller,
                          DskCharacterInstanceSingle* hero, Vyr::Object* leaving);

 private:
  // The ready button or Enter: the progress bar until a destination is chosen, then the battle.
  void Ready();
  // A path chosen on a bar: the hero's, or a companion's, whose change of its own path uses one of
  // the hero's companion map changes, asked first when `allowConfirmation` is set.
  void ProcessPathSelectedEvent(int32_t side, Vyr::Object* sender, bool allowConfirmation);
  void AskCompanionPathChange(int32_t side, DskProgressBarFrame* bar);
  // The companion's map, locked when no change is left, under a title saying how many are.
  void OpenCompanionProgressBar(DskCharacterInstanceBase* companion);
  // The confirmation box takes the input while it is open.
  bool IsInputBlocked() const;
  // The leave button: back to the hero select screen with this screen's mode and variant.
  void Leave();
  // At the darkest point of the fade: the battle screen and its controller replace this screen.
  void StartBattle();
  // The hero's and the companions' endless torments rebuilt from the drafted modifiers; with
  // `force` the modifiers not picked up yet count too.
  void ApplyEndlessModifiers(bool force);
  // The party as the screen shows it, with its endless torments.
  void RefreshSlots();

  Vyr::SingleObjectDynGroup<DskCharacterInstanceSingle> hero_;
  Vyr::StrongRef<DskEndlessDraftController> draftController_;
  Vyr::WeakRef confirmBox_;
  int32_t pendingPathChoice_ = 0;
  Vyr::WeakRef pendingPathSender_;
  bool leaving_ = false;
};
