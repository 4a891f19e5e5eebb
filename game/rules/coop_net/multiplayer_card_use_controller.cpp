/*
 * Settles limited card uses between the players' games through one list, queue_. On the server
 * QueueCardUse decides at once, and only a refused use enters the list. On any other peer the use
 * waits there: Update sends its request once and counts its time down, ProcessRequest on the
 * server answers, and ProcessReply finds the matching entry and plays or rejects it. An entry
 * leaves by an answer, by running out of time or by the end of the turn, whichever comes first,
 * and an answer that comes later finds nothing to act on.
 */
#include "game/rules/coop_net/multiplayer_card_use_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"
#include "game/rules/influences/influence_hook_calls.h"

namespace {

Vyr::Object* MakeNamed(const char* name) {
  return new DskMultiplayerCardUseController(nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskMultiplayerCardUseController(); }

// Server and asking player must both derive the id here, because ProcessReply finds the waiting
// use by comparing this value with the one in the reply. A context without params counts as card
// 0.
uint16_t CardIdOf(const DskCardContext& context) {
  return context.params ? static_cast<uint16_t>(context.params->values[8]) : uint16_t{0};
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMultiplayerCardUseController, "DskMultiplayerCardUseController", &MakeNamed, &MakeDefault,
                    nullptr, nullptr, VYR_BASE(DskMultiplayerCardUseController, DskMultiplayerController))

DskMultiplayerCardUseController::DskMultiplayerCardUseController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

DskMultiplayerCardUseController::~DskMultiplayerCardUseController() = default;

// Runs on the server only, for its own use in QueueCardUse and for another player's in
// ProcessRequest, so both go by the same rule.
bool DskMultiplayerCardUseController::CheckCardUse(const DskCardContext& context) {
  DskBattleControllerMulti* owner = GetOwner();
  return DskInfluenceHooks::AllowsMultiplayerCardUse(owner ? owner->GetInfluenceController() : nullptr, context);
}

bool DskMultiplayerCardUseController::QueueCardUse(const DskEventPlayCard& play) {
  DskBattleControllerMulti* owner = GetOwner();
  Entry entry;
  entry.request.card = play.card;
  entry.request.context = play.context;
  entry.request.character = play.context.character;
  entry.request.keepInPlace = play.keepInPlace;
  // The server needs no message. An allowed use returns true and leaves no entry; a refused one
  // waits the full kReplyTimeout before Update rejects it.
  if (owner && owner->IsServer()) {
    if (CheckCardUse(play.context)) return true;
    // Nothing to ask: the entry only puts the card away once its time is up.
    entry.sent = true;
    queue_.push_back(std::move(entry));
    return false;
  }
  DskCharacterDungeonComponent* piles = play.context.character ? play.context.character->GetBattleComponent() : nullptr;
  bool inPiles = false;
  for (uint8_t pile = 0; piles && pile < DskCharacterDungeonComponent::kPileCount && !inPiles; ++pile) {
    const std::vector<DskCardInstance*> cards = piles->Pile(pile);
    inPiles = std::find(cards.begin(), cards.end(), play.card) != cards.end();
  }
  // A card found in none of the figure's piles gets a second reference in held_. The entry's own
  // reference goes with the entry, while this one lasts until ProcessEvent clears the list at the
  // end of the turn.
  if (!inPiles && play.card) held_.emplace_back(play.card);
  queue_.push_back(std::move(entry));
  return false;
}

int DskMultiplayerCardUseController::Update(Vyr::VyrTime elapsed) {
  // Keeps this object alive until the function returns, even if the events behind a refusal drop
  // the last other reference to it.
  Vyr::StrongRef<DskMultiplayerCardUseController> self(this);
  const float dt = static_cast<float>(elapsed);
  // A refusal may post events that queue another use: walk a stable copy of the count.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // The flag lets each request go out once. The countdown starts in the same step: with steps of
    // 0.5 s, an unanswered entry reaches 0 and is rejected in its tenth update.
    if (!queue_[i].sent) {
      queue_[i].sent = true;
      Vyr::MultiplayerMessage message = CreateMessage();
      const uint8_t subtype = SUBTYPE_REQUEST;
      message.GetStream()->Write(&subtype, 1);
      DskCardContextSerialiator::EncodeContext(message.GetStream(), queue_[i].request.context);
      Broadcast(message, 0);
    }
    queue_[i].timeLeft -= dt;
    if (queue_[i].timeLeft <= 0) {
      // Reject works on a copy, since a use queued meanwhile can make queue_ reallocate and would
      // leave a reference into it dangling.
      Entry expired = queue_[i];
      Reject(expired);
    }
  }
  // Removal waits until the walk is over, so the indices above stay valid. Rejected entries are
  // known by their timeLeft of 0 or less.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const Entry& e) { return e.timeLeft <= 0; }),
               queue_.end());
  return 1;
}

