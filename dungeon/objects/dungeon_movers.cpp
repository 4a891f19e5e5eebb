/*
 * Bends a figure's draw records to make it appear, disappear or fade. Each mover has a clock:
 * Update moves it on, and Apply turns its present value into alpha, scale and position changes.
 * Apply leaves its time step unused, so a mover whose Update is not called holds its pose. The
 * fade and the smooth fall count seconds, while the others count a share of the run up to 1. Where
 * shadows get their own treatment, IsShadowPart picks them out by record and instance, and their
 * shift and size follow the body's height so that both settle together.
 */
#include "dungeon/objects/dungeon_movers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/object_serializator.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateFade() { return new EmwFadeMover; }
Vyr::RefObj* CreateDisappear() { return new EmwDisappearBounceScaleMover; }
Vyr::RefObj* CreateAppearBounce() { return new EmwAppearBounceMover; }
Vyr::RefObj* CreateAppearScale() { return new EmwAppearScaleMover; }
Vyr::RefObj* CreateAppearElastic() { return new EmwAppearElasticMover; }
Vyr::RefObj* CreateElasticBounce() { return new EmwAppearEalasticBounceMover; }
Vyr::RefObj* CreateSmoothFall() { return new EmwAppearSmoothFallMover; }
Vyr::RefObj* CreateSpiderStyle() { return new EmwDisappearSpiderStyleMover; }
Vyr::RefObj* CreateDirectionalFade() { return new EmwDirectionalFadeMover; }
Vyr::RefObj* CreateTransparent() { return new EmwTransparentMover; }
Vyr::RefObj* CreateElectro() { return new EmwMageElectroDisappear; }
// The constructor starts the footsteps sound, so an instance made through this factory is heard as
// well.
Vyr::RefObj* CreateCCEnter() { return new EmwCCEnterMover; }

}  // namespace

