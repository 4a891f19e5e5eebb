#pragma once
// The base of the screens on which the player picks a saved hero before a run: it loads the heroes of
// the screen's save slots, repairs what the content no longer has (look, run map, companions), orders
// them by their last save and carries out the ways off the screen both variants share.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/object.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/characters/character_select_gui.h"

class DskCharacterInstanceBase;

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
