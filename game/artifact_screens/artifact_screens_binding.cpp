/*
 * Connects the artifact rules to the screens that show their effects. The view bound here keeps no
 * pointers: each call looks up the hero's influence bar on the battle screen or the hero's section
 * of the bottom bar, and does nothing if it is not there. BindRulesEdges has to run before the
 * rules call through these edges.
 */
#include "game/artifact_screens/artifact_screens_binding.h"

#include <optional>

#include "engine/core/class_registry.h"
#include "game/artifact_screens/artifact_widgets.h"
#include "game/artifact_screens/location_gui.h"
#include "game/artifacts/artifact_screen_edges.h"
#include "game/battle/battle_controller.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/battle_gui/battle/influence_bar.h"
#include "game/battle_gui/overlay/bottom_bar.h"
#include "game/battle_gui/overlay/bottom_bar_section.h"
#include "game/run/character_instance.h"
#include "game/screens/game_common_gui.h"

namespace DskArtifactScreens {
namespace {

// The hero's influence bar on the battle screen; the screen logs a hero without an addon.
DskInfluenceBar* InfluenceBarOf(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero) {
  // Controller and hero must not be null. A battle whose screen is of another type has no bar
  // here.
  auto* screen = Vyr::Cast<DskBattleGUI>(controller->GetScreen());
  return screen ? screen->GetInfluenceBar(hero->GetDungeonComponent()) : nullptr;
}

DskGameBottomBarSection* SectionOf(DskCharacterInstanceBase* hero) {
  // The common screen, its bottom bar or the hero's section may each be absent, and every caller
  // must expect null.
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  return bar ? bar->FindSection(hero) : nullptr;
}

DskArtifactGrid* ArtifactGridOf(DskCharacterInstanceBase* hero) {
  DskGameBottomBarSection* section = SectionOf(hero);
  return section ? section->GetArtifactGrid() : nullptr;
}

class ArtifactConvertView : public IDskArtifactConvertView {
 public:
  std::optional<float> InfluenceBarCellSize(DskBattleControllerBase* controller,
                                            DskCharacterInstanceBase* hero) override {
    DskInfluenceBar* bar = InfluenceBarOf(controller, hero);
    // An empty result tells the caller that there is no bar, which a size of 0 could not.
    if (!bar) return std::nullopt;
    return bar->maxCellSize;
  }
  void RestoreInfluenceBar(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero,
                           float cellSize) override {
    DskInfluenceBar* bar = InfluenceBarOf(controller, hero);
    if (!bar) return;
    bar->maxCellSize = cellSize;
    // The smallest size must not exceed the largest: with a smallest of 32 and a restored size of
    // 20, both become 20. Arranging comes last so that it sees both limits.
    if (bar->minCellSize > cellSize) bar->minCellSize = cellSize;
    bar->Arrange();
  }
  void LockArtifacts(DskCharacterInstanceBase* hero) override {
    if (DskGameBottomBarSection* section = SectionOf(hero)) {
      // The section is disabled even when it has no grid to lock.
      section->artifactsEnabled = false;
      if (DskArtifactGrid* grid = section->GetArtifactGrid()) grid->SetLockControls(true);
    }
  }
  void UnlockArtifacts(DskCharacterInstanceBase* hero) override {
    if (DskArtifactGrid* grid = ArtifactGridOf(hero)) {
      grid->SetLockControls(false);
      // Arranged only after the lock is lifted, so the icons are laid out in the unlocked grid.
      grid->Arrange();
    }
  }
  void StartArtifactDisappear(DskCharacterInstanceBase* hero, uint16_t artifactId) override {
    if (DskArtifactGrid* grid = ArtifactGridOf(hero)) grid->StartDisappear(artifactId);
  }
};

}  // namespace

void BindRulesEdges() {
  // Kept to process end, as the edges are.
  static auto* convertView = new ArtifactConvertView;
  // The static view is made on the first call only, so a repeated call would bind the same object
  // again.
  DskArtifactEdges::ConvertView().Bind(convertView);
  // The cast spells out the signature the hook takes, so a change to the parameters of
  // TransitionToLobby stops the build here.
  DskArtifactEdges::LobbyTransition() = static_cast<void (*)(DskCharacterInstanceBase*, DskLobbyConnection*, int32_t,
                                                              int32_t, std::optional<int32_t>)>(
      &DskLocationGUI::TransitionToLobby);
}

}  // namespace DskArtifactScreens
