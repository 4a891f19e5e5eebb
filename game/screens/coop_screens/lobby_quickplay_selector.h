#pragma once
// One open lobby of the quick-play list: its hero summaries side by side.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/coop_net/lobby_advanced_search.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr
class DskLobbyQuickplaySelector : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLobbyQuickplaySelector)
 public:
  static constexpr const char* kFile = "frames\\lobby\\quickplay_selector.vyr";
  static constexpr const char* kCharacterFile = "frames\\lobby\\quickplay_selector_character.vyr";
  static constexpr float kCharacterStep = 310.0f;

  explicit DskLobbyQuickplaySelector(std::string name = "Selector");

  void SetLobby(const DskLobbyAdvancedSearch::Entry& entry);
  // Every button inside the selector.
  void SetEnabled(bool enabled);
  const DskLobbyAdvancedSearch::Entry& GetEntry() const { return entry_; }
  // The hero summaries, in order.
  std::vector<Vyr::GUIWidget*> GetCharacterWidgets() const;

  int ProcessEvent(Vyr::VyrEvent* event) override;

 private:
  DskLobbyAdvancedSearch::Entry entry_;
};
