#pragma once
// The party screen between the floors of a run: a ready button and a leave button around the
// party. The player picks the next destination on the run progress bar and marks ready. The base
// holds what both party screens share; the single-player screen starts the floor's battle itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/ready_button.h"

class DskCharacterInstanceBase;
class DskCharacterSlotWidget;
class DskEndlessDraftController;
class DskEndlessModifierInstance;
class DskProgressBarFrame;
struct DskRunMapFloor;

namespace Vyr {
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
