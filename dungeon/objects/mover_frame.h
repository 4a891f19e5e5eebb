#pragma once
// What every dungeon mover shares: its own slot pool, the clocks by which it ages and the split of
// the draw records into the figure's body and its shadow.
#include <cstdint>
#include <initializer_list>

#include "engine/anim/hier_element.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/allocator.h"
#include "engine/core/object_serializator.h"

namespace Vyr {
class HierBodyPart;
class HierHierarchyInstance;
class ObjectSerializator;
}  // namespace Vyr

// Gives a mover class a pool of its own, carved in blocks of N slots. A derived class that adds no
// field reuses its base's pool.
template <class T, int N>
using EmwMoverPool = Vyr::Allocator<T, N, 0, T>;

namespace EmwMoverFrame {

// Progress clock: p runs to 1 at `rate` per second after the kill step, and the mover ends there.
void StepProgress(Vyr::HierMover& mover, float& progress, float rate, float dt);
// Elapsed clock: e runs from its start (0, or minus a delay) to `end` seconds, where the mover ends.
// Scaled, the kill step lowers the weight by kill speed x dt / end.
void StepElapsed(Vyr::HierMover& mover, float& elapsed, float end, float dt, bool scaledKill = false);
// Weight only: the kill step; the mover lives until it is killed or removed.
inline void StepWeight(Vyr::HierMover& mover, float dt) { mover.Vyr::HierMover::Update(dt); }

// The definition of the body part a record draws, or null when it cannot be reached.
const Vyr::HierBodyPart* BodyPartOf(const Vyr::HierDrawRecord& record, const Vyr::HierHierarchyInstance* instance);
// A shadow part is drawn in the shadow pass (render pass 0); every other record is a body part.
bool IsShadowPart(const Vyr::HierDrawRecord& record, const Vyr::HierHierarchyInstance* instance);
// Moves a shadow part k x f up and to the left, as if the figure rose above it.
inline void ShiftShadow(Vyr::HierDrawRecord& record, float k, float f) {
  record.x -= k * f;
  record.y -= 0.4f * k * f;
}
// The record's opacity times f, truncated.
inline void ScaleAlpha(Vyr::HierDrawRecord& record, float f) { record.color = Vyr::Color::ScaleAlpha(record.color, f); }
inline void ScaleBoth(Vyr::HierDrawRecord& record, float f) {
  record.scale_x *= f;
  record.scale_y *= f;
}

// Each channel of `color` (alpha too) times (tint channel x o + 255 x (1 - o)) / 256: the full tint
// at o 1, almost none at 0.
void TintToward(Vyr::Color& color, Vyr::Color tint, float o);
// Set by the visual objects while they draw outline silhouettes, so that tints leave the flat
// silhouette colour alone.
extern bool g_outlinePass;

using Vyr::SerializeFloats;
// The colour as a u32.
bool SerializeColor(Vyr::ObjectSerializator* serializator, Vyr::Color& color);

// Countdown clock: the kill step, then the value falls by rate x dt; at 0 it stays there and the
// mover ends.
void StepCountdown(Vyr::HierMover& mover, float& value, float rate, float dt);

// The progress rate of a run of `duration` seconds; a duration of 0 or less ends the mover at its
// first update instead of dividing by zero.
inline float RateOf(float duration) { return duration > 0.0f ? 1.0f / duration : 1e6f; }

}  // namespace EmwMoverFrame
