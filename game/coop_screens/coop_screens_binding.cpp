/*
 * Connects the co-op rules code to the concrete screens. Three adapter classes implement the
 * shell, frames and analytics interfaces by forwarding to the game's own objects. BindRulesEdges
 * puts one instance of each, with a set of function hooks, into the tables behind GetDskCoopEdges
 * and GetDskRulesNotices, so it has to run before anything calls through those entries. The
 * adapters have no fields: they look up the singleton they need at each call.
 */
#include "game/coop_screens/coop_screens_binding.h"

#include <functional>
#include <utility>

#include "game/battle_gui/battle/battle_gui.h"
#include "game/characters/select_class_frame.h"
#include "game/coop_net/coop_screen_edges.h"
#include "game/coop_screens/battle_leave.h"
#include "game/coop_screens/communication_rose.h"
#include "game/coop_screens/connecting_screen.h"
#include "game/coop_screens/connection_lost_transition.h"
#include "game/coop_screens/disconnect_widget.h"
#include "game/coop_screens/dungeon_draft_windows.h"
#include "game/coop_screens/dungeon_join_frame.h"
#include "game/core/duskvane_game.h"
#include "game/run/character_variants.h"
#include "game/screens/game_common_gui.h"
#include "game/screens/message_box.h"
#include "game/screens/navigator.h"
#include "game/services/duskvane_analytics_event.h"
#include "game/town/town.h"

namespace DskCoopScreens {
namespace {

class CoopShell : public IDskCoopShell {
 public:
  // Null while no game object exists, so the caller has to check the result.
  DskMultiplayerCheck* GetMultiplayerCheck() override {
    DuskvaneGame* game = DuskvaneGame::Instance();
    return game ? game->GetMultiplayerCheck() : nullptr;
  }
  bool IsClassUnlocked(DskCharacterClass* cls) override { return DskIsClassUnlocked(cls); }
  // Without the common GUI no teammate counts as muted.
  bool IsMuted(DskCharacterInstanceMulti* teammate) override {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common && common->GetCommunicationCenter().IsMuted(teammate);
  }
  bool IsLocalTurnShown(Vyr::Object* battleScreen) override {
    auto* screen = Vyr::Cast<DskBattleGUI>(battleScreen);
    return screen && screen->turnActive;
  }
  Vyr::Object* GetTown() override { return DskTown::Instance(); }
  Vyr::StrongRef<Vyr::AppObject> MakeBattleScreen() override {
    return Vyr::StrongRef<Vyr::AppObject>(new DskBattleGUI("Battle GUI"));
  }
  // False means there was no navigator: the transition is dropped along with both callbacks, so
  // neither will run and the caller has to carry on without them.
  bool QueueScreenChange(DskScreenId from, DskScreenId to, std::function<void()> onStart,
                         std::function<void()> onSwitch) override {
    Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(from, to));
    transition->SetStandardFade();
    transition->onStart = std::move(onStart);
    transition->onSwitch = std::move(onSwitch);
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    if (!navigator) return false;
    // The local reference ends at return; from here the transition lives through what the
    // navigator holds.
    navigator->QueueTransition(transition.Get());
    return true;
  }
};

class CoopFrames : public IDskCoopFrames {
 public:
  // Without the common GUI the frame is not inserted, and the caller is not told.
  void ShowOverScreens(Vyr::Object* frame) override {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->InsertObject(frame, DskGameCommonGUI::GUI_ELEMENTS);
  }
  Vyr::StrongRef<DskDisconnectDisplay> MakeDisconnectWidget() override {
    return Vyr::StrongRef<DskDisconnectDisplay>(new DskDisconnectWidget("Disconnect Widget"));
  }
  // The box is returned but not yet on screen; ShowOverScreens does that. The observer is added
  // before the box is handed out, so it cannot miss an answer, and StopTelling takes it off again.
  Vyr::StrongRef<Vyr::GUIFrame> MakeYesNo(const char* title, const char* text, int32_t id,
                                          Vyr::Object* observer) override {
    Vyr::StrongRef<DskMessageBox> box = DskMessageBox::CreateYesNo("Message box", title, text);
    box->eventId = id;
    box->AddObserver(observer);
    return Vyr::StrongRef<Vyr::GUIFrame>(box.Get());
  }
  // Kinds are compared by the address of their tag. Other events give NO_ANSWER, so an observer
  // can pass in whatever it receives, except null.
  Answer AnswerOf(const Vyr::VyrEvent* event) override {
    if (event->kind == &DskMessageBoxAcceptedEvent) return ACCEPTED;
    return event->kind == &DskMessageBoxCancelledEvent ? CANCELLED : NO_ANSWER;
  }
  void StopTelling(Vyr::GUIFrame* question, Vyr::Object* observer) override {
    if (auto* box = Vyr::Cast<DskMessageBox>(question)) box->RemoveObserver(observer);
  }
};

class CoopAnalytics : public IDskCoopAnalytics {
 public:
  void StandardDisconnect(int32_t origin, int32_t decision) override {
    // The nested struct given to the constructor selects the variant of the event; LobbyReinit
    // below differs only in that.
    DuskvaneAnalyticsDisconnectEvent event(DuskvaneAnalyticsDisconnectEvent::StandardDisconnect{origin, decision});
    PostAnalyticsEvent(event);
  }
  void LobbyReinit(bool inDungeon) override {
    DuskvaneAnalyticsDisconnectEvent event(DuskvaneAnalyticsDisconnectEvent::LobbyReinit{inDungeon});
    PostAnalyticsEvent(event);
  }
};

}  // namespace

