/*
 * Carries pings between the players of a co-op battle. ProcessEvent turns a local request into a
 * broadcast and draws nothing itself; the loop-back copy reaches ProcessMessage like any other
 * player's message, so the sender's own ping takes the same path. ProcessMessage drops muted and
 * too frequent senders, decodes the rest and hands a ping event to the board. The per-sender
 * allowances it spends are refilled by Update, so pings stop getting through if Update is not
 * called.
 */
#include "game/rules/coop_net/communication_multiplayer_controller.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

Vyr::Object* MakeNamed(const char* name) {
  return new DskCommunicationMultiplayerController(nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskCommunicationMultiplayerController(); }

void WriteU32(Vyr::File* stream, uint32_t value) { stream->WriteU32Array(&value, 1); }

// The float travels as its raw 32 bits; memcpy copies them without breaking the aliasing rules,
// and ReadF32 reverses it.
void WriteF32(Vyr::File* stream, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteU32(stream, bits);
}

bool ReadF32(Vyr::File* stream, float& value) {
  uint32_t bits = 0;
  if (!DskLobbyWire::ReadU32(stream, bits)) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCommunicationMultiplayerController, "DskCommunicationMultiplayerController", &MakeNamed,
                    &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskCommunicationMultiplayerController, DskMultiplayerController))

DskCommunicationMultiplayerController::DskCommunicationMultiplayerController(DskBattleControllerMulti* owner,
                                                                             std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

// Writes the name, then a flag with an optional figure id, then a flag with an optional position.
// Exactly one flag is 1: a figure gives name, 1, id, 0, and a spot on the board gives name, 0, 1,
// x, y. ProcessMessage must read the fields in this same order.
int DskCommunicationMultiplayerController::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &DskEventCommunicationRequest::kKind) return DskMultiplayerController::ProcessEvent(event);
  if (!GetOwner()) return 1;
  auto* request = static_cast<DskEventCommunicationRequest*>(event);
  Vyr::MultiplayerMessage message = CreateMessage();
  Vyr::File* stream = message.GetStream();
  stream->WriteString(request->emoticon ? request->emoticon->GetName() : std::string());
  const bool figure = request->place.kind == DskCommunicationPlace::OBJECT;
  DskLobbyWire::WriteByte(stream, figure ? 1 : 0);
  if (figure) WriteU32(stream, request->place.objectId);
  DskLobbyWire::WriteByte(stream, figure ? 0 : 1);
  if (!figure) {
    WriteF32(stream, request->place.position.x);
    WriteF32(stream, request->place.position.y);
  }
  // Sent unreliably, so a lost ping is simply not shown.
  Broadcast(message, Vyr::P2P_SEND_UNRELIABLE | Vyr::P2P_SEND_LOOP_BACK);
  return 1;
}

int DskCommunicationMultiplayerController::Update(Vyr::VyrTime elapsed) {
  // An emptied allowance is full again after 1.25 seconds, 5 divided by 4, and the cap keeps a
  // quiet peer from saving up more than 5.
  for (auto& [peer, left] : allowance_) left = std::min(kAllowance, left + kRefillPerSecond * elapsed);
  return 1;
}

void DskCommunicationMultiplayerController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  DskBattleControllerMulti* owner = GetOwner();
  DskDungeon* board = GetArena();
  if (!owner || !board) return;
  DskCharacterInstanceMulti* sender = nullptr;
  for (DskCharacterInstanceMulti* instance : owner->GetConnectedInstances())
    if (owner->PeerOf(instance) == message.GetSender()) sender = instance;
  // Muting is tested before the allowance, so a muted player's messages spend nothing.
  if (IDskCoopShell* shell = sender ? GetDskCoopEdges().Shell.Get() : nullptr; shell && shell->IsMuted(sender)) return;
  // A peer pings no faster than its own rose lets it.
  auto [allowance, added] = allowance_.try_emplace(message.GetSender(), kAllowance);
  // Compared with 1 and not 0 because refilling leaves fractions: 0.75 of a ping is not yet enough
  // to send one.
  if (allowance->second < 1) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskCommunicationMultiplayerController::ProcessMessage -> too many pings, dropped");
    return;
  }
  allowance->second -= 1;

  Vyr::File* stream = message.GetStream();
  std::string name;
  // A name longer than a class name can be, or past the message's end, reads as none.
  if (!DskLobbyWire::ReadText(stream, name, kMaxNameBytes)) name.clear();
  DskCommunicationPlace place;
  uint8_t flag = 0;
  uint32_t id = 0;
  bool hasFigure = false;
  // The id counts only when the flag is 1 and all of its bytes were read; otherwise the ping falls
  // back to a position.
  if (DskLobbyWire::ReadByte(stream, flag) && flag == 1 && DskLobbyWire::ReadU32(stream, id)) hasFigure = true;
  if (!hasFigure) flag = 0;
  float x = 0, y = 0;
  uint8_t positionFlag = 0;
  // If either coordinate is cut short both return to zero, so a lone x is never combined with a
  // missing y.
  if (DskLobbyWire::ReadByte(stream, positionFlag) && positionFlag == 1)
    if (!ReadF32(stream, x) || !ReadF32(stream, y)) x = y = 0;
  if (hasFigure) {
    place.kind = DskCommunicationPlace::OBJECT;
    place.objectId = id;
  } else {
    place.position = {x, y};
  }
  auto* character = Vyr::Cast<IDskBattleCharacter>(sender);
  // A sender that is no battle character leaves the ping with the fallback colour.
  const uint32_t colour = character ? character->GetSectorColor() : 0xFFFFFFFFu;
  DskEmoticonManager* emoticons = DskEmoticonManager::Instance();
  // An empty name, which ProcessEvent writes for a request without an emoticon, skips the lookup
  // and yields a ping without one.
  DskEmoticonClass* emoticon = emoticons && !name.empty() ? emoticons->FindByName(name) : nullptr;
  DskEventCommunicationPing ping(place, emoticon, colour);
  board->ProcessEvent(&ping);
}
