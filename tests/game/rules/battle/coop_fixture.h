#pragma once
// Co-op battles of several peers in one process on recording pools: each peer has its own hero, its
// teammates' heroes and its battle; Relay carries what each pool sent to the peers it is connected
// to, as the network would. An arena on a floor grid with a figure for every hero can be installed
// in each battle, and monsters of bare classes placed on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "tests/support/fresh_root.h"
#include "tests/support/recording_lobby.h"
#include "tests/support/recording_pool.h"

namespace CoopTest {

// This machine's co-op hero, of the player the test names.
class LocalHero : public DskCharacterInstanceMultiLocal {
 public:
  explicit LocalHero(const Vyr::VariantId& player) : DskCharacterInstanceMultiLocal("local hero") {
    playerId_ = player;
  }
};

// A state that records the calls the battle makes into it and keeps the messages it is told to.
class RecordingState : public DskBattleState {
 public:
  void OnBecameServer(DskBattleControllerBase*) override { ++becameServer; }
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase*) override {
    received.push_back(message->GetBytes());
    return answer;
  }
  int becameServer = 0;
  int32_t answer = MESSAGE_HANDLED;
  std::vector<std::vector<uint8_t>> received;
};

// A lobby message of a peer, as a teammate's lobby connection applies it: the message that the
// sender's pool is open marks the teammate's copy of the sender's hero.
void ApplyLobbyMessage(const std::vector<uint8_t>& message, DskCharacterInstanceMulti* senderHero);

struct PeerBattle {
  Vyr::VariantId id;
  Vyr::StrongRef<LocalHero> hero;
  std::vector<Vyr::StrongRef<DskCharacterInstanceMultiRemote>> remotes;
  std::unique_ptr<VyrTest::RecordingMultiplayer> multiplayer;
  std::shared_ptr<VyrTest::RecordingLobby> lobby;
  Vyr::StrongRef<DskLobbyConnection> connection;
  Vyr::StrongRef<DskBattleControllerMulti> battle;
  Vyr::StrongRef<DskDungeon> arena;
  // How many of the pool's sent messages were relayed already.
  size_t relayed = 0;
  // A frozen peer runs no frames: its process hangs.
  bool frozen = false;

  VyrTest::RecordingPool& Pool() const { return *multiplayer->pool; }
  // This peer's copy of the hero of `player`.
  DskCharacterInstanceMulti* HeroOf(const Vyr::VariantId& player) const;
  DskCharacterObj* FigureOf(const Vyr::VariantId& player) const;
};

class CoopFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static Vyr::VariantId Id(uint64_t number) { return Vyr::VariantId(number); }
  // A peer's battle with every other player connected; its start state is left as it is.
  PeerBattle& AddPeer(const Vyr::VariantId& local, const std::vector<Vyr::VariantId>& others);
  // Peers for the ids, each knowing all the others.
  void AddParty(const std::vector<Vyr::VariantId>& ids);
  // Replaces the battle's state by a recording state (held by the fixture) and returns it.
  RecordingState* Record(PeerBattle& peer);
  // A 4 x 4 floor grid with three sectors around (800, 800), made the battle's arena, with a figure
  // for every hero in the order of the battle's heroes (run by its own player).
  DskDungeon* InstallArena(PeerBattle& peer);
  // Every peer's arena.
  void InstallArenas();
  // Carries the messages each pool sent since the last call to every peer it is connected to.
  void Relay();
  // One battle update of every peer that is not frozen, then a relay.
  void Frame(float dt = 0.05f);
  // Frames until `done` holds after one (true) or `frames` frames ran.
  bool RunUntil(const std::function<bool()>& done, int frames, float dt = 0.05f);
  // Each peer's lobby message that its pool is open reaches the other peers' copies of its hero.
  void ShareLobbyMessages();
  DskMonsterClass* AddMonsterClass(const std::string& name);
  DskMonsterObj* PlaceMonster(PeerBattle& peer, DskMonsterClass* cls, Vyr::Point2D<float> at, uint32_t id = 0);
  // Every peer marked as past its battle start: losing a peer now hands its work over.
  void MarkStarted();

  std::vector<std::unique_ptr<PeerBattle>> peers;
  Vyr::StrongRef<DskMonsterManager> monsters;
  std::vector<Vyr::StrongRef<DskBattleState>> states;
};

}  // namespace CoopTest
