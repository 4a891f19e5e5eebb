/*
 * Emits particles from a polygon, either by sampling a distance along its outline or by drawing
 * points in its bounding box and dropping those outside. Emit first picks the shape, the emitter's
 * own points or those of the instance's provider, and takes perimeter and bounds from the same
 * source. It then asks EmitCount how many particles are due, and turns each point and velocity by
 * the angle before Place takes the particle. The own extents are cached, so they must be
 * recomputed when the points change, as SetPoints and a loading Serialize do.
 */
#include "engine/fx/polygon_shape_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/interfaces.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

using namespace PolygonEmitterShared;

namespace {
// The area of a box, as the rate scaling measures it.
float BoxArea(Point2D<float> min, Point2D<float> max) { return std::fabs(max.y - min.y) * std::fabs(max.x - min.x); }

// The point at distance d along the outline from point 0, or false when d runs past every edge.
bool PointOnOutline(const std::vector<Point2D<float>>& points, float d, Point2D<float>& point) {
  // Walks the edges, taking each full length off d until the rest fits in one. On a closed square
  // of side 10, d = 25 passes two edges and stops at f = 0.5 on the third.
  const size_t m = points.size();
  for (size_t k = 0; k < m; ++k) {
    const Point2D<float>& a = points[k];
    const Point2D<float>& b = points[(k + 1) % m];
    const float e = EdgeLength(a, b);
    if (d > e) {
      d -= e;
      continue;
    }
    // d is within an edge of no length only at its start.
    const float f = e > 0 ? d / e : 0.0f;
    point = {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
    return true;
  }
  // Here the caller's point is untouched, so Emit reuses the previous particle's place. An empty
  // list also ends here.
  return false;
}
}  // namespace

VYR_CLASS(PolygonShapeEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(PolygonShapeEmitter)

void PolygonShapeEmitter::RegisterProperties(CppClass* cls) {
  using P = PolygonShapeEmitter;
  AddMemberField<P>(cls, "Speed", &P::speed);
  AddMemberField<P>(cls, "Speed Variation", &P::speedVariation);
  AddMemberField<P>(cls, "Expect PolyProvider", &P::expectPolyProvider);
  AddEmitterGroupProperties(cls);
  AddMemberField<P>(cls, "Emit type", &P::emitType);
}

void PolygonShapeEmitter::SetPoints(std::vector<Point2D<float>> points) {
  points_ = std::move(points);
  UpdateOwnExtents();
}

void PolygonShapeEmitter::UpdateOwnExtents() {
  if (points_.empty()) {
    // Equal corners give a box of area 0, so the rate scaling in Emit finds no measure and leaves
    // the rate alone.
    boundsMin_ = boundsMax_ = {-1.0f, -1.0f};
    perimeter_ = 0;
    return;
  }
  boundsMin_ = boundsMax_ = points_[0];
  for (const Point2D<float>& p : points_) {
    boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y)};
    boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y)};
  }
  // An open outline has a shorter perimeter, so sampled distances end at the last point and the
  // closing edge gets no particles.
  perimeter_ = OutlineLength(points_, emitType == kEmitOpenOutline);
}

int PolygonShapeEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                              EffectInstanceBase* instance) {
  const std::vector<Point2D<float>>* shape = &points_;
  float perimeter = perimeter_;
  Point2D<float> min = boundsMin_, max = boundsMax_;
  const bool outline = emitType != kEmitInside;
  int n = 0;
  IPolyProvider* provider =
      expectPolyProvider && instance ? static_cast<IPolyProvider*>(instance->CastTo(IPolyProvider::StaticClass()))
                                     : nullptr;
  if (!provider) {
    n = EmitCount(dt, list, instance);
  } else {
    shape = &provider->GetPolygon();
    perimeter = provider->GetPerimeter();
    min = provider->GetBoundsMin();
    max = provider->GetBoundsMax();
    // The rate follows the provided size relative to the own polygon; an own polygon without
    // length or area gives no measure, and the stored rate stands.
    const float ownSize = outline ? perimeter_ : BoxArea(boundsMin_, boundsMax_);
    if (linkRateToSize && burstParticles == 0 && ownSize > 0) {
      // EmitCount reads the member, so the scaled rate is put there just for this call. With a
      // stored rate of 10, an own perimeter of 40 and a provided one of 80, it counts at 20.
      // Without the restore the factor would compound on every call.
      const float stored = emitRate;
      emitRate = stored * (outline ? perimeter : BoxArea(min, max)) / ownSize;
      n = EmitCount(dt, list, instance);
      emitRate = stored;
    } else {
      n = EmitCount(dt, list, instance);
    }
  }
  if (n <= 0) return 0;

  const float s = angle == 0 ? 0.0f : std::sin(angle);
  const float c = angle == 0 ? 1.0f : std::cos(angle);
  const std::vector<Point2D<float>>& polygon = *shape;
  Point2D<float> point{0, 0};  // kept from the previous particle where the outline gives none
  int born = 0;
  for (int i = 0; i < n; ++i) {
    if (outline) {
      // With no points the place stays (0, 0), so the particles are born at the emitter's
      // position.
      if (!polygon.empty()) PointOnOutline(polygon, FxUniform() * perimeter, point);
    } else {
      point.x = min.x + FxUniform() * (max.x - min.x);
      point.y = min.y + FxUniform() * (max.y - min.y);
      // A miss is dropped, not redrawn, so fewer than n particles may be born: a triangle filling
      // half its box keeps about half. Fewer than three points enclose nothing, so the test is
      // skipped and the whole box is used.
      if (polygon.size() >= 3 && !PolygonContains(polygon, point.x, point.y)) continue;
    }
    Particle* p = NewParticle(instance->effectTime, i);
    // The emitter's position is added before the turn, so it swings around the origin together
    // with the polygon.
    const float x = point.x + position.x, y = point.y + position.y;
    p->x = c * x - s * y + origin.x;
    p->y = s * x + c * y + origin.y;
    // The variation spreads evenly to both sides: speed 100 with variation 20 gives 80 to 120. The
    // velocity is then turned by the same angle as the place.
    const float a = (FxUniform() * 2 - 1) * speedVariation.x + speed.x;
    const float b = (FxUniform() * 2 - 1) * speedVariation.y + speed.y;
    p->vx = c * a - s * b;
    p->vy = s * a + c * b;
    Place(p, list, angle);
    ++born;
  }
  return born;
}

bool PolygonShapeEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!ExactVersion(s, 1)) return false;
  if (!Pair(s, speed) || !Pair(s, speedVariation) || !Bool(s, expectPolyProvider) || !U32(s, emitType)) return false;
  uint32_t count = static_cast<uint32_t>(points_.size());
  if (!U32(s, count)) return false;
  if (s->IsLoading()) {
    points_.clear();
    // The count comes from the stream, so it is checked before it sizes the vector; 8 is the size
    // of one point's two floats.
    if (!CountFits(s, count, 8)) return false;
    points_.resize(count);
  }
  for (Point2D<float>& p : points_)
    if (!Pair(s, p)) return false;
  // This must follow the reads of both emitType and the points, since the perimeter depends on the
  // two.
  if (s->IsLoading()) UpdateOwnExtents();
  return ParticleEmitter::Serialize(s);
}

}  // namespace Vyr
