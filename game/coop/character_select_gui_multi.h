#pragma once
// The co-op character selection: the player's co-op heroes and the join flows that start from them
// (quick play, joining an invited lobby). While a flow runs it is updated with the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"
#include "game/characters/character_select_gui.h"
#include "game/coop/lobby_join.h"

class DskCharacterSelectGUIMulti : public DskCharacterSelectGUIBase {
  VYR_DECLARE_CLASS(DskCharacterSelectGUIMulti)
 public:
  // Loads the heroes of the co-op save slots of the variant.
  DskCharacterSelectGUIMulti(int32_t mode, int32_t variant);
  explicit DskCharacterSelectGUIMulti(std::string name = "unnamed");
  ~DskCharacterSelectGUIMulti() override;

  // Joins the given lobby with any of the listed heroes that fits it.
  void BeginWithIdJoin(const Vyr::VariantId& lobby);
  // Quick play with every listed hero as a candidate; nothing without a hero.
  void BeginQuickPlayWithAllCharacters();

  int Update(Vyr::VyrTime dt) override;
  void RefreshCharacterList() override;
  int HandleEnterKey() override { return 0; }

  // ICharacterSelectGUI: the buttons come with the screen's widget file.
  std::vector<Vyr::WeakRef> GetActionWidgets() override { return {}; }
  Vyr::WeakRef GetBackWidget() override { return Vyr::WeakRef(); }
  void PressBack() override {}
  void PressAction() override {}

  // Quick play of heroes carrying torments lists the lobbies it finds.
  static bool UsesAdvancedQuickplay(const std::vector<DskCharacterInstanceBase*>& heroes);

  DskLobbyJoin* GetJoin() const { return join_.Get(); }
  bool IsAdvancedQuickplay() const { return advancedQuickplay_; }
  bool HasCharacters() const { return hasCharacters_; }

 private:
  // Makes `join` the running flow and starts it.
  void ShowJoinPopup(DskLobbyJoin* join);

  Vyr::StrongRef<DskLobbyJoin> join_;
  bool advancedQuickplay_ = false;
  bool hasCharacters_ = false;
};
