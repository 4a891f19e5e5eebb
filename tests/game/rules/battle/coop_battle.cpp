/*
 * Drives several battles in one process by switching the current Steam client before each peer's
 * code runs. The constructor builds the heroes, lobbies and per-peer services, Start creates the
 * battles on those services, and Frame then steps the peers in index order. Two channels link the
 * peers: battle messages arrive through each peer's wrapped connection pool, while lobby messages
 * are picked out of the recording lobbies and applied by hand after all peers have run. The
 * wrappers hold plain references to their Peer, so a battle and its pool have to go before the
 * Peer does.
 */
#include "tests/game/rules/battle/coop_battle.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/storage/random_engine.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/card_play.h"

namespace CoopBattle {
namespace {

// A lobby member that is local when it is the current stand-in client's user.
class StandInMember : public Vyr::MultiplayerLobbyMember {
 public:
  using MultiplayerLobbyMember::MultiplayerLobbyMember;
  // Worked out on each call from the current client, not stored: the same member object can be
  // local in one peer's scope and remote in another's, so the answer holds only inside the right
  // scope.
  bool IsLocal() const override {
    return memberId == Vyr::VariantId(Steam::SteamUser()->GetSteamID().ConvertToUint64());
  }
};

// A Steam pool whose received messages pass the peer's tampering first.
class TamperedPool : public Vyr::P2PConnectionPool {
 public:
  // Takes shared ownership of the inner pool but only refers to the peer, which must outlive this
  // pool. Party keeps its peers behind unique_ptr, so the reference stays good when the vector
  // grows.
  TamperedPool(std::shared_ptr<Vyr::P2PConnectionPool> inner, const Peer& peer)
      : inner_(std::move(inner)), peer_(peer) {}
  bool SetAcceptConnections(bool accept) override { return inner_->SetAcceptConnections(accept); }
  bool IsAcceptingConnections() const override { return inner_->IsAcceptingConnections(); }
  bool Connect(const Vyr::VariantId& peer) override { return inner_->Connect(peer); }
  bool IsConnected(const Vyr::VariantId& peer) const override { return inner_->IsConnected(peer); }
  uint8_t GetConnectionQuality(const Vyr::VariantId& peer) const override { return inner_->GetConnectionQuality(peer); }
  bool HasConnection(const Vyr::VariantId& peer) const override { return inner_->HasConnection(peer); }
  bool ConnectToLobby(const std::shared_ptr<Vyr::MultiplayerLobby>& lobby) override {
    return inner_->ConnectToLobby(lobby);
  }
  void SetEventHandler(Vyr::P2PEventHandler handler) override { inner_->SetEventHandler(std::move(handler)); }
  void FetchMessages() override { inner_->FetchMessages(); }
  bool HasMessages() const override { return inner_->HasMessages(); }
  // The peer's hook is looked up at every pop, so a test can set or clear it in mid-battle. The
  // message is rebuilt from the returned bytes, which may differ in length, while receive time and
  // sender stay those of the original.
  Vyr::MultiplayerMessage PopMessage() override {
    Vyr::MultiplayerMessage message = inner_->PopMessage();
    if (!peer_.tamper) return message;
    const std::vector<uint8_t> bytes = peer_.tamper(message.GetBytes());
    return Vyr::MultiplayerMessage(bytes.data(), bytes.size(), message.GetReceiveTime(), message.GetSender());
  }
  bool Broadcast(const void* bytes, size_t count, Vyr::P2PSendFlags flags,
                 const std::optional<Vyr::VariantId>& excluded) override {
    return inner_->Broadcast(bytes, count, flags, excluded);
  }
  bool SendToPeer(const Vyr::VariantId& peer, const void* bytes, size_t count, Vyr::P2PSendFlags flags) override {
    return inner_->SendToPeer(peer, bytes, count, flags);
  }
  void Disconnect(const Vyr::VariantId& peer, bool linger) override { inner_->Disconnect(peer, linger); }
  void DisconnectAll(bool linger) override { inner_->DisconnectAll(linger); }
  int32_t GetConnectedCount() const override { return inner_->GetConnectedCount(); }
  Vyr::VariantId GetConnectedPeer(int32_t index) const override { return inner_->GetConnectedPeer(index); }
  int64_t GetLocalTime() const override { return inner_->GetLocalTime(); }
  Vyr::VariantId GetLocalPeerId() const override { return inner_->GetLocalPeerId(); }

