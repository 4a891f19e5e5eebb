// Co-op between real programs: several copies of the built program run at once as children, each its own platform
// user over one lobby directory on this machine, each with a seeded co-op hero in its profile. Their scripted
// players act only as a player could: the debug quick play, the Enter key, the screens' events and, in the player
// turn, cards played and the turn ended as the battle screen plays them. Each child reports through its log.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "engine/online/peer_id.h"
#include "engine/online/platform_overlay.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/debug_multiplayer.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/coop_screens/disconnect_widget.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "game/rules/coop_net/monster_resync_controller.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/common/progress_bar_frame.h"
#include "engine/gui/events.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/run_event.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_gui.h"
#include "launcher/app/app.h"
#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"
#include "tests/game/rules/battle/card_play.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Coop end-to-end: ";
constexpr const char* kSkipToGame = "skip_to_game = \"1\"";
// A child that has not got as far as this gives up and says where it stood.
constexpr float kGiveUpSeconds = 150.0f;
// ... and a player that is to win its battle as far as this.
constexpr float kGiveUpWinningSeconds = 360.0f;
// How long a player stays in the party it found before leaving.
constexpr float kStaySeconds = 5.0f;
// Names a file: a player that found its party stays in it, past its stay, until the test has made the file.
constexpr const char* kReleaseVariable = "COOP_E2E_RELEASE";
// How long after its battle a player waits for its teammate's last run events.
constexpr float kRunLogSettleSeconds = 3.0f;
// The frames a screen to be shot is given to settle.
constexpr int kShotSettleFrames = 30;
// The bonfires in the deck of a player out to win.
constexpr int kBonfires = 12;
// The save kind of co-op heroes.
constexpr int kCoopSaveKind = 1;

void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

DskLobbyConnection* FindConnection() { return DskLobbyConnectionRunner::Shown(); }

Vyr::Object* FindInApp(const Vyr::Class* cls) {
  OrvApp* app = OrvApp::Instance();
  if (!app) return nullptr;
  for (uint32_t group = 0; group < app->GetGroupCount(); ++group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (member->IsKindOf(cls)) return member;
  }
  return nullptr;
}

// On the party screen: the first path of the floor as the run map's bar picks it, then the ready button once, as a
// player presses it: while it is enabled, not while a teammate is still in a battle. Until the countdown has led into
// the battle; the battle once at its first player turn, null until then.
DskBattleControllerMulti* ReadyUpToTheFirstTurn(bool& readied) {
  auto* runner = Vyr::Cast<DskBattleRunner>(FindInApp(DskBattleRunner::StaticClass()));
  auto* battle = runner ? Vyr::Cast<DskBattleControllerMulti>(runner->GetBattleController()) : nullptr;
  if (battle) return Vyr::Cast<DskPlayerTurnBattleStateMulti>(battle->GetState()) ? battle : nullptr;
  auto* party = Vyr::Cast<DskGameLobbyGUIMulti>(FindInApp(DskGameLobbyGUIMulti::StaticClass()));
  if (!party) return nullptr;
  if (party->GetReadyStatus() == DskGameLobbyGUI::READY_CHOOSE_DESTINATION) {
    Vyr::Event path(&DskProgressBarPathSelectedEvent, 0, nullptr);
    party->ProcessEvent(&path);
    Report("path picked");
  } else if (party->GetReadyStatus() == DskGameLobbyGUI::READY_POSSIBLE && !readied && party->GetReadyButton() &&
             party->GetReadyButton()->IsEnabled() && !party->IsHotJoinPending()) {
    Vyr::Event ready(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, nullptr);
    party->ProcessEvent(&ready);
    readied = true;
    Report("ready");
  }
  return nullptr;
}

// What a hostile member sends through the connections it holds, each with the line its teammates log refusing it.
class CraftedMessages {
 public:
  // In its first player turn: battle messages cut short, counting past their bytes, naming another member, of kinds
  // only the server sends, a lobby to move to from a member who owns none, a retreat outside a decision phase, and
  // lobby messages cut short, oversized, counting past their bytes, of a kind only the owner sends.
  static void SendInTurn(DskBattleControllerMulti* battle, DskLobbyConnection* connection) {
    const std::string me = Vyr::PeerIdToString(battle->GetLocalPeerId());
    const Vyr::VariantId server = battle->GetServerPeerId();
    const std::string kNotServer = ", who is not the server";
    auto typeLine = [&](int type) {
      return "message of type " + std::to_string(type) + " from " + me + kNotServer;
    };
    Battle(battle, "a disconnect message cut short", Channel(DskDisconnectController::kChannel),
           "DskDisconnectController::ProcessMessage -> Empty message from " + me);
    std::vector<uint8_t> tooMany = Channel(DskLobbyReconnectController::kChannel);
    PeerId(tooMany, connection->GetLobby()->GetId());
    U32(tooMany, 1000);
    Battle(battle, "a reconnect message counting past its bytes", tooMany,
           "Refused from " + me + ": 1000 ids do not fit the message");
    std::vector<uint8_t> member = Channel(DskLobbyReconnectController::kChannel);
    PeerId(member, server);
    U32(member, 0);
    Battle(battle, "a reconnect message naming a member as its lobby", member,
           "Refused from " + me + ": " + Vyr::PeerIdToString(server) + " is no lobby id");
    // A lobby of another number, and the server in the list of players it would move there.
    std::vector<uint8_t> elsewhere = Channel(DskLobbyReconnectController::kChannel);
    PeerId(elsewhere, Vyr::VariantId(connection->GetLobby()->GetId().GetNumber() + 1));
    U32(elsewhere, 1);
    PeerId(elsewhere, server);
    Battle(battle, "a lobby to move to, from a member who owns no lobby", elsewhere,
           "Refused from " + me + ": it owns no lobby of this party");
    std::vector<uint8_t> retreat = Channel(DskDisconnectController::kChannel);
    retreat.push_back(DskDisconnectController::MESSAGE_DECISION);
    retreat.push_back(DskDisconnectController::DECISION_RETREAT);
    Battle(battle, "a retreat decision outside a decision phase", retreat,
           "DskDisconnectController::ProcessMessage_Decision -> Decision " +
               std::to_string(DskDisconnectController::DECISION_RETREAT) + " from " + me +
               " refused: no decision phase");
    std::vector<uint8_t> influences{DskBattleControllerMulti::MESSAGE_INFLUENCES};
    U32(influences, 1000000);
    Battle(battle, "influence groups counting past their bytes", influences,
           "DskInfluenceController::DecodeSync -> group count 1000000 beyond the message");
    if (DskCharacterObj* figure = battle->GetCharacterObjByClientId(server)) {
      std::vector<uint8_t> state{DskBattleControllerMulti::MESSAGE_OBJECT_STATE};
      U32(state, figure->id);
      Battle(battle, "the state of another member's hero", state,
             "state of object " + std::to_string(figure->id) + " from " + me + ", who does not run it");
    } else {
      Report("could not send the state of another member's hero: it has no figure here");
    }
    std::vector<uint8_t> clock{DskBattleControllerMulti::MESSAGE_CLOCK};
    U32(clock, 1000);
    Battle(battle, "a battle clock", clock, typeLine(DskBattleControllerMulti::MESSAGE_CLOCK));
    std::vector<uint8_t> monsters{DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE};
    U32(monsters, 0);
    U32(monsters, 0);
    Battle(battle, "monster changes", monsters, typeLine(DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE));
    Battle(battle, "the battle's end", {DskBattleControllerMulti::MESSAGE_END_GAME, 0},
           typeLine(DskBattleControllerMulti::MESSAGE_END_GAME));
    Battle(battle, "the end of another member's turn", {DskBattleControllerMulti::MESSAGE_TURN_ENDED},
           typeLine(DskBattleControllerMulti::MESSAGE_TURN_ENDED));
    std::vector<uint8_t> placements{STATE_MESSAGE_HERO_PLACEMENTS};
    U32(placements, 0);
    Battle(battle, "hero placements", placements, typeLine(STATE_MESSAGE_HERO_PLACEMENTS));
    Battle(battle, "an in-battle join", Channel(DskLobbyDungeonJoinController::kChannel),
           "DskLobbyDungeonJoinController::ProcessMessage -> refused from " + me + kNotServer);

    Lobby(connection, "a card upgrade notice cut short", {DskLobbyConnection::MSG_CARD_UPGRADED},
          "text of message " + std::to_string(DskLobbyConnection::MSG_CARD_UPGRADED) + " refused");
    std::vector<uint8_t> emote{DskLobbyConnection::MSG_EMOTICON};
    const uint32_t oversized = DskLobbyWire::kMaxTextBytes + 44;
    U32(emote, oversized);
    emote.insert(emote.end(), oversized, 'e');
    Lobby(connection, "an oversized emote", emote,
          "text of message " + std::to_string(DskLobbyConnection::MSG_EMOTICON) + " refused");
    std::vector<uint8_t> heroState{DskLobbyConnection::MSG_STATE};
    U32(heroState, DskCharacterInstanceBase::STATE_BATTLE_TORMENTS);
    U32(heroState, 1000000);
    Lobby(connection, "a hero state counting past its bytes", heroState,
          "DskLobbyConnection::OnStateMessageReceived -> state of " + me + " refused, not whole");
    std::vector<uint8_t> places{DskLobbyConnection::MSG_SLOT_CHANGE};
    PeerId(places, server);
    DskLobbySlotChange change;
    change.index = 1;
    change.fromState = SLOT_OCCUPIED;
    change.toState = SLOT_CLOSED;
    Vyr::StrongRef<Vyr::VectorFile> changeBytes(new Vyr::VectorFile);
    change.Write(changeBytes.Get());
    places.insert(places.end(), changeBytes->Bytes().begin(), changeBytes->Bytes().end());
    Lobby(connection, "a change of places for another member, from a member who does not own the lobby", places,
          "DskLobbyConnection::OnSlotChangeMessageReceived -> Ignoring, " + me + " does not own the lobby");
    Lobby(connection, "a lobby message of no kind", {99},
          "DskLobbyConnection::ProcessLobbyMessage -> Unhandled message (99)");
  }

  // As the battle's server, in its first player turn, for its teammates: battle messages counting past their bytes, a
  // teammate's own hero's state, a result of no kind, then the battle's end: a victory, and after it a defeat. The end
  // reaches the server itself too, so that the whole party ends the battle as the server said first.
  static void SendAsServer(DskBattleControllerMulti* battle) {
    const std::string me = Vyr::PeerIdToString(battle->GetLocalPeerId());
    std::vector<uint8_t> changes{DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE};
    U32(changes, 0xFFFFFFFFu);
    Battle(battle, "monster changes counting past their bytes", changes,
           "DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> 4294967295 monsters outrun the message");
    std::vector<uint8_t> ids{DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE};
    U32(ids, 0);
    U32(ids, 0x40000000u);
    Battle(battle, "monster ids counting past their bytes", ids,
           "DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> 1073741824 ids outrun the message");
    const Vyr::VariantId teammate = battle->GetPool() && battle->GetPool()->GetConnectedCount() > 0
                                        ? battle->GetPool()->GetConnectedPeer(0)
                                        : Vyr::NoPeerId();
    if (DskCharacterObj* figure = battle->GetCharacterObjByClientId(teammate)) {
      std::vector<uint8_t> state{DskBattleControllerMulti::MESSAGE_OBJECT_STATE};
      U32(state, figure->id);
      U32(state, 0);
      Battle(battle, "the state of the teammate's own hero", state,
             "state of object " + std::to_string(figure->id) + " from " + me + ", who does not run it");
    } else {
      Report("could not send the state of the teammate's own hero: it has no figure here");
    }
    std::vector<uint8_t> influences{DskBattleControllerMulti::MESSAGE_INFLUENCES};
    U32(influences, 1000000);
    Battle(battle, "influence groups counting past their bytes", influences,
           "DskInfluenceController::DecodeSync -> group count 1000000 beyond the message");
    std::vector<uint8_t> monsters = Channel(DskMonsterResyncController::kChannel);
    monsters.push_back(DskMonsterResyncController::SUBTYPE_FULL_UPDATE);
    U32(monsters, 0xFFFFFFFFu);
    Battle(battle, "monster states counting past their bytes", monsters,
           "DskMonsterResyncController::ProcessMessage_MonsterFullUpdate -> 4294967295 monsters outrun the message");
    std::vector<uint8_t> trigger{DskBattleControllerMulti::MESSAGE_CARD_TRIGGER};
    U32(trigger, 0xFFFFFFFFu);
    Battle(battle, "a card trigger of no kind", trigger,
           "DskPlayerTurnBattleStateMulti::RemoteCardPlay -> trigger kind 4294967295 from " + me + " refused");
    std::vector<uint8_t> noResult = Channel(DskEndGameController::kChannel);
    noResult.push_back(DskEndGameController::SUBTYPE_RESULT);
    noResult.push_back(9);
    Battle(battle, "a result of no kind", noResult,
           "DskEndGameController::ProcessMessage -> no result from " + me + ", still waiting");
    std::vector<uint8_t> victory = Channel(DskEndGameController::kChannel), defeat = victory;
    victory.insert(victory.end(), {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_VICTORY});
    defeat.insert(defeat.end(), {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_DEFEAT});
    if (!battle->GetPool() || !battle->GetPool()->Broadcast(victory.data(), victory.size(), Vyr::P2P_SEND_LOOP_BACK))
      Report("could not send the battle's victory");
    Report("crafted the battle's victory");
    Battle(battle, "a defeat after the victory", defeat,
           "DskEndGameController::ProcessMessage -> result 2 from " + me + " after the battle's result",
           Vyr::P2P_SEND_LOOP_BACK);
  }

