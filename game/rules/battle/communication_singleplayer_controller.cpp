/*
 * Answers a communication request by building a ping with the request's place, an emoticon and the
 * local hero's colour, and passing it to the owner's arena within the same call. SetOwner has to
 * come first, as the arena is reached through the owner.
 */
#include "game/rules/battle/communication_singleplayer_controller.h"

#include <string>

#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"

namespace {
Vyr::Object* MakeNamed(const char*) { return new DskCommunicationSingleplayerController(); }
Vyr::RefObj* MakeDefault() { return new DskCommunicationSingleplayerController(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskCommunicationSingleplayerController, "DskCommunicationSingleplayerController", &MakeNamed,
                    &MakeDefault, nullptr, nullptr, VYR_BASE(DskCommunicationSingleplayerController, Vyr::Object))

DskCommunicationSingleplayerController::DskCommunicationSingleplayerController(std::string name)
    : Vyr::Object(std::move(name)) {}

void DskCommunicationSingleplayerController::SetOwner(DskBattleControllerSingle* owner) { owner_ = owner; }

int DskCommunicationSingleplayerController::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address, which is what makes the static_cast below valid; other events
  // get the base class's result.
  if (event->kind != &DskEventCommunicationRequest::kKind) return Vyr::Object::ProcessEvent(event);
  auto* request = static_cast<DskEventCommunicationRequest*>(event);
  auto* owner = owner_.GetAs<DskBattleControllerSingle>();
  DskDungeon* arena = owner ? owner->GetArena() : nullptr;
  // A missing owner or arena drops the request without a ping, yet still reports it as handled.
  if (!arena) return 1;
  // The emoticon is looked up again by name: one removed since the request pings without emoticon.
  std::string name = request->emoticon ? request->emoticon->GetName() : std::string();
  DskEmoticonClass* emoticon = nullptr;
  if (DskEmoticonManager* manager = DskEmoticonManager::Instance()) emoticon = manager->FindByName(name);
  // Without a local hero the colour is -1.
  uint32_t color = 0xFFFFFFFFu;
  // The owner is known to be non-null here, because the arena was obtained through it.
  if (auto* local = Vyr::Cast<IDskBattleCharacter>(owner->GetLocalCharacter())) color = local->GetSectorColor();
  DskEventCommunicationPing ping(request->place, emoticon, color);
  arena->ProcessEvent(&ping);
  return 1;
}