int DskMultiplayerCardUseController::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &DskEventPlayerTurnOver::kKind) return 1;
  std::vector<Entry> waiting;
  // Emptying queue_ before any card is discarded means that a use queued during the loop lands in
  // the fresh list, not in the one being walked.
  waiting.swap(queue_);
  for (Entry& entry : waiting) {
    DskCharacterObj* figure = entry.request.character.Get();
    DskPlayerTurnBattleStateBase::DiscardPlayedCard(entry.request.card.Get(),
                                                    figure ? figure->GetBattleComponent() : nullptr);
  }
  held_.clear();
  return 1;
}

// Leaves queue_ alone: Update erases the entry afterwards, ProcessReply has already done so.
void DskMultiplayerCardUseController::Reject(Entry& entry) {
  if (Vyr::Object* display = entry.request.display.Get()) display->DetachFromParents();
  DskCharacterObj* figure = entry.request.character.Get();
  DskPlayerTurnBattleStateBase::DiscardPlayedCard(entry.request.card.Get(),
                                                  figure ? figure->GetBattleComponent() : nullptr);
}

// Rebuilds the play event from the fields QueueCardUse copied. The other players are told before
// the card is played here.
void DskMultiplayerCardUseController::PlayAccepted(Entry& entry) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  DskEventPlayCard play(owner, entry.request.card.Get(), entry.request.context, entry.request.keepInPlace);
  DskPlayerTurnBattleStateMulti::BroadcastCardPlay(owner, entry.request.context);
  DskPlayerTurnBattleStateBase::PlayCard(&play, owner);
}

// Takes one byte off the stream, so both handlers start reading right behind the subtype. Other
// subtypes are ignored without a line.
void DskMultiplayerCardUseController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  uint8_t subtype = 0;
  if (message.GetStream()->Read(&subtype, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerCardUseController::ProcessMessage -> empty message from %s",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  if (subtype == SUBTYPE_REQUEST)
    ProcessRequest(message);
  else if (subtype == SUBTYPE_REPLY)
    ProcessReply(message);
}

// Each early return leaves the request unanswered, and the asking player's entry is then refused
// by its own timeout.
void DskMultiplayerCardUseController::ProcessRequest(Vyr::MultiplayerMessage& message) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner || !owner->IsServer()) return;
  // The use is the sender's own: its hero plays it, whatever the bytes name.
  DskCharacterObj* figure = owner->GetCharacterObjByClientId(message.GetSender());
  if (!figure) return;
  DskCardParams params;
  DskCardContext context;
  context.dungeon = owner->GetArena();
  // The params live on this stack frame, so the context must not be kept beyond this call.
  context.params = &params;
  if (!DskCardContextSerialiator::DecodeContext(owner->GetArena(), message.GetStream(), context)) return;
  context.character = figure;
  if (!context.cardClass) return;
  Vyr::MultiplayerMessage reply = CreateMessage();
  Vyr::File* stream = reply.GetStream();
  // The reply holds the subtype, the verdict, the figure id as 32 bits and the card id as 16 bits,
  // in the order ProcessReply reads them. Accepting card 12 of figure 3 gives 1, 1, 3, 12.
  const uint8_t head[2] = {SUBTYPE_REPLY, static_cast<uint8_t>(CheckCardUse(context) ? 1 : 0)};
  stream->Write(head, 2);
  stream->WriteU32Array(&figure->id, 1);
  const uint16_t card = CardIdOf(context);
  stream->Write(&card, 2);
  Broadcast(reply, 0);
}

void DskMultiplayerCardUseController::ProcessReply(Vyr::MultiplayerMessage& message) {
  if (!IsFromServer(message, "DskMultiplayerCardUseController::ProcessMessage (reply)")) return;
  uint8_t accepted = 0;
  uint32_t figureId = 0;
  uint16_t card = 0;
  Vyr::File* stream = message.GetStream();
  if (stream->Read(&accepted, 1) != 1 || stream->ReadU32Array(&figureId, 1) != 1 || stream->Read(&card, 2) != 2) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerCardUseController::ProcessReply -> reply cut short from %s",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  // Figure and card id together name the use. If the same card waits twice, the entry queued first
  // takes the answer. A player with no such use waiting drops the reply.
  auto found = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& entry) {
    const DskCardContext& context = entry.request.context;
    return entry.sent && context.character && context.character->id == figureId && CardIdOf(context) == card;
  });
  if (found == queue_.end()) return;
  Vyr::StrongRef<DskMultiplayerCardUseController> self(this);
  // Copied and erased before acting, because a use queued by the play or the refusal could
  // invalidate the iterator, and a repeated reply must not settle the same entry twice.
  Entry entry = *found;
  queue_.erase(found);
  if (accepted)
    PlayAccepted(entry);
  else
    Reject(entry);
}
