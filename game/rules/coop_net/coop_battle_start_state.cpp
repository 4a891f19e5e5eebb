#include "game/rules/coop_net/coop_battle_start_state.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_setup_steps.h"
#include "game/rules/battle/battle_start_states.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/coop_appear_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/run/lobby_component.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_variants.h"
#include "platform/steam/steam_api.h"

namespace {

Vyr::RefObj* MakeDefault() { return new DskInitializeBattleStateMulti(); }

DskBattleControllerMulti* Multi(DskBattleControllerBase* controller) {
  return Vyr::Cast<DskBattleControllerMulti>(controller);
}

DskCharacterLobbyComponent* LobbyComponentOf(DskCharacterInstanceBase* hero) {
  return Vyr::Cast<DskCharacterLobbyComponent>(
      hero->FindObject(nullptr, DskCharacterLobbyComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskInitializeBattleStateMulti, "DskInitializeBattleStateMulti", nullptr, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskInitializeBattleStateMulti, DskBattleState))

// ---- the heroes' placements ----

void DskCharactersInitHelper::CreateAndInsertCharacterObjects(DskBattleControllerMulti* controller) {
  applied_ = true;
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  const uint32_t sectors = arena->GetSpace().GetSectorCount();
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (const DskCharacterPlacement& placement : placements_) {
    DskCharacterInstanceBase* hero = nullptr;
    for (Vyr::Object* candidate : heroes)
      if (controller->PeerOf(candidate) == placement.player) hero = Vyr::Cast<DskCharacterInstanceBase>(candidate);
    if (!hero) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharactersInitHelper::CreateAndInsertCharacterObjects -> Player with steam id: %s not found",
               Vyr::PeerIdToString(placement.player).c_str());
      continue;
    }
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    if (placement.slot >= sectors || placement.facing >= 16 || (piles && piles->GetCharacterObj())) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharactersInitHelper::CreateAndInsertCharacterObjects -> placement of %s refused (slot %u of %u, "
               "facing %u, placed before: %d)",
               Vyr::PeerIdToString(placement.player).c_str(), placement.slot, sectors, placement.facing,
               piles && piles->GetCharacterObj() ? 1 : 0);
      continue;
    }
    hero->startSlot = placement.slot;
    hero->SetSectorColor(placement.colour);
    if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
      renderer->SetSectorColor(placement.slot, placement.colour);
    Vyr::StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(hero);
    if (!figure) continue;
    figure->SetPos(placement.position.x, placement.position.y);
    DskDungeonHelpers::SetFacing(figure.Get(), static_cast<uint8_t>(placement.facing));
    figure->authoritative = hero == controller->GetLocalCharacter();
    arena->InsertDungObj(figure.Get(), false);
    if (piles) piles->SetCharacterObj(figure.Get());
  }
}

// ---- the monsters' placements ----

void DskMonsterPlacementHelper::Apply(DskBattleControllerMulti* controller) {
  processed_ = true;
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  DskApplyMonsterPlacements(arena, placements_);
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* monster : monsters) monster->authoritative = controller->IsServer();
}

// ---- the state ----

DskInitializeBattleStateMulti::DskInitializeBattleStateMulti(DskLobbyConnection* connection)
    : connection_(connection) {}

DskInitializeBattleStateMulti::~DskInitializeBattleStateMulti() {
  if (thread_) thread_->Join();
  // Left where it is, as a start that never ended leaves it.
  if (screenShown_) DskPostConnectingScreen({this, false, false});
}

void DskInitializeBattleStateMulti::OnEnterState(DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  remotes_ = controller->GetRemoteCharacters();
  DskCreateHeroDungeonComponents(controller);
  if (Vyr::Multiplayer* multiplayer = controller->GetMultiplayer()) {
    std::shared_ptr<Vyr::P2PConnectionPool> pool = multiplayer->CreateConnectionPool(kPoolTimeoutMs, kPoolTimeoutMs);
    if (pool) pool->SetAcceptConnections(true);
    controller->SetPool(pool);
  }
  isServer = controller->IsServer();
  // Over the board until the start is done: the peers take seconds to meet.
  screenShown_ = DskPostConnectingScreen({this, true, true});
  SendLobbyPoolCreated();
  barrier_ = std::make_unique<DskBattleBarrier>(kConnectTimeout, 1);
}

