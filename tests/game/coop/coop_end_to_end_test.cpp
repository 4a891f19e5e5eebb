// Co-op between real programs: several copies of the built program run at once as children, each its own platform
// user over one lobby directory on this machine, each with a seeded co-op hero in its profile. Their scripted
// players act only as a player could: the debug quick play, the Enter key, the screens' events and, in the player
// turn, cards played and the turn ended as the battle screen plays them. Each child reports through its log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/stream_serializator.h"
#include "game/battle/battle_controller_multi.h"
#include "game/battle/battle_runner.h"
#include "game/battle/battle_state.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/content/card_instance.h"
#include "game/monsters/monster_obj.h"
#include "game/battle/coop_player_turn_state.h"
#include "game/coop/debug_multiplayer.h"
#include "game/coop/game_lobby_gui.h"
#include "game/coop/lobby_connection.h"
#include "game/coop/party_screen.h"
#include "game/run_screens/progress_bar_frame.h"
#include "engine/gui/events.h"
#include "game/core/duskvane_game.h"
#include "game/core/game_layer_binding.h"
#include "game/run/character_variants.h"
#include "game/run/loader_saver.h"
#include "game/run/run_event.h"
#include "game/screens/main_menu.h"
#include "launcher/app/app.h"
#include "tests/game/battle/card_play.h"
#include "tests/game/battle/sample_battle.h"
#include "tests/game/core/game_program.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Coop end-to-end: ";
constexpr const char* kSkipToGame = "skip_to_game = \"1\"";
// A child that has not got as far as this gives up and says where it stood.
constexpr float kGiveUpSeconds = 45.0f;
// ... and a player that is to win its battle as far as this.
constexpr float kGiveUpWinningSeconds = 150.0f;
// How long a player stays in the party it found before leaving.
constexpr float kStaySeconds = 5.0f;
// How long after its battle a player waits for its teammate's last run events.
constexpr float kRunLogSettleSeconds = 3.0f;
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

DskLobbyConnection* FindConnection() {
  OrvApp* app = OrvApp::Instance();
  if (!app) return nullptr;
  for (uint32_t group = 0; group < app->GetGroupCount(); ++group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (auto* connection = Vyr::Cast<DskLobbyConnection>(member)) return connection;
  }
  return nullptr;
}