  // Once its turn is ended, before its own end-turn barrier is reached: a confirmation only the server gives.
  static void SendAtTurnEnd(DskBattleControllerMulti* battle) {
    std::vector<uint8_t> confirm{STATE_MESSAGE_BARRIER};
    U32(confirm, DskPlayerTurnBattleStateMulti::kBarrierId);
    U32(confirm, DskBattleBarrier::CONFIRMED);
    Battle(battle, "an end-turn barrier confirmation", confirm,
           "Barrier " + std::to_string(DskPlayerTurnBattleStateMulti::kBarrierId) + " - confirmation from " +
               Vyr::PeerIdToString(battle->GetLocalPeerId()) + ", who is not the server, refused");
  }

 private:
  static std::vector<uint8_t> Channel(uint8_t channel) { return {DskBattleControllerMulti::MESSAGE_CHANNEL, channel}; }
  static void U32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  static void PeerId(std::vector<uint8_t>& bytes, const Vyr::VariantId& id) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::WritePeerId(id, file.Get());
    bytes.insert(bytes.end(), file->Bytes().begin(), file->Bytes().end());
  }
  static void Battle(DskBattleControllerMulti* battle, const std::string& label, const std::vector<uint8_t>& bytes,
                     const std::string& refusal, Vyr::P2PSendFlags flags = 0) {
    if (!battle->GetPool() || !battle->GetPool()->Broadcast(bytes.data(), bytes.size(), flags))
      Report("could not send %s", label.c_str());
    Report("crafted %s, refusal \"%s\"", label.c_str(), refusal.c_str());
  }
  static void Lobby(DskLobbyConnection* connection, const std::string& label, const std::vector<uint8_t>& bytes,
                    const std::string& refusal) {
    if (!connection->GetLobby() || !connection->GetLobby()->Send(bytes.data(), bytes.size()))
      Report("could not send %s", label.c_str());
    Report("crafted %s, refusal \"%s\"", label.c_str(), refusal.c_str());
  }
};

// A player with a co-op hero in its profile, saved once the game has loaded, who then waits for a party of its size.
// The quick player's game, with the debug quick play's trigger file beside the program, goes from its first main menu
// into quick play by itself; the invited one only follows the invitation on its command line.
class QuickPlayer : public Vyr::Object {
 public:
  // How far the player goes: a party; the battle's first player turn; a won battle; its own process killed in the
  // first player turn; a retreat from the battle once the teammate dropped, then waiting for it in the party; on the
  // party screen once the party is whole, until the test kills its process; left alone by the party's host, on the
  // party screen or by a retreat from the battle, until it owns the lobby it is alone in; a won battle, then out of the
  // rewards onto the location screen; the battle's end either way: won or, should a decision phase come, left; the
  // teammate dropped, staying in the battle until the teammate is back in the lobby, then out of it and waiting for it
  // in the party.
  enum Goal {
    PARTY, FIRST_TURN, WIN, KILLED_IN_TURN, RETREAT, KILLED_AT_PARTY, ALONE, RETREAT_ALONE, WIN_TO_LOCATION,
    WIN_OR_RETREAT, RETREAT_AFTER_REJOIN
  };

  // How a player of a battle to win plays its turns: every turn the same way, or, so that the battle surely reaches
  // the first end-turn barrier, its first turn ended without a card, or that and, at set points of its first turn,
  // crafted messages sent as a hostile member would; or its first turn left open, without a card, for the end the
  // server says, which a hostile server forges at once after its crafted messages.
  enum Turns { PLAYS_EVERY_TURN, PASSES_FIRST_TURN, HOSTILE, AWAITS_SERVERS_END };

