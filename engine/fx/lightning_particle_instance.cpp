/*
 * Answers an emitter's polygon queries with references straight into the owning bolt's outline
 * fields. Nothing is copied or computed here, so a reference that a caller keeps shows later
 * changes to the bolt.
 */
#include "engine/fx/lightning_particle_instance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/lightning_fx.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(VyrLightningParticleInstance, "VyrLightningParticleInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(VyrLightningParticleInstance, EffectInstanceBase),
                    VYR_BASE(VyrLightningParticleInstance, IPolyProvider))

const std::vector<Point2D<float>>& VyrLightningParticleInstance::GetPolygon() { return owner_->outline; }

// As in the other getters, owner_ is followed unchecked: it must be non-null, and the bolt must
// outlive every use of the returned reference.
const float& VyrLightningParticleInstance::GetPerimeter() { return owner_->outlinePerimeter; }

const Point2D<float>& VyrLightningParticleInstance::GetBoundsMin() { return owner_->outlineMin; }

const Point2D<float>& VyrLightningParticleInstance::GetBoundsMax() { return owner_->outlineMax; }

const int32_t& VyrLightningParticleInstance::GetPolygonType() { return owner_->outlineType; }

}  // namespace Vyr