// A player with a co-op hero in its profile, saved once the game has loaded, who then waits for a party of two. The
// quick player then, at the game's main menu, quick-plays (the debug quick play that the trigger file beside the
// program allows); the invited one only follows the invitation on its command line.
class QuickPlayer : public Vyr::Object {
 public:
  explicit QuickPlayer(bool quickPlay = true, bool toBattle = false, bool toWin = false)
      : Vyr::Object("quick player"), quickPlay_(quickPlay), toBattle_(toBattle || toWin), toWin_(toWin) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime dt) override {
    if (stage_ == DONE) return 1;
    seconds_ += static_cast<float>(dt);
    if (seconds_ > (toWin_ ? kGiveUpWinningSeconds : kGiveUpSeconds) + kStaySeconds) {
      Report("gave up in stage %d", static_cast<int>(stage_));
      Finish();
      return 1;
    }
    if (stage_ == AT_MENU) StartQuickPlay();
    else if (stage_ == SEARCHING) WatchParty();
    else if (stage_ == READYING) ReadyUp();
    else if (stage_ == PLAYING) Play();
    else if (stage_ == BACK) ReportRunLogs();
    return 1;
  }

  bool finished = false;

 private:
  enum Stage { AT_MENU, SEARCHING, READYING, PLAYING, BACK, DONE };

  void StartQuickPlay() {
    DuskvaneGame* game = DuskvaneGame::Instance();
    OrvApp* app = OrvApp::Instance();
    if (!game || game->loadingPending || !app) return;
    if (quickPlay_ && !app->FindObject("Main Menu", DskMainMenuGUI::StaticClass())) return;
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
    if (quickPlay_) {
      Vyr::Root::Get()->InsertObject(new DskDebugMultiplayer("Debug multiplayer"));
      Report("quick play started");
    }
    stage_ = SEARCHING;
  }

  void WatchParty() {
    if (finished) {
      // The other player sees the party a few frames later: it is not left at once.
      if (seconds_ - partySeconds_ > kStaySeconds) Finish();
      return;
    }
    DskLobbyConnection* connection = FindConnection();
    if (!connection || !connection->IsInValidLobby() || connection->GetRemoteInstances().size() != 1) return;
    Report("party of 2 in lobby %s, owner %d", Vyr::PeerIdToString(connection->GetLobby()->GetId()).c_str(),
           connection->IsLocalOwner() ? 1 : 0);
    if (toBattle_) {
      stage_ = READYING;
      return;
    }
    finished = true;
    partySeconds_ = seconds_;
  }

  // On the party screen: the first path of the floor as the run map's bar picks it, then the ready button, until
  // the countdown has led into the battle and the battle to its first player turn.
  void ReadyUp() {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    auto* runner = Vyr::Cast<DskBattleRunner>(FindInApp(DskBattleRunner::StaticClass()));
    auto* battle = runner ? Vyr::Cast<DskBattleControllerMulti>(runner->GetBattleController()) : nullptr;
    if (battle) {
      if (!Vyr::Cast<DskPlayerTurnBattleStateMulti>(battle->GetState())) return;
      Report("battle at the first player turn, server %d", battle->IsServer() ? 1 : 0);
      if (toWin_) {
        stage_ = PLAYING;
        return;
      }
      stage_ = SEARCHING;
      finished = true;
      partySeconds_ = seconds_;
      return;
    }
    auto* party = Vyr::Cast<DskGameLobbyGUIMulti>(FindInApp(DskGameLobbyGUIMulti::StaticClass()));
    if (!party) return;
    if (party->GetReadyStatus() == DskGameLobbyGUI::READY_CHOOSE_DESTINATION) {
      Vyr::Event path(&DskProgressBarPathSelectedEvent, 0, nullptr);
      party->ProcessEvent(&path);
      Report("path picked");
    } else if (party->GetReadyStatus() == DskGameLobbyGUI::READY_POSSIBLE && !readied_) {
      Vyr::Event ready(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, nullptr);
      party->ProcessEvent(&ready);
      readied_ = true;
      Report("ready");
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
      return;
    }
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateMulti>(battle->GetState());
    if (!turn) endedTurn_ = nullptr;
    DskDungeon* arena = battle->GetArena();
    if (!turn || turn == endedTurn_ || !arena || arena->IsBusy()) return;
    auto* hero = Vyr::Cast<IDskBattleCharacter>(battle->GetLocalCharacter());
    DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
    if (!piles) return;
    std::vector<DskMonsterObj*> monsters, living;
    arena->CollectMonsters(monsters);
    DskDungeon::SortMonstersByPosition(monsters);
    for (DskMonsterObj* monster : monsters)
      if (!monster->IsDead()) living.push_back(monster);
    if (living.empty()) return;
    std::vector<Vyr::StrongRef<DskCardInstance>> hand;
    for (DskCardInstance* card : piles->Pile(PILE_HAND)) hand.emplace_back(card);
    for (const Vyr::StrongRef<DskCardInstance>& card : hand)
      if (SampleBattle::PlayCard(battle, card.Get(), piles, living.front())) {
        ++played_;
        return;
      }
    std::string refusals;
    for (const Vyr::StrongRef<DskCardInstance>& card : hand)
      refusals += " " + std::to_string(SampleBattle::AimCard(battle, card.Get(), piles, living.front()).CheckPlayable());
    SampleBattle::EndTurn(battle);
    endedTurn_ = turn;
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
    Vyr::SaveManager2::Get()->WaitForSaveThread();
    Report("local run log %s", RunLog(local->GetEventLog()).c_str());
    for (DskCharacterInstanceMultiRemote* remote : connection->GetRemoteInstances())
      Report("remote run log %s", RunLog(remote->GetEventLog()).c_str());
    Vyr::StdVectorDynGroup<Vyr::Object, 0> saved;
    Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>> holder(new Vyr::DynGroupHelper<Vyr::Object>("saved heroes"));
    saved.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    holder->SetGroupCount(1);
    holder->SetGroup(0, &saved);
    DskLoaderSaver::LoadCharacters(holder.Get(), 0, kCoopSaveKind);
    for (Vyr::Object* object : saved.Members())
      if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object))
        Report("saved run log %s", RunLog(hero->GetEventLog()).c_str());
    finished = true;
    partySeconds_ = seconds_;
    stage_ = SEARCHING;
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

  static Vyr::Object* FindInApp(const Vyr::Class* cls) {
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

  void Finish() {
    stage_ = DONE;
    Vyr::PostQuit();
  }

  const bool quickPlay_;
  const bool toBattle_;
  const bool toWin_;
  bool readied_ = false;
  int played_ = 0;
  float endSeconds_ = 0;
  // The turn this player ended, until a state other than a player turn follows it.
  const void* endedTurn_ = nullptr;
  Stage stage_ = AT_MENU;
  float seconds_ = 0;
  float partySeconds_ = 0;
};

