/*
 * Answers the polygon questions of an effect's emitters from the owning billboard's outline,
 * asking the billboard at each call so that a changed outline takes effect at once.
 */
#include "dungeon/town/town_particle_instance.h"

#include "dungeon/town/town_particle_billboard.h"
#include "engine/core/property.h"

namespace {
// GetPolygon returns a reference, so the empty answer needs a vector that outlives the call.
const std::vector<Vyr::Point2D<float>>& NoPoints() {
  static const std::vector<Vyr::Point2D<float>> none;
  return none;
}

const Vyr::Point2D<float> kOrigin{0, 0};
}  // namespace

VYR_IMPLEMENT_CLASS(EmwTownParticleInstance, "EmwTownParticleInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwTownParticleInstance, Vyr::EffectInstObj),
                    VYR_BASE(EmwTownParticleInstance, Vyr::IPolyProvider))

bool EmwTownParticleInstance::HasOutline() const { return owner && owner->Outline().size() >= 3; }

const std::vector<Vyr::Point2D<float>>& EmwTownParticleInstance::GetPolygon() {
  return HasOutline() ? owner->Outline() : NoPoints();
}

const float& EmwTownParticleInstance::GetPerimeter() {
  // The length is computed as a temporary; the member keeps it alive behind the returned
  // reference, which the next call overwrites.
  perimeter_ = HasOutline() ? owner->GetOutlineLength() : 0.0f;
  return perimeter_;
}

const Vyr::Point2D<float>& EmwTownParticleInstance::GetBoundsMin() {
  if (!HasOutline()) return kOrigin;
  bounds_[0] = owner->GetOutlineMin();
  return bounds_[0];
}

const Vyr::Point2D<float>& EmwTownParticleInstance::GetBoundsMax() {
  if (!HasOutline()) return kOrigin;
  bounds_[1] = owner->GetOutlineMax();
  return bounds_[1];
}
