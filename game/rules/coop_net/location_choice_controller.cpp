/*
 * Shares the options players use at a location with the rest of the lobby. A local event is
 * broadcast at once as the user's id, the location owner's id and the option index. Notices from
 * other players are checked and queued in OnLobbyMessage, and Update hands them to the location
 * screen at intervals. While no screen is found they stay queued.
 */
#include "game/rules/coop_net/location_choice_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "launcher/app/app.h"

// Its address is what identifies the event: ProcessEvent compares the kind pointer with it, and
// the value is not read.
const char DskLocationEventOptionUsed::kKind = 0;

VYR_CLASS(DskLocationChoiceController, DskLobbyController)

namespace {

// The message carries 64-bit ids, which is what the receiver reads; any other kind is sent as no player.
void WritePlayerId(const Vyr::VariantId& id, Vyr::File* stream) {
  Vyr::WritePeerId(id.GetKind() == Vyr::VariantId::KIND_NUMBER ? id : Vyr::NoPeerId(), stream);
}

}  // namespace

DskLocationChoiceController::DskLocationChoiceController(std::string name) : DskLobbyController(std::move(name)) {}

DskLocationChoiceController::~DskLocationChoiceController() = default;

int DskLocationChoiceController::Update(Vyr::VyrTime elapsed) {
  deliveryTimer_ -= elapsed;
  // Written so that a timer that is not a number also delivers and starts over.
  if (!(deliveryTimer_ > 0.0f)) {
    DeliverChoices();
    deliveryTimer_ = kDeliveryInterval;
  }
  return 1;
}

// Without a lobby connection the event is passed over and nothing is sent later. The order of the
// writes must match the reads in OnLobbyMessage.
int DskLocationChoiceController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DskLocationEventOptionUsed::kKind) return 1;
  auto* used = static_cast<DskLocationEventOptionUsed*>(event);
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection) return 1;
  Vyr::MultiplayerMessage message = MakeMessage();
  Vyr::File* stream = message.GetStream();
  WritePlayerId(DskLocationActions::GetPlayerId(used->user), stream);
  WritePlayerId(DskLocationActions::GetPlayerId(used->locationOwner), stream);
  // Travels as an unsigned number and is cast back by the receiver, so a negative index survives
  // the trip.
  const uint32_t index = static_cast<uint32_t>(used->optionIndex);
  stream->WriteU32Array(&index, 1);
  connection->BroadcastMessage(std::move(message));
  return 1;
}

void DskLocationChoiceController::OnLobbyMessage(const Vyr::MultiplayerMessage& message) {
  if (!IsOnChannel(message)) return;
  const Vyr::VariantId& sender = message.GetSender();
  // The lobby echoes every message to its sender.
  if (sender == GetLocalPeerId()) return;
  if (!Vyr::PeerIdIsValid(sender)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLocationChoiceController::OnLobbyMessage -> sender is no valid peer");
    return;
  }
  Vyr::File* stream = message.GetStream();
  // Checked for all fields at once, because the results of the reads below are not looked at.
  if (stream->BytesLeft() < kPayloadSize) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLocationChoiceController::OnLobbyMessage -> message shorter than its fields");
    return;
  }
  DskLocationChoiceRecord record;
  uint32_t index = 0;
  Vyr::ReadPeerId(record.user, stream);
  Vyr::ReadPeerId(record.locationOwner, stream);
  stream->ReadU32Array(&index, 1);
  record.optionIndex = static_cast<int32_t>(index);
  // A player announces only its own choices.
  if (record.user != sender) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLocationChoiceController::OnLobbyMessage -> notice for another player refused");
    return;
  }
  // Counts by sender, which equals the user after the check above. At the limit, the sender's
  // oldest waiting choice makes room for the new one, so a busy player cannot grow the queue
  // without end or push out the choices of others.
  const auto fromSender = [&sender](const DskLocationChoiceRecord& queued) { return queued.user == sender; };
  if (static_cast<size_t>(std::count_if(receivedChoices_.begin(), receivedChoices_.end(), fromSender)) >=
      kMaxQueuedPerPlayer)
    receivedChoices_.erase(std::find_if(receivedChoices_.begin(), receivedChoices_.end(), fromSender));
  receivedChoices_.push_back(std::move(record));
}

void DskLocationChoiceController::DeliverChoices() { DeliverChoices(FindLocationScreen()); }

// Leaves the queue untouched when there is no screen, so the choices are tried again at the next
// delivery.
void DskLocationChoiceController::DeliverChoices(Vyr::Object* screen) {
  if (!screen) return;
  // The screen may end this controller or the screen itself, or queue more, while it handles a notice.
  Vyr::StrongRef<Vyr::Object> heldScreen(screen);
  Vyr::StrongRef<DskLocationChoiceController> self(this);
  const std::vector<DskLocationChoiceRecord> choices = std::move(receivedChoices_);
  // A moved-from vector is not relied on to be empty. Choices that arrive while the loop runs land
  // in the emptied queue and wait for the next delivery.
  receivedChoices_.clear();
  for (const DskLocationChoiceRecord& choice : choices) {
    // Looked up again for each choice, since handling the previous one may have changed the
    // connection. Without a connection the event still goes out, with a null user and owner, so
    // the screen has to cope with both.
    DskLobbyConnection* connection = GetLobbyConnection();
    DskCharacterInstanceMulti* user = connection ? connection->FindCharacterInstance(choice.user) : nullptr;
    DskCharacterInstanceMulti* owner = connection ? connection->FindCharacterInstance(choice.locationOwner) : nullptr;
    DskLocationEventOptionUsed event(choice.optionIndex, user, owner);
    screen->ProcessEvent(&event);
  }
}

// Gives null before the app exists or when the screen class is not registered, which
// DeliverChoices treats like a screen that is not open.
Vyr::Object* DskLocationChoiceController::FindLocationScreen() {
  // Classes register at start-up, so one look-up answers for the whole run.
  static const Vyr::Class* const screenClass = Vyr::Class::FindClass(kScreenClassName);
  OrvApp* app = OrvApp::Instance();
  if (!app || !screenClass) return nullptr;
  return app->FindObject(nullptr, screenClass, Vyr::VYR_GROUP_MULTIPLE);
}
