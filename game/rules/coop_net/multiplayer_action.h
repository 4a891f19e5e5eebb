#pragma once
// The base of the location actions that act on the hero's party, and what they share: the party message, its receiving
// side and the table of the artifact actions. In co-op the acting player's game sends one lobby message and every
// other player's game applies the effect to its own hero, at most once per sender and location between two battles;
// alone, the effect goes to the AI companions at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/rules/run/location_action_type.h"

namespace Vyr {
class MultiplayerMessage;
}
class DskLobbyMultiplayerLocationController;

// The location-action controller of the hero's lobby connection; null, after an error line, when the hero has no
// connection or the connection no such controller.
DskLobbyMultiplayerLocationController* GetMultiplayerLocationController(DskCharacterInstanceBase* hero);

namespace DskLocationActions {

// The kind byte of a party message.
enum PartyActionKind : uint8_t {
  PARTY_CARE = 0,
  PARTY_GIFT = 1,
  PARTY_READ_ALOUD = 2,
  PARTY_FIX_YOUR_GEAR = 3,
  PARTY_TRANSCRIBE = 4
};
// Lobby message type and the location controller's channel.
constexpr uint8_t kPartyMessageType = DskLobbyController::kMessageType;
constexpr uint8_t kPartyChannel = 2;
// Givers send 1 gemstone each to two or more teammates, 2 to a single one.
constexpr int32_t kMinGiftAmount = 1;
constexpr int32_t kMaxGiftAmount = 2;

// The player of a co-op hero; NoPeerId for anything else.
Vyr::VariantId GetPlayerId(Vyr::Object* object);
// The companions of a single-player hero, the teammates of the local co-op hero, in group order.
std::vector<DskCharacterInstanceBase*> GetPartyMembers(DskCharacterInstanceBase* hero);
size_t CountPartyMembers(DskCharacterInstanceBase* hero);
bool HasPartyMembers(DskCharacterInstanceBase* hero, const DskLocationItemList& items);

// Whether the hero already received this action from `from` at `locationOwner`'s location since its last battle; never
// for an invalid `from`.
bool HasMultiplayerLocationActionEvent(DskCharacterInstanceBase* hero, const std::string& actionId,
                                       const Vyr::VariantId& from, const Vyr::VariantId& locationOwner);
// Records the received action; nothing for an invalid `from`.
void PushMultiplayerLocationActionEvent(DskCharacterInstanceBase* hero, const std::string& actionId,
                                        const Vyr::VariantId& from, const Vyr::VariantId& locationOwner);

// The party message: type, channel, location owner, kind, and for a gift the amount.
Vyr::MultiplayerMessage MakePartyMessage(const Vyr::VariantId& sender, const Vyr::VariantId& locationOwner,
                                         uint8_t kind, int32_t amount = 0);
// Hands the action to the hero's location controller, which broadcasts it to the lobby after the hero's run log;
// without one only the lookup's line is logged and the action still counts as done here.
void SendPartyAction(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, uint8_t kind,
                     int32_t amount = 0);
// Applies a received party message to the local hero. Reads from the stream's position, which the lobby leaves after
// the type and channel bytes. Ignored: the local player's own messages, senders that are no valid peer, messages
// shorter than their fields and kinds above 4. Refused with a line: a sender that is no teammate or has entered no
// location screen since its last battle, a location owner outside the party or whose location offers no such action,
// a gift of another amount than the giver's party gets, an action already received from that sender at that location
// since the last battle, and an action the sender's run log shows no use of there, or fewer uses than notices.
// True when a handler ran.
bool ReceivePartyMessage(DskCharacterInstanceBase* localHero, const Vyr::VariantId& localPeer,
                         const Vyr::MultiplayerMessage& message);

// Whether the hero is a co-op hero, whose party actions go to the lobby.
bool IsCoopHero(DskCharacterInstanceBase* hero);
// A party member's part of an action: the member, the sender and the location owner.
using PartyReceiver = void (*)(DskCharacterInstanceBase* hero, const Vyr::VariantId& from,
                               const Vyr::VariantId& locationOwner);
// Co-op: the message to the lobby. Alone: the effect on every companion at once, with no ids, so nothing is checked or
// recorded.
void ActOnParty(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, uint8_t kind,
                PartyReceiver receive);

// Available while the hero has party members.
class MultiplayerAction : public DskLocationActionType {
  VYR_DECLARE_CLASS(MultiplayerAction)
 public:
  explicit MultiplayerAction(std::string name) : DskLocationActionType(std::move(name)) {}
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
};

// The actions that give an artifact to every teammate differ only in these.
struct PartyArtifactRow {
  const char* actionId;
  const char* artifactName;
  PartyActionKind kind;
  // The acting hero gains the artifact too; such an action is offered even without teammates.
  bool giverGains;
};
inline constexpr PartyArtifactRow kPartyArtifacts[] = {
    {"read_aloud", "glowing_crystal_self", PARTY_READ_ALOUD, false},
    {"fix_your_gear", "cracked_helmet", PARTY_FIX_YOUR_GEAR, true},
    {"transcribe", "the_art_of_war", PARTY_TRANSCRIBE, true},
};

// Gives the row's artifact to the hero, recorded under the row's action id: at most once per sender
// and location; without the artifact nothing is recorded, so a later message can still give it.
void ReceivePartyArtifact(const PartyArtifactRow& row, DskCharacterInstanceBase* hero, const Vyr::VariantId& from,
                          const Vyr::VariantId& locationOwner);

}  // namespace DskLocationActions