  explicit QuickPlayer(bool quickPlay = true, Goal goal = PARTY, size_t partySize = 2, Turns turns = PLAYS_EVERY_TURN)
      : Vyr::Object("quick player"), quickPlay_(quickPlay),
        toBattle_(goal != PARTY && goal != KILLED_AT_PARTY && goal != ALONE),
        toWin_(goal == WIN || goal == WIN_TO_LOCATION || goal == WIN_OR_RETREAT), goal_(goal), partySize_(partySize),
        hostile_(turns == HOSTILE), passesFirstTurn_(turns != PLAYS_EVERY_TURN),
        awaitsServersEnd_(turns == AWAITS_SERVERS_END) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime dt) override {
    if (stage_ == DONE) return 1;
    seconds_ += static_cast<float>(dt);
    if (seconds_ > (toWin_ || Retreats() ? kGiveUpWinningSeconds : kGiveUpSeconds) + kStaySeconds) {
      Report("%sgave up in stage %d; %s", VyrTest::kStallMark, static_cast<int>(stage_), ScreenWatch::Describe().c_str());
      Finish();
      return 1;
    }
    CloseTutorialWindow();
    if (stage_ == AT_MENU) StartQuickPlay();
    else if (stage_ == SEARCHING) {
      WatchQuickPlay();
      WatchParty();
    }
    else if (stage_ == READYING) ReadyUp();
    else if (stage_ == PLAYING) Play();
    else if (stage_ == BACK) ReportRunLogs();
    else if (stage_ == RETREATING) Retreat();
    else if (stage_ == WAITING_FOR_RETURN) WaitForTheTeammate();
    else if (stage_ == LEFT_ALONE) WaitToBeAlone();
    else if (stage_ == TO_LOCATION) GoToTheLocation();
    return 1;
  }

  bool finished = false;
  // Where the player shoots the screen it was out to reach (the location screen, the party screen it is left alone
  // on); no shot when empty.
  fs::path shots;

 private:
  const void* closedTutorial_ = nullptr;
  enum Stage { AT_MENU, SEARCHING, READYING, PLAYING, BACK, RETREATING, WAITING_FOR_RETURN, LEFT_ALONE, TO_BE_KILLED,
               TO_LOCATION, DONE };

  bool Retreats() const {
    return goal_ == RETREAT || goal_ == RETREAT_ALONE || goal_ == WIN_OR_RETREAT || goal_ == RETREAT_AFTER_REJOIN;
  }

  // In the battle, the lobby's word of the teammate: gone once its link was silent, then back through its rejoin.
  void WatchTheTeammateInTheBattle() {
    DskLobbyConnection* connection = FindConnection();
    if (!connection || !connection->IsInValidLobby()) return;
    const size_t teammates = connection->GetRemoteInstances().size();
    if (teammates == 0 && !teammateGone_) {
      teammateGone_ = true;
      Report("teammate gone from the lobby during the battle");
    }
    if (teammates == 1 && teammateGone_ && !teammateRejoined_) {
      teammateRejoined_ = true;
      Report("teammate back in the lobby during the battle");
    }
  }

  // A new player's tutorial window is closed by its button, as a player closes it; popups leave the
  // screens' events to this player.
  void CloseTutorialWindow() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    auto* tutorial = common ? Vyr::Cast<DskTutorialFrame>(common->GetCurrentTutorial()) : nullptr;
    if (!tutorial || tutorial == closedTutorial_ || !tutorial->GetCloseButton()) return;
    closedTutorial_ = tutorial;
    Report("the tutorial %s is closed", tutorial->GetName().c_str());
    tutorial->GetCloseButton()->SendWidgetEvent(&Vyr::GUIEventActivated);
  }

  void StartQuickPlay() {
    DuskvaneGame* game = DuskvaneGame::Instance();
    OrvApp* app = OrvApp::Instance();
    if (!game || game->loadingPending || !app) return;
    // The game's debug quick play lists the heroes as the first main menu opens, a frame after the game loaded.
    if (quickPlay_ && app->FindObject("Main Menu", DskMainMenuGUI::StaticClass())) {
      Report("%sthe main menu opened before the co-op hero was saved", VyrTest::kStallMark);
      Finish();
      return;
    }
    // The seeded co-op hero, saved as the game saves one.
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("co-op hero"));
    SampleBattle::SetUpSampleHero(hero.Get(), 1);
    // A player out to win carries bonfires, which burn every foe of the party's crowded first battle.
    for (int i = 0; toWin_ && i < kBonfires; ++i)
      if (!SampleBattle::AddDeckCard(hero.Get(), "common_bonfire")) Report("no bonfire card");
    if (!DskLoaderSaver::SaveCharacter(hero.Get(), kCoopSaveKind, "20261220000000")) {
      Report("the co-op hero could not be saved");
      Finish();
      return;
    }
    Vyr::SaveManager2::Get()->WaitForSaveThread();
    // The monster turn a passed first turn adds goes at the options' fast speed.
    if (passesFirstTurn_) game->GetDuskvaneData().settings.fastMonsterTurn = true;
    stage_ = SEARCHING;
  }

  // The quick play the game's debug shortcut starts from the main menu, with every co-op hero.
  void WatchQuickPlay() {
    if (!quickPlay_ || quickPlaySeen_) return;
    auto* select = Vyr::Cast<DskCharacterSelectGUIMulti>(FindInApp(DskCharacterSelectGUIMulti::StaticClass()));
    if (!select || !dynamic_cast<DskLobbyQuickPlayJoin*>(select->GetJoin())) return;
    quickPlaySeen_ = true;
    Report("quick play started with %zu heroes", select->Characters().size());
  }

  void WatchParty() {
    if (finished) {
      // The other player sees the party a few frames later: it is not left at once.
      if (seconds_ - partySeconds_ > kStaySeconds && Released()) Finish();
      return;
    }
    DskLobbyConnection* connection = FindConnection();
    if (!connection || !connection->IsInValidLobby() || connection->GetRemoteInstances().size() + 1 != partySize_)
      return;
    if (goal_ == KILLED_AT_PARTY && !FindInApp(DskGameLobbyGUIMulti::StaticClass())) return;
    partyLobby_ = connection->GetLobby()->GetId();
    Report("party of %zu in lobby %s, owner %d", partySize_, Vyr::PeerIdToString(partyLobby_).c_str(),
           connection->IsLocalOwner() ? 1 : 0);
    // The host stays on the party screen until its game is killed once the guest has seen the party whole.
    if (goal_ == KILLED_AT_PARTY) stage_ = TO_BE_KILLED;
    if (goal_ == ALONE) stage_ = LEFT_ALONE;
    if (goal_ == KILLED_AT_PARTY || goal_ == ALONE) return;
    if (toBattle_) {
      stage_ = READYING;
      return;
    }
    finished = true;
    partySeconds_ = seconds_;
  }

  // Ready on the party screen, then, at the battle's first player turn, on to the goal.
  void ReadyUp() {
    if (DskBattleControllerMulti* battle = ReadyUpToTheFirstTurn(readied_)) {
      Report("battle at the first player turn, server %d", battle->IsServer() ? 1 : 0);
      if (goal_ == KILLED_IN_TURN) {
        // As a player's game dies: no word to the lobby, nothing saved on the way out.
        Report("killed in the first player turn");
        std::raise(SIGKILL);
      }
      // The teammate back, the party's next battle only has to start.
      if (toWin_ || (Retreats() && !teammateBack_)) {
        stage_ = toWin_ ? PLAYING : RETREATING;
        return;
      }
      stage_ = SEARCHING;
      finished = true;
      partySeconds_ = seconds_;
    }
  }

  // The local hero's turns: each frame one card of its hand the battle lets it play, aimed at the foremost living
  // monster, then the end of its turn; until the battle ends.
  void Play() {
    auto* runner = Vyr::Cast<DskBattleRunner>(FindInApp(DskBattleRunner::StaticClass()));
    auto* battle = runner ? Vyr::Cast<DskBattleControllerMulti>(runner->GetBattleController()) : nullptr;
    if (!battle) return;
    if (auto* end = Vyr::Cast<DskEndBattleState>(battle->GetState())) {
      Report("battle ended, kind %d, after %d cards, continuing run saved %d", static_cast<int>(end->kind), played_,
             end->savedContinuing ? 1 : 0);
      // The end state has queued the continuing run's save: the log as it stands now is what the save holds.
      if (DskLobbyConnection* connection = FindConnection(); connection && connection->GetLocalInstance())
        Report("run log at the save %s", RunLog(connection->GetLocalInstance()->GetEventLog()).c_str());
      stage_ = BACK;
      endSeconds_ = seconds_;
      if (goal_ == WIN_OR_RETREAT) Done();
      return;
    }
    DskDisconnectController* disconnect = battle->GetDisconnectController();
    if (goal_ == WIN_OR_RETREAT && disconnect && disconnect->IsDeciding()) {
      stage_ = RETREATING;
      return;
    }
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateMulti>(battle->GetState());
    if (!turn) endedTurn_ = nullptr;
    DskDungeon* arena = battle->GetArena();
    if (!turn || turn == endedTurn_ || !arena || arena->IsBusy()) return;
    auto* hero = Vyr::Cast<IDskBattleCharacter>(battle->GetLocalCharacter());
    DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
    if (!piles) return;
    if (hostile_ && !sentInTurn_) {
      if (DskLobbyConnection* connection = FindConnection()) CraftedMessages::SendInTurn(battle, connection);
      sentInTurn_ = true;
    }
    if (awaitsServersEnd_) {
      if (battle->IsServer() && !sentInTurn_) CraftedMessages::SendAsServer(battle);
      sentInTurn_ = true;
      return;
    }
    std::vector<DskMonsterObj*> monsters, living;
    DskMonsterObj::CollectOn(*arena, monsters);
    DskMonsterObj::SortByPosition(monsters);
    for (DskMonsterObj* monster : monsters)
      if (!monster->IsDead()) living.push_back(monster);
    if (living.empty()) return;
    std::vector<Vyr::StrongRef<DskCardInstance>> hand;
    for (DskCardInstance* card : piles->Pile(PILE_HAND)) hand.emplace_back(card);
    for (const Vyr::StrongRef<DskCardInstance>& card : hand)
      if ((!passesFirstTurn_ || turnsEnded_ > 0) && SampleBattle::PlayCard(battle, card.Get(), piles, living.front())) {
        ++played_;
        return;
      }
    std::string refusals;
    for (const Vyr::StrongRef<DskCardInstance>& card : hand)
      refusals += " " + std::to_string(SampleBattle::AimCard(battle, card.Get(), piles, living.front()).CheckPlayable());
    SampleBattle::EndTurn(battle);
    if (hostile_ && !sentAtTurnEnd_) {
      CraftedMessages::SendAtTurnEnd(battle);
      sentAtTurnEnd_ = true;
    }
    endedTurn_ = turn;
    ++turnsEnded_;
    Report("turn ended after %d cards, %d monsters, hand refusals:%s", played_, static_cast<int>(living.size()),
           refusals.c_str());
  }

  // After the battle: the hero's run log and every teammate's as this side knows them, and the local hero's save read
  // back once written.
  void ReportRunLogs() {
    // The teammate's last run events come over the lobby a moment after its battle ends.
    if (seconds_ - endSeconds_ < kRunLogSettleSeconds) return;
    DskLobbyConnection* connection = FindConnection();
    DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr;
    if (!local) return;
    // A teammate whose battle ended later is known to be done once its hero entered the rewards that follow.
    if (!AtTheRewards(local->GetEventLog())) return;
    for (DskCharacterInstanceMultiRemote* remote : connection->GetRemoteInstances())
      if (!AtTheRewards(remote->GetEventLog())) return;
    Vyr::SaveManager2::Get()->WaitForSaveThread();
    Report("local run log of %s: %s", Vyr::PeerIdToString(connection->GetLocalPeerId()).c_str(),
           RunLog(local->GetEventLog()).c_str());
    for (DskCharacterInstanceMultiRemote* remote : connection->GetRemoteInstances())
      Report("remote run log of %s: %s", Vyr::PeerIdToString(remote->GetPlayerId().value_or(Vyr::NoPeerId())).c_str(),
             RunLog(remote->GetEventLog()).c_str());
    for (const auto& hero : SavedHeroes()) Report("saved run log %s", RunLog(hero->GetEventLog()).c_str());
    if (goal_ == WIN_TO_LOCATION) {
      stage_ = TO_LOCATION;
      return;
    }
    finished = true;
    partySeconds_ = seconds_;
    stage_ = SEARCHING;
  }

  // The rewards left as they are; on the location screen, whose location each column shows.
  void GoToTheLocation() {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    if (auto* rewards =
            Vyr::Cast<DskRewardGUI>(app->FindObject(DskRewardGUI::kInstanceName, DskRewardGUI::StaticClass()))) {
      if (!rewardsPartyReported_) {
        ReportPartyLinks("rewards");
        rewardsPartyReported_ = true;
      }
      rewards->LeaveRewards();
      return;
    }
    auto* screen =
        Vyr::Cast<DskLocationGUI>(app->FindObject(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()));
    if (!screen || screen->GetColumns().size() != DskLocationGUI::kColumnCount || !Shot("location_columns")) return;
    ReportPartyLinks("location");
    std::string owners;
    for (const Vyr::StrongRef<DskLocationWidget>& column : screen->GetColumns()) {
      DskLocationClassInstance* location = column->GetLocation();
      DskCharacterInstanceBase* owner = location ? location->owner.Get() : nullptr;
      const std::optional<Vyr::VariantId> player = owner ? owner->GetPlayerId() : std::nullopt;
      owners += " " + (player ? Vyr::PeerIdToString(*player) : std::string("none"));
    }
    Report("location columns of%s", owners.c_str());
    finished = true;
    partySeconds_ = seconds_;
    stage_ = SEARCHING;
  }

  // How the bottom bar draws each teammate's portrait on the screen: connected or crossed out, and the link's state.
  static void ReportPartyLinks(const char* screen) {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
    DskLobbyConnection* connection = FindConnection();
    std::string links;
    for (DskCharacterInstanceMultiRemote* remote : connection ? connection->GetRemoteInstances()
                                                              : std::vector<DskCharacterInstanceMultiRemote*>{}) {
      DskGameBottomBarSection* section = bar ? bar->FindSection(remote) : nullptr;
      links += " " + Vyr::PeerIdToString(remote->GetPlayerId().value_or(Vyr::NoPeerId()));
      links += section ? (section->connected ? " connected" : " crossed out") : " no section";
      if (section) links += " state " + std::to_string(section->connectionState);
    }
    Report("teammates on the %s screen:%s", screen, links.c_str());
  }

  // The teammate gone: once the battle's decision phase shows its widget, the retreat button, then Yes in the box
  // that asks; back on the party screen, the places and the save as the retreat left them.
  void Retreat() {
    auto* runner = Vyr::Cast<DskBattleRunner>(FindInApp(DskBattleRunner::StaticClass()));
    auto* battle = runner ? Vyr::Cast<DskBattleControllerMulti>(runner->GetBattleController()) : nullptr;
    if (goal_ == RETREAT_AFTER_REJOIN) WatchTheTeammateInTheBattle();
    if (battle) {
      DskDisconnectController* disconnect = battle->GetDisconnectController();
      DskDisconnectWidget* widget =
          disconnect ? DskDisconnectWindows::WidgetOf(disconnect->GetWidgetTicket()) : nullptr;
      if (!disconnect || !disconnect->IsDeciding() || !widget) return;
      if (!retreatAsked_) {
        if (!decisionSeen_) {
          decisionSeen_ = true;
          Report("decision phase started");
          if (DskLobbyConnection* connection = FindConnection(); connection && connection->GetLocalInstance()) {
            dropLogSize_ = connection->GetLocalInstance()->GetEventLog().size();
            Report("run log at the drop %s", RunLog(connection->GetLocalInstance()->GetEventLog()).c_str());
          }
        }
        if (goal_ == RETREAT_AFTER_REJOIN && !teammateRejoined_) return;
        Vyr::Event retreat(&Vyr::GUIEventActivated, DskDisconnectWidget::kRetreatId, widget->GetRetreatButton());
        widget->ProcessEvent(&retreat);
        retreatAsked_ = true;
      } else if (DskMessageBox* prompt = DskDisconnectWindows::PromptOf(disconnect->GetRetreatPromptTicket());
                 prompt && !retreatConfirmed_) {
        Vyr::Event yes(&Vyr::GUIEventActivated, DskMessageBox::kAcceptButtonId, prompt->GetAcceptButton());
        prompt->ProcessEvent(&yes);
        retreatConfirmed_ = true;
        Report("retreat confirmed");
      }
      return;
    }
    // The teammate's rejoin may take the party out of the battle before the retreat does.
    if (goal_ == RETREAT_AFTER_REJOIN && teammateRejoined_ && FindInApp(DskGameLobbyGUIMulti::StaticClass())) {
      Report("back on the party screen after the rejoin, retreat confirmed %d", retreatConfirmed_ ? 1 : 0);
      stage_ = WAITING_FOR_RETURN;
      return;
    }
    if (!retreatConfirmed_ || !FindInApp(DskGameLobbyGUIMulti::StaticClass())) return;
    if (goal_ == WIN_OR_RETREAT) {
      Report("back on the party screen after the retreat");
      Done();
      return;
    }
    DskLobbyConnection* connection = FindConnection();
    // The lobby tells of the dead member's leaving once its link has been silent for a while.
    if (!connection || !connection->GetLocalInstance() || !connection->GetRemoteInstances().empty()) return;
    std::string places;
    for (const DskLobbySlot& slot : connection->GetSlots().slots) places += " " + std::to_string(slot.state);
    Report("back in the party, places%s", places.c_str());
    Vyr::SaveManager2::Get()->WaitForSaveThread();
    for (const auto& hero : SavedHeroes()) {
      std::string markers;
      for (const Vyr::StrongRef<DskRunEvent>& event : hero->GetEventLog())
        if (auto* marker = Vyr::Cast<DskMarkerRunEvent>(event.Get())) markers += " \"" + marker->text + "\"";
      Report("saved %zu events, markers%s", hero->GetEventLog().size(), markers.c_str());
      const DskRunEventList& log = hero->GetEventLog();
      const size_t kept = std::min(dropLogSize_, log.size());
      Report("saved up to the drop %s", RunLog(DskRunEventList(log.begin(), log.begin() + kept)).c_str());
      auto* next = kept < log.size() ? Vyr::Cast<DskMarkerRunEvent>(log[kept].Get()) : nullptr;
      Report("saved after the drop \"%s\"", next ? next->text.c_str() : "");
    }
    stage_ = goal_ == RETREAT_ALONE ? LEFT_ALONE : WAITING_FOR_RETURN;
  }

  // The party's host gone: once the player owns the lobby it is alone in, on the party screen, what it has there:
  // whether that is still the party's lobby, the party screen's ready state, its places, its hero and the co-op heroes
  // its profile holds.
  void WaitToBeAlone() {
    DskLobbyConnection* connection = FindConnection();
    if (!connection || !connection->IsInValidLobby() || !connection->GetLobby()) return;
    // In a party of more, the host's death leaves the others together, under one of them.
    if (partySize_ > 2) {
      if (connection->GetRemoteInstances().size() != partySize_ - 2 || !FindInApp(DskGameLobbyGUIMulti::StaticClass()))
        return;
      Report("left by its host with %zu teammates, the party's lobby %d, owner %d", partySize_ - 2,
             connection->GetLobby()->GetId() == partyLobby_ ? 1 : 0, connection->IsLocalOwner() ? 1 : 0);
      finished = true;
      partySeconds_ = seconds_;
      stage_ = SEARCHING;
      return;
    }
    if (!connection->IsLocalOwner() || !connection->GetRemoteInstances().empty()) return;
    auto* party = Vyr::Cast<DskGameLobbyGUIMulti>(FindInApp(DskGameLobbyGUIMulti::StaticClass()));
    if (!party || party->GetConnection() != connection || !Shot("alone_after_the_host")) return;
    Vyr::SaveManager2::Get()->WaitForSaveThread();
    DskCharacterInstanceMultiLocal* hero = connection->GetLocalInstance();
    std::string places;
    for (const DskLobbySlot& slot : connection->GetSlots().slots) places += " " + std::to_string(slot.state);
    Report("alone in the lobby it owns, the party's %d, ready status %d, hero \"%s\", saved heroes %zu, places%s",
           connection->GetLobby()->GetId() == partyLobby_ ? 1 : 0, static_cast<int>(party->GetReadyStatus()),
           hero ? hero->GetName().c_str() : "", SavedHeroes().size(), places.c_str());
    finished = true;
    partySeconds_ = seconds_;
    stage_ = SEARCHING;
  }

  void WaitForTheTeammate() {
    DskLobbyConnection* connection = FindConnection();
    if (!connection || connection->GetRemoteInstances().size() != 1) return;
    Report("teammate back in lobby %s", Vyr::PeerIdToString(connection->GetLobby()->GetId()).c_str());
    std::string places;
    for (const DskLobbySlot& slot : connection->GetSlots().slots) places += " " + std::to_string(slot.state);
    Report("places again%s", places.c_str());
    // The party whole again readies up for its next battle.
    teammateBack_ = true;
    readied_ = false;
    stage_ = READYING;
  }

  static bool AtTheRewards(const DskRunEventList& events) {
    auto* entered = events.empty() ? nullptr : Vyr::Cast<DskEnterLocationEvent>(events.back().Get());
    return entered && entered->place == DskEnterLocationEvent::PRIZE_SELECT;
  }

  // The run events as the save writes them: their count and a digest of their bytes.
  static std::string RunLog(const DskRunEventList& events) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::StreamSerializator out(file.Get(), false);
    DskRunEventList copy = events;
    if (!SerializeRunEventList(&out, copy)) return "unwritable";
    uint64_t digest = 1469598103934665603ull;
    for (uint8_t byte : file->Bytes()) digest = (digest ^ byte) * 1099511628211ull;
    char text[64];
    std::snprintf(text, sizeof text, "%zu events, digest %016llx", events.size(), static_cast<unsigned long long>(digest));
    return text;
  }

  // The co-op heroes of the profile as a new start would read them.
  static std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> SavedHeroes() {
    std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes;
    Vyr::StdVectorDynGroup<Vyr::Object, 0> saved;
    saved.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>> holder(new Vyr::DynGroupHelper<Vyr::Object>("saved heroes"));
    holder->SetGroupCount(1);
    holder->SetGroup(0, &saved);
    DskLoaderSaver::LoadCharacters(holder.Get(), 0, kCoopSaveKind);
    for (Vyr::Object* object : saved.Members())
      if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object)) heroes.emplace_back(hero);
    holder->RemoveAllGroups(false);
    return heroes;
  }

  void Finish() {
    stage_ = DONE;
    Vyr::PostQuit();
  }

  static bool Released() {
    const char* file = std::getenv(kReleaseVariable);
    return !file || fs::exists(file);
  }

  // Whether the screen is shot as `name` (at once when no shots are asked for). The shot is asked for once the screen
  // has settled, its frames slid in.
  bool Shot(const char* name) {
    if (shots.empty()) return true;
    if (!shotAsked_ && ++settledFrames_ < kShotSettleFrames) return false;
    RoadPlayer::Camera* camera = RoadPlayer::Camera::Ensure(kTag, shots);
    if (!shotAsked_) {
      camera->Request(name);
      shotAsked_ = true;
    }
    return !camera->Pending();
  }

  // What the player was out for is done: it stays a moment for its teammate, then leaves.
  void Done() {
    finished = true;
    partySeconds_ = seconds_;
    stage_ = SEARCHING;
  }

  const bool quickPlay_;
  bool quickPlaySeen_ = false;
  const bool toBattle_;
  const bool toWin_;
  const Goal goal_;
  const size_t partySize_;
  const bool hostile_;
  const bool passesFirstTurn_;
  const bool awaitsServersEnd_;
  int turnsEnded_ = 0;
  bool sentInTurn_ = false;
  bool sentAtTurnEnd_ = false;
  bool readied_ = false;
  bool teammateBack_ = false;
  bool shotAsked_ = false;
  bool rewardsPartyReported_ = false;
  int settledFrames_ = 0;
  bool retreatAsked_ = false;
  bool decisionSeen_ = false;
  bool teammateGone_ = false;
  bool teammateRejoined_ = false;
  bool retreatConfirmed_ = false;
  size_t dropLogSize_ = 0;
  Vyr::VariantId partyLobby_ = Vyr::NoPeerId();
  int played_ = 0;
  float endSeconds_ = 0;
  // The turn this player ended, until a state other than a player turn follows it.
  const void* endedTurn_ = nullptr;
  Stage stage_ = AT_MENU;
  float seconds_ = 0;
  float partySeconds_ = 0;
};

