/*
 * Registers the element base class, which stays abstract, and passes on the result of the version
 * check for its part of a record.
 */
#include "engine/fx/effect_element.h"

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

VYR_CLASS(EffectElement, Object, IDuplicatable)

bool EffectElement::SerializeElementPart(ObjectSerializator* serializator) {
  return FxRecord::ExactVersion(serializator, 1);
}

}  // namespace Vyr