// The program's folder as links, with the debug quick play's trigger file when asked for.
fs::path ProgramFolder(const fs::path& data, const fs::path& into, bool quickPlay) {
  fs::create_directories(into);
  for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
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
  return run;
}

fs::path LobbyDirectoryFolder(const fs::path& scratch) {
  const fs::path runtime = scratch / "runtime";
  fs::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  return runtime;
}

bool Finished(Vyr::Object* watcher) { return static_cast<QuickPlayer*>(watcher)->finished; }

// The lobby id of the first entry the lobby directory holds ("lobby <id>" on a line), waiting up to 40 s.
std::string FirstDirectoryLobby(const fs::path& runtime) {
  const fs::path entries = runtime / "duskvane-lobbies";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (std::chrono::steady_clock::now() < giveUp) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(entries, error)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (line.rfind("lobby ", 0) == 0) return line.substr(6);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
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

TEST(CoopEndToEndTest, AQuickPlayersLobbyFromTheDirectoryIsJoinedByItsIdOnTheCommandLine) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_invite");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  const VyrTest::StartedProgram host = VyrTest::StartProgramInChild(
      PlayerRun(data, scratch / "a", runtime, 0, true), [] { return new QuickPlayer(true); }, &Finished);
  const std::string lobby = FirstDirectoryLobby(runtime);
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

TEST(CoopEndToEndTest, TwoQuickPlayersMeetThroughTheLobbyDirectoryPickAPathReadyUpAndReachTheFirstPlayerTurn) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_quick");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  std::vector<VyrTest::StartedProgram> started;
  for (int i = 0; i < 2; ++i)
    started.push_back(VyrTest::StartProgramInChild(PlayerRun(data, scratch / std::to_string(i), runtime, i, true),
                                                   [] { return new QuickPlayer(true, true); }, &Finished));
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

TEST(CoopEndToEndTest, TwoQuickPlayersWinTheirBattleAndBothSidesKeepTheSameRunLogs) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("coop_e2e_win");
  const fs::path runtime = LobbyDirectoryFolder(scratch);
  std::vector<VyrTest::StartedProgram> started;
  for (int i = 0; i < 2; ++i)
    started.push_back(VyrTest::StartProgramInChild(PlayerRun(data, scratch / std::to_string(i), runtime, i, true),
                                                   [] { return new QuickPlayer(true, true, true); }, &Finished));
  std::vector<VyrTest::ProgramResult> results;
  for (const VyrTest::StartedProgram& child : started) results.push_back(VyrTest::WaitForProgram(child));
  std::vector<std::string> local, remote;
  std::vector<std::vector<std::string>> transitions;
  for (const VyrTest::ProgramResult& result : results) {
    SCOPED_TRACE(result.Tail());
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> ended = result.Reported(kTag, "battle ended, kind ");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].rfind("battle ended, kind 0,", 0), 0u) << ended[0];
    EXPECT_NE(ended[0].find("continuing run saved 1"), std::string::npos) << ended[0];
    const std::vector<std::string> mine = result.Reported(kTag, "local run log "),
                                   theirs = result.Reported(kTag, "remote run log "),
                                   saved = result.Reported(kTag, "saved run log "),
                                   atSave = result.Reported(kTag, "run log at the save ");
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(atSave.size(), 1u);
    local.push_back(mine[0].substr(std::string("local run log ").size()));
    remote.push_back(theirs[0].substr(std::string("remote run log ").size()));
    EXPECT_EQ(saved[0].substr(std::string("saved run log ").size()),
              atSave[0].substr(std::string("run log at the save ").size()))
        << "the save reads back as the battle left the hero";
    // The battle's states, in order, as each side entered them.
    transitions.emplace_back();
    for (const std::string& line : result.lines) {
      const size_t at = line.find("EnterState -> Transitioning from ");
      if (at != std::string::npos) transitions.back().push_back(line.substr(at));
    }
  }
  EXPECT_EQ(local[0], remote[1]) << "the first player's hero as the second one knows it";
  EXPECT_EQ(local[1], remote[0]) << "the second player's hero as the first one knows it";
  EXPECT_GT(transitions[0].size(), 5u);
  EXPECT_EQ(transitions[0], transitions[1]) << "both sides went through the battle's states in one order";
}

}  // namespace
