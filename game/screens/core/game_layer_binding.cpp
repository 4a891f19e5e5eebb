/*
 * Connects the launcher and the game's rules to the game object and the screens by filling edge
 * tables with adapter objects and function pointers. A call from the rules goes through an edge to
 * a small adapter here, which forwards it to the game object, a screen or the card renderers. The
 * adapters hold no state of their own, so they can be bound before any game or screen exists.
 */
#include "game/screens/core/game_layer_binding.h"

#include "game/screens/artifact_screens/artifact_screens_binding.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/coop_screens/coop_screens_binding.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/run_events.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/torment_screens/torment_screens_binding.h"
#include "launcher/core/game_layer.h"

namespace DskGameLayer {
namespace {

class GameStarter : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object* picture) override { DuskvaneGame::StartGame(picture); }
};

class CommonScreen : public IDskCommonGUI {
 public:
  Vyr::Object* GetScreen() override { return DskGameCommonGUI::Instance(); }
  const Vyr::Class* GetScreenClass() override { return DskGameCommonGUI::StaticClass(); }
  int32_t BottomBarSlotOf(DskCharacterInstanceBase* hero) override { return DskGameCommonGUI::BottomBarSlotOf(hero); }
};

// Each analytics event goes to the game object, which hands it to its analytics services.
class RunAnalytics : public IDskRunAnalytics {
 public:
  void ChangeCharacter(DskCharacterClass* cls, int32_t tormentPoints, int32_t creationNumber) override {
    DuskvaneAnalyticsChangeCharacterEvent event(cls, tormentPoints, creationNumber);
    Post(&event);
  }
  void BattleStart(DskCharacterInstanceBase* hero) override {
    DuskvaneAnalyticsBattleStartEvent event(hero);
    Post(&event);
  }
  void RunEnd(DskCharacterInstanceBase* hero, uint8_t outcome) override {
    // Translates case by case, since the outcome and the analytics result are separate
    // enumerations; an outcome other than these three is reported as NONE.
    const int32_t result = outcome == DskCloseRunEvent::WIN      ? DuskvaneAnalyticsRunEndEvent::WIN
                           : outcome == DskCloseRunEvent::DEATH  ? DuskvaneAnalyticsRunEndEvent::DEATH
                           : outcome == DskCloseRunEvent::RETIRE ? DuskvaneAnalyticsRunEndEvent::RETIRE
                                                                 : DuskvaneAnalyticsRunEndEvent::NONE;
    DuskvaneAnalyticsRunEndEvent event(hero, result);
    Post(&event);
  }
  void Time(const std::string& id, float seconds) override {
    DuskvaneAnalyticsTimeEvent event(id, seconds);
    Post(&event);
  }

 private:
  static void Post(Vyr::VyrEvent* event) {
    // The events live on the callers' stacks, so they are handed over by a direct call and not
    // posted for later. Without a game object the event is dropped.
    if (DuskvaneGame* game = DuskvaneGame::Instance()) game->ProcessEvent(event);
  }
};

void ApplyCardRenderersSize(uint8_t size, float textScale, bool refreshWidgets) {
  // Without a provider the request is dropped; the size is not remembered here for one created
  // later.
  if (CardRendererProvider* renderers = CardRendererProvider::Instance())
    renderers->ApplyCardUiSize(size, textScale, refreshWidgets);
}

}  // namespace

void Bind() {
  // Built on the first call only, so a repeated Bind hands the edge the same object again.
  static GameStarter starter;
  GetOrvGameLayerEdges().layer.Bind(&starter);
  BindRulesEdges();
}

void BindRulesEdges() {
  // Kept to process end, as the edges are: run state destroyed at exit may still call through them.
  static auto* common = new CommonScreen;
  static auto* analytics = new RunAnalytics;
  // The lambda looks the game up at each call instead of storing a pointer now: it answers null
  // before a game starts and follows the game object as it comes and goes.
  GetDskGameEdges().GameObject = []() -> IDskGame* { return DuskvaneGame::Instance(); };
  GetDskGameEdges().CommonGUI.Bind(common);
  GetDskGameEdges().RunAnalytics.Bind(analytics);
  GetDskGameEdges().CardRenderersSize = &ApplyCardRenderersSize;
  GetDskGameEdges().RetiredRunSummary = &DskRunSummaryGUI::OpenForRetired;
  DskCoopScreens::BindRulesEdges();
  DskArtifactScreens::BindRulesEdges();
  DskTormentScreens::BindRulesEdges();
  BindBattleEdges();
  BindBoardEdges();
}

}  // namespace DskGameLayer
