#pragma once
// The screen on which the player makes a new hero: the class frame on the left, the customisation
// frame on the right, and the back, create and menu buttons. Creating turns the choices into the
// hero's run events and saves it; leaving drops an unsaved hero and returns to the screen it came
// from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/navigator.h"

namespace Vyr {
class GUIButton;
class GUIWidget;
}  // namespace Vyr
class DskArtifactClass;
class DskCharacterClass;
class DskCharacterCustomizeFrame;
class DskSelectClassFrame;
class DskTormentClass;
class DskTormentModifiersGUI;

class DskCharacterCreateGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskCharacterCreateGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kScreenFile = "frames\\char_creat\\character_create_screen.vyr";
  enum ButtonId : int32_t { BACK = 1, QUICK_CREATE = 2, MENU = 3 };
  static constexpr float kLeaveDelay = 0.3f;
  static constexpr const char* kDeckWindowSettings = "frames\\cards\\card_window_default_settings.vyr";

  // An inert screen, as the class registry makes it: no hero and no frames.
  explicit DskCharacterCreateGUI(std::string name = "unnamed");
  DskCharacterCreateGUI(DskScreenId returnScreen, bool multiplayer, DskGameVariant variant);
  ~DskCharacterCreateGUI() override;

  // The new hero's torment points must lie in [min, max] before it can be created.
  void SetTormentRequirement(uint32_t min, uint32_t max);

  // Turns the choices into the hero's run events and saves it; false, with the player told, when
  // the hero file could not be written.
  bool CreateCharacter();
  // Queues the way back to the return screen; the hero is released with the screen.
  void Leave();
  // Dresses the hero in the selected outfit, names it after its class and outfit, and shows it
  // alone on the town's first hero billboard.
  void UpdateCharacterTownWdiget();

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  DskCharacterInstanceBase* GetCharacter() const { return character_.Get(); }
  DskSelectClassFrame* GetSelectClassFrame() const { return selectClassFrame_.Get(); }
  DskCharacterCustomizeFrame* GetCustomizeFrame() const { return customizeFrame_.Get(); }
  Vyr::GUIButton* GetBackButton() const { return backButton_.Get(); }
  Vyr::GUIButton* GetQuickButton() const { return quickButton_.Get(); }
  Vyr::GUIButton* GetMenuButton() const { return menuButton_.Get(); }
  const std::vector<DskArtifactClass*>& GetChosenArtifacts() const { return chosenArtifacts_; }
  const std::vector<DskTormentClass*>& GetChosenTorments() const { return chosenTorments_; }
  // The torment screen while it is open, or null.
  DskTormentModifiersGUI* GetTormentScreen();
  DskScreenId GetReturnScreen() const { return returnScreen_; }
  bool HasTormentRequirement() const { return hasTormentRequirement_; }
  uint32_t GetMinTormentPoints() const { return minTormentPoints_; }
  uint32_t GetMaxTormentPoints() const { return maxTormentPoints_; }
  bool IsLeaving() const { return leaving_; }

 private:
  void Init();
  void CreateFrames();
  void BindControls();
  void ArrangeFrames();
  // Fills the customisation frame for the class and shows the choices held so far on it.
  void FillForClass(DskCharacterClass* cls);
  // Opens the torment screen over the torments chosen so far.
  void OpenTorments();
  // The torment screen's outcome: a list replaces the choice, none (Cancel) keeps it.
  void SetChosenTorments(const std::vector<DskTormentClass*>& torments);
  // Points the player at the torment section once torments are unlocked.
  void QueueTormentTutorial();
  // Opens the card list window over the selected class's starting deck.
  void ProcessShowDeckEvent();
  uint32_t ChosenTormentPoints() const;
  // Tells analytics and the achievements about the new hero.
  void SendCreationEvents();
  void ProcessArtifactEvent(DskArtifactClass* artifact, bool chosen);
  // Builds the return screen into the application and takes this one out.
  void SwitchToReturnScreen();

  Vyr::StdVectorDynGroup<Vyr::GUIWidget, 0> controls_;
  bool multiplayer_ = false;
  DskGameVariant variant_ = GAME_VARIANT_STANDARD;
  DskScreenId returnScreen_ = SCREEN_CHARACTER_SELECTION_SINGLE;
  Vyr::StrongRef<DskSelectClassFrame> selectClassFrame_;
  Vyr::StrongRef<DskCharacterCustomizeFrame> customizeFrame_;
  Vyr::StrongRef<Vyr::GUIWidget> floatingElements_;
  Vyr::StrongRef<Vyr::GUIButton> menuButton_;
  Vyr::StrongRef<Vyr::GUIButton> quickButton_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  std::vector<DskArtifactClass*> chosenArtifacts_;
  std::vector<DskTormentClass*> chosenTorments_;
  uint32_t minTormentPoints_ = 0;
  uint32_t maxTormentPoints_ = 0;
  bool hasTormentRequirement_ = false;
  Vyr::StrongRef<DskCharacterInstanceBase> character_;
  bool leaving_ = false;
};
