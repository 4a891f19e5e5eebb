#pragma once
// The single-player character select screen: the save-slot list and the details panel, with the play,
// back and menu buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/pad_input.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/select_character_frame.h"

class DskCharacterDetailsSingleFrame;
class DskCharacterInstanceBase;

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
