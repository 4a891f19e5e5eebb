/*
 * Builds several co-op battles in one process and moves their messages by hand, so a test decides
 * who talks to whom and when. Peers are added first, then arenas, because an arena gets figures
 * only for heroes whose owner is already in the peer list. After that each frame updates the
 * running battles in list order and then relays what their pools sent, so a message reaches
 * another battle no sooner than its next update. The battles, states and monster classes are held
 * by the fixture until teardown.
 */
#include "tests/game/rules/battle/coop_fixture.h"

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/initialize_battle_state_multi.h"
#include "game/rules/run/character_lobby_component.h"

namespace CoopTest {

DskCharacterInstanceMulti* PeerBattle::HeroOf(const Vyr::VariantId& player) const {
  if (player == id) return hero.Get();
  for (const auto& remote : remotes)
    if (static_cast<const DskCharacterInstanceMulti*>(remote.Get())->GetPlayerId() == player) return remote.Get();
  return nullptr;
}

// Null when the player is unknown here or the hero has no dungeon component yet, which
// InstallArena adds; callers that dereference the result need the arena first.
DskCharacterObj* PeerBattle::FigureOf(const Vyr::VariantId& player) const {
  DskCharacterInstanceMulti* instance = HeroOf(player);
  DskCharacterDungeonComponent* piles = instance ? instance->GetDungeonComponent() : nullptr;
  return piles ? piles->GetCharacterObj() : nullptr;
}

void CoopFixture::SetUp() {
  FreshRootTest::SetUp();
  monsters = new DskMonsterManager("Monsters");
}

void CoopFixture::TearDown() {
  for (auto& peer : peers) {
    // The battle observes its arena, so it is taken off the observer list while both still exist.
    if (peer->battle && peer->battle->GetArena()) peer->battle->GetArena()->RemoveObserver(peer->battle.Get());
    peer->battle.Reset();
    peer->arena.Reset();
    peer->connection.Reset();
  }
  peers.clear();
  states.clear();
  monsters.Reset();
  FreshRootTest::TearDown();
}

PeerBattle& CoopFixture::AddPeer(const Vyr::VariantId& local, const std::vector<Vyr::VariantId>& others) {
  auto peer = std::make_unique<PeerBattle>();
  peer->id = local;
  peer->hero = new LocalHero(local);
  for (const Vyr::VariantId& other : others) {
    peer->remotes.emplace_back(DskCharacterInstanceMultiRemote::CreateForPlayer(other));
    peer->hero->InsertObject(peer->remotes.back().Get(), DskCharacterInstanceBase::PARTY, 1);
  }
  peer->multiplayer = std::make_unique<VyrTest::RecordingMultiplayer>(local);
  peer->lobby = std::make_shared<VyrTest::RecordingLobby>();
  peer->lobby->local = local;
  peer->connection = new DskLobbyConnection();
  peer->connection->SetLobby(peer->lobby);
  peer->battle = new DskBattleControllerMulti("Battle Controller");
  peer->battle->Init(peer->hero.Get(), peer->connection.Get(), nullptr, peer->multiplayer.get(), peer->lobby);
  // Init comes first because the pool is looked for only after it; the teammates then count as
  // connected from the start.
  if (peer->multiplayer->pool) peer->Pool().peers = others;
  // The list holds pointers, so the returned reference stays valid when more peers are added and
  // the list grows.
  peers.push_back(std::move(peer));
  return *peers.back();
}

// For ids 3 and 5, peer 3 is given {5} and peer 5 is given {3}. Tests index the peers in the order
// of the ids passed here.
void CoopFixture::AddParty(const std::vector<Vyr::VariantId>& ids) {
  for (const Vyr::VariantId& id : ids) {
    std::vector<Vyr::VariantId> others;
    for (const Vyr::VariantId& other : ids)
      if (!(other == id)) others.push_back(other);
    AddPeer(id, others);
  }
}

RecordingState* CoopFixture::Record(PeerBattle& peer) {
  auto* state = new RecordingState();
  // A second reference keeps the recorder readable after the battle has moved on to another state.
  states.emplace_back(state);
  peer.battle->SetState(state);
  return state;
}

DskDungeon* CoopFixture::InstallArena(PeerBattle& peer) {
  peer.arena = new DskDungeon();
  DskDungeon* arena = peer.arena.Get();
  arena->AllocateGrid(4, 4);
  for (int cx = 0; cx < 4; ++cx)
    for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
  arena->GetSpace().Init(3, arena, 7, 800, 800);
  arena->SetServer(peer.battle->IsServer());
  peer.battle->SetArena(arena);
  arena->AddObserver(peer.battle.Get());
  std::vector<Vyr::Object*> heroes;
  peer.battle->GetCharacters(heroes);
  // Every peer makes the figures in the same order, so that their ids agree.
  std::vector<Vyr::Object*> ordered;
  // The order comes from the shared peer list, not from the battle's own list of heroes: with
  // peers 3 and 5, both battles make the figure of 3 first. A hero whose player is not among the
  // peers gets no figure.
  for (const auto& other : peers)
    for (Vyr::Object* hero : heroes)
      if (peer.battle->PeerOf(hero) == other->id) ordered.push_back(hero);
  for (Vyr::Object* hero : ordered) {
    auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
    // A hero that already has the component keeps it and is only given the new figure.
    if (!instance->GetDungeonComponent()) {
      Vyr::StrongRef<DskCharacterDungeonComponent> piles(new DskCharacterDungeonComponent("Dungeon Component"));
      instance->InsertObject(piles.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
    }
    Vyr::StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(hero);
    figure->SetPos(800, 800);
    // In each battle only the peer's own hero is authoritative; the teammates' figures are copies.
    figure->authoritative = hero == peer.battle->GetLocalCharacter();
    arena->InsertDungObj(figure.Get(), false);
    instance->GetDungeonComponent()->SetCharacterObj(figure.Get());
  }
  return arena;
}

void CoopFixture::InstallArenas() {
  for (auto& peer : peers) InstallArena(*peer);
}

void CoopFixture::Relay() {
  for (auto& from : peers) {
    VyrTest::RecordingPool& pool = from->Pool();
    // The count moves on even when no peer is connected to receive the message, so such a message
    // is dropped, not kept for a later connection. Delivery needs both pools to see each other as
    // connected.
    for (; from->relayed < pool.sent.size(); ++from->relayed)
      for (auto& to : peers)
        if (to.get() != from.get() && pool.IsConnected(to->id) && to->Pool().IsConnected(from->id))
          to->Pool().Deliver(pool.sent[from->relayed].bytes, from->id);
  }
}

void CoopFixture::Frame(float dt) {
  for (auto& peer : peers) {
    // Only the updates are skipped: the relay below still carries what a frozen peer had sent and
    // delivers messages to its pool.
    if (peer->frozen) continue;
    Vyr::StrongRef<DskBattleControllerMulti> battle = peer->battle;
    // The arena is planned on its own thread: waiting for it makes a frame count the same on a busy
    // machine as on an idle one.
    if (auto* starting = Vyr::Cast<DskInitializeBattleStateMulti>(battle->GetState()))
      if (DskGenerateDungeonThread* thread = starting->GetThread()) thread->Join();
    battle->Update(dt);
    // The arena is fetched after the battle's update, which may have set or replaced it.
    if (Vyr::StrongRef<DskDungeon> arena = battle->GetArena()) arena->Update(dt);
  }
  Relay();
}

// The condition is tested only after a frame, so one that already holds still costs a frame, and
// zero frames give false.
bool CoopFixture::RunUntil(const std::function<bool()>& done, int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    Frame(dt);
    if (done()) return true;
  }
  return false;
}

// Only the first byte is looked at; an empty message, another kind or a missing hero changes
// nothing.
void ApplyLobbyMessage(const std::vector<uint8_t>& message, DskCharacterInstanceMulti* senderHero) {
  if (!senderHero || message.empty() || message[0] != DskInitializeBattleStateMulti::kLobbyPoolCreated) return;
  if (auto* lobby = Vyr::Cast<DskCharacterLobbyComponent>(senderHero->FindObject(
          nullptr, DskCharacterLobbyComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS)))
    lobby->isP2PConnectionCreated = true;
}

void CoopFixture::ShareLobbyMessages() {
  for (auto& from : peers) {
    for (const std::vector<uint8_t>& sent : from->lobby->sent)
      for (auto& to : peers)
        if (to.get() != from.get()) ApplyLobbyMessage(sent, to->HeroOf(from->id));
    // Cleared so that a later call does not apply the same messages again.
    from->lobby->sent.clear();
  }
}

DskMonsterClass* CoopFixture::AddMonsterClass(const std::string& name) {
  auto* cls = new DskMonsterClass(name);
  cls->maxHp = 20;
  cls->startingHp = {20, 20};
  cls->strength = {3, 3};
  cls->monsterRadius = 10;
  monsters->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
  return cls;
}

// The peer's arena must be installed. To place the same monster in several battles, pass the same
// id to each; only the server's copy is authoritative. The local reference ends here, so the
// returned pointer lives as long as the arena keeps the monster.
DskMonsterObj* CoopFixture::PlaceMonster(PeerBattle& peer, DskMonsterClass* cls, Vyr::Point2D<float> at, uint32_t id) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*peer.arena, 0, id);
  monster->Init(cls);
  monster->authoritative = peer.battle->IsServer();
  monster->SetPos(at.x, at.y);
  peer.arena->InsertDungObj(monster.Get(), false);
  return monster.Get();
}

void CoopFixture::MarkStarted() {
  for (auto& peer : peers) peer->battle->MarkBattleInitialized();
}

}  // namespace CoopTest