// Movers are made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFadeMover, "EmwFadeMover", nullptr, &CreateFade, nullptr, nullptr,
                    VYR_BASE(EmwFadeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwDisappearBounceScaleMover, "EmwDisappearBounceScaleMover", nullptr, &CreateDisappear, nullptr,
                    nullptr, VYR_BASE(EmwDisappearBounceScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearBounceMover, "EmwAppearBounceMover", nullptr, &CreateAppearBounce, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearScaleMover, "EmwAppearScaleMover", nullptr, &CreateAppearScale, nullptr, nullptr,
                    VYR_BASE(EmwAppearScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearElasticMover, "EmwAppearElasticMover", nullptr, &CreateAppearElastic, nullptr, nullptr,
                    VYR_BASE(EmwAppearElasticMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearEalasticBounceMover, "EmwAppearEalasticBounceMover", nullptr, &CreateElasticBounce,
                    nullptr, nullptr, VYR_BASE(EmwAppearEalasticBounceMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearSmoothFallMover, "EmwAppearSmoothFallMover", nullptr, &CreateSmoothFall, nullptr,
                    nullptr, VYR_BASE(EmwAppearSmoothFallMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwDisappearSpiderStyleMover, "EmwDisappearSpiderStyleMover", nullptr, &CreateSpiderStyle,
                    nullptr, nullptr, VYR_BASE(EmwDisappearSpiderStyleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwDirectionalFadeMover, "EmwDirectionalFadeMover", nullptr, &CreateDirectionalFade, nullptr,
                    nullptr, VYR_BASE(EmwDirectionalFadeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwTransparentMover, "EmwTransparentMover", nullptr, &CreateTransparent, nullptr, nullptr,
                    VYR_BASE(EmwTransparentMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwMageElectroDisappear, "EmwMageElectroDisappear", nullptr, &CreateElectro, nullptr, nullptr,
                    VYR_BASE(EmwMageElectroDisappear, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwCCEnterMover, "EmwCCEnterMover", nullptr, &CreateCCEnter, nullptr, nullptr,
                    VYR_BASE(EmwCCEnterMover, Vyr::HierMover))

EmwFadeMover::EmwFadeMover(float duration_, float delay, bool fadeIn_)
    : duration(duration_), elapsed(-delay), fadeIn(fadeIn_ ? 1 : 0) {}

// A fade of no length still waits out its delay: duration 0 with delay 0.5 starts elapsed at -0.5,
// which fails the test below, so the clock is stepped as usual.
void EmwFadeMover::Update(float dt) {
  // The elapsed clock never ends a run of no length that starts at its end: such a fade would keep
  // the figure hidden for good.
  if (duration <= 0.0f && elapsed >= duration) {
    dead = 1;
    return;
  }
  EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt);
}

void EmwFadeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  // This covers both directions: a delayed fade-out also hides the figure first, then shows it at
  // full alpha once elapsed reaches 0.
  if (elapsed < 0.0f) {
    for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, 0.0f);
    return;
  }
  // The test avoids dividing by a zero duration and counts such a fade as finished: a fade-in is
  // fully visible, a fade-out fully gone.
  const float c = duration > 0.0f ? Vyr::EaseInOutQuad(elapsed / duration) : 1.0f;
  for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, fadeIn ? c : 1.0f - c);
}

EmwDisappearBounceScaleMover::EmwDisappearBounceScaleMover(float duration)
    : rate(EmwMoverFrame::RateOf(duration)) {}

void EmwDisappearBounceScaleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwDisappearBounceScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // The curve is run backwards, from 1 at the start to 0 at the end, so the figure shrinks along
  // the path on which it would have grown.
  const float e = Vyr::EaseBackInOut(1.0f - progress);
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      ScaleBoth(record, e);
    } else {
      // The body is flattened more than it is narrowed: as e goes from 1 to 0 the height goes to
      // nothing but the width only to half. Both are assigned, not multiplied, so they replace the
      // scale the record came with.
      record.scale_x = e * 0.5f + 0.5f;
      record.scale_y = e;
      // Full alpha lasts through the first half of the run, then drops evenly: progress 0.75 gives
      // 2 * 0.25 = 0.5.
      ScaleAlpha(record, std::min(2.0f * (1.0f - progress), 1.0f));
    }
  }
}

EmwAppearBounceMover::EmwAppearBounceMover(float height_, float duration)
    : height(height_), rate(EmwMoverFrame::RateOf(duration)) {}

void EmwAppearBounceMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearBounceMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // A progress set below 0 is drawn as the start of the fall, with the body at alpha factor 0,
  // instead of feeding the curve a value outside its range.
  const float q = std::max(progress, 0.0f);
  const float e = Vyr::EaseBounce(q);
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      // The shadow's shift uses the same 1 - e as the body's lift, so both reach their resting
      // place at the same moment.
      ShiftShadow(record, 20.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      // Smaller y is higher on the screen. With height 100 and e at 0.75 the body is drawn 25
      // units above its rest position.
      record.y -= (1.0f - e) * height;
      ScaleAlpha(record, std::min(2.0f * q, 1.0f));
    }
  }
}

void EmwAppearScaleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, kRate, dt); }

void EmwAppearScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  // Shadow and body get the same factor and alpha is left alone. Where the curve passes 1 the
  // figure is briefly larger than its normal size.
  const float k = Vyr::EaseBack(progress);
  for (Vyr::HierDrawRecord& record : records) ScaleBoth(record, k);
}

EmwAppearElasticMover::EmwAppearElasticMover(float height_, float rate_) : height(height_), rate(rate_) {}

void EmwAppearElasticMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearElasticMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float q = std::max(progress, 0.0f);
  // Where the elastic curve passes 1, 1 - e turns negative, and the body is drawn below its rest
  // position until the curve swings back.
  const float e = Vyr::EaseElastic(q);
  // Full alpha is reached at a quarter of the run; progress 0.1 gives 0.4. Unlike in the bounce,
  // the shadow takes this same fade.
  const float fadeIn = std::min(4.0f * q, 1.0f);
  for (Vyr::HierDrawRecord& record : records) {
    ScaleAlpha(record, fadeIn);
    if (IsShadowPart(record, instance)) {
      ShiftShadow(record, 20.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      record.y -= (1.0f - e) * height;
    }
  }
}

// The middle time is turned into a share of the run, so time 2 with midTime 0.5 gives 0.25. A time
// of 0 or less cannot be divided by and takes the share 0.8.
EmwAppearEalasticBounceMover::EmwAppearEalasticBounceMover(float height_, float midHeight_, float time, float midTime)
    : height(height_),
      midHeight(midHeight_),
      midPoint(time > 0.0f ? midTime / time : 0.8f),
      rate(EmwMoverFrame::RateOf(time)) {}

void EmwAppearEalasticBounceMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearEalasticBounceMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // f is the body's height above the floor. The elastic part brings it from height to midHeight
  // and the bounce from midHeight to 0, so the two parts meet at midHeight when progress equals m.
  const float m = midPoint;
  float f;
  // An m of 0 goes straight to the bounce, which also keeps it out of the division by m.
  if (progress <= m && m > 0.0f)
    f = (1.0f - Vyr::EaseElastic(progress / m)) * (height - midHeight) + midHeight;
  else
    f = (1.0f - Vyr::EaseBounce(m < 1.0f ? (progress - m) / (1.0f - m) : 1.0f)) * midHeight;
  // The height as a share of the full drop sets the shadow: at f 50 of 100 it is half size with
  // half its shift. A zero height leaves the shadow at rest.
  const float g = height != 0.0f ? f / height : 0.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ShiftShadow(record, 20.0f, g);
      ScaleBoth(record, 1.0f - g);
    } else {
      record.y -= f;
    }
  }
}

EmwAppearSmoothFallMover::EmwAppearSmoothFallMover(float fallHeight_, float fallDuration_, float bounceHeight_,
                                                   float bounceDuration_, int32_t easing_)
    : fallHeight(fallHeight_),
      fallDuration(fallDuration_),
      bounceHeight(bounceHeight_),
      bounceDuration(bounceDuration_),
      easing(easing_) {}

EmwAppearSmoothFallMover* EmwAppearSmoothFallMover::CreateScripted(float, float fallDuration, float bounceHeight,
                                                                   float bounceDuration) {
  return new EmwAppearSmoothFallMover(600.0f, fallDuration, bounceHeight, bounceDuration, 10);
}

void EmwAppearSmoothFallMover::Update(float dt) {
  // Fall and bounce share one clock, so the run is their sum: the default 0.8 and 0.2 seconds make
  // 1 second.
  const float end = fallDuration + bounceDuration;
  // As the fade: a run of no length ends at once instead of never.
  if (end <= 0.0f && elapsed >= end) {
    dead = 1;
    return;
  }
  EmwMoverFrame::StepElapsed(*this, elapsed, end, dt, true);
}

// The order of the tests keeps the divisions valid: the second is reached only with elapsed above
// 0, so passing it means fallDuration is above 0, and the third likewise proves bounceDuration
// above 0. With the defaults, elapsed 0.9 is the middle of the bounce and gives sin(pi / 2) * 30 =
// 30 units.
float EmwAppearSmoothFallMover::Lift() const {
  if (elapsed <= 0.0f) return fallHeight;
  if (elapsed <= fallDuration) return (1.0f - Vyr::Ease(easing, elapsed / fallDuration)) * fallHeight;
  if (elapsed <= fallDuration + bounceDuration)
    return std::sin((elapsed - fallDuration) / bounceDuration * std::numbers::pi_v<float>) * bounceHeight;
  return 0.0f;
}

void EmwAppearSmoothFallMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // This is the progress of the fall alone. It stays at 1 through the bounce, so the alphas
  // derived from it do not change again after the landing.
  const float d = fallDuration > 0.0f ? std::clamp(elapsed / fallDuration, 0.0f, 1.0f) : 1.0f;
  const float lift = Lift();
  const float g = fallHeight != 0.0f ? lift / fallHeight : 0.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      // The shadow is hidden for the first half of the fall, then comes in evenly: d 0.75 gives
      // 0.5.
      ScaleAlpha(record, d <= 0.5f ? 0.0f : 2.0f * d - 1.0f);
      ShiftShadow(record, 30.0f, g);
      // Here the shadow grows with height instead of shrinking: twice its size at the full fall
      // height, normal size on the floor.
      ScaleBoth(record, 1.0f + g);
    } else {
      record.y -= lift;
      // The body reaches full alpha after a third of the fall.
      ScaleAlpha(record, std::min(3.0f * d, 1.0f));
    }
  }
}

