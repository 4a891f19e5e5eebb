#pragma once
// What the artifact behaviours that change the adventure locations share: the "Owner" setting of the
// price behaviours and the head of their records.
#include <cstdint>

#include "engine/core/object.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskLocationClassInstance;

// The "Owner" setting of the price behaviours: 1 takes only the local player's own locations, any
// other value every location.
namespace DskLocationOwner {
constexpr uint8_t kLocal = 1;
bool Passes(uint8_t owner, const DskLocationClassInstance* location);
}  // namespace DskLocationOwner

namespace DskLocationBehavioursShared {

// The child groups, then the version byte; the caller decides which stored versions it reads.
bool SerializeHead(DskArtifactBehaviour& behaviour, Vyr::ObjectSerializator* s, uint8_t current, uint8_t& stored);

}  // namespace DskLocationBehavioursShared
