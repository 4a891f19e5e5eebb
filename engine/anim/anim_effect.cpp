/*
 * Registers the effect entry class with its two bases, passing null where AnimObj gives its
 * factories, manager accessor and property registration.
 */
#include "engine/anim/anim_effect.h"

#include <algorithm>

#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(AnimEffect, "AnimEffect", nullptr, nullptr, nullptr, nullptr, VYR_BASE(AnimEffect, Object),
                    VYR_BASE(AnimEffect, IDuplicatable))

}  // namespace Vyr
