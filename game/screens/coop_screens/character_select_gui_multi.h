#pragma once
// The co-op character selection: the player's co-op heroes and the join flows that start from them
// (quick play, joining an invited lobby). While a flow runs it is updated with the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/rules/coop_net/lobby_join.h"
#include "game/screens/characters/character_select_gui_base.h"

class DskCharacterDetailsMultiFrame;
class DskCharacterSelectJoinPopup;
class DskMessageBox;
class DskOutOfDateWidget;
class DskSelectCharacterFrame;
struct DskReconnectCookie;

class DskCharacterSelectGUIMulti : public DskCharacterSelectGUIBase {
  VYR_DECLARE_CLASS(DskCharacterSelectGUIMulti)
 public:
  static constexpr const char* kButtonsFile = "frames\\char_sel_scrn_mlt\\mdl_btns_mlt.vyr";
  // The buttons' activation ids; the custom button's follows the selected hero.
  enum EventId : int32_t {
    QUICK_PLAY = 11,
    CUSTOM_GAME = 12,
    CUSTOM_REWARD = 13,
    CUSTOM_LOCATION = 14,
    RETIRE_LEGACY = 15,
    BACK = 16,
    MENU = 17,
  };
  // More heroes than this scroll the list.
  static constexpr size_t kVisibleHeroes = 8;
  static constexpr const char* kJoinedSound = "sound_emw\\achiev_notify.ogg";
  // A quick-play progress above this offers to host at once while searching.
  static constexpr int32_t kPlayAndSearchProgress = 99;
  // Loads the heroes of the co-op save slots of the variant.
  DskCharacterSelectGUIMulti(int32_t mode, int32_t variant);
  explicit DskCharacterSelectGUIMulti(std::string name = "unnamed");
  ~DskCharacterSelectGUIMulti() override;

  // Joins the given lobby with any of the listed heroes that fits it.
  void BeginWithIdJoin(const Vyr::VariantId& lobby);
  // The player picked a listed lobby: the running quick play joins it with a hero that suits it.
  void OnQuickplayLobbySelected(const DskLobbyAdvancedSearch::Entry& entry);
  // Rejoins the cookie's lobby with the cookie's hero; without that hero a box says so.
  void BeginReconnectJoin(const DskReconnectCookie& cookie);
  // Quick play with every listed hero as a candidate; nothing without a hero.
  void BeginQuickPlayWithAllCharacters();
  // Ends the selected legacy hero's run: on to its run summary when it scored, else it leaves the lists.
  void RetireLegacyCharacter();
  // The retire prompt for the selected hero; nothing but a log line without one.
  void OpenRetirePrompt();
  // The town's character billboard shows the selected hero alone.
  void UpdateTownDisplay();
  // Ticks "Select All" exactly while every listed hero is ticked.
  void UpdateSelectAll();

  int Update(Vyr::VyrTime dt) override;
  void RefreshCharacterList() override;
  // Enter starts quick play with the ticked heroes.
  int HandleEnterKey() override;

  // Quick play with the ticked heroes; nothing without one.
  void StartQuickPlay();
  // A custom game hosted for the selected hero.
  void StartCustomGame(bool openRemainingSlots);
  // The buttons' states, ids, labels and tooltips from the selection and co-op's availability.
  void UpdateButtons();
  // The quick button's label counts the ticked heroes.
  void UpdateQuickLabel();
  DskCharacterInstanceBase* GetSelectedCharacter() const;

  // ICharacterSelectGUI
  std::vector<Vyr::WeakRef> GetPadButtons() override;
  Vyr::GUIButton* GetBackButton() const override { return backButton_.Get(); }
  void PressBack() override { Press(backButton_.Get()); }
  void PressPlay() override { Press(customButton_.Get()); }

  DskSelectCharacterFrame* GetSelectFrame() const { return selectFrame_.Get(); }
  DskCharacterDetailsMultiFrame* GetDetailsFrame() const { return detailsFrame_.Get(); }
  Vyr::GUIButton* GetQuickButton() const { return quickButton_.Get(); }
  Vyr::GUIButton* GetCustomButton() const { return customButton_.Get(); }
  Vyr::GUIButton* GetMenuButton() const { return menuButton_.Get(); }

  // Quick play of heroes carrying torments lists the lobbies it finds.
  static bool UsesAdvancedQuickplay(const std::vector<DskCharacterInstanceBase*>& heroes);

  // Makes `join` the running flow (letting go of the previous one), starts it and shows its status
  // in a new popup.
  void ShowJoinPopup(DskLobbyJoin* join, bool quickplayPopup);
  // The popup's cancel: the flow is let go.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The progress text as a whole decimal number: an optional '-', digits only, within 32 bits.
  static std::optional<int32_t> ParseProgress(const std::string& text);

  DskLobbyJoin* GetJoin() const { return join_.Get(); }
  DskCharacterSelectJoinPopup* GetPopup() const;
  // The box of a reconnect whose hero is gone, while it is shown.
  DskMessageBox* GetMessageBox() const;
  // The prompt shown while this copy of the game is out of date.
  DskOutOfDateWidget* GetOutOfDatePrompt() const;
  // The party a finished join formed, kept for the party screen the transition opens.
  const DskLobbyJoinResult* GetFinishedResult() const { return finished_ ? &result_ : nullptr; }
  bool IsAdvancedQuickplay() const { return advancedQuickplay_; }
  bool HasCharacters() const { return hasCharacters_; }

 private:
  void UpdateJoin(Vyr::VyrTime dt);
  void PassStatus(DskCharacterSelectJoinPopup* popup);
  // The join finished: on to the party screen with its result.
  void FinishJoin();
  void OpenPartyScreen();
  void ClosePopup();

  // Loads the buttons and the save-slot frame, binds them and fills the list.
  void Init();
  void UpdateLayout();
  // The select frame's Create: on to the character creation screen.
  void RequestCreation();
  // The interface size changed: the controls are built again, the selection kept.
  void Rebuild();

  Vyr::StrongRef<Vyr::GUIWidget> floatingElements_;
  Vyr::StrongRef<DskSelectCharacterFrame> selectFrame_;
  Vyr::StrongRef<DskCharacterDetailsMultiFrame> detailsFrame_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  Vyr::StrongRef<Vyr::GUIButton> menuButton_;
  Vyr::StrongRef<Vyr::GUIButton> quickButton_;
  Vyr::StrongRef<Vyr::GUIButton> customButton_;
  bool openRemainingSlots_ = false;
  DskLobbyAdvancedSearch advancedSearch_;
  Vyr::StrongRef<DskLobbyJoin> join_;
  Vyr::WeakRef popup_;
  Vyr::WeakRef messageBox_;
  Vyr::WeakRef outOfDate_;
  // The save id of the hero to select again once the lists are rebuilt; empty for none.
  std::string preselect_;
  DskLobbyJoinResult result_;
  bool finished_ = false;
  bool advancedQuickplay_ = false;
  bool hasCharacters_ = false;
};