// A player whose game died in a co-op battle, started again: at the main menu it takes the offered rejoin (Yes),
// reports the party it is back in, and readies up with it to the next battle's first player turn.
class RejoiningPlayer : public Vyr::Object {
 public:
  RejoiningPlayer() : Vyr::Object("rejoining player") { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime dt) override {
    if (done_) return 1;
    seconds_ += static_cast<float>(dt);
    if (seconds_ > kGiveUpSeconds) {
      Report("%sgave up rejoining; %s", VyrTest::kStallMark, ScreenWatch::Describe().c_str());
      Finish();
      return 1;
    }
    if (backSeconds_ > 0) {
      if (seconds_ - backSeconds_ > kStaySeconds) Finish();
      return 1;
    }
    if (back_) {
      // Back in the party, it readies up with the teammate for the party's next battle.
      if (DskBattleControllerMulti* battle = ReadyUpToTheFirstTurn(readied_)) {
        Report("battle at the first player turn, server %d", battle->IsServer() ? 1 : 0);
        backSeconds_ = seconds_;
        finished = true;
      }
      return 1;
    }
    OrvApp* app = OrvApp::Instance();
    if (!accepted_ && app) {
      auto* menu = Vyr::Cast<DskMainMenuGUI>(app->FindObject("Main Menu", DskMainMenuGUI::StaticClass()));
      std::vector<Vyr::Object*> children;
      if (menu) menu->EnumObjects(0, children);
      for (Vyr::Object* child : children)
        if (auto* box = Vyr::Cast<DskMessageBox>(child)) {
          Report("rejoin offered");
          Vyr::Event yes(&Vyr::GUIEventActivated, DskMessageBox::kAcceptButtonId, box->GetAcceptButton());
          box->ProcessEvent(&yes);
          accepted_ = true;
          break;
        }
      return 1;
    }
    DskLobbyConnection* connection = FindConnection();
    if (!connection || !connection->IsInValidLobby() || connection->GetRemoteInstances().size() != 1) return 1;
    Report("back in lobby %s", Vyr::PeerIdToString(connection->GetLobby()->GetId()).c_str());
    back_ = true;
    return 1;
  }

  bool finished = false;

 private:
  void Finish() {
    done_ = true;
    Vyr::PostQuit();
  }

  bool accepted_ = false;
  bool back_ = false;
  bool readied_ = false;
  bool done_ = false;
  float seconds_ = 0;
  float backSeconds_ = 0;
};

// The players of the invite test, each doing what its quick player does and, beside it, using the platform's overlay
// as a player would. The host plays on alone once its quick play offers it (a custom game of its own), and, alone on
// its party screen once the platform lists a friend, presses "Invite a friend" in an open place and invites that
// friend in the overlay's dialog. The friend, at its main menu, follows the
// invitation its overlay shows; once in the party it opens its own invite dialog, which lists the host, and closes
// it. Each overlay panel is shot.
class OverlayPlayer : public QuickPlayer {
 public:
  enum Role { HOST, FRIEND };
  OverlayPlayer(Role role, fs::path shots) : QuickPlayer(role == HOST), role_(role), shots_(std::move(shots)) {}

  int Update(Vyr::VyrTime dt) override {
    if (step_ == FRIEND_DIALOG && finished) {
      // In the party: the quick player's stay waits for the friend's own dialog.
      UseOverlay();
      return 1;
    }
    if (step_ != DONE_STEP) UseOverlay();
    return QuickPlayer::Update(dt);
  }

 private:
  enum Step { HOST_ALONE, HOST_INVITE, HOST_DIALOG, FRIEND_INVITATION, FRIEND_DIALOG, DONE_STEP };

  // The quick play's popup cancelled by its button, then "Custom Game" for the selected hero.
  bool PlayAlone() {
    auto* select = Vyr::Cast<DskCharacterSelectGUIMulti>(FindInApp(DskCharacterSelectGUIMulti::StaticClass()));
    if (!select || !select->GetSelectedCharacter()) return false;
    if (DskCharacterSelectJoinPopup* popup = select->GetPopup()) {
      if (popup->GetCancelButton()) popup->GetCancelButton()->SendWidgetEvent(&Vyr::GUIEventActivated);
      return false;
    }
    Report("plays a custom game");
    Vyr::Event custom(&Vyr::GUIEventActivated, DskCharacterSelectGUIMulti::CUSTOM_GAME, nullptr);
    select->ProcessEvent(&custom);
    return true;
  }

  void UseOverlay() {
    Vyr::PlatformOverlay& overlay = Vyr::PlatformOverlay::Get();
    switch (step_) {
      case HOST_ALONE:
        if (PlayAlone()) step_ = HOST_INVITE;
        break;
      case HOST_INVITE:
        if (PressInviteAFriend(0)) step_ = HOST_DIALOG;
        break;
      case HOST_DIALOG:
      case FRIEND_DIALOG:
        if (!overlay.IsInviteDialogOpen() || overlay.Friends().empty() || !Shot("invite_dialog")) break;
        Report("the invite dialog lists %s", overlay.Friends()[0].name.c_str());
        if (step_ == HOST_DIALOG && overlay.Invite(0)) Report("invited %s", overlay.Friends()[0].name.c_str());
        overlay.CloseDialog();
        step_ = DONE_STEP;
        break;
      case FRIEND_INVITATION:
        if (overlay.Invitations().empty()) {
          if (finished) step_ = FRIEND_DIALOG;  // in the party already, as no friend would be
          break;
        }
        if (!Shot("invitation")) break;
        Report("invitation from %s", overlay.Invitations()[0].name.c_str());
        overlay.JoinInvitation();
        step_ = FRIEND_DIALOG;
        break;
      case DONE_STEP:
        break;
    }
    if (step_ == FRIEND_DIALOG && finished && !overlay.IsInviteDialogOpen()) PressInviteAFriend(1);
  }

  // "Invite a friend" in the first place of the party screen that holds no hero, once the party holds `others`
  // teammates and the platform lists a friend to invite.
  bool PressInviteAFriend(size_t others) {
    if (pressed_ > others) return false;
    auto* party = Vyr::Cast<DskGameLobbyGUIMulti>(FindInApp(DskGameLobbyGUIMulti::StaticClass()));
    DskLobbyConnection* connection = FindConnection();
    Steam::ISteamFriends* friends = Steam::SteamFriends();
    if (!party || !connection || !connection->IsInValidLobby() || connection->IsAcknowledging() ||
        connection->GetRemoteInstances().size() != others || !friends ||
        friends->GetFriendCount(Steam::k_EFriendFlagImmediate) == 0)
      return false;
    for (int place = 0; place < DskGameLobbyGUI::kSlotCount; ++place) {
      DskCharacterSlotWidget* slot = party->GetSlot(place);
      if (!slot || slot->GetCharacter()) continue;
      Vyr::Event invite(&Vyr::GUIEventActivated, DskGameLobbyGUIMulti::INVITE_FRIEND, slot);
      party->ProcessEvent(&invite);
      Report("invite a friend pressed in place %d", place);
      pressed_ = others + 1;
      shotAsked_ = false;
      return true;
    }
    return false;
  }

  bool Shot(const char* name) {
    RoadPlayer::Camera* camera = RoadPlayer::Camera::Ensure(kTag, shots_);
    if (!shotAsked_) {
      camera->Request(name);
      shotAsked_ = true;
    }
    if (camera->Pending()) return false;
    shotAsked_ = false;
    return true;
  }

  const Role role_;
  const fs::path shots_;
  Step step_ = role_ == HOST ? HOST_ALONE : FRIEND_INVITATION;
  size_t pressed_ = 0;
  bool shotAsked_ = false;
};

// The program's folder as links, with the debug quick play's trigger file when asked for.
fs::path ProgramFolder(const fs::path& data, const fs::path& into, bool quickPlay) {
  fs::create_directories(into);
  // A second start of one player finds the links of its first.
  std::error_code gone;
  fs::remove(into / DskDebugMultiplayer::kTriggerFile, gone);
  for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
    if (fs::is_symlink(into / entry.path().filename())) continue;
    if (entry.is_directory()) fs::create_directory_symlink(entry.path(), into / entry.path().filename());
    else fs::create_symlink(entry.path(), into / entry.path().filename());
  }
  if (quickPlay) std::ofstream(into / DskDebugMultiplayer::kTriggerFile) << "1\n";
  return into;
}

// A run of the program as a user of its own, in `folder`, over the lobby directory in `runtime`.
VyrTest::ProgramRun PlayerRun(const fs::path& data, const fs::path& folder, const fs::path& runtime, int player,
                              bool quickPlay) {
  VyrTest::ProgramRun run{ProgramFolder(data, folder / "program", quickPlay), folder / "run", "", {kSkipToGame}};
  fs::create_directories(run.scratch);
  run.account = std::to_string(3000000001u + static_cast<unsigned>(player));
  run.environment = {{"XDG_RUNTIME_DIR", runtime.string()}};
  // The players read the game's state, never the frames.
  run.skipUnseenFrames = true;
  return run;
}

// The run of a player that shoots the screen it reaches: screens are there at once, without their fades.
VyrTest::ProgramRun Shooting(VyrTest::ProgramRun run) {
  run.customSettings.push_back("skip_fade_transitions = \"1\"");
  return run;
}

fs::path LobbyDirectoryFolder(const fs::path& scratch) {
  const fs::path runtime = scratch / "runtime";
  fs::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  return runtime;
}

bool Finished(Vyr::Object* watcher) { return static_cast<QuickPlayer*>(watcher)->finished; }
bool Rejoined(Vyr::Object* watcher) { return static_cast<RejoiningPlayer*>(watcher)->finished; }

