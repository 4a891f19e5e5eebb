#include "game/rules/coop_net/multiplayer_action.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/coop_net/care.h"
#include "game/rules/coop_net/gift.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_multiplayer_location_controller.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/multiplayer_location_action_event.h"

namespace DskLocationActions {
namespace {

void LogShortMessage() {
  Vyr::Log(Vyr::LOG_WARNING, "DskLocationActions::ReceivePartyMessage -> message shorter than its fields");
}

const char* PartyActionId(uint8_t kind) {
  if (kind == PARTY_CARE) return Care::kActionId;
  if (kind == PARTY_GIFT) return Gift::kActionId;
  for (const PartyArtifactRow& row : kPartyArtifacts)
    if (row.kind == kind) return row.actionId;
  return nullptr;
}

// The hero of that player as the local game sees the party: the local hero or a teammate; null for anybody else.
DskCharacterInstanceBase* FindPartyHero(DskCharacterInstanceBase* localHero, const Vyr::VariantId& localPeer,
                                        const Vyr::VariantId& player) {
  if (!Vyr::PeerIdIsValid(player)) return nullptr;
  if (player == localPeer || player == GetPlayerId(localHero)) return localHero;
  for (DskCharacterInstanceBase* member : GetPartyMembers(localHero))
    if (player == GetPlayerId(member)) return member;
  return nullptr;
}

// The location the hero's column shows on its party's location screens: the path it chose on the floor it fought
// on, the camp after a death since its last battle. A hero gone on to its party screen has stepped to the next
// floor, while a teammate still at its location screen shows it the one it left.
DskLocationClass* ChosenLocation(DskCharacterInstanceBase* hero) {
  if (hero->HasDiedSinceLastBattle()) return DskLocationManager::FindByName("camp");
  int32_t floor = static_cast<int32_t>(hero->GetCharParam(CP_FLOOR));
  if (hero->GetLastEnteredLocation() == DskEnterLocationEvent::LOBBY) --floor;
  if (!hero->GetRunMap().IsValidFloor(floor)) return nullptr;
  const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(floor);
  return path ? path->locationClass.Get() : nullptr;
}

// The location's option of that action type, null when it offers none.
DskLocationAction* FindOption(DskLocationClass* location, const char* actionId) {
  for (DskLocationAction* action : location->Actions().Members())
    if (DskLocationActionType* type = action ? action->GetActionType() : nullptr;
        type && std::string(type->GetId()) == actionId)
      return action;
  return nullptr;
}

// How often the sender used the action since it last went into battle, as its run log shows it.
size_t CountUses(DskCharacterInstanceBase* sender, const char* actionId, DskLocationClass* location) {
  size_t uses = 0;
  const DskRunEventList& log = sender->GetEventLog();
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    if (auto* entered = Vyr::Cast<DskEnterLocationEvent>(it->Get());
        entered && entered->place == DskEnterLocationEvent::DUNGEON)
      break;
    auto* used = Vyr::Cast<DskAdventureSelectionEvent>(it->Get());
    if (!used || !used->locationClass || (location && used->locationClass.Get() != location)) continue;
    // The screen records the option by its action's name.
    if (DskLocationAction* option = FindOption(used->locationClass.Get(), actionId);
        option && option->GetName() == used->chosenAction)
      ++uses;
  }
  return uses;
}

// How often this hero received the action from that sender since its last battle.
size_t CountReceived(DskCharacterInstanceBase* hero, const char* actionId, const Vyr::VariantId& from) {
  size_t received = 0;
  const DskRunEventList& log = hero->GetEventLog();
  for (auto it = log.rbegin(); it != log.rend() && (*it)->GetType() != DskRunEvent::TYPE_BATTLE_FINISHED; ++it)
    if (auto* event = Vyr::Cast<DskMultiplayerLocationActionEvent>(it->Get());
        event && event->from == from && event->action == actionId)
      ++received;
  return received;
}

// Why a notice is no answer to its sender's use of the action at that location, as far as this game sees the party;
// empty when it is one. Which location a spare column (no owner) shows is the sender's own to see.
std::string RefusalReason(DskCharacterInstanceBase* localHero, const Vyr::VariantId& localPeer,
                          const Vyr::VariantId& from, const Vyr::VariantId& locationOwner, uint8_t kind,
                          int32_t amount) {
  DskCharacterInstanceBase* sender = FindPartyHero(localHero, localPeer, from);
  if (!sender || sender == localHero) return "not a teammate";
  DskCharacterInstanceBase* owner = nullptr;
  if (locationOwner != Vyr::NoPeerId()) {
    owner = FindPartyHero(localHero, localPeer, locationOwner);
    if (!owner) return "location owner " + Vyr::PeerIdToString(locationOwner) + " is no party member";
  }
  if (sender->GetLastEnteredLocation() != DskEnterLocationEvent::LOCATION_SCREEN) return "no location visited";
  const char* actionId = PartyActionId(kind);
  DskLocationClass* location = nullptr;
  if (owner) {
    location = ChosenLocation(owner);
    if (!location) return "location owner " + Vyr::PeerIdToString(locationOwner) + " stands on no location";
    if (!FindOption(location, actionId)) return "location " + location->GetName() + " offers no " + actionId;
  }
  // The giver's party is the receiver's with the giver in the receiver's place.
  const int32_t sent = CountPartyMembers(localHero) == 1 ? kMaxGiftAmount : kMinGiftAmount;
  if (kind == PARTY_GIFT && amount != sent)
    return "gift of " + std::to_string(amount) + " where the giver sends " + std::to_string(sent);
  if (HasMultiplayerLocationActionEvent(localHero, actionId, from, locationOwner))
    return "already applied since the last battle";
  // The sender's run log goes out before its notices, so its use of the option is known here by now.
  if (CountUses(sender, actionId, location) == 0)
    return std::string("no use of ") + actionId + (location ? " at " + location->GetName() : std::string());
  if (CountReceived(localHero, actionId, from) >= CountUses(sender, actionId, nullptr))
    return std::string("every use of ") + actionId + " answered already";
  return {};
}

}  // namespace
}  // namespace DskLocationActions