EmwDisappearSpiderStyleMover::EmwDisappearSpiderStyleMover(float height_, float duration)
    : height(height_), rate(EmwMoverFrame::RateOf(duration)) {}

void EmwDisappearSpiderStyleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwDisappearSpiderStyleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float p = progress;
  // The stretch runs in three stages that join up: it squats from 1 to 0.75 by p 0.5, springs from
  // 0.75 to 1.25 by p 0.6, and keeps this starting value of 1.25 for the rest of the run.
  float stretch = 1.25f;
  if (p < 0.5f)
    stretch = 1.0f - Vyr::EaseInOutQuad(2.0f * p) * 0.25f;
  else if (p < 0.6f)
    stretch = 0.75f + Vyr::EaseInOutQuad((p - 0.5f) * 10.0f) * 0.5f;
  // The pull upwards starts only when the squat is complete, at p 0.5, and reaches the full height
  // at p 1.
  const float lift = p > 0.5f ? Vyr::EaseInOutQuad((p - 0.5f) * 2.0f) * height : 0.0f;
  // The shadow fades and shrinks by the share of the way still to go. A height of 0 leaves it
  // whole and avoids the division.
  const float e = height != 0.0f ? 1.0f - lift / height : 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      ShiftShadow(record, 40.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      record.scale_y *= stretch;
      record.y -= lift;
      // The body fades during the last fifth only: p 0.9 gives 1 - 0.1 * 5 = 0.5.
      if (p > 0.8f) ScaleAlpha(record, 1.0f - (p - 0.8f) * 5.0f);
    }
  }
}

EmwDirectionalFadeMover::EmwDirectionalFadeMover(Vyr::Point2D<float> delta_, float speed_, bool reverse_)
    : delta(delta_), speed(speed_), reverse(reverse_ ? 1 : 0) {}

void EmwDirectionalFadeMover::Update(float dt) {
  // A pause stops the delay as well as the slide.
  if (paused) return;
  // The delay counts in plain seconds, without speed. It stops at exactly 0, so what is left of
  // the step is dropped: progress -0.1 with dt 0.3 becomes 0, and the slide starts on the next
  // call.
  if (progress < 0.0f)
    progress = std::min(progress + dt, 0.0f);
  else if (progress < 1.0f)
    progress = std::min(progress + dt * speed, 1.0f);
  else if (!hold)
    dead = 1;
}

void EmwDirectionalFadeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  // During the delay the records pass through unchanged, so the figure stands in place at its own
  // alpha.
  if (progress < 0.0f) return;
  const float a = reverse ? 1.0f - progress : progress;
  for (Vyr::HierDrawRecord& record : records) {
    // The offset grows with the square of a while the alpha falls evenly: at a 0.5 the figure has
    // gone a quarter of delta and is at half alpha.
    record.x += a * a * delta.x;
    record.y += a * a * delta.y;
    ScaleAlpha(record, 1.0f - a);
  }
}

// A fade of no length gets a very high rate instead of a division by zero: a step of 0.016 adds
// 16000, which Update caps at 1. The delay is stored as a negative value, in seconds.
EmwTransparentMover::EmwTransparentMover(float alpha_, float fadeDuration, float delay, float remaining_)
    : remaining(remaining_), alpha(alpha_), rate(fadeDuration <= 0.0f ? 1000000.0f : 1.0f / fadeDuration), value(-delay) {}

void EmwTransparentMover::Update(float dt) {
  // The remaining time also runs during the delay, so it counts from the mover's first update.
  // Once it has dropped to 0 this block is not entered again, and the turn happens once.
  if (remaining > 0.0f) {
    remaining -= dt;
    if (remaining <= 0.0f) {
      // Turns back from wherever the fade has got to.
      phase = FADING_OUT;
      // Mirroring the value keeps Factor from jumping. With alpha 0.4, a fade-in at 0.25 gives 0.6
      // * 0.75 + 0.4 = 0.85; turned, the value is 0.75 and the fade-out also gives 0.85. If the
      // delay was still running, -0.5 becomes 1.5, is capped at 1 below, and the mover ends
      // without having faded.
      value = 1.0f - value;
    }
  }
  if (value < 0.0f) {
    value = std::min(value + dt, 0.0f);
    return;
  }
  value = std::min(value + dt * rate, 1.0f);
  if (value >= 1.0f) {
    if (phase == FADING_IN)
      phase = HOLDING;
    else if (phase == FADING_OUT)
      dead = 1;
  }
}