 private:
  std::shared_ptr<Vyr::P2PConnectionPool> inner_;
  const Peer& peer_;
};

// The Steam service of one peer: its pools are tampered pools.
class PeerService : public Vyr::Multiplayer {
 public:
  PeerService(Vyr::Multiplayer& steam, const Peer& peer) : steam_(steam), peer_(peer) {}
  // Empty because all peers' services forward to one shared service: a call through one peer does
  // not reach the others' common object.
  void Init() override {}
  void ReservedSlot3(uint32_t) override {}
  Vyr::VariantId GetLocalPeerId() const override { return steam_.GetLocalPeerId(); }
  std::unique_ptr<Vyr::MultiplayerLobbySearch> CreateLobbySearch() override { return steam_.CreateLobbySearch(); }
  void OpenInviteDialog(const std::shared_ptr<Vyr::MultiplayerLobby>& lobby) override {
    steam_.OpenInviteDialog(lobby);
  }
  std::shared_ptr<Vyr::MultiplayerLobby> CreateLobby(const Vyr::LobbyCreateParams& params) override {
    return steam_.CreateLobby(params);
  }
  std::shared_ptr<Vyr::MultiplayerLobby> JoinLobby(const Vyr::VariantId& lobby) override {
    return steam_.JoinLobby(lobby);
  }
  std::shared_ptr<Vyr::P2PConnectionPool> CreateConnectionPool(int32_t initialMs, int32_t connectedMs) override {
    return std::make_shared<TamperedPool>(steam_.CreateConnectionPool(initialMs, connectedMs), peer_);
  }
  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> CreateLobbyMetadataCheck(const Vyr::VariantId& lobby) override {
    return steam_.CreateLobbyMetadataCheck(lobby);
  }