VYR_IMPLEMENT_CLASS(DskLocationActions::MultiplayerAction, "MultiplayerAction", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::MultiplayerAction, DskLocationActionType))

DskLobbyMultiplayerLocationController* GetMultiplayerLocationController(DskCharacterInstanceBase* hero) {
  auto* connection =
      hero ? Vyr::Cast<DskLobbyConnection>(hero->FindParent(nullptr, DskLobbyConnection::StaticClass(), false))
           : nullptr;
  if (!connection) {
    Vyr::Log(
        Vyr::LOG_ERROR,
        "DskLobbyMultiplayerLocationController* GetMultiplayerLocationController -> No lobby connection found");
    return nullptr;
  }
  auto* controller = Vyr::Cast<DskLobbyMultiplayerLocationController>(
      connection->FindController(DskLocationActions::kPartyChannel));
  if (!controller)
    Vyr::Log(Vyr::LOG_ERROR,
             "DskLobbyMultiplayerLocationController* GetMultiplayerLocationController -> No controller found");
  return controller;
}

namespace DskLocationActions {

Vyr::VariantId GetPlayerId(Vyr::Object* object) {
  // NoPeerId keeps the stream form of a peer id (8 bytes), so the fields after it stay in place.
  const auto* coop = Vyr::Cast<DskCharacterInstanceMulti>(object);
  return coop ? coop->GetPlayerId() : Vyr::NoPeerId();
}

std::vector<DskCharacterInstanceBase*> GetPartyMembers(DskCharacterInstanceBase* hero) {
  std::vector<DskCharacterInstanceBase*> members;
  if (!hero) return members;
  std::vector<Vyr::Object*> objects;
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, objects);
  for (Vyr::Object* object : objects)
    if (auto* member = Vyr::Cast<DskCharacterInstanceBase>(object)) members.push_back(member);
  return members;
}

size_t CountPartyMembers(DskCharacterInstanceBase* hero) { return GetPartyMembers(hero).size(); }

bool HasPartyMembers(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  return CountPartyMembers(hero) != 0;
}

bool HasMultiplayerLocationActionEvent(DskCharacterInstanceBase* hero, const std::string& actionId,
                                       const Vyr::VariantId& from, const Vyr::VariantId& locationOwner) {
  if (!hero || !Vyr::PeerIdIsValid(from)) return false;
  const DskRunEventList& log = hero->GetEventLog();
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    const uint8_t type = (*it)->GetType();
    if (type == DskRunEvent::TYPE_BATTLE_FINISHED) return false;
    if (type != DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION) continue;
    auto* received = Vyr::Cast<DskMultiplayerLocationActionEvent>(it->Get());
    if (received && received->from == from && received->locationOwner == locationOwner && received->action == actionId)
      return true;
  }
  return false;
}

void PushMultiplayerLocationActionEvent(DskCharacterInstanceBase* hero, const std::string& actionId,
                                        const Vyr::VariantId& from, const Vyr::VariantId& locationOwner) {
  if (!hero || !Vyr::PeerIdIsValid(from)) return;
  Vyr::StrongRef<DskMultiplayerLocationActionEvent> event(new DskMultiplayerLocationActionEvent());
  event->floor = static_cast<uint16_t>(hero->GetCharParam(CP_FLOOR));
  event->action = actionId;
  event->from = from;
  event->locationOwner = locationOwner;
  hero->PushRunEvent(event.Get());
}

