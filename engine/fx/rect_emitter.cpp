/*
 * Emits particles evenly over a rectangle centred on the emitter's position. Emit takes the count
 * from EmitCount, moves the origin once for the whole batch, and draws an offset for each
 * particle. Launch turns that offset and a varied speed by the instance's angle, and Place then
 * takes the finished particle.
 */
#include "engine/fx/rect_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace Vyr {

namespace {
// Spreads a uniform draw to both sides of zero: 0 gives -1, 0.5 gives 0.
float Signed() { return 2.0f * FxUniform() - 1.0f; }
}  // namespace

VYR_CLASS(RectEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(RectEmitter)

void RectEmitter::RegisterProperties(CppClass* cls) {
  AddMemberField<RectEmitter>(cls, "Speed", &RectEmitter::speed);
  AddMemberField<RectEmitter>(cls, "Speed Variation", &RectEmitter::speedVariation);
  cls->AddValueProperty(new GetSetMemberProp<RectEmitter, Point2D<float>>(
      "Rect Size", 0, [](RectEmitter& e) { return e.GetRectSize(); },
      [](RectEmitter& e, const Point2D<float>& v) { e.SetRectSize(v); }));
  AddEmitterGroupProperties(cls);
}

void RectEmitter::SetRectSize(Point2D<float> size) {
  // Burst counts are not rescaled, only a linked continuous rate: going from 100 x 100 to 200 x
  // 100 doubles it. Absolute values keep a negative size from flipping the rate's sign, and an old
  // area of 0 leaves the rate as it is, since there is nothing to divide by.
  if (linkRateToSize && burstParticles == 0) {
    const float oldArea = std::fabs(rectSize_.x) * std::fabs(rectSize_.y);
    if (oldArea != 0) emitRate *= std::fabs(size.x) * std::fabs(size.y) / oldArea;
  }
  rectSize_ = size;
}

void RectEmitter::Launch(Particle* p, Point3D<float> origin, float angle, float dx, float dy) {
  const float sx = Signed() * speedVariation.x + speed.x;
  const float sy = Signed() * speedVariation.y + speed.y;
  const float ex = position.x + dx, ey = position.y + dy;
  // Without a turn the general formula reduces to plain sums, so the sine and cosine are skipped.
  if (angle == 0) {
    p->x = origin.x + ex;
    p->y = origin.y + ey;
    p->vx = sx;
    p->vy = sy;
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  p->x = origin.x + ex * c - ey * s;
  p->y = origin.y + ex * s + ey * c;
  p->vx = sx * c - sy * s;
  p->vy = sx * s + sy * c;
}

int RectEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                      EffectInstanceBase* instance) {
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  origin = MovedOrigin(origin, instance, angle);
  for (int i = 0; i < n; ++i) {
    Particle* p = NewParticle(instance->effectTime, i);
    // The size acts as a half extent: 100 places particles from -100 to 100 around the position.
    const float dx = Signed() * rectSize_.x;
    const float dy = Signed() * rectSize_.y;
    Launch(p, origin, angle, dx, dy);
    Place(p, list, angle);
  }
  return n;
}

bool RectEmitter::SerializeOwnFields(ObjectSerializator* s) {
  using namespace FxRecord;
  // The order of the reads is the record's layout, and the chain stops at the first failure,
  // leaving later fields untouched.
  return ExactVersion(s, 1) && Pair(s, speed) && Pair(s, speedVariation) && Pair(s, rectSize_);
}

// The own block comes before the base block; if it fails, the base is not read or written.
bool RectEmitter::Serialize(ObjectSerializator* s) { return SerializeOwnFields(s) && ParticleEmitter::Serialize(s); }

}  // namespace Vyr
