#pragma once
// The screens on which the player picks a saved hero before a run. The base loads the heroes of the
// screen's save slots, repairs what the content no longer has (look, run map, companions), orders
// them by their last save and carries out the ways off the screen both variants share; the
// single-player screen shows the save-slot list and the play, back and menu buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/select_character_frame.h"

class DskCharacterInstanceBase;

// What the gamepad navigation needs of any character selection screen.
class ICharacterSelectGUI {
  VYR_DECLARE_INTERFACE(ICharacterSelectGUI)
 public:
  // The screen's main buttons (play, quick play, custom play or confirm), disabled ones included.
  virtual std::vector<Vyr::WeakRef> GetPadButtons() = 0;
  virtual Vyr::GUIButton* GetBackButton() const = 0;
  // Each presses its button as a click would, when the button is enabled.
  virtual void PressBack() = 0;
  virtual void PressPlay() = 0;
};

class DskCharacterSelectGUIBase : public Vyr::AppObject, public ICharacterSelectGUI {
  VYR_DECLARE_CLASS(DskCharacterSelectGUIBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0, CHARACTERS = 1, LEGACY_CHARACTERS = 2 };
  enum Mode : int32_t { SINGLE_PLAYER = 0, COOP = 1 };
  static constexpr const char* kRewardBackgroundFile = "frames\\rewards\\background_dummy.vyr";

  // The save slot kinds a screen lists: its main kind, and the old endless kind (0 for none).
  static int MainSlotKind(int32_t mode, int32_t variant);
  static int LegacySlotKind(int32_t mode, int32_t variant);

  DskCharacterSelectGUIBase(int32_t mode, int32_t variant);
  // For the factories: mode and variant 0.
  explicit DskCharacterSelectGUIBase(std::string name);
  ~DskCharacterSelectGUIBase() override;

  // Passes the UI-settings change to the controls; never consumes.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls from the last to the first.
  int Render(Vyr::VyrTime dt) override;

  // Loads the heroes of the screen's slots again, repairs and orders them, then rebuilds the list.
  void ReloadCharacters();
  void ReturnToMainMenu();
  // From the lobby of the screen's mode on to the reward or location screen of the hero.
  void OpenRewardScreen(DskCharacterInstanceBase* hero);
  void OpenLocationScreen(DskCharacterInstanceBase* hero);
  virtual void RefreshCharacterList() = 0;
  virtual int HandleEnterKey() = 0;

  // The repairs of a reload, in memory only.
  void CheckCharacterOutfit(Vyr::VyrGroup group);
  void CheckCharacterMap(DskCharacterInstanceBase* hero);
  void CheckCharacterCompanions(DskCharacterInstanceBase* hero);
  bool ChangeOutfitForStarter(DskCharacterInstanceBase* hero);

  std::vector<DskCharacterInstanceBase*> Characters() const;
  std::vector<DskCharacterInstanceBase*> LegacyCharacters() const;
  int32_t GetMode() const { return mode_; }
  int32_t GetVariant() const { return variant_; }
  bool IsLeaving() const { return leaving_; }

 protected:
  // Removes every member of a group, releasing the heroes it held.
  void EmptyGroup(Vyr::VyrGroup group);
  // Takes the hero out of both hero groups.
  void RemoveCharacter(DskCharacterInstanceBase* hero);
  // Ends the hero's run: a hero with a score goes on to its run summary, which leaves the screen (true);
  // one without only leaves the screen's hero groups (false).
  bool RetireFromList(DskCharacterInstanceBase* hero);
  // Where the start button takes the hero: its run goes on, waits on a reward or a location screen, or
  // (an earlier endless hero) can only retire; with the button's label for each of the three last.
  enum HeroRoad : int32_t { ROAD_PLAY, ROAD_REWARD, ROAD_LOCATION, ROAD_RETIRE };
  static HeroRoad RoadOf(const DskCharacterInstanceBase* hero);
  static const char* RoadLabel(HeroRoad road, const char* playLabel);
  // Passes the screen a click of the button when the button is enabled.
  void Press(Vyr::GUIButton* button);

  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase> characters_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase> legacyCharacters_;
  int32_t mode_ = SINGLE_PLAYER;
  int32_t variant_ = 0;
  bool leaving_ = false;
};

class DskCharacterSelectGUISingle : public DskCharacterSelectGUIBase {
  VYR_DECLARE_CLASS(DskCharacterSelectGUISingle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kButtonsFile = "frames\\char_sel_scrn_sngl\\mdl_btns_sngl.vyr";
  enum EventId : int32_t {
    PLAY = 11,
    PLAY_REWARD = 12,
    PLAY_LOCATION = 13,
    RETIRE_LEGACY = 14,
    BACK = 15,
    MENU = 16,
  };

  DskCharacterSelectGUISingle(int32_t mode, int32_t variant);
  explicit DskCharacterSelectGUISingle(std::string name = "unnamed");
  ~DskCharacterSelectGUISingle() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void RefreshCharacterList() override;
  int HandleEnterKey() override;
  // Enter with no hero selected presses Create.
  void HandleCreateKey();

  // ICharacterSelectGUI
  std::vector<Vyr::WeakRef> GetPadButtons() override;
  Vyr::GUIButton* GetBackButton() const override { return backButton_.Get(); }
  void PressBack() override { Press(backButton_.Get()); }
  void PressPlay() override { Press(playButton_.Get()); }

  void UpdatePlayButton();
  void UpdateLayout();
  void RetireSelected();
  void EnterLobby(bool skipDelay);
  // The first of the town's three hero figures shows the selected hero, the others nobody.
  void ShowSelectedHeroInTown();

  DskCharacterInstanceBase* GetSelectedCharacter() const;
  DskSelectCharacterFrame* GetSelectFrame() const { return selectFrame_.Get(); }
  DskCharacterDetailsSingleFrame* GetDetailsFrame() const { return detailsFrame_.Get(); }
  Vyr::GUIWidget* GetFloatingElements() const { return floatingElements_.Get(); }
  Vyr::GUIButton* GetMenuButton() const { return menuButton_.Get(); }
  Vyr::GUIButton* GetPlayButton() const { return playButton_.Get(); }

 private:
  void Build();
  void LoadFrames();
  void BindWidgets();
  void RequestCreation();
  void OpenRetirePrompt();
  // After the list changed: the details show the selected hero, and so does the town.
  void ShowSelection();

  Vyr::StrongRef<Vyr::GUIWidget> floatingElements_;
  Vyr::StrongRef<DskSelectCharacterFrame> selectFrame_;
  Vyr::StrongRef<DskCharacterDetailsSingleFrame> detailsFrame_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  Vyr::StrongRef<Vyr::GUIButton> menuButton_;
  Vyr::StrongRef<Vyr::GUIButton> playButton_;
  // The Play Button's own tooltip, back once a hero that can play is selected after a legacy one.
  std::string playTooltip_;
};
