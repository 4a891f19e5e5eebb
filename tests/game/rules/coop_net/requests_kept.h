#pragma once
// A battle controller whose local hero is a single-player hero and which keeps the communication
// requests its board's component sends instead of passing them on.
#include <vector>

#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"

namespace CoopTest {

class RequestsKept : public DskBattleControllerSingle {
 public:
  RequestsKept() : DskBattleControllerSingle("Battle Controller") {}
  Vyr::Object* GetLocalCharacter() override { return local.Get(); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind != &DskEventCommunicationRequest::kKind) return DskBattleControllerSingle::ProcessEvent(event);
    auto* request = static_cast<DskEventCommunicationRequest*>(event);
    requests.push_back({request->emoticon, request->place});
    return 1;
  }
  struct Sent {
    DskEmoticonClass* emoticon;
    DskCommunicationPlace place;
  };
  Vyr::StrongRef<DskCharacterInstanceSingle> local{new DskCharacterInstanceSingle("me")};
  std::vector<Sent> requests;
};

}  // namespace CoopTest