// The statics are built on the first call, so a repeated call hands over the same four objects.
void BindRulesEdges() {
  // Kept to process end, as the edges are: a battle or lobby destroyed at exit may still call through them.
  static auto* shell = new CoopShell;
  static auto* frames = new CoopFrames;
  static auto* analytics = new CoopAnalytics;
  static auto* communication = new DskCommunicationDisplay;
  GetDskCoopEdges().Shell.Bind(shell);
  GetDskCoopEdges().Frames.Bind(frames);
  GetDskCoopEdges().Analytics.Bind(analytics);
  GetDskCoopEdges().CommunicationDisplay.Bind(communication);
  GetDskCoopEdges().ConnectingScreen = []() -> Vyr::StrongRef<Vyr::AppObject> {
    return Vyr::StrongRef<Vyr::AppObject>(new DskConnectingGUI("Connecting GUI"));
  };
  // The result is widened to RefObj, so a controller can hold the transition without knowing its
  // screen type. The temporary lives until the new reference has been made.
  GetDskCoopEdges().QueueLeaveBattleForParty = [](DskBattleControllerMulti* battle, std::string marker,
                                                std::function<void()> first, std::function<void()> last) {
    return Vyr::StrongRef<Vyr::RefObj>(
        DskQueueLeaveBattleForParty(battle, std::move(marker), std::move(first), std::move(last)).Get());
  };
  GetDskCoopEdges().ShowBattleNotice = &DskShowBattleNotice;
  GetDskCoopEdges().ClosePauseWindow = &DskClosePauseWindow;
  // Unlike QueueScreenChange, this does not report a missing navigator: the transition is returned
  // whether or not it was queued.
  GetDskCoopEdges().QueueConnectionLostTransition = [](DskMultiplayerCheck* check, DskLobbyConnection* connection) {
    Vyr::StrongRef<DskGUIScreenTransition> transition = DskMakeConnectionLostTransition(check, connection);
    if (DskGUINavigator* navigator = DskGUINavigator::Instance()) navigator->QueueTransition(transition.Get());
    return Vyr::StrongRef<Vyr::RefObj>(transition.Get());
  };

  // The draft showcase's show and close entries belong together, as both work on the same map of
  // shown windows.
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.DungeonDraftShowcase = &DskDungeonDraftWindows::ShowShowcase;
  notices.DungeonDraftShowcaseClosed = &DskDungeonDraftWindows::CloseShowcase;
  notices.DungeonDraftUnsettled = &DskDungeonDraftWindows::ShowUnsettled;
  notices.DungeonJoin = &DskDungeonJoinWindows::Show;
  notices.DungeonJoinClosed = &DskDungeonJoinWindows::Close;
  notices.DungeonJoinTakenToParty = &DskDungeonJoinWindows::ShowTakenToParty;
}

}  // namespace DskCoopScreens
