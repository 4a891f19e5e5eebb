// The battle's edges (game/rules/edges/battle_edges.h) and the navigator's, bound to the screens, and
// the battle flow's (game/rules/battle/battle_flow_edges.h), bound to the run's artifacts.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/rules/artifacts/battle_flow_parts.h"
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/rules/coop_net/artifact_convert_battle_state_single.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/battle/battle_screen.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

namespace DskGameLayer {
namespace {

// Callers must test the result: it is null without a common screen, and otherwise whatever that
// screen gives as its bar.
DskGameBottomBar* BottomBar() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common ? common->GetBottomBar() : nullptr;
}

// Holds no state. The common screen, its bar and the application are looked up on each call that
// needs them, so the one instance bound below stays usable while screens come and go.
class BattleShell : public IDskBattleShell {
 public:
  // A false result can also mean that there is no common screen to queue on. The position is left
  // at its default and the flag after it is false, whereas CommonScreenBelow::QueueTutorial passes
  // a position and true.
  bool QueueTutorial(const std::string& name, bool contextual, float delay, float display) override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    const int32_t kind = contextual ? DskTutorialManager::CONTEXTUAL : DskTutorialManager::FULL;
    return common && common->QueueTutorial(name, kind, {}, false, delay, display);
  }
  // Needs a hero, a bottom bar, a section of that bar for the hero, and a root in that section; if
  // one is missing, nothing changes and the answer is false. On success just the two flags are
  // set, and nothing is redrawn within this call.
  bool ReenableArtifacts(DskCharacterInstanceBase* hero) override {
    DskGameBottomBar* bar = BottomBar();
    DskGameBottomBarSection* section = bar && hero ? bar->FindSection(hero) : nullptr;
    if (!section || !section->GetRoot()) return false;
    section->artifactsEnabled = true;
    section->artifactsDirty = true;
    return true;
  }
  void RefreshRunBottomBar() override {
    if (DskGameBottomBar* bar = BottomBar()) bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  }
  void ShowTownBehindScreens() override { DskTown::ShowBehindScreens(OrvApp::Instance()); }
  // A controller without a runner answers false, so by default a battle moves on when it ends.
  // DskDebugBattle is a runner that answers true.
  bool StaysAtItsEnd(const DskBattleControllerBase* controller) override {
    const DskBattleRunner* runner = DskBattleRunner::Of(controller);
    return runner && runner->StaysAtItsEnd();
  }
  void RemoveBattleScreens() override {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    std::vector<Vyr::Object*> members;
    // The members are gathered into a list first, so that removal starts after the enumeration has
    // finished. Matching is by type: each runner and each battle screen in the active layers goes,
    // whichever battle it belongs to.
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
    for (Vyr::Object* member : members)
      if (Vyr::Cast<DskBattleRunner>(member) || Vyr::Cast<IDskBattleScreen>(member)) app->RemoveObject(member);
  }
  void OpenRunSummary(const DskRetireSummary& info, bool multiplayerCharacter, int32_t variant) override {
    DskRunSummaryGUI::Open(info, multiplayerCharacter, variant);
  }
  void ShowRewards(int32_t mode, DskGameVariant variant, DskCharacterInstanceBase* hero) override {
    DskRewardGUI::Show(mode, variant, hero);
  }
};

// Each event lives on the stack of its method, so whatever receives it through PostAnalyticsEvent
// must have finished with it, or copied it, by the time that call returns.
class BattleAnalytics : public IDskBattleAnalytics {
 public:
  // BattleEnd passes its Result on without a mapping, so the four values must agree number for
  // number. Reordering one enum alone stops the build here instead of reporting, say, a defeat as
  // a victory.
  static_assert(static_cast<int>(VICTORY) == static_cast<int>(DuskvaneAnalyticsBattleEndEvent::VICTORY) &&
                static_cast<int>(DEFEAT) == static_cast<int>(DuskvaneAnalyticsBattleEndEvent::DEFEAT) &&
                static_cast<int>(ERROR) == static_cast<int>(DuskvaneAnalyticsBattleEndEvent::ERROR) &&
                static_cast<int>(ABANDONED) == static_cast<int>(DuskvaneAnalyticsBattleEndEvent::ABANDONED));