float EmwTransparentMover::Factor() const {
  // Held within the fade: during the delay the value is below 0 and would lift the figure's alpha.
  const float v = std::clamp(value, 0.0f, 1.0f);
  return (1.0f - alpha) * (phase == FADING_OUT ? v : 1.0f - v) + alpha;
}

void EmwTransparentMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  const float factor = Factor();
  for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, factor);
}

bool EmwTransparentMover::Serialize(Vyr::ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !Vyr::SerializeFloats(s, {&alpha}) || !Vyr::SerializeFloats(s, {&rate})) return false;
  // The phase is read into a local, so an unknown one is refused before it reaches the mover. The
  // order of the calls is the order of the saved record.
  uint32_t savedPhase = phase;
  if (!s->Serialize32(&savedPhase, 1) || !Vyr::SerializeFloats(s, {&value})) return false;
  // A phase it does not know would never end.
  if (savedPhase > FADING_OUT) return false;
  phase = savedPhase;
  return true;
}

void EmwMageElectroDisappear::Update(float dt) {
  if (returning) {
    value -= dt * 3.0f;
    if (value <= 0.0f) {
      value = 0.0f;
      dead = 1;
    }
  } else {
    // Collapsing takes a fifth of a second and does not end the mover: value rests at 1 and keeps
    // the figure hidden until returning is set. The way back, at 3 per second, takes a third of a
    // second from there.
    value = std::min(value + dt * 5.0f, 1.0f);
  }
}

void EmwMageElectroDisappear::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (value < 0.0f) return;
  const Vyr::Color electric(0, 0, 255, 255);
  for (Vyr::HierDrawRecord& record : records) {
    ScaleAlpha(record, 1.0f - value);
    // Shadows are only faded; the flash and the flattening below are for the body.
    if (IsShadowPart(record, instance)) continue;
    record.flash_color = Vyr::Color::Lerp(electric, record.flash_color, value);
    record.scale_y = 1.0f - value;
  }
}

bool EmwMageElectroDisappear::Serialize(Vyr::ObjectSerializator* s) {
  // The flag is a byte in the class but goes through the serializer as a bool. If an earlier step
  // fails, the local still has the old flag and writing it back changes nothing.
  bool isReturning = returning != 0;
  const bool ok = HierMover::Serialize(s) && Vyr::SerializeFloats(s, {&value}) && s->SerializeBools(&isReturning, 1);
  returning = isReturning ? 1 : 0;
  return ok;
}

EmwCCEnterMover::EmwCCEnterMover() { EmwSoundOutput::Get()->PlayOnce("sound_emw\\footsteps_multi.ogg"); }

void EmwCCEnterMover::Update(float dt) {
  // A finished walk returns here, so the target is turned once even if Update is called again.
  if (progress >= 1.0f) return;
  progress += dt * kSpeed;
  if (progress >= 1.0f) {
    progress = 1.0f;
    dead = 1;
    if (target) target->SetCurrentDir(direction);
  }
}

void EmwCCEnterMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float p = progress;
  const float k = EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    if (part && part->m_RenderPass != 0) {
      // The absolute value makes both halves of the sine wave push the same way, giving two bobs
      // for each full wave. Parts with render pass 0 do not bob.
      const float w = std::fabs(std::sin(part->m_BobFrequency * p + part->m_BobPhase));
      record.y -= w * k * part->m_BobAmplitude * 2.0f;
    }
    if (entering) {
      record.color = Vyr::Color::Scale(record.color, p, p, p, 1.0f);
      // The same offset is the direction of the walk both ways: entering starts at rest minus
      // offset, leaving ends at rest plus offset. Entering moves evenly and leaving gathers pace,
      // so at p 0.5 one is half an offset short of its place and the other a quarter of an offset
      // away.
      record.x -= (1.0f - p) * offset.x;
      record.y -= (1.0f - p) * offset.y;
    } else {
      record.x += p * p * offset.x;
      record.y += p * p * offset.y;
    }
  }
}
