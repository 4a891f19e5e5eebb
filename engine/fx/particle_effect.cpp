#include "engine/fx/particle_effect.h"

#include "engine/fx/effect_manager.h"

namespace Vyr {

namespace {
Object* EffectManagerAccessor() { return EffectManager::Get(); }
}  // namespace

VYR_IMPLEMENT_CLASS(ParticleEffect, "ParticleEffect", &NamedFactoryOf<ParticleEffect>,
                    &DefaultFactoryOf<ParticleEffect>, &EffectManagerAccessor, nullptr,
                    VYR_BASE(ParticleEffect, AppObject))
VYR_BUILDABLE_FROM_STREAMS(ParticleEffect)

}  // namespace Vyr
