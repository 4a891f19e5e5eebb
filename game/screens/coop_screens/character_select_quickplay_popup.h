#pragma once
// The join popup of quick play with tormented heroes: the status popup, larger, also listing up to
// four open lobbies the player may pick, with a spinner while the search runs.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/lobby_quickplay_selector.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr
class DskLobbyQuickplaySelector;
class OrvWidgetList;

class DskCharacterSelectQuickplayPopup : public DskCharacterSelectJoinPopup, public IDskLobbyListView {
  VYR_DECLARE_CLASS(DskCharacterSelectQuickplayPopup)
 public:
  static constexpr const char* kFrameFile = "frames\\lobby\\join_popup_advanced.proto_frm";
  explicit DskCharacterSelectQuickplayPopup(std::string name = "Join Popup");
  ~DskCharacterSelectQuickplayPopup() override;

  // One selector per entry, in order, reusing the ones there are.
  void SetLobbies(const std::vector<DskLobbyAdvancedSearch::Entry>& entries) override;
  void SetSelectable(bool selectable) override;
  bool IsSelectable() const { return selectable_; }
  std::vector<DskLobbyQuickplaySelector*> GetSelectors() const;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  OrvWidgetList* GetList() const { return list_.Get(); }
  Vyr::GUIWidget* GetSpinner() const { return spinner_.Get(); }
  float GetSpinnerTime() const { return spinnerTime_; }

 private:
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::StrongRef<Vyr::GUIWidget> spinner_;
  float spinnerTime_ = 0.0f;
  bool selectable_ = true;
};
