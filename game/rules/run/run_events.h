#pragma once
// What the kinds of run event beside the empty base share: the declaration of an event kind's class
// and the helpers of their records and their posting.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/run/run_event.h"

class DskForceStartingCardBehaviour;

#define DSK_RUN_EVENT_KIND(Cls, TypeId)                                          \
  VYR_DECLARE_CLASS(Cls)                                                         \
 public:                                                                         \
  static constexpr uint8_t kType = TypeId;                                       \
  uint8_t GetType() const override { return kType; }                             \
  std::string ToString(DskCharacterInstanceBase* hero) override;                 \
  bool Serialize(Vyr::ObjectSerializator* serializator, uint8_t version) override; \
  void ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) override;

namespace DskRunEventsShared {

int Post(Vyr::VyrEvent* event);
bool Bool(Vyr::ObjectSerializator* s, bool& value);
bool Byte(Vyr::ObjectSerializator* s, uint8_t& value);
bool U16(Vyr::ObjectSerializator* s, uint16_t& value);
bool U32(Vyr::ObjectSerializator* s, uint32_t& value);
bool I32(Vyr::ObjectSerializator* s, int32_t& value);
std::string Name(const Vyr::Object* object);

// The artifact's forced-starting-card behaviours, in class order.
std::vector<DskForceStartingCardBehaviour*> ForcedCardBehaviours(DskArtifactClass* cls);

}  // namespace DskRunEventsShared
