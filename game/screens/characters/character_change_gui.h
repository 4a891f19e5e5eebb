#pragma once
// The co-op screen between floors on which a player swaps the hero they brought for another of their
// saved co-op heroes, or leaves to make a new one. It offers only the heroes the party would accept,
// says which torment levels (endless: floors) the party takes, and starts the party's agreement on
// Select; a waiting popup follows it to the party screen, or shows why the party refused.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/common/navigator.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class DskAcknowledgePopupWidget;
class DskChangeCharacterController;
class DskCharacterInstanceBase;
class DskCharacterDetailsMultiFrame;
class DskLobbyConnection;
class DskSelectCharacterFrame;

class DskCharacterChangeGUI : public Vyr::AppObject, public ICharacterSelectGUI {
  VYR_DECLARE_CLASS(DskCharacterChangeGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFloatingFile = "frames\\character_change\\floating.vyr";
  enum Group : Vyr::VyrGroup { CONTROLS = 0, CHARACTERS = 1 };
  enum EventId : int32_t { BACK = 101, SELECT = 102, PAUSE = 103 };
  // More heroes than this scroll the list.
  static constexpr size_t kVisibleHeroes = 8;
  // Nearer to the screen's edge the frames do not go.
  static constexpr float kSideMargin = 75;
  static constexpr float kDetailsShrink = 100;
  // Room the details panel keeps below its lowest widget.
  static constexpr float kDetailsMargin = 20;
  static constexpr float kLeaveDelay = 0.3f;

  // An inclusive range of torment points or floors.
  struct Range {
    int32_t low = 0;
    int32_t high = 0;
  };

  DskCharacterChangeGUI(int32_t mode, int32_t variant);
  // For the factories: mode 1, the standard variant.
  explicit DskCharacterChangeGUI(std::string name = "unnamed");
  ~DskCharacterChangeGUI() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls from the last to the first.
  int Render(Vyr::VyrTime dt) override;

  // ICharacterSelectGUI
  std::vector<Vyr::WeakRef> GetPadButtons() override;
  Vyr::GUIButton* GetBackButton() const override { return backButton_.Get(); }
  void PressBack() override;
  void PressPlay() override;

  void Layout();
  // Lists the loaded heroes the party would take; the first is shown.
  void OfferCharacters();
  void ShowCharacter(DskCharacterInstanceBase* hero);
  // The town's first hero figure shows the selected hero; nobody without one.
  void UpdateTownPreview();
  // Endless: a new hero starts on floor 1, so creation is offered only when the party takes floor 1.
  void UpdateCreateButton();
  // Asks the party to accept the selected hero and waits for the answer in a popup.
  void StartChange();
  // Back to the party screen (with whichever hero the connection holds now).
  void Close();
  void OpenCharacterCreation();

  // The torment points the party's other members accept: from all of the game's torments to none.
  Range ComputeTormentRange() const;
  // The floors the party's other members accept; none when the player is alone.
  std::optional<Range> ComputeFloorRange() const;

  int32_t GetMode() const { return mode_; }
  int32_t GetVariant() const { return variant_; }
  bool IsClosing() const { return closing_; }
  DskSelectCharacterFrame* GetSelectFrame() const { return selectFrame_.Get(); }
  DskCharacterDetailsMultiFrame* GetDetailsFrame() const { return detailsFrame_.Get(); }
  // The details panel stands on the screen (only while a hero is offered).
  bool IsDetailsShown() const { return detailsShown_; }
  Vyr::GUIWidget* GetFloatingFrame() const { return floatingFrame_.Get(); }
  Vyr::GUIButton* GetSelectButton() const { return selectButton_.Get(); }
  Vyr::GUITextWidget* GetDescription() const { return description_.Get(); }
  Vyr::GUIWidget* GetSeparator() const;
  DskAcknowledgePopupWidget* GetWaitPopup() const { return waitPopup_.Get(); }
  DskLobbyConnection* GetConnection() const { return connection_.Get(); }
  DskChangeCharacterController* GetController() const;
  std::vector<DskCharacterInstanceBase*> Characters() const;
  DskCharacterInstanceBase* GetSelectedCharacter() const;

 private:
  void Build();
  void BindFloating();
  void ShrinkDetailsFrame();
  void UpdateDescription();
  // Sends the screen a click of the button when it is enabled.
  void Press(Vyr::GUIButton* button);
  // The popup and both frames go out of sight, as the screen leaves.
  void SwapFramesBack();
  // Queues the way to `to`: the camera moves and the frames go at the start, the screen goes once the next one
  // is made; `onStart` and `onSwitch` add what each way needs.
  using Step = std::function<void(DskCharacterChangeGUI&)>;
  void QueueLeave(DskScreenId to, int cameraTarget, Step onStart, Step onSwitch);

  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase> characters_;
  int32_t mode_ = 1;
  int32_t variant_ = 0;
  Vyr::StrongRef<DskSelectCharacterFrame> selectFrame_;
  Vyr::StrongRef<DskCharacterDetailsMultiFrame> detailsFrame_;
  Vyr::StrongRef<Vyr::GUIWidget> floatingFrame_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  Vyr::StrongRef<Vyr::GUIButton> selectButton_;
  Vyr::WeakRef separator_;
  Vyr::StrongRef<Vyr::GUITextWidget> description_;
  Vyr::StrongRef<DskAcknowledgePopupWidget> waitPopup_;
  Vyr::StrongRef<DskLobbyConnection> connection_;
  Vyr::WeakRef controller_;
  bool detailsShown_ = false;
  bool closing_ = false;
};
