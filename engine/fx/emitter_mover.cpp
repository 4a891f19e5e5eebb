/*
 * Stores and exposes the switch that SumMoverOffsets tests before asking a mover for its offset.
 */
#include "engine/fx/emitter_mover.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

// EmAutoMover calls this first, so these two fields lead its record.
bool EmitterMover::Serialize(ObjectSerializator* s) {
  return FxRecord::ExactVersion(s, 1) && FxRecord::Bool(s, enabled);
}

void EmitterMover::RegisterProperties(CppClass* cls) {
  AddMemberField<EmitterMover>(cls, "Enable mover", &EmitterMover::enabled);
}

VYR_CLASS(EmitterMover, Object, IDuplicatable)

}  // namespace Vyr