// The first line starting with `start` in an entry of the lobby directory, once one holds it, without
// `start`; none once the lobby's owner ended without one.
std::optional<std::string> FromDirectory(const fs::path& runtime, const VyrTest::StartedProgram& owner,
                                         const std::string& start) {
  for (;;) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(runtime / "duskvane-lobbies", error)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) return line.substr(start.size());
    }
    // The owner's own alarm ends it, should it hang.
    if (VyrTest::HasEnded(owner)) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The lobby id of the first entry the lobby directory holds ("lobby <id>" on a line).
std::string FirstDirectoryLobby(const fs::path& runtime, const VyrTest::StartedProgram& owner) {
  return FromDirectory(runtime, owner, "lobby ").value_or("");
}

// Whether the lobby directory's entry comes to count a single member.
bool LobbyCountsOneMember(const fs::path& runtime, const VyrTest::StartedProgram& owner) {
  return FromDirectory(runtime, owner, "members 1").has_value();
}

// A host that quick-plays in a child of its own, and a guest that joins its lobby by the id the lobby directory gives,
// as the child test `guestTest`; no guest when the host put no lobby in the directory.
struct HostAndGuest {
  VyrTest::StartedProgram host;
  std::string lobby;
  VyrTest::StartedProgram guest;
};
HostAndGuest StartHostAndGuest(const fs::path& data, const fs::path& scratch, const fs::path& runtime,
                               const std::function<Vyr::Object*()>& makeHost, const std::string& guestTest,
                               bool guestShoots = false) {
  HostAndGuest party;
  party.host = VyrTest::StartProgramInChild(PlayerRun(data, scratch / "a", runtime, 0, true), makeHost, &Finished);
  party.lobby = FirstDirectoryLobby(runtime, party.host);
  if (party.lobby.empty()) return party;
  const VyrTest::ProgramRun run = PlayerRun(data, scratch / "b", runtime, 1, false);
  party.guest =
      VyrTest::StartProgramWithArguments(guestShoots ? Shooting(run) : run, guestTest, {"+connect_lobby", party.lobby});
  return party;
}

// Whether the child comes to report a line starting with `start`; false once it ended without.
bool ComesToReport(const VyrTest::StartedProgram& child, const std::string& start) {
  const std::string wanted = std::string(kTag) + start;
  for (;;) {
    // Read once more after the end: the line may have come last.
    const bool ended = VyrTest::HasEnded(child);
    std::ifstream in(child.log);
    for (std::string line; std::getline(in, line);)
      if (line.find(wanted) != std::string::npos) return true;
    if (ended) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Whether an entry of the lobby directory holds the line `wanted` now.
bool DirectoryHolds(const fs::path& runtime, const std::string& wanted) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(runtime / "duskvane-lobbies", error)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line == wanted) return true;
  }
  return false;
}

// What a player left alone by its host reported of the lobby it ended in: the party's, which it took over from the
// host, with a place kept for the host's return.
void ExpectAloneWithItsHero(const VyrTest::ProgramResult& result) {
  const std::vector<std::string> alone = result.Reported(kTag, "alone in the lobby it owns, ");
  ASSERT_EQ(alone.size(), 1u) << result.Tail();
  int partys = -1, ready = -1;
  char hero[64] = {};
  size_t saved = 0;
  ASSERT_EQ(std::sscanf(alone[0].c_str(), "alone in the lobby it owns, the party's %d, ready status %d, "
                        "hero \"%63[^\"]\", saved heroes %zu", &partys, &ready, hero, &saved), 4) << alone[0];
  EXPECT_EQ(partys, 1) << "the party's lobby lives on without its host";
  EXPECT_TRUE(ready == DskGameLobbyGUI::READY_CHOOSE_DESTINATION || ready == DskGameLobbyGUI::READY_POSSIBLE)
      << "its party screen lets it go on: " << alone[0];
  EXPECT_STRNE(hero, "") << "it still has its hero";
  EXPECT_EQ(saved, 1u) << "its co-op hero is still saved";
  EXPECT_NE(alone[0].find(" places"), std::string::npos);
  EXPECT_NE(alone[0].substr(alone[0].find(" places")).find(" " + std::to_string(SLOT_RESERVED)), std::string::npos)
      << "the host's place is kept: " << alone[0];
}

struct PartySeen {
  std::string lobby;
  int owner = -1;
};
// The party the child reported; an empty lobby when it reported none.
PartySeen PartyOf(const VyrTest::ProgramResult& result) {
  PartySeen seen;
  const std::vector<std::string> party = result.Reported(kTag, "party of 2 in lobby ");
  char lobby[64] = {};
  if (party.size() == 1 && std::sscanf(party[0].c_str(), "party of 2 in lobby %63[0-9], owner %d", lobby, &seen.owner) == 2)
    seen.lobby = lobby;
  return seen;
}

// The invited player of the test below, in a process of its own whose command line holds the invitation.
TEST(CoopEndToEndChild, InvitedPlayer) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false); }, &Finished);
}

// The invited player of the rejoin test, whose game dies in its first player turn.
TEST(CoopEndToEndChild, InvitedPlayerKilledInItsTurn) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false, QuickPlayer::KILLED_IN_TURN); }, &Finished);
}

// The guests of the tests below, whose host's game dies: on the party screen, or in the battle's first player turn.
TEST(CoopEndToEndChild, InvitedPlayerLeftAlone) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(
      *run,
      [&] {
        auto* player = new QuickPlayer(false, QuickPlayer::ALONE);
        player->shots = run->scratch;
        return player;
      },
      &Finished);
}

// The guest of the host's rejoin: it retreats from the battle its host's death cut short, waits for the host in the
// party, then readies up with it.
TEST(CoopEndToEndChild, InvitedPlayerWaitingForItsHost) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false, QuickPlayer::RETREAT); }, &Finished);
}

TEST(CoopEndToEndChild, InvitedPlayerRetreatingAlone) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false, QuickPlayer::RETREAT_ALONE); }, &Finished);
}

// The other two players of the hostile member's test, joining the first one's lobby by its id.
TEST(CoopEndToEndChild, InvitedWinnerOfThree) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as an invited player's process";
  VyrTest::RunProgramHere(
      *run, [] { return new QuickPlayer(false, QuickPlayer::WIN, 3, QuickPlayer::PASSES_FIRST_TURN); }, &Finished);
}

TEST(CoopEndToEndChild, InvitedHostileWinnerOfThree) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as an invited player's process";
  VyrTest::RunProgramHere(
      *run, [] { return new QuickPlayer(false, QuickPlayer::WIN, 3, QuickPlayer::HOSTILE); }, &Finished);
}

// The teammate of the hostile server's test, joining its lobby by its id.
TEST(CoopEndToEndChild, InvitedPlayerOfAHostileServer) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(
      *run, [] { return new QuickPlayer(false, QuickPlayer::WIN, 2, QuickPlayer::AWAITS_SERVERS_END); }, &Finished);
}

TEST(CoopEndToEndTest, AQuickPlayersLobbyFromTheDirectoryIsJoinedByItsIdOnTheCommandLine) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_invite");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true), [] { return new QuickPlayer(true); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, host);
  VyrTest::StartedProgram guest;
  if (!lobby.empty())
    guest = VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "b", runtime, 1, false),
                                               "CoopEndToEndChild.InvitedPlayer", {"+connect_lobby", lobby});
  const VyrTest::ProgramResult a = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << a.Tail();
  const VyrTest::ProgramResult b = VyrTest::WaitForProgram(guest);
  EXPECT_EQ(a.exitCode, 0) << a.Tail();
  EXPECT_EQ(b.exitCode, 0) << b.Tail();
  EXPECT_TRUE(b.Contains("DskFriendInviteListener::OnFriendInvite => " + lobby)) << b.Tail();
  const PartySeen seenByA = PartyOf(a), seenByB = PartyOf(b);
  EXPECT_EQ(seenByA.lobby, lobby) << a.Tail();
  EXPECT_EQ(seenByB.lobby, lobby) << b.Tail();
  EXPECT_EQ(seenByA.owner, 1);
  EXPECT_EQ(seenByB.owner, 0);
}

// Two copies as two people start them: one hosts and invites the other from the overlay's friend list, the other
// follows the invitation from its main menu into the party, whose second member's dialog lists the host.
TEST(CoopEndToEndTest, AFriendInvitedFromTheOverlaysListFollowsTheInvitationFromItsMainMenuIntoTheParty) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_overlay_invite");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  VyrTest::ProgramRun hostRun = Shooting(PlayerRun(data, scratch / "a", runtime, 0, true));
  hostRun.resolution = "1920x1080";
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      hostRun, [shots = scratch / "a"] { return new OverlayPlayer(OverlayPlayer::HOST, shots); }, &Finished);
  const VyrTest::StartedProgram guest = VyrTest::StartProgramInChild(
      Shooting(PlayerRun(data, scratch / "b", runtime, 1, false)),
      [shots = scratch / "b"] { return new OverlayPlayer(OverlayPlayer::FRIEND, shots); }, &Finished);
  const VyrTest::ProgramResult a = VyrTest::WaitForProgram(host);
  const VyrTest::ProgramResult b = VyrTest::WaitForProgram(guest);
  EXPECT_EQ(a.exitCode, 0) << a.Tail();
  EXPECT_EQ(b.exitCode, 0) << b.Tail();
  const std::string lobby = PartyOf(a).lobby;
  ASSERT_FALSE(lobby.empty()) << a.Tail();
  const std::string hostName = "Player (account 3000000001)", guestName = "Player (account 3000000002)";
  EXPECT_TRUE(a.Contains("Platform overlay: invite dialog for lobby " + lobby + ", friends listed: 1")) << a.Tail();
  EXPECT_EQ(a.Reported(kTag, "the invite dialog lists " + guestName).size(), 1u) << a.Tail();
  EXPECT_EQ(a.Reported(kTag, "invited " + guestName).size(), 1u) << a.Tail();
  EXPECT_EQ(a.Reported(kTag, "shot invite_dialog_1920x1080: 1").size(), 1u) << a.Tail();
  EXPECT_EQ(b.Reported(kTag, "invitation from " + hostName).size(), 1u) << b.Tail();
  EXPECT_EQ(b.Reported(kTag, "shot invitation_1280x720: 1").size(), 1u) << b.Tail();
  EXPECT_TRUE(b.Contains("DskFriendInviteListener::OnFriendInvite => " + lobby)) << b.Tail();
  EXPECT_EQ(b.Reported(kTag, "the invite dialog lists " + hostName).size(), 1u) << b.Tail();
  EXPECT_EQ(b.Reported(kTag, "shot invite_dialog_1280x720: 1").size(), 1u) << b.Tail();
  const PartySeen seenByA = PartyOf(a), seenByB = PartyOf(b);
  EXPECT_EQ(seenByA.lobby, lobby) << a.Tail();
  EXPECT_EQ(seenByB.lobby, lobby) << b.Tail();
  EXPECT_EQ(seenByA.owner, 1);
  EXPECT_EQ(seenByB.owner, 0);
}

TEST(CoopEndToEndTest, TwoQuickPlayersMeetThroughTheLobbyDirectoryPickAPathReadyUpAndReachTheFirstPlayerTurn) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_quick");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  std::vector<VyrTest::StartedProgram> started;
  for (int i = 0; i < 2; ++i)
    started.push_back(VyrTest::StartProgramInChild(PlayerRun(data, scratch / std::to_string(i), runtime, i, true),
                                                   [] { return new QuickPlayer(true, QuickPlayer::FIRST_TURN); }, &Finished));
  std::vector<std::string> lobbies;
  int servers = 0;
  int owners = 0;
  for (const VyrTest::StartedProgram& child : started) {
    const VyrTest::ProgramResult result = VyrTest::WaitForProgram(child);
    SCOPED_TRACE(result.Tail());
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    const PartySeen seen = PartyOf(result);
    ASSERT_FALSE(seen.lobby.empty());
    lobbies.push_back(seen.lobby);
    owners += seen.owner;
    EXPECT_EQ(result.Reported(kTag, "quick play started with 1 heroes").size(), 1u) << "by the game's own shortcut";
    EXPECT_EQ(result.Reported(kTag, "path picked").size(), 1u);
    EXPECT_EQ(result.Reported(kTag, "ready").size(), 1u);
    const std::vector<std::string> battle = result.Reported(kTag, "battle at the first player turn, server ");
    ASSERT_EQ(battle.size(), 1u);
    servers += battle[0] == "battle at the first player turn, server 1" ? 1 : 0;
  }
  EXPECT_EQ(servers, 1) << "one of them runs the battle";
  EXPECT_EQ(lobbies[0], lobbies[1]) << "both in one lobby";
  EXPECT_EQ(owners, 1) << "one of them owns it";
}

