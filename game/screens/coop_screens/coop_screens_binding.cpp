/*
 * Fills the shared edge and notice tables through which the rules reach the co-op screens. Two
 * small adapter classes answer questions and pass on analytics, lambdas build screens and hand
 * them back under base types, and plain functions take most of the notices. The lambdas capture
 * nothing, so no entry depends on an object that could go away before the tables do.
 */
#include "game/screens/coop_screens/coop_screens_binding.h"

#include <functional>
#include <utility>

#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/common/navigator.h"
#include "game/screens/coop_screens/battle_leave.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/coop_screens/connecting_screen.h"
#include "game/screens/coop_screens/connection_lost_transition.h"
#include "game/screens/coop_screens/disconnect_widget.h"
#include "game/screens/coop_screens/dungeon_draft_windows.h"
#include "game/screens/coop_screens/dungeon_join_frame.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/coop_screens/party_battle_start.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/rules_notices.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/services/duskvane_analytics_event.h"

namespace DskCoopScreens {
namespace {

// Answers from whatever exists at the moment of the call and caches nothing, so one object can
// serve the whole process while games and screens come and go.
class CoopShell : public IDskCoopShell {
 public:
  DskMultiplayerCheck* GetMultiplayerCheck() override {
    DuskvaneGame* game = DuskvaneGame::Instance();
    return game ? game->GetMultiplayerCheck() : nullptr;
  }
  bool IsClassUnlocked(DskCharacterClass* cls) override { return DskIsClassUnlocked(cls); }
  bool IsMuted(DskCharacterInstanceMulti* teammate) override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    // With no common interface nobody counts as muted.
    return common && common->GetCommunicationCenter().IsMuted(teammate);
  }
  bool IsLocalTurnShown(Vyr::Object* battleScreen) override {
    // A screen that is not a DskBattleGUI counts as not showing the local turn.
    auto* screen = Vyr::Cast<DskBattleGUI>(battleScreen);
    return screen && screen->turnActive;
  }
};

// Turns plain values into the analytics event's own variants, so callers of the interface need not
// know the event type.
class CoopAnalytics : public IDskCoopAnalytics {
 public:
  void StandardDisconnect(int32_t origin, int32_t decision) override {
    DuskvaneAnalyticsDisconnectEvent event(DuskvaneAnalyticsDisconnectEvent::StandardDisconnect{origin, decision});
    PostAnalyticsEvent(event);
  }
  void LobbyReinit(bool inDungeon) override {
    DuskvaneAnalyticsDisconnectEvent event(DuskvaneAnalyticsDisconnectEvent::LobbyReinit{inDungeon});
    PostAnalyticsEvent(event);
  }
};

}  // namespace

// A repeated call makes no second pair of adapters, since both are function statics; it assigns
// the same targets again.
void BindRulesEdges() {
  // Kept to process end, as the edges are: a battle or lobby destroyed at exit may still call through them.
  static auto* shell = new CoopShell;
  static auto* analytics = new CoopAnalytics;
  GetDskCoopEdges().Shell.Bind(shell);
  GetDskCoopEdges().Analytics.Bind(analytics);
  GetDskCoopEdges().QueueLeaveBattleForParty = [](DskBattleControllerMulti* battle, std::string marker,
                                                std::function<void()> first, std::function<void()> last) {
    // The typed result is a temporary that lives to the end of this expression, so the new RefObj
    // reference is taken before the old one goes.
    return Vyr::StrongRef<Vyr::RefObj>(
        DskQueueLeaveBattleForParty(battle, std::move(marker), std::move(first), std::move(last)).Get());
  };
  GetDskCoopEdges().ClosePauseWindow = &DskClosePauseWindow;
  DskScreenEdges& screens = GetDskScreenEdges();
  screens.CoopHeroSelectScreen = [](int32_t mode, int32_t variant) {
    return Vyr::StrongRef<Vyr::AppObject>(new DskCharacterSelectGUIMulti(mode, variant));
  };
  screens.SinglePartyScreen = [](int32_t mode, int32_t variant, DskCharacterInstanceSingle* hero) {
    Vyr::StrongRef<DskGameLobbyGUISingle> party(new DskGameLobbyGUISingle("Game Lobby", mode, variant));
    // A party whose Init fails comes back as an empty reference, and the screen just made is let
    // go as party goes out of scope.
    return party->Init(hero) ? Vyr::StrongRef<Vyr::AppObject>(party.Get()) : Vyr::StrongRef<Vyr::AppObject>();
  };
  screens.CoopPartyScreen = [](int32_t mode, int32_t variant, DskLobbyConnection* connection) {
    Vyr::StrongRef<DskGameLobbyGUIMulti> party(new DskGameLobbyGUIMulti("Game Lobby", mode, variant));
    // Init takes the connection before the screen is handed over, so the caller receives a party
    // that has already been through its setup.
    party->Init(connection);
    return Vyr::StrongRef<Vyr::AppObject>(party.Get());
  };
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.ScreenChange = &DskQueueScreenChange;
  notices.BattleScreenWanted = &DskMakeBattleScreen;
  notices.PartyBattleStarted = &DskShowPartyBattle;
  notices.ConnectionLost = &DskQueueConnectionLostTransition;
  notices.ConnectingScreen = &DskShowConnectingScreen;
  // The battle's communication rose, its emoticon selection and its ping marker.
  notices.CommunicationRose = &DskCommunicationWindows::OpenRose;
  notices.CommunicationSelection = &DskCommunicationWindows::OpenSelection;
  notices.CommunicationStep = &DskCommunicationWindows::Step;
  notices.CommunicationDraw = &DskCommunicationWindows::Draw;
  notices.CommunicationWithdrawn = &DskCommunicationWindows::Withdraw;
  notices.CommunicationMarker = &DskCommunicationWindows::ShowMarker;
  // Sets the four disconnect entries itself, because their handlers share one kept object that
  // owns the widgets and tracks the prompts.
  DskDisconnectWindows::Subscribe();
  // DskShowBattleNotice takes two texts rather than the notice, so it needs unpacking where its
  // neighbours bind directly.
  notices.BattleNotice = [](const DskBattleNotice& notice) { DskShowBattleNotice(notice.title, notice.text); };
  notices.DungeonDraftUnsettled = &DskDungeonDraftWindows::ShowUnsettled;
  notices.DungeonJoin = &DskDungeonJoinWindows::Show;
  notices.DungeonJoinClosed = &DskDungeonJoinWindows::Close;
  notices.DungeonJoinTakenToParty = &DskDungeonJoinWindows::ShowTakenToParty;
}

}  // namespace DskCoopScreens