void DskInitializeBattleStateMulti::SendLobbyPoolCreated() {
  auto* connection = static_cast<DskLobbyConnection*>(connection_.Get());
  if (connection) connection->BroadcastMessage(Vyr::MultiplayerMessage(kLobbyPoolCreated, Vyr::NoPeerId()));
}

void DskInitializeBattleStateMulti::Fail(DskBattleControllerMulti* controller, int32_t code) {
  done_ = true;
  controller->SetState(new DskEndBattleState(END_ERROR, code));
}

void DskInitializeBattleStateMulti::NextStep(int32_t next, float barrierTimeout, int32_t barrierId) {
  step = next;
  elapsed = 0;
  barrier_ = std::make_unique<DskBattleBarrier>(barrierTimeout, barrierId);
}

int32_t DskInitializeBattleStateMulti::StepBarrier(DskBattleControllerMulti* controller, float dt, int32_t errorCode,
                                                   const char* timeoutLine) {
  const int32_t result = barrier_ ? barrier_->Update(controller, dt) : DskBattleBarrier::NOT_SENT;
  if (result == DskBattleBarrier::TIMED_OUT) {
    if (timeoutLine) Vyr::Log(Vyr::LOG_ERROR, "%s", timeoutLine);
    Fail(controller, errorCode);
  }
  return result;
}

void DskInitializeBattleStateMulti::Update(float dt, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || done_) return;
  Vyr::StrongRef<DskInitializeBattleStateMulti> held(this);
  dt_ = dt;
  elapsed += dt;
  switch (step) {
    case WAIT_FOR_POOLS:
      StepPools(controller);
      break;
    case WAIT_FOR_CONNECTIONS:
      StepConnections(controller);
      break;
    case WAIT_FOR_ACKNOWLEDGEMENTS:
      StepAcknowledgements(controller);
      break;
    case WAIT_FOR_GENERATED_ARENA:
      StepGeneratedArena(controller);
      break;
    case WAIT_FOR_HEROES:
      StepHeroes(controller);
      break;
    case WAIT_FOR_MONSTERS:
      StepMonsters(controller);
      break;
    default:
      break;
  }
}

void DskInitializeBattleStateMulti::StepPools(DskBattleControllerMulti* controller) {
  if (elapsed >= kConnectTimeout) {
    Vyr::Log(Vyr::LOG_ERROR, "DskInitializeBattleStateMulti::StepPools -> Timeouted");
    Fail(controller, BATTLE_ERROR_NO_POOL);
    return;
  }
  for (DskCharacterInstanceMultiRemote* remote : remotes_) {
    DskCharacterLobbyComponent* lobby = LobbyComponentOf(remote);
    if (!lobby || !lobby->isP2PConnectionCreated) return;
  }
  Vyr::P2PConnectionPool* pool = controller->GetPool();
  if (!pool || !pool->ConnectToLobby(controller->GetLobby())) {
    Fail(controller, BATTLE_ERROR_CONNECT_TO_LOBBY);
    return;
  }
  step = WAIT_FOR_CONNECTIONS;
  elapsed = 0;
}

void DskInitializeBattleStateMulti::StepConnections(DskBattleControllerMulti* controller) {
  Vyr::P2PConnectionPool* pool = controller->GetPool();
  if (pool && pool->GetConnectedCount() == static_cast<int32_t>(remotes_.size())) {
    Vyr::Log(Vyr::LOG_INFO, "DskInitializeBattleStateMulti::StepConnections -> All clients connected");
    step = WAIT_FOR_ACKNOWLEDGEMENTS;
    elapsed = 0;
    barrier_->Send(controller);
    return;
  }
  if (elapsed >= kConnectTimeout) {
    Vyr::Log(Vyr::LOG_ERROR, "DskInitializeBattleStateMulti::StepConnections -> Timeouted");
    Fail(controller, BATTLE_ERROR_PEER_CONNECTIONS);
  }
}