// What the players of a won battle reported: each won and saved its continuing run, read its save back as the battle
// left its hero, knows every teammate's run log as that teammate has it, and went through the battle's states in the
// order the others did.
void ExpectWonAlikeEverywhere(const std::vector<VyrTest::ProgramResult>& results) {
  const std::string kLocal = "local run log of ", kRemote = "remote run log of ";
  // Each player's own log by its id, and every copy of it the others hold.
  std::map<std::string, std::string> own;
  std::vector<std::pair<std::string, std::string>> copies;
  auto split = [](const std::string& line, size_t skip) {
    const size_t colon = line.find(": ", skip);
    return colon == std::string::npos ? std::make_pair(line.substr(skip), std::string())
                                      : std::make_pair(line.substr(skip, colon - skip), line.substr(colon + 2));
  };
  std::vector<std::vector<std::string>> transitions;
  for (const VyrTest::ProgramResult& result : results) {
    SCOPED_TRACE(result.Tail());
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> ended = result.Reported(kTag, "battle ended, kind ");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].rfind("battle ended, kind 0,", 0), 0u) << ended[0];
    EXPECT_NE(ended[0].find("continuing run saved 1"), std::string::npos) << ended[0];
    const std::vector<std::string> mine = result.Reported(kTag, kLocal), theirs = result.Reported(kTag, kRemote),
                                   saved = result.Reported(kTag, "saved run log "),
                                   atSave = result.Reported(kTag, "run log at the save ");
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), results.size() - 1);
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(atSave.size(), 1u);
    own.insert(split(mine[0], kLocal.size()));
    for (const std::string& line : theirs) copies.push_back(split(line, kRemote.size()));
    EXPECT_EQ(saved[0].substr(std::string("saved run log ").size()),
              atSave[0].substr(std::string("run log at the save ").size()))
        << "the save reads back as the battle left the hero";
    // The battle's states, in order, as each side entered them.
    transitions.emplace_back();
    for (const std::string& line : result.lines) {
      const size_t at = line.find("SetState -> Transitioning from ");
      if (at != std::string::npos) transitions.back().push_back(line.substr(at));
    }
  }
  ASSERT_EQ(own.size(), results.size()) << "each player has an id of its own";
  for (const auto& [player, log] : copies) {
    ASSERT_TRUE(own.count(player)) << "a teammate " << player << " who played no hero here";
    EXPECT_EQ(log, own[player]) << "the hero of " << player << " as a teammate knows it";
  }
  EXPECT_GT(transitions[0].size(), 5u);
  for (size_t i = 1; i < transitions.size(); ++i)
    EXPECT_EQ(transitions[0], transitions[i]) << "player " << i << " went through the battle's states in one order";
}

TEST(CoopEndToEndTest, TwoQuickPlayersWinTheirBattleAndBothSidesKeepTheSameRunLogs) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_win");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  std::vector<VyrTest::StartedProgram> started;
  for (int i = 0; i < 2; ++i)
    started.push_back(VyrTest::StartProgramInChild(PlayerRun(data, scratch / std::to_string(i), runtime, i, true),
                                                   [] { return new QuickPlayer(true, QuickPlayer::WIN); }, &Finished));
  std::vector<VyrTest::ProgramResult> results;
  for (const VyrTest::StartedProgram& child : started) results.push_back(VyrTest::WaitForProgram(child));
  ExpectWonAlikeEverywhere(results);
}

TEST(CoopEndToEndTest, TwoPlayersWhoWonTheirBattleEachSeeTheirOwnAndTheTeammatesColumnOnTheLocationScreen) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_location");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  std::vector<VyrTest::StartedProgram> started;
  for (int i = 0; i < 2; ++i)
    started.push_back(VyrTest::StartProgramInChild(
        Shooting(PlayerRun(data, scratch / std::to_string(i), runtime, i, true)),
        [shots = scratch / std::to_string(i)] {
          auto* player = new QuickPlayer(true, QuickPlayer::WIN_TO_LOCATION);
          player->shots = shots;
          return player;
        },
        &Finished));
  std::vector<VyrTest::ProgramResult> results;
  for (const VyrTest::StartedProgram& child : started) results.push_back(VyrTest::WaitForProgram(child));
  const std::string kLocal = "local run log of ";
  std::vector<std::string> players;
  for (const VyrTest::ProgramResult& result : results) {
    const std::vector<std::string> mine = result.Reported(kTag, kLocal);
    ASSERT_EQ(mine.size(), 1u) << result.Tail();
    players.push_back(mine[0].substr(kLocal.size(), mine[0].find(':') - kLocal.size()));
  }
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(results[i].Tail());
    EXPECT_EQ(results[i].exitCode, 0);
    const std::vector<std::string> columns = results[i].Reported(kTag, "location columns of ");
    ASSERT_EQ(columns.size(), 1u);
    std::istringstream owners(columns[0].substr(std::string("location columns of ").size()));
    std::map<std::string, int> shown;
    for (std::string owner; owners >> owner;) ++shown[owner];
    EXPECT_EQ(shown[players[i]], 1) << "its own column: " << columns[0];
    EXPECT_EQ(shown[players[1 - i]], 1) << "the teammate's column: " << columns[0];
    EXPECT_EQ(shown["none"], 1) << "the spare column: " << columns[0];
    EXPECT_EQ(results[i].Reported(kTag, "shot location_columns_1280x720: 1").size(), 1u);
    // The battle's links end with it: the teammate, still in the lobby, is drawn connected after the battle.
    for (const char* screen : {"rewards", "location"}) {
      const std::string start = std::string("teammates on the ") + screen + " screen:";
      EXPECT_EQ(results[i].Reported(kTag, start + " " + players[1 - i] + " connected state 0").size(), 1u)
          << ::testing::PrintToString(results[i].Reported(kTag, start));
    }
  }
}

TEST(CoopEndToEndTest, AHostileThirdMembersCraftedMessagesAreRefusedWithALineEachAndTheBattleEndsAlikeEverywhere) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_hostile");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  // A, the lobby's owner and (of the smallest id) the battle's server; B and the hostile C join it by its id. All three
  // end their first turn without a card, so that the battle surely reaches the end-turn barrier C's forged
  // confirmation waits for.
  const VyrTest::StartedProgram a = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true),
      [] { return new QuickPlayer(true, QuickPlayer::WIN, 3, QuickPlayer::PASSES_FIRST_TURN); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, a);
  std::vector<VyrTest::StartedProgram> joined;
  if (!lobby.empty()) {
    joined.push_back(VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "b", runtime, 1, false),
                                                        "CoopEndToEndChild.InvitedWinnerOfThree",
                                                        {"+connect_lobby", lobby}));
    joined.push_back(VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "c", runtime, 2, false),
                                                        "CoopEndToEndChild.InvitedHostileWinnerOfThree",
                                                        {"+connect_lobby", lobby}));
  }
  std::vector<VyrTest::ProgramResult> results{VyrTest::WaitForProgram(a)};
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << results[0].Tail();
  for (const VyrTest::StartedProgram& child : joined) results.push_back(VyrTest::WaitForProgram(child));
  for (const VyrTest::ProgramResult& result : results) {
    EXPECT_TRUE(result.exited) << result.Tail();
    EXPECT_EQ(result.Reported(kTag, "party of 3 in lobby ").size(), 1u) << result.Tail();
  }
  const VyrTest::ProgramResult& hostile = results[2];
  EXPECT_TRUE(hostile.Reported(kTag, "could not send").empty()) << hostile.Tail();
  const std::vector<std::string> crafted = hostile.Reported(kTag, "crafted ");
  EXPECT_EQ(crafted.size(), 19u) << hostile.Tail();
  for (const std::string& line : crafted) {
    const size_t at = line.find(", refusal \"");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string refusal = line.substr(at + 11, line.size() - at - 12);
    for (size_t i = 0; i < 2; ++i) {
      size_t count = 0;
      for (const std::string& logged : results[i].lines) count += logged.find(refusal) != std::string::npos ? 1 : 0;
      EXPECT_EQ(count, 1u) << (i == 0 ? "A" : "B") << " refuses " << line;
    }
  }
  ExpectWonAlikeEverywhere(results);
}

// A, the lobby's owner and, of the smallest id, the battle's server, forges battle messages for its teammate B in its
// first player turn, then a victory and after it a defeat. B refuses each forged message with its line, and both end
// the battle once, won as the server said first; both runs go on and read back from their saves as the battle left
// them.
TEST(CoopEndToEndTest, AHostileServersForgedMessagesAreRefusedAndItsFirstResultEndsTheBattleAlikeWithTheRunsSaved) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_hostile_server");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const auto [host, lobby, guest] = StartHostAndGuest(
      data, scratch, runtime,
      [] { return new QuickPlayer(true, QuickPlayer::WIN, 2, QuickPlayer::AWAITS_SERVERS_END); },
      "CoopEndToEndChild.InvitedPlayerOfAHostileServer");
  std::vector<VyrTest::ProgramResult> results{VyrTest::WaitForProgram(host)};
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << results[0].Tail();
  results.push_back(VyrTest::WaitForProgram(guest));
  const VyrTest::ProgramResult& server = results[0];
  EXPECT_EQ(server.Reported(kTag, "battle at the first player turn, server 1").size(), 1u) << server.Tail();
  EXPECT_TRUE(server.Reported(kTag, "could not send").empty()) << server.Tail();
  EXPECT_EQ(server.Reported(kTag, "crafted the battle's victory").size(), 1u) << server.Tail();
  size_t refusals = 0;
  for (const std::string& line : server.Reported(kTag, "crafted ")) {
    const size_t at = line.find(", refusal \"");
    if (at == std::string::npos) continue;
    ++refusals;
    const std::string refusal = line.substr(at + 11, line.size() - at - 12);
    size_t count = 0;
    for (const std::string& logged : results[1].lines) count += logged.find(refusal) != std::string::npos ? 1 : 0;
    // B leaves the battle, and closes its connections, the frame after the victory reaches it. The defeat sent right
    // behind it is refused when it arrives with the victory; coming a frame later, as it may on a busy machine, it
    // reaches no battle at all. Either way B's battle ends won, as checked below.
    const bool late = line.find("crafted a defeat after the victory,") != std::string::npos;
    if (late)
      EXPECT_LE(count, 1u) << "B refuses " << line;
    else
      EXPECT_EQ(count, 1u) << "B refuses " << line << "\n"
                           << ::testing::PrintToString(results[1].Matching("DskEndGame"))
                           << ::testing::PrintToString(results[1].Matching("DskBattleControllerMulti"));
  }
  EXPECT_EQ(refusals, 8u) << server.Tail();
  ExpectWonAlikeEverywhere(results);
}

// What the players of a rejoin did: B's first game, killed in its first player turn; A, who stayed; B's second game,
// which rejoined from its main menu.
struct RejoinSeen {
  VyrTest::ProgramResult killed, stayed, back;
};

// A's quick player hosts; B joins A's lobby by its id, so the lobby lives on in A's game when B's dies in its first
// player turn. Once the lobby no longer counts the dead member, the same player starts its game again, well within the
// rejoin's half hour.
void KillTheGuestAndRejoin(const fs::path& data, const std::string& scratchName,
                           const std::function<Vyr::Object*()>& makeHost, RejoinSeen& seen) {
  const fs::path scratch = VyrTest::MakeScratchFolder(scratchName);
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram a =
      VyrTest::StartProgramInChild(PlayerRun(data, scratch / "a", runtime, 0, true), makeHost, &Finished);
  const std::string lobbyId = FirstDirectoryLobby(runtime, a);
  ASSERT_FALSE(lobbyId.empty()) << "no lobby in the directory";
  const VyrTest::StartedProgram b =
      VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "b", runtime, 1, false),
                                         "CoopEndToEndChild.InvitedPlayerKilledInItsTurn", {"+connect_lobby", lobbyId});
  seen.killed = VyrTest::WaitForProgram(b);
  EXPECT_FALSE(seen.killed.exited);
  EXPECT_EQ(seen.killed.signal, SIGKILL) << seen.killed.Tail();
  ASSERT_EQ(seen.killed.Reported(kTag, "killed in the first player turn").size(), 1u) << seen.killed.Tail();
  ASSERT_TRUE(LobbyCountsOneMember(runtime, a));
  const VyrTest::StartedProgram again = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "b", runtime, 1, false), [] { return new RejoiningPlayer; }, &Rejoined);
  seen.stayed = VyrTest::WaitForProgram(a);
  seen.back = VyrTest::WaitForProgram(again);
}

// B's second game offered the rejoin, came back into A's lobby as A saw it, and readied up with A into the next battle.
void ExpectBackInTheLobbyAndInTheNextBattle(const RejoinSeen& seen) {
  SCOPED_TRACE(seen.back.Tail());
  EXPECT_EQ(seen.back.exitCode, 0);
  EXPECT_EQ(seen.back.Reported(kTag, "rejoin offered").size(), 1u);
  const std::vector<std::string> lobby = seen.back.Reported(kTag, "back in lobby ");
  ASSERT_EQ(lobby.size(), 1u);
  const std::vector<std::string> kept = seen.stayed.Reported(kTag, "teammate back in lobby ");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(lobby[0].substr(std::string("back in lobby ").size()),
            kept[0].substr(std::string("teammate back in lobby ").size()));
  EXPECT_EQ(seen.back.Reported(kTag, "ready").size(), 1u);
  EXPECT_EQ(seen.back.Reported(kTag, "battle at the first player turn").size(), 1u);
}

