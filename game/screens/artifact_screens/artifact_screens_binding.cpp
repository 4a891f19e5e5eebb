/*
 * Connects the calls the rules make to the artifact and location screens. BindRulesEdges installs
 * three stateless objects and one function in the artifact edges, and then BindLocationWindows
 * fills four callbacks of the rules notices. The artifact and deck objects look up the current
 * battle screen or overlay on each call and do nothing when it is absent. Three of the callbacks
 * pass the notice's ticket on with the window, so the location screen can give the answer back to
 * the option that asked.
 */
#include "game/screens/artifact_screens/artifact_screens_binding.h"

#include <optional>

#include "engine/core/class_registry.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/common/cards_frame.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/rules_notices.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/services/duskvane_analytics_event.h"

namespace DskArtifactScreens {
namespace {

// The hero's influence bar on the battle screen; the screen logs a hero without an addon.
DskInfluenceBar* InfluenceBarOf(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero) {
  // `controller` must not be null, as it is used before any check. A screen of another type gives
  // null, which both callers test for.
  auto* screen = Vyr::Cast<DskBattleGUI>(controller->GetScreen());
  return screen ? screen->GetInfluenceBar(hero->GetDungeonComponent()) : nullptr;
}

// Walks from the common GUI to its bottom bar to the hero's section and returns null at the first
// link that is missing.
DskGameBottomBarSection* SectionOf(DskCharacterInstanceBase* hero) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  return bar ? bar->FindSection(hero) : nullptr;
}

DskArtifactGrid* ArtifactGridOf(DskCharacterInstanceBase* hero) {
  DskGameBottomBarSection* section = SectionOf(hero);
  return section ? section->GetArtifactGrid() : nullptr;
}

// Remembers nothing between calls: the caller keeps the size it got from InfluenceBarCellSize and
// passes it to RestoreInfluenceBar.
class ArtifactConvertView : public IDskArtifactConvertView {
 public:
  std::optional<float> InfluenceBarCellSize(DskBattleControllerBase* controller,
                                            DskCharacterInstanceBase* hero) override {
    DskInfluenceBar* bar = InfluenceBarOf(controller, hero);
    if (!bar) return std::nullopt;
    return bar->maxCellSize;
  }
  void RestoreInfluenceBar(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero,
                           float cellSize) override {
    DskInfluenceBar* bar = InfluenceBarOf(controller, hero);
    if (!bar) return;
    bar->maxCellSize = cellSize;
    // Keeps the minimum from exceeding the maximum: with a minimum of 30, restoring 24 lowers it
    // to 24, while restoring 40 leaves it at 30. Arrange comes last so that it works from the
    // finished pair.
    if (bar->minCellSize > cellSize) bar->minCellSize = cellSize;
    bar->Arrange();
  }
  void LockArtifacts(DskCharacterInstanceBase* hero) override {
    if (DskGameBottomBarSection* section = SectionOf(hero)) {
      // The flag belongs to the section, so it is cleared even when the section has no grid to
      // lock.
      section->artifactsEnabled = false;
      if (DskArtifactGrid* grid = section->GetArtifactGrid()) grid->SetLockControls(true);
    }
  }
  void UnlockArtifacts(DskCharacterInstanceBase* hero) override {
    if (DskArtifactGrid* grid = ArtifactGridOf(hero)) {
      grid->SetLockControls(false);
      grid->Arrange();
    }
  }
  void StartArtifactDisappear(DskCharacterInstanceBase* hero, uint16_t artifactId) override {
    if (DskArtifactGrid* grid = ArtifactGridOf(hero)) grid->StartDisappear(artifactId);
  }
};

// A deck change made while no common GUI exists goes unannounced; nothing is kept for later.
class DeckNotices : public IDskDeckNotices {
 public:
  void CardAdded(DskCardClass* cls) override {
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->SendCardAddedMessage(cls);
  }
  void CardRemoved(DskCardClass* cls) override {
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->SendCardRemovedMessage(cls);
  }
  void CardUpgraded(DskCardClass* former, DskCardClass* upgrade) override {
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->SendCardUpgradedMessage(former, upgrade);
  }
};

class LocationAnalytics : public IDskLocationAnalytics {
 public:
  // Card hands its change to the analytics event without mapping it, so both enums must number
  // these values alike; the build stops here if they drift apart.
  static_assert(static_cast<int>(CARD_ADDED) == static_cast<int>(DuskvaneAnalyticsCardEvent::ADDED) &&
                static_cast<int>(CARD_REMOVED) == static_cast<int>(DuskvaneAnalyticsCardEvent::REMOVED));

  void ArtifactChosen(DskArtifactClass* cls) override {
    DuskvaneAnalyticsArtifactEvent chosen(cls, DuskvaneAnalyticsArtifactEvent::CHOSEN);
    PostAnalyticsEvent(chosen);
  }
  void Card(DskCardClass* cls, CardChange change) override {
    DuskvaneAnalyticsCardEvent event(cls, change);
    PostAnalyticsEvent(event);
  }
};

// The location actions' windows stand on the location screen that ran the option, which gives their
// answers back; the gained cards stand on the overlay.
void BindLocationWindows() {
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.LocationCardWindow = [](const DskLocationCardWindowNotice& notice) {
    // The local reference keeps the new window alive until the screen has taken it. For a screen
    // that is no DskLocationGUI it is released unshown.
    Vyr::StrongRef<DskCardsFrame> window = DskLocationWindows::MakeCardWindow(notice.request);
    if (auto* screen = dynamic_cast<DskLocationGUI*>(notice.screen))
      screen->ShowCardWindow(window.Get(), notice.ticket);
  };
  notices.LocationArtifactChoice = [](const DskLocationArtifactChoiceNotice& notice) {
    Vyr::StrongRef<DskRewardLayout> layout = DskLocationWindows::MakeArtifactChoiceLayout(notice.request);
    if (auto* screen = dynamic_cast<DskLocationGUI*>(notice.screen))
      screen->ShowRewardWindow(layout.Get(), notice.ticket);
  };
  notices.LocationUpgradeWindow = [](const DskLocationUpgradeWindowNotice& notice) {
    DskLocationWindows::OpenUpgradeWindow(notice.card, notice.confirmText, dynamic_cast<DskLocationGUI*>(notice.screen),
                                          notice.ticket);
  };
  notices.GainedCards = [](const DskGainedCardsNotice& notice) {
    DskLocationWindows::ShowGainedCards(notice.settingsFile, notice.cards);
  };
}

}  // namespace

// A repeated call binds the same three objects again, since the function's statics are created
// once, and assigns the same callbacks anew.
void BindRulesEdges() {
  // Kept to process end, as the edges are.
  static auto* convertView = new ArtifactConvertView;
  static auto* notices = new DeckNotices;
  static auto* analytics = new LocationAnalytics;
  GetDskArtifactEdges().ConvertView.Bind(convertView);
  GetDskArtifactEdges().DeckNotices.Bind(notices);
  GetDskArtifactEdges().LocationAnalytics.Bind(analytics);
  // TransitionToLobby has two overloads; the cast picks the static one with five parameters.
  GetDskArtifactEdges().LobbyTransition = static_cast<void (*)(DskCharacterInstanceBase*, DskLobbyConnection*, int32_t,
                                                              int32_t, std::optional<int32_t>)>(
      &DskLocationGUI::TransitionToLobby);
  BindLocationWindows();
}

}  // namespace DskArtifactScreens