  void BattleParty(DskCharacterInstanceBase* hero, int32_t partySize) override {
    DuskvaneAnalyticsBattlePartyEvent event(hero, partySize);
    PostAnalyticsEvent(event);
  }
  void BattleEnd(DskCharacterInstanceBase* hero, Result result, int32_t turns, int32_t cardsPlayed,
                 bool allAlive) override {
    DuskvaneAnalyticsBattleEndEvent event(hero, result, turns, cardsPlayed, allAlive);
    PostAnalyticsEvent(event);
  }
  // Shares its event type with EndTurnWaitTime; the id given to the constructor is what tells the
  // two durations apart.
  void BattleTime(int32_t floor, float seconds) override {
    DuskvaneAnalyticsTimeEvent event(DuskvaneAnalyticsTimeEvent::BATTLE_TIME, floor, seconds);
    PostAnalyticsEvent(event);
  }
  void EndTurnWaitTime(int32_t floor, float seconds) override {
    DuskvaneAnalyticsTimeEvent event(DuskvaneAnalyticsTimeEvent::END_TURN_WAIT_TIME, floor, seconds);
    PostAnalyticsEvent(event);
  }
  // The severity and the "battle_state" category are fixed here, so the code alone distinguishes
  // one battle error from another.
  void BattleError(int32_t code) override {
    DuskvaneAnalyticsErrorEvent event(IGameAnalytics::Error, "battle_state", code);
    PostAnalyticsEvent(event);
  }
};

class Navigator : public IDskNavigator {
 public:
  // An empty optional means that there is no navigator, which callers can tell apart from every
  // real screen id.
  std::optional<DskScreenId> GetCurrentScreen() override {
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    return navigator ? std::optional<DskScreenId>(navigator->GetCurrentScreen()) : std::nullopt;
  }
  // Without a navigator the request is dropped and onSwitch never runs, so work that must happen
  // regardless cannot rely on it. DskDebugBattle::Start handles that case itself by beginning its
  // battle at once.
  void QueueTransition(DskScreenId from, DskScreenId to, std::function<void()> onSwitch) override {
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    if (!navigator) return;
    Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(from, to));
    // The callback and the fade are set before the transition is queued, so the navigator never
    // receives a half-prepared one.
    transition->onSwitch = std::move(onSwitch);
    transition->SetStandardFade();
    navigator->QueueTransition(transition.Get());
  }
};

}  // namespace

// Calling this again is harmless: the function's statics are created once, and later calls bind
// the same pointers and functions anew.
void BindBattleEdges() {
  // Kept to process end, as the edges are.
  static auto* shell = new BattleShell;
  static auto* analytics = new BattleAnalytics;
  static auto* navigator = new Navigator;
  GetDskBattleEdges().Shell.Bind(shell);
  GetDskBattleEdges().Analytics.Bind(analytics);
  GetDskGameEdges().Navigator.Bind(navigator);
  // The battle's flow hands its end, its start's conversion and the forced cards to the run's artifacts.
  DskBattleFlowEdges& flow = GetDskBattleFlowEdges();
  flow.EndIntoRun = &DskBattleFlowParts::EndIntoRun;
  // The single-player conversion of the heroes' artifacts at the battle's start.
  flow.StartConversion = []() -> DskBattleState* { return new DskArtifactConvertBattleStateSingle(); };
  flow.DrawForcedCards = &DskBattleFlowParts::DrawForcedCards;
  // The heroes are placed first. The monsters' placements are then computed from the same
  // controller, as the first step left it, and applied to the arena.
  flow.PlaceFigures = [](DskBattleControllerBase* controller, DskDungeon* arena) {
    DskPlaceCharactersSingle(controller);
    DskApplyMonsterPlacements(arena, DskComputeMonsterPlacements(controller));
  };
  // Reads the setting at each call, so a change made during play counts from the next time the
  // flow asks. Without a game the answer is false, the normal pace.
  flow.FastMonsterTurn = [] {
    IDskGame* game = DskGameEdges::Game();
    return game && game->GetDuskvaneData().settings.fastMonsterTurn;
  };
}

}  // namespace DskGameLayer
