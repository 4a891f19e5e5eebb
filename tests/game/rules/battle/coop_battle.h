#pragma once
// A co-op battle of two or three stand-in Steam users in one process on the sample content: each
// user has its hero, its copies of the teammates' heroes, a joined lobby of the whole party and its
// battle, whose pool talks to the others over ENet on 127.0.0.1. Frames run every peer in its own
// client's scope; the party's lobby messages that a pool is open reach the teammates as the lobby
// connection would bring them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/online/steam_multiplayer.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "tests/game/rules/battle/coop_fixture.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/support/recording_lobby.h"
#include "tests/support/stand_in_users.h"

namespace CoopBattle {

// The stand-in users of a test that is a fixture of its own kind; users meet in a stand-in lobby,
// through which their connections find each other.
class Clients : public VyrTest::LobbyUsers {
 public:
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  using LobbyUsers::Add;
  using LobbyUsers::Create;
  using LobbyUsers::IdOf;
  using LobbyUsers::Join;
  using LobbyUsers::User;

 private:
  void TestBody() override {}
};

struct Peer {
  Steam::Client* client = nullptr;
  Vyr::VariantId id;
  Vyr::StrongRef<CoopTest::LocalHero> hero;
  std::vector<Vyr::StrongRef<DskCharacterInstanceMultiRemote>> teammates;
  std::shared_ptr<VyrTest::RecordingLobby> lobby;
  Vyr::StrongRef<DskLobbyConnection> connection;
  Vyr::StrongRef<DskBattleControllerMulti> battle;
  // A frozen peer runs no frames: its process hangs, its connections stay up.
  bool frozen = false;
  // The round whose turn the scripted player last took.
  uint32_t actedRound = 0;
  // Rewrites what this peer's pool receives, before the battle sees it (returns the bytes to deliver).
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> tamper;

  DskDungeon* Arena() const { return battle ? battle->GetArena() : nullptr; }
  // This peer's copy of the hero of `player`.
  DskCharacterInstanceMulti* HeroOf(const Vyr::VariantId& player) const;
};

class Party {
 public:
  static constexpr float kFrame = 0.05f;

  // `count` users with their heroes on `floor`, all members of one lobby owned by the first.
  Party(Clients& clients, size_t count, int32_t floor);
  ~Party();
  Party(const Party&) = delete;
  Party& operator=(const Party&) = delete;

  // Seeds the shared generator and starts every peer's battle.
  void Start(uint32_t seed);
  // One frame of every peer that is not frozen: its callbacks, its battle and its arena.
  void Frame(float dt = kFrame);
  // Frames until `done` holds after one (true) or `frames` frames ran (false).
  bool RunUntil(const std::function<bool()>& done, int frames, float dt = kFrame);
  // After every frame, each peer's player takes its turn once the board is still: it plays every card
  // it can at the leftmost living monster (PlayEveryCard) or only ends the turn (EndEveryTurn).
  void SetPlayers(SampleBattle::Player player) { player_ = player; }
  // Every peer reached the end state.
  bool AllEnded() const;
  // The peer leaves: its battle and its pool go, closing its connections.
  void Leave(Peer& peer);
  // Runs `f` in the peer's client's scope.
  template <class F>
  auto In(Peer& peer, F&& f) {
    Steam::ClientScope scope(*peer.client);
    return f();
  }

  Peer& operator[](size_t index) { return *peers_[index]; }
  size_t Size() const { return peers_.size(); }

 private:
  void ShareLobbyMessages();
  void Act(Peer& peer);

  Vyr::SteamMultiplayer steam_;
  SampleBattle::Player player_ = SampleBattle::Player::Idle;
  // Per peer: the Steam service, handing out pools that apply the peer's tampering.
  std::vector<std::unique_ptr<Vyr::Multiplayer>> services_;
  std::vector<std::unique_ptr<Peer>> peers_;
};

}  // namespace CoopBattle