TEST(CoopEndToEndTest, AKilledPlayerLeavesItsTeammateToRetreatWithItsPlaceKeptAndRejoinsFromTheMainMenu) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  RejoinSeen seen;
  ASSERT_NO_FATAL_FAILURE(KillTheGuestAndRejoin(
      data, "coop_e2e_rejoin", [] { return new QuickPlayer(true, QuickPlayer::RETREAT); }, seen));
  const VyrTest::ProgramResult& stayed = seen.stayed;
  {
    SCOPED_TRACE(stayed.Tail());
    EXPECT_EQ(stayed.exitCode, 0);
    EXPECT_EQ(stayed.Reported(kTag, "decision phase started").size(), 1u);
    EXPECT_EQ(stayed.Reported(kTag, "retreat confirmed").size(), 1u);
    const std::vector<std::string> party = stayed.Reported(kTag, "back in the party, places ");
    ASSERT_EQ(party.size(), 1u);
    EXPECT_NE(party[0].find(" " + std::to_string(SLOT_RESERVED)), std::string::npos) << party[0];
    const std::vector<std::string> saved = stayed.Reported(kTag, "saved "),
                                   before = stayed.Reported(kTag, "saved up to the drop "),
                                   atDrop = stayed.Reported(kTag, "run log at the drop ");
    ASSERT_EQ(saved.size(), 3u);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(atDrop.size(), 1u);
    EXPECT_EQ(before[0].substr(std::string("saved up to the drop ").size()),
              atDrop[0].substr(std::string("run log at the drop ").size()))
        << "every event up to the drop is kept";
    EXPECT_EQ(stayed.Reported(kTag, "saved after the drop \"Disconnected\"").size(), 1u);
    // The retreat marks the run, then the battle it ended is the abandoned one.
    EXPECT_NE(saved[0].find("markers \"Disconnected\" \"Battle abandoned\""), std::string::npos) << saved[0];
    EXPECT_EQ(stayed.Reported(kTag, "teammate back in lobby ").size(), 1u);
    const std::vector<std::string> again = stayed.Reported(kTag, "places again ");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].find(std::to_string(SLOT_RESERVED)), std::string::npos) << "the place is taken back: " << again[0];
    // Nothing of the drop holds the party back: both ready buttons take it into its next battle.
    EXPECT_EQ(stayed.Reported(kTag, "ready").size(), 2u);
    EXPECT_EQ(stayed.Reported(kTag, "battle at the first player turn").size(), 2u);
  }
  ExpectBackInTheLobbyAndInTheNextBattle(seen);
}

// The guest rejoins while its host still stands in the battle's decision phase: the host leaves the battle only once
// the guest is back in the lobby, and nothing of the drop holds the party back then: no place stays reserved for the
// guest, and both ready buttons take the party into its next battle.
TEST(CoopEndToEndTest, AGuestThatRejoinsWhileItsHostIsStillInTheBattleReadiesUpWithItAfterwards) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  RejoinSeen seen;
  ASSERT_NO_FATAL_FAILURE(KillTheGuestAndRejoin(
      data, "coop_e2e_rejoin_in_battle", [] { return new QuickPlayer(true, QuickPlayer::RETREAT_AFTER_REJOIN); },
      seen));
  {
    const VyrTest::ProgramResult& stayed = seen.stayed;
    SCOPED_TRACE(stayed.Tail());
    EXPECT_EQ(stayed.exitCode, 0);
    EXPECT_EQ(stayed.Reported(kTag, "decision phase started").size(), 1u);
    EXPECT_EQ(stayed.Reported(kTag, "teammate gone from the lobby during the battle").size(), 1u);
    EXPECT_EQ(stayed.Reported(kTag, "teammate back in the lobby during the battle").size(), 1u);
    EXPECT_EQ(stayed.Reported(kTag, "back on the party screen after the rejoin").size(), 1u);
    const std::vector<std::string> again = stayed.Reported(kTag, "places again ");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].find(std::to_string(SLOT_RESERVED)), std::string::npos) << "no place kept: " << again[0];
    EXPECT_EQ(stayed.Reported(kTag, "ready").size(), 2u);
    EXPECT_EQ(stayed.Reported(kTag, "battle at the first player turn").size(), 2u);
  }
  ExpectBackInTheLobbyAndInTheNextBattle(seen);
}


TEST(CoopEndToEndTest, AHostKilledOnThePartyScreenLeavesItsGuestOwningThePartysLobbyWithItsHero) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_host_gone");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const auto [host, lobby, guest] =
      StartHostAndGuest(data, scratch, runtime, [] { return new QuickPlayer(true, QuickPlayer::KILLED_AT_PARTY); },
                        "CoopEndToEndChild.InvitedPlayerLeftAlone", true);
  // The host's game dies as soon as both have seen the party whole.
  const bool partySeen = !lobby.empty() && ComesToReport(host, "party of 2 in lobby ") &&
                         ComesToReport(guest, "party of 2 in lobby ");
  ::kill(host.pid, SIGKILL);
  const VyrTest::ProgramResult killed = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << killed.Tail();
  const VyrTest::ProgramResult alone = VyrTest::WaitForProgram(guest);
  ASSERT_TRUE(partySeen) << alone.Tail();
  EXPECT_EQ(killed.signal, SIGKILL) << killed.Tail();
  EXPECT_EQ(killed.Reported(kTag, "party of 2 in lobby " + lobby).size(), 1u) << killed.Tail();
  EXPECT_EQ(alone.exitCode, 0) << alone.Tail();
  ExpectAloneWithItsHero(alone);
  EXPECT_EQ(alone.Reported(kTag, "shot alone_after_the_host_1280x720: 1").size(), 1u) << alone.Tail();
  EXPECT_FALSE(DirectoryHolds(runtime, "lobby " + lobby)) << "no entry outlives the lobby's last member";
}

TEST(CoopEndToEndChild, InvitedPlayerOfThreeLeftByItsHost) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as an invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false, QuickPlayer::ALONE, 3); }, &Finished);
}

// Three players in three processes: the host's game dies on the party screen. The two guests stay one party in its
// lobby, owned by the first of them to have joined; neither is told it was kicked.
TEST(CoopEndToEndTest, AHostKilledOnThePartyScreenLeavesItsTwoGuestsOneParty) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_host_of_three_gone");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true),
      [] { return new QuickPlayer(true, QuickPlayer::KILLED_AT_PARTY, 3); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, host);
  auto comes = [&](const std::string& line) {
    for (;;) {
      if (DirectoryHolds(runtime, line)) return true;
      if (VyrTest::HasEnded(host)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
  // The heir has the lobby as soon as it sees the host gone, the other guest only once it sees that too, up to a link's
  // timeout later: the heir stays until both have said where they stand.
  const fs::path released = scratch / "released";
  auto startGuest = [&](int i) {
    VyrTest::ProgramRun run = PlayerRun(data, scratch / std::string(1, static_cast<char>('a' + i)), runtime, i, false);
    run.environment.emplace_back(kReleaseVariable, released.string());
    return VyrTest::StartProgramWithArguments(run, "CoopEndToEndChild.InvitedPlayerOfThreeLeftByItsHost",
                                              {"+connect_lobby", lobby});
  };
  // One after the other, so that the heir is known: the first to have joined.
  std::vector<VyrTest::StartedProgram> guests;
  bool partySeen = !lobby.empty();
  if (partySeen) guests.push_back(startGuest(1));
  partySeen = partySeen && comes("members 2");
  if (partySeen) guests.push_back(startGuest(2));
  partySeen = partySeen && ComesToReport(host, "party of 3 in lobby ");
  for (const VyrTest::StartedProgram& guest : guests) partySeen = partySeen && ComesToReport(guest, "party of 3 in lobby ");
  ::kill(host.pid, SIGKILL);
  const VyrTest::ProgramResult killed = VyrTest::WaitForProgram(host);
  for (const VyrTest::StartedProgram& guest : guests) ComesToReport(guest, "left by its host with ");
  std::ofstream{released};
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << killed.Tail();
  std::vector<VyrTest::ProgramResult> left;
  for (const VyrTest::StartedProgram& guest : guests) left.push_back(VyrTest::WaitForProgram(guest));
  ASSERT_TRUE(partySeen) << killed.Tail();
  ASSERT_EQ(left.size(), 2u);
  int owners = 0;
  for (const VyrTest::ProgramResult& guest : left) {
    SCOPED_TRACE(guest.Tail());
    EXPECT_EQ(guest.exitCode, 0);
    EXPECT_FALSE(guest.Contains("SteamMultiplayerLobby::OnLobbyMemberKicked"));
    const std::vector<std::string> after = guest.Reported(kTag, "left by its host with 1 teammates, the party's lobby 1");
    ASSERT_EQ(after.size(), 1u);
    owners += after[0].find("owner 1") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(owners, 1) << "one of them owns the party's lobby";
  EXPECT_NE(left[0].Reported(kTag, "left by its host with 1 teammates, the party's lobby 1, owner 1").size(), 0u)
      << "the first to have joined is the heir";
  EXPECT_TRUE(left[1].Contains("follows it to its new host")) << left[1].Tail();
}

TEST(CoopEndToEndTest, AHostKilledInABattleLeavesItsGuestToRetreatWithItsSaveIntoThePartysLobbyItNowOwns) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_host_gone_in_battle");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const auto [host, lobby, guest] =
      StartHostAndGuest(data, scratch, runtime, [] { return new QuickPlayer(true, QuickPlayer::KILLED_IN_TURN); },
                        "CoopEndToEndChild.InvitedPlayerRetreatingAlone");
  const VyrTest::ProgramResult killed = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << killed.Tail();
  const VyrTest::ProgramResult back = VyrTest::WaitForProgram(guest);
  EXPECT_EQ(killed.signal, SIGKILL) << killed.Tail();
  ASSERT_EQ(killed.Reported(kTag, "killed in the first player turn").size(), 1u) << killed.Tail();
  SCOPED_TRACE(back.Tail());
  EXPECT_EQ(back.exitCode, 0);
  EXPECT_EQ(back.Reported(kTag, "decision phase started").size(), 1u);
  EXPECT_EQ(back.Reported(kTag, "retreat confirmed").size(), 1u);
  EXPECT_EQ(back.Reported(kTag, "back in the party, places ").size(), 1u);
  const std::vector<std::string> before = back.Reported(kTag, "saved up to the drop "),
                                 atDrop = back.Reported(kTag, "run log at the drop ");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(atDrop.size(), 1u);
  EXPECT_EQ(before[0].substr(std::string("saved up to the drop ").size()),
            atDrop[0].substr(std::string("run log at the drop ").size()))
      << "every event up to the host's death is kept";
  ExpectAloneWithItsHero(back);
  EXPECT_FALSE(DirectoryHolds(runtime, "lobby " + lobby)) << "no entry outlives the lobby's last member";
}


// The host's game dies in the battle; its guest retreats into the party's lobby, which lives on with the guest as its
// owner and the host's place kept. The host, started again, takes the rejoin its main menu offers and finds that very
// lobby by the id it kept, and the two ready up into their next battle.
TEST(CoopEndToEndTest, AKilledHostRejoinsThePartyItsGuestKeptFromTheMainMenu) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_host_rejoin");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const auto [host, lobby, guest] =
      StartHostAndGuest(data, scratch, runtime, [] { return new QuickPlayer(true, QuickPlayer::KILLED_IN_TURN); },
                        "CoopEndToEndChild.InvitedPlayerWaitingForItsHost");
  RejoinSeen seen;
  seen.killed = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << seen.killed.Tail();
  EXPECT_EQ(seen.killed.signal, SIGKILL) << seen.killed.Tail();
  ASSERT_EQ(seen.killed.Reported(kTag, "killed in the first player turn").size(), 1u) << seen.killed.Tail();
  // The guest's game hosts the party's lobby now, under its id.
  ASSERT_TRUE(LobbyCountsOneMember(runtime, guest));
  EXPECT_TRUE(DirectoryHolds(runtime, "lobby " + lobby)) << "the party's lobby is listed under its id";
  const VyrTest::StartedProgram again = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, false), [] { return new RejoiningPlayer; }, &Rejoined);
  seen.back = VyrTest::WaitForProgram(again);
  // Without the host back, the guest would wait out its own give-up: it is stopped, and the checks below tell why.
  if (seen.back.Reported(kTag, "back in lobby ").empty()) ::kill(guest.pid, SIGKILL);
  seen.stayed = VyrTest::WaitForProgram(guest);
  {
    const VyrTest::ProgramResult& stayed = seen.stayed;
    SCOPED_TRACE(stayed.Tail());
    EXPECT_EQ(stayed.exitCode, 0);
    EXPECT_EQ(stayed.Reported(kTag, "retreat confirmed").size(), 1u);
    const std::vector<std::string> party = stayed.Reported(kTag, "back in the party, places ");
    ASSERT_EQ(party.size(), 1u);
    EXPECT_NE(party[0].find(" " + std::to_string(SLOT_RESERVED)), std::string::npos) << "the host's place: " << party[0];
    EXPECT_EQ(stayed.Reported(kTag, "teammate back in lobby " + lobby).size(), 1u) << "in the party's own lobby";
    const std::vector<std::string> places = stayed.Reported(kTag, "places again ");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].find(std::to_string(SLOT_RESERVED)), std::string::npos) << "the place is taken back: "
                                                                               << places[0];
    EXPECT_EQ(stayed.Reported(kTag, "battle at the first player turn").size(), 2u);
  }
  EXPECT_FALSE(seen.back.Contains("could not be found")) << seen.back.Tail();
  ExpectBackInTheLobbyAndInTheNextBattle(seen);
}