Vyr::MultiplayerMessage MakePartyMessage(const Vyr::VariantId& sender, const Vyr::VariantId& locationOwner,
                                         uint8_t kind, int32_t amount) {
  Vyr::MultiplayerMessage message(kPartyMessageType, sender);
  Vyr::File* stream = message.GetStream();
  stream->Write(&kPartyChannel, 1);
  Vyr::WritePeerId(locationOwner, stream);
  stream->Write(&kind, 1);
  if (kind == PARTY_GIFT) {
    const uint32_t bits = static_cast<uint32_t>(amount);
    const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    stream->Write(bytes, 4);
  }
  return message;
}

void SendPartyAction(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, uint8_t kind,
                     int32_t amount) {
  DskLobbyMultiplayerLocationController* controller = GetMultiplayerLocationController(hero);
  if (!controller) return;
  controller->QueueNotice(MakePartyMessage(GetPlayerId(hero), GetPlayerId(locationOwner), kind, amount));
}

bool ReceivePartyMessage(DskCharacterInstanceBase* localHero, const Vyr::VariantId& localPeer,
                         const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& from = message.GetSender();
  // The lobby echoes every message to its sender.
  if (from == localPeer) return false;
  if (!Vyr::PeerIdIsValid(from)) {
    // Without a sender nothing would keep the effect to once between battles.
    Vyr::Log(Vyr::LOG_WARNING, "DskLocationActions::ReceivePartyMessage -> sender is no valid peer");
    return false;
  }
  if (!localHero) return false;
  Vyr::File* stream = message.GetStream();
  Vyr::VariantId locationOwner = Vyr::NoPeerId();
  uint8_t kind = 0;
  int32_t amount = 0;
  if (!Vyr::ReadPeerId(locationOwner, stream) || stream->Read(&kind, 1) != 1) {
    LogShortMessage();
    return false;
  }
  const char* actionId = PartyActionId(kind);
  if (!actionId) return false;
  if (kind == PARTY_GIFT) {
    uint8_t bytes[4] = {};
    if (stream->Read(bytes, 4) != 4) {
      LogShortMessage();
      return false;
    }
    amount = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                  uint32_t(bytes[3]) << 24);
  }
  // A notice counts only as the answer to its sender's own use of the action; nothing of a refusal is kept, so a flood
  // costs one line each.
  if (const std::string reason = RefusalReason(localHero, localPeer, from, locationOwner, kind, amount);
      !reason.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyMultiplayerLocationController -> party action %u from %s refused: %s",
             kind, Vyr::PeerIdToString(from).c_str(), reason.c_str());
    return false;
  }
  switch (kind) {
    case PARTY_CARE:
      Care::Receive(localHero, from, locationOwner);
      break;
    case PARTY_GIFT:
      Gift::Receive(localHero, amount, from, locationOwner);
      break;
    default:
      for (const PartyArtifactRow& row : kPartyArtifacts)
        if (row.kind == kind) ReceivePartyArtifact(row, localHero, from, locationOwner);
  }
  return true;
}

bool MultiplayerAction::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  return HasPartyMembers(hero, items);
}

bool IsCoopHero(DskCharacterInstanceBase* hero) { return Vyr::Cast<DskCharacterInstanceMulti>(hero) != nullptr; }

void ActOnParty(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, uint8_t kind,
                PartyReceiver receive) {
  if (IsCoopHero(hero)) {
    SendPartyAction(hero, locationOwner, kind);
    return;
  }
  for (DskCharacterInstanceBase* member : GetPartyMembers(hero)) receive(member, Vyr::NoPeerId(), Vyr::NoPeerId());
}

void ReceivePartyArtifact(const PartyArtifactRow& row, DskCharacterInstanceBase* hero, const Vyr::VariantId& from,
                          const Vyr::VariantId& locationOwner) {
  if (!hero || HasMultiplayerLocationActionEvent(hero, row.actionId, from, locationOwner)) return;
  DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(row.artifactName);
  if (!artifact) return;
  Vyr::StrongRef<DskAddArtifactEvent> event(new DskAddArtifactEvent(artifact, "", hero->GenerateArtifactInstanceId()));
  hero->PushRunEvent(event.Get());
  PushMultiplayerLocationActionEvent(hero, row.actionId, from, locationOwner);
}

}  // namespace DskLocationActions