void DskInitializeBattleStateMulti::StepAcknowledgements(DskBattleControllerMulti* controller) {
  if (StepBarrier(controller, dt_, BATTLE_ERROR_ACKNOWLEDGEMENTS,
                  "DskInitializeBattleStateMulti::WaitForAcknowledgements -> Timeouted") != DskBattleBarrier::PASSED)
    return;
  NextStep(WAIT_FOR_GENERATED_ARENA, 30.0f, 2);
  Vyr::Log(Vyr::LOG_INFO, "DskInitializeBattleStateMulti -> All clients acknowledged!");
  controller->MarkConnected();
  if (!isServer) return;
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
  DskArenaDescription description;
  if (!hero || !hero->GetRunMap().FillDungeonInitParams(hero->GetCurrentFloor(), description)) {
    Fail(controller, BATTLE_ERROR_NO_ARENA_DESCRIPTION);
    return;
  }
  Vyr::MultiplayerMessage message(STATE_MESSAGE_ARENA, controller->GetLocalPeerId());
  description.Write(message.GetStream());
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskInitializeBattleStateMulti::StepGeneratedArena(DskBattleControllerMulti* controller) {
  if (thread_ && thread_->IsFinished()) {
    InstallArena(controller);
    if (done_) return;
  }
  if (StepBarrier(controller, dt_, BATTLE_ERROR_GENERATED_ARENA,
                  "DskInitializeBattleStateMulti::WaitForGeneratedDungeon -> Timeouted") != DskBattleBarrier::PASSED)
    return;
  NextStep(WAIT_FOR_HEROES, kConnectTimeout, 3);
  if (!isServer) return;
  Vyr::MultiplayerMessage message(STATE_MESSAGE_HERO_PLACEMENTS, controller->GetLocalPeerId());
  WriteCharacterPlacements(message.GetStream(), DskComputeCharacterPlacements(controller));
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskInitializeBattleStateMulti::StepHeroes(DskBattleControllerMulti* controller) {
  if (heroes_ && !heroes_->IsApplied()) {
    heroes_->CreateAndInsertCharacterObjects(controller);
    barrier_->Send(controller);
  }
  if (StepBarrier(controller, dt_, BATTLE_ERROR_HERO_PLACEMENTS, nullptr) != DskBattleBarrier::PASSED) return;
  NextStep(WAIT_FOR_MONSTERS, kConnectTimeout, 4);
  if (!isServer) return;
  Vyr::MultiplayerMessage message(STATE_MESSAGE_MONSTER_PLACEMENTS, controller->GetLocalPeerId());
  WriteMonsterPlacements(message.GetStream(), DskComputeMonsterPlacements(controller));
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskInitializeBattleStateMulti::StepMonsters(DskBattleControllerMulti* controller) {
  if (monsters_ && !monsters_->IsProcessed()) {
    monsters_->Apply(controller);
    barrier_->Send(controller);
  }
  if (StepBarrier(controller, dt_, BATTLE_ERROR_MONSTER_PLACEMENTS,
                  "DskInitializeBattleStateMulti::WaitForCharacterObjects -> Timeouted") != DskBattleBarrier::PASSED)
    return;
  Finish(controller);
}

void DskInitializeBattleStateMulti::StartGeneration(DskBattleControllerMulti* controller, Vyr::File* stream) {
  DskArenaDescription description;
  if (!description.Read(stream)) {
    return Vyr::Fail<void>("DskInitializeBattleStateMulti::StartGeneration -> arena description cut short or damaged");
  }
  if (arenaInstalled_) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskInitializeBattleStateMulti::StartGeneration -> arena description after the arena, "
             "ignored");
    return;
  }
  if (thread_) thread_->Join();
  // The tileset is found here: the generation thread only reads it.
  EmwTileset* tileset = DskDungeonGenerator::FindTileset(description.tilesetName);
  thread_ = std::make_unique<DskGenerateDungeonThread>(static_cast<int32_t>(remotes_.size()) + 1, description, tileset);
  thread_->Start();
  (void)controller;
}

void DskInitializeBattleStateMulti::InstallArena(DskBattleControllerMulti* controller) {
  thread_->Join();
  Vyr::VisualRandomEngine().seed(static_cast<uint32_t>(thread_->Generator().GetDescription().seed));
  Vyr::StrongRef<DskDungeon> arena(thread_->BuildArena());
  thread_.reset();
  if (!arena) {
    Fail(controller, BATTLE_ERROR_NO_ARENA);
    return;
  }
  // The party's music is the lobby owner's floor's.
  auto* connection = static_cast<DskLobbyConnection*>(connection_.Get());
  DskInitializeBattleStateSingle::InstallArena(controller, arena.Get(), isServer,
                                               connection ? connection->GetLobbyOwner() : nullptr);
  arenaInstalled_ = true;
  barrier_->Send(controller);
}

void DskInitializeBattleStateMulti::Finish(DskBattleControllerMulti* controller) {
  done_ = true;
  if (Steam::ISteamFriends* friends = Steam::SteamFriends())
    for (DskCharacterInstanceMulti* instance : controller->GetConnectedInstances()) {
      if (instance == controller->GetLocalCharacter()) continue;
      const Vyr::VariantId peer = controller->PeerOf(instance);
      if (peer.GetKind() == Vyr::VariantId::KIND_NUMBER) friends->SetPlayedWith(Steam::CSteamID(peer.GetNumber()));
    }
  Vyr::StrongRef<DskDisconnectController> disconnect(new DskDisconnectController(controller));
  controller->InsertChannelController(disconnect.Get());
  disconnect->InitPlayers();
  controller->InsertChannelController(new DskLobbyReconnectController(controller, controller->GetLobbyConnection()));
  if (DskRemoteConfigController* config = controller->GetRemoteConfigController()) config->active = true;
  controller->MarkBattleInitialized();
  controller->SetState(new DskAppearBattleStateMulti());
}

int32_t DskInitializeBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || message->GetBytes().empty()) return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskInitializeBattleStateMulti> held(this);
  Vyr::File* stream = message->GetStream();
  switch (message->GetBytes()[0]) {
    case STATE_MESSAGE_BARRIER:
      if (barrier_)
        barrier_->ProcessMessage(*message, controller);
      else
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskInitializeBattleStateMulti::ProcessMessage -> Barrier message received, but barrier is nullptr!");
      break;
    case STATE_MESSAGE_ARENA:
      StartGeneration(controller, stream);
      break;
    case STATE_MESSAGE_HERO_PLACEMENTS: {
      // The list needs this peer's arena: its sectors bound the slots.
      if (!controller->GetArena()) return MESSAGE_KEEP;
      std::vector<DskCharacterPlacement> placements;
      if (heroes_ && heroes_->IsApplied()) {
        Vyr::Log(Vyr::LOG_WARNING,
                 "DskInitializeBattleStateMulti::ProcessMessage -> heroes placed already, list ignored");
      } else if (ReadCharacterPlacements(stream, placements)) {
        heroes_ = std::make_unique<DskCharactersInitHelper>(std::move(placements));
      }
      break;
    }
    case STATE_MESSAGE_MONSTER_PLACEMENTS: {
      if (!controller->GetArena()) return MESSAGE_KEEP;
      std::vector<DskMonsterPlacement> placements;
      if (monsters_ && monsters_->IsProcessed()) {
        Vyr::Log(Vyr::LOG_WARNING,
                 "DskInitializeBattleStateMulti::ProcessMessage -> monsters placed already, list ignored");
      } else if (ReadMonsterPlacements(stream, placements)) {
        monsters_ = std::make_unique<DskMonsterPlacementHelper>(std::move(placements));
      }
      break;
    }
    default:
      return MESSAGE_NOT_MINE;
  }
  Update(0, controller);
  return MESSAGE_HANDLED;
}

void DskInitializeBattleStateMulti::OnExitState(DskBattleControllerBase* controller) {
  if (thread_) thread_->Join();
  if (screenShown_) DskPostConnectingScreen({this, false, true});
  screenShown_ = false;
}