// Strangers' connections to a lobby's host, raw ENet peers on 127.0.0.1 as any program could open them, that never
// ask to join: each is dropped once the join's time has run out, and says so in the host's log.
TEST(CoopEndToEndTest, ConnectionsThatNeverJoinAreDroppedByTheLobbysHost) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_idle");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  // A host that waits for a teammate who never comes.
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true),
      [] { return new QuickPlayer(true, QuickPlayer::KILLED_AT_PARTY); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, host);
  constexpr size_t kStrangers = 8;
  size_t connected = 0, dropped = 0;
  std::string address;
  if (!lobby.empty() && enet_initialize() == 0) {
    // A hosted lobby's id holds its host's address and port.
    const uint64_t id = std::stoull(lobby);
    ENetAddress at{};
    at.host = htonl(static_cast<uint32_t>(id >> 16));
    at.port = static_cast<uint16_t>(id & 0xffff);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &at.host, text, sizeof text);
    address = text;
    if (ENetHost* strangers = enet_host_create(nullptr, kStrangers, 2, 0, 0)) {
      for (size_t i = 0; i < kStrangers; ++i) enet_host_connect(strangers, &at, 2, 0);
      // Until the host has let go of every one of them; the host's own alarm ends the wait, should it hang.
      while (dropped < kStrangers && !VyrTest::HasEnded(host)) {
        ENetEvent event;
        if (enet_host_service(strangers, &event, 100) <= 0) continue;
        if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) ++dropped;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      }
      enet_host_destroy(strangers);
    }
    enet_deinitialize();
  }
  ::kill(host.pid, SIGKILL);
  const VyrTest::ProgramResult result = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << result.Tail();
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(connected, kStrangers) << result.Tail();
  EXPECT_EQ(dropped, kStrangers) << result.Tail();
  size_t told = 0;
  for (const std::string& line : result.lines)
    told += line.find("Steam lobby " + lobby + ": a connection from 127.0.0.1:") != std::string::npos &&
                    line.find(" that did not join within 5 s dropped") != std::string::npos
                ? 1
                : 0;
  EXPECT_EQ(told, kStrangers) << result.Tail();
  EXPECT_EQ(result.signal, SIGKILL) << "the host was still waiting for its teammate\n" << result.Tail();
}


// A copy of the game's platform layer in the test's own process, seated in the host's lobby as any copy of the game
// could be. While the test waits, it keeps its link to the host serviced, as a running game would.
class LobbyStranger {
 public:
  LobbyStranger(const fs::path& runtime, const fs::path& store, const char* account) {
    client_.SetLobbyDirectory(std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses,
                                                                      (runtime / "duskvane-lobbies").string()));
    fs::create_directories(store);
    ::setenv("VYR_STEAM_STORE", store.c_str(), 1);
    ::setenv("VYR_STEAM_ACCOUNT", account, 1);
    {
      Steam::ClientScope scope(client_);
      Steam::SteamAPI_Init();
    }
    ::unsetenv("VYR_STEAM_STORE");
    ::unsetenv("VYR_STEAM_ACCOUNT");
  }
  ~LobbyStranger() {
    Steam::ClientScope scope(client_);
    Steam::SteamAPI_Shutdown();
  }
  LobbyStranger(const LobbyStranger&) = delete;
  LobbyStranger& operator=(const LobbyStranger&) = delete;

  void Join(const std::string& lobby) {
    lobby_ = Steam::CSteamID(std::stoull(lobby));
    Steam::ClientScope scope(client_);
    Steam::SteamMatchmaking()->JoinLobby(lobby_);
  }

  // Until `done`, or until one of `alive` ends; `each` runs every round inside the stranger's own scope.
  bool PumpUntil(const std::function<bool()>& done, const std::vector<const VyrTest::StartedProgram*>& alive,
                 const std::function<void(Steam::CSteamID)>& each = {}) {
    for (;;) {
      {
        Steam::ClientScope scope(client_);
        Steam::SteamAPI_RunCallbacks();
        if (each) each(lobby_);
      }
      if (done()) return true;
      for (const VyrTest::StartedProgram* program : alive)
        if (VyrTest::HasEnded(*program)) return done();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  Steam::Client client_;
  Steam::CSteamID lobby_;
};

// A stranger joins the host's public lobby through the platform, as any copy of the game could, and never sends its
// hero. Once its time is out the host lets it go without starting its party over, keeps a place beside it, and the
// guest who comes next joins the party while the stranger still sits in the lobby.
TEST(CoopEndToEndTest, AStrangerWhoJoinsAndSaysNothingLeavesTheHostsPartyOpenForTheNextGuest) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_silent_joiner");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true), [] { return new QuickPlayer(true); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, host);
  bool seated = false, letGo = false;
  VyrTest::StartedProgram guest;
  {
    LobbyStranger stranger(runtime, scratch / "stranger", "3000000009");
    if (!lobby.empty()) {
      stranger.Join(lobby);
      seated = stranger.PumpUntil([&] { return DirectoryHolds(runtime, "members 2"); }, {&host});
      // The host lets the stranger go by taking one more into its lobby.
      letGo = seated && stranger.PumpUntil([&] { return DirectoryHolds(runtime, "limit 3"); }, {&host});
      if (letGo) {
        guest = VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "b", runtime, 1, false),
                                                   "CoopEndToEndChild.InvitedPlayer", {"+connect_lobby", lobby});
        stranger.PumpUntil([&] { return VyrTest::HasEnded(host) && VyrTest::HasEnded(guest); }, {});
      }
    }
  }
  if (!letGo) ::kill(host.pid, SIGKILL);
  const VyrTest::ProgramResult a = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << a.Tail();
  ASSERT_TRUE(seated) << "the stranger never sat in the lobby\n" << a.Tail();
  ASSERT_TRUE(letGo) << "the host never let the stranger go\n" << a.Tail();
  const VyrTest::ProgramResult b = VyrTest::WaitForProgram(guest);
  EXPECT_EQ(a.exitCode, 0) << a.Tail();
  EXPECT_EQ(b.exitCode, 0) << b.Tail();
  EXPECT_TRUE(a.Contains("DskLobbyAcceptJoin::OnAcknowledgeTimeout -> Client ")) << a.Tail();
  EXPECT_FALSE(a.Contains("Join resulted with error")) << a.Tail();
  const PartySeen seenByA = PartyOf(a), seenByB = PartyOf(b);
  EXPECT_EQ(seenByA.lobby, lobby) << a.Tail();
  EXPECT_EQ(seenByB.lobby, lobby) << b.Tail();
  EXPECT_EQ(seenByA.owner, 1);
}

TEST(CoopEndToEndChild, InvitedWinner) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(*run, [] { return new QuickPlayer(false, QuickPlayer::WIN); }, &Finished);
}

// A stranger seated in the host's public lobby floods it from its seat to the battle's end: every round, member-data
// changes and chat entries that no copy of the game sends. The host still lets it go as a joiner that never
// acknowledged, the next guest joins through the flood, and the two win their battle together, each with its run
// saved.
TEST(CoopEndToEndTest, AStrangerFloodingTheLobbyLeavesTwoPlayersToJoinAndWinTheirBattle) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_flooder");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true), [] { return new QuickPlayer(true, QuickPlayer::WIN); },
      &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime, host);
  // 'f' read as a chunk's index and count makes no message: every member's game drops the entry unread.
  const std::vector<uint8_t> entry(64, 'f');
  size_t entries = 0, changes = 0;
  auto flood = [&](Steam::CSteamID id) {
    Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
    for (int i = 0; i < 20; ++i) {
      entries += matchmaking->SendLobbyChatMsg(id, entry.data(), static_cast<int>(entry.size())) ? 1 : 0;
      matchmaking->SetLobbyMemberData(id, "flood", changes++ % 2 ? "" : "1");
    }
  };
  bool seated = false, letGo = false;
  VyrTest::StartedProgram guest;
  {
    LobbyStranger flooder(runtime, scratch / "flooder", "3000000010");
    if (!lobby.empty()) {
      flooder.Join(lobby);
      seated = flooder.PumpUntil([&] { return DirectoryHolds(runtime, "members 2"); }, {&host});
      letGo = seated && flooder.PumpUntil([&] { return DirectoryHolds(runtime, "limit 3"); }, {&host}, flood);
      if (letGo) {
        guest = VyrTest::StartProgramWithArguments(PlayerRun(data, scratch / "b", runtime, 1, false),
                                                   "CoopEndToEndChild.InvitedWinner", {"+connect_lobby", lobby});
        flooder.PumpUntil([&] { return VyrTest::HasEnded(host) && VyrTest::HasEnded(guest); }, {}, flood);
      }
    }
  }
  if (!letGo) ::kill(host.pid, SIGKILL);
  const VyrTest::ProgramResult a = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << a.Tail();
  ASSERT_TRUE(seated) << "the flooder never sat in the lobby\n" << a.Tail();
  ASSERT_TRUE(letGo) << "the host never let the flooder go, " << entries << " entries into its flood\n" << a.Tail();
  const VyrTest::ProgramResult b = VyrTest::WaitForProgram(guest);
  std::cout << "flood: " << entries << " chat entries and " << changes << " member-data changes sent\n";
  EXPECT_GT(entries, 1000u) << "the flood";
  EXPECT_TRUE(a.Contains("DskLobbyAcceptJoin::OnAcknowledgeTimeout -> Client ")) << a.Tail();
  EXPECT_FALSE(a.Contains("Join resulted with error")) << a.Tail();
  const PartySeen seenByA = PartyOf(a), seenByB = PartyOf(b);
  EXPECT_EQ(seenByA.lobby, lobby) << a.Tail();
  EXPECT_EQ(seenByB.lobby, lobby) << b.Tail();
  ExpectWonAlikeEverywhere({a, b});
}

TEST(CoopEndToEndChild, InvitedPlayerOfAStalledHost) {
  const std::optional<VyrTest::ProgramRun> run = VyrTest::ChildRunFromEnvironment();
  if (!run) GTEST_SKIP() << "runs only as the invited player's process";
  VyrTest::RunProgramHere(
      *run, [] { return new QuickPlayer(false, QuickPlayer::WIN_OR_RETREAT, 2, QuickPlayer::PASSES_FIRST_TURN); },
      &Finished);
}

// The host's game stopped for seven seconds in the battle's first player turn, as a machine stalls a program, then let
// go on: the battle goes on to its end on both sides, or both retreat from it; neither waits for ever, and both end it
// the same way.
TEST(CoopEndToEndTest, AHostStoppedForSevenSecondsInABattleLeavesNoSideHanging) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_stalled_host");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const auto [host, lobby, guest] = StartHostAndGuest(
      data, scratch, runtime,
      [] { return new QuickPlayer(true, QuickPlayer::WIN_OR_RETREAT, 2, QuickPlayer::PASSES_FIRST_TURN); },
      "CoopEndToEndChild.InvitedPlayerOfAStalledHost");
  const bool inTurn = !lobby.empty() && ComesToReport(host, "battle at the first player turn");
  if (inTurn) {
    ::kill(host.pid, SIGSTOP);
    // The stall itself is the case: seven seconds, longer than a peer's link waits for a silent peer.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    ::kill(host.pid, SIGCONT);
  }
  const VyrTest::ProgramResult a = VyrTest::WaitForProgram(host);
  ASSERT_FALSE(lobby.empty()) << "no lobby in the directory\n" << a.Tail();
  const VyrTest::ProgramResult b = VyrTest::WaitForProgram(guest);
  ASSERT_TRUE(inTurn) << a.Tail();
  std::vector<std::string> outcomes;
  for (const VyrTest::ProgramResult* result : {&a, &b}) {
    SCOPED_TRACE(result->Tail());
    EXPECT_EQ(result->exitCode, 0);
    const std::vector<std::string> won = result->Reported(kTag, "battle ended, kind 0,"),
                                   retreated = result->Reported(kTag, "back on the party screen after the retreat");
    EXPECT_EQ(won.size() + retreated.size(), 1u) << "the battle ends once, won or left";
    outcomes.push_back(won.empty() ? "retreated" : "won");
  }
  EXPECT_EQ(outcomes[0], outcomes[1]) << "both sides end the battle the same way";
}

}  // namespace