 private:
  Vyr::Multiplayer& steam_;
  const Peer& peer_;
};

}  // namespace

// Gives the peer's own hero for its own id, otherwise the matching teammate copy, and null for an
// id outside the party.
DskCharacterInstanceMulti* Peer::HeroOf(const Vyr::VariantId& player) const {
  if (player == id) return hero.Get();
  for (const auto& teammate : teammates)
    if (static_cast<const DskCharacterInstanceMulti*>(teammate.Get())->GetPlayerId() == player) return teammate.Get();
  return nullptr;
}

// Works in two passes: every user and id must exist before the second pass, which gives each peer
// a member entry for everyone and a hero copy for everyone else. With three users, each peer gets
// three members and two teammates.
Party::Party(Clients& clients, size_t count, int32_t floor) {
  std::vector<Clients::User*> users;
  for (size_t i = 0; i < count; ++i) {
    auto peer = std::make_unique<Peer>();
    users.push_back(&clients.Add());
    peer->client = users.back()->client;
    peer->id = Vyr::VariantId(Clients::IdOf(*peer->client).ConvertToUint64());
    peers_.push_back(std::move(peer));
  }
  const Steam::CSteamID lobby = clients.Create(*users.front(), 4);
  for (size_t i = 1; i < users.size(); ++i) EXPECT_EQ(clients.Join(*users[i], lobby), 1u);
  for (auto& peer : peers_) {
    peer->hero = new CoopTest::LocalHero(peer->id);
    SampleBattle::SetUpSampleHero(peer->hero.Get(), floor);
    peer->lobby = std::make_shared<VyrTest::RecordingLobby>();
    peer->lobby->owner = peers_.front()->id;
    peer->lobby->local = peer->id;
    for (auto& member : peers_) {
      peer->lobby->members.push_back(std::make_shared<StandInMember>(peer->lobby->id, member->id));
      // The peer stays in its own member list but needs no remote copy of itself, since its own
      // hero plays that part.
      if (member == peer) continue;
      peer->teammates.emplace_back(DskCharacterInstanceMultiRemote::CreateForPlayer(member->id));
      DskCharacterInstanceMultiRemote* teammate = peer->teammates.back().Get();
      SampleBattle::SetUpSampleHero(teammate, floor);
      // The new run cleared the hero's components: the lobby's is given back.
      teammate->InsertObject(
          Vyr::StrongRef<DskCharacterLobbyComponent>(new DskCharacterLobbyComponent("Lobby Component")).Get(),
          DskCharacterInstanceBase::COMPONENTS, 1);
      peer->hero->InsertObject(peer->teammates.back().Get(), DskCharacterInstanceBase::PARTY, 1);
    }
    peer->connection = new DskLobbyConnection();
    peer->connection->SetLobby(peer->lobby);
    // Added in the same order as the peers, because Start pairs the two vectors by index.
    services_.push_back(std::make_unique<PeerService>(steam_, *peer));
  }
}

// Each battle is released in its own client's scope while all the peers and services still exist.
// Peers that left earlier have no battle and are passed over.
Party::~Party() {
  for (auto& peer : peers_) Leave(*peer);
  peers_.clear();
}

// The generator is seeded once, before the first Init, so whatever the battles draw from it while
// starting is drawn in peer order.
void Party::Start(uint32_t seed) {
  Vyr::SharedRandomEngine().seed(seed);
  for (size_t i = 0; i < peers_.size(); ++i) {
    Peer& peer = *peers_[i];
    In(peer, [&] {
      peer.battle = new DskBattleControllerMulti("Battle Controller");
      peer.battle->Init(peer.hero.Get(), peer.connection.Get(), nullptr, services_[i].get(), peer.lobby);
    });
  }
  // Messages sent during Init reach the teammates' hero copies before the first frame runs.
  ShareLobbyMessages();
}

void Party::Frame(float dt) {
  for (auto& peer : peers_) {
    if (peer->frozen || !peer->battle) continue;
    In(*peer, [&] {
      Steam::SteamAPI_RunCallbacks();
      // Taken after the callbacks and held for the whole step, so the battle survives its own
      // update even if the peer's reference is reset meanwhile.
      Vyr::StrongRef<DskBattleControllerMulti> battle = peer->battle;
      if (!battle) return;
      battle->Update(dt);
      // Asked for after the battle's update, so an arena that the update has just set up or
      // dropped is seen as it now is.
      if (Vyr::StrongRef<DskDungeon> arena = battle->GetArena()) arena->Update(dt);
      Act(*peer);
    });
  }
  // Runs once all peers have stepped, so no peer sees a lobby message of this frame earlier than
  // another by its index. Frozen peers are included: their hero copies still change.
  ShareLobbyMessages();
  // The loopback sockets deliver between frames.
  std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// The condition is first tested after a frame, so one frame runs even if it already holds, and
// zero frames gives false. 30000 frames of 0.05 are 1500 seconds of battle time, and the pause in
// each frame alone takes at least 15 real seconds.
bool Party::RunUntil(const std::function<bool()>& done, int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    Frame(dt);
    if (done()) return true;
  }
  return false;
}

// Called every frame; while the board is busy or it is not the player's turn it simply returns and
// tries again in the next one.
void Party::Act(Peer& peer) {
  if (player_ == SampleBattle::Player::Idle || !peer.battle) return;
  auto* turn = Vyr::Cast<DskPlayerTurnBattleStateMulti>(peer.battle->GetState());
  DskDungeon* arena = peer.Arena();
  DskCharacterDungeonComponent* piles = peer.hero->GetDungeonComponent();
  if (!turn || !arena || arena->IsBusy() || !piles || piles->turnEnded) return;
  // Limits the player to one turn per round, even if the turn state lasts for more frames. The
  // mark starts at 0, so a turn in round 0 would be passed over.
  if (peer.actedRound == peer.battle->GetRound()) return;
  peer.actedRound = peer.battle->GetRound();
  if (player_ == SampleBattle::Player::PlayEveryCard)
    for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
      std::vector<DskMonsterObj*> monsters;
      // Collected afresh for each card, since the card before may have killed or moved a monster.
      // The dead are taken out before sorting, so the front one is a living target.
      DskMonsterObj::CollectOn(*arena, monsters);
      std::erase_if(monsters, [](DskMonsterObj* monster) { return monster->IsDead(); });
      // Stops only the card play: the turn is still ended below.
      if (monsters.empty()) break;
      DskMonsterObj::SortByPosition(monsters);
      SampleBattle::PlayCard(peer.battle.Get(), card, piles, monsters.front());
    }
  SampleBattle::EndTurn(peer.battle.Get());
}

// Looks only for the end state, not at who won. A peer that left has no battle and makes this
// false, so it cannot serve as the stop condition after a Leave.
bool Party::AllEnded() const {
  for (const auto& peer : peers_)
    if (!peer->battle || !Vyr::Cast<DskEndBattleState>(peer->battle->GetState())) return false;
  return true;
}

// A second call does nothing. The Peer itself stays in the party with its hero and lobby, so
// indexes do not shift.
void Party::Leave(Peer& peer) {
  if (!peer.battle) return;
  In(peer, [&] {
    // The battle is taken off the arena's observers while both still exist; after the reset below
    // the arena can no longer be reached through it.
    if (DskDungeon* arena = peer.battle->GetArena()) arena->RemoveObserver(peer.battle.Get());
    peer.battle.Reset();
  });
}

// Applies each message, in the order sent, to every other peer's copy of the sender's hero. That
// copy always exists, as the constructor made one for each pair of peers.
void Party::ShareLobbyMessages() {
  for (auto& from : peers_) {
    for (const std::vector<uint8_t>& sent : from->lobby->sent)
      for (auto& to : peers_)
        if (to != from) CoopTest::ApplyLobbyMessage(sent, to->HeroOf(from->id));
    // Cleared only after all receivers had the messages, so each is delivered once.
    from->lobby->sent.clear();
  }
}

}  // namespace CoopBattle
