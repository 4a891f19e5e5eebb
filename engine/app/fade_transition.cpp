/*
 * Darkens the old object under a black layer until fadeOutTime, then lifts that layer from the new
 * one, with Update moving the clock that Render reads.
 */
#include "engine/app/fade_transition.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace TransitionShared;

namespace {
// Only the alpha byte is set: 127.5 is cut to 127 and gives 0x7F000000.
uint32_t Black(float alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24; }
}  // namespace

VYR_CLASS(FadeTransition, Transition)

FadeTransition::FadeTransition(std::string name) : Transition(2.0f, std::move(name)) {}

int FadeTransition::Update(VyrTime elapsed) {
  float before = elapsed_;
  elapsed_ += elapsed;
  // Comparing the times before and after the step catches the crossing even when a long step jumps
  // from 0.9 to 1.1 past a fadeOutTime of 1.
  if (before < fadeOutTime && elapsed_ >= fadeOutTime) OnMidpoint();
  if (elapsed_ >= duration) {
    Finish();
    return 1;
  }
  InputBlock block;
  if (elapsed_ < fadeOutTime) From().Update(elapsed);
  To().Update(elapsed);
  return 1;
}

int FadeTransition::Render(VyrTime elapsed) {
  if (elapsed_ >= duration) return 1;
  AppRenderer& r = GetAppRenderer();
  r.EnsureAlphaBlend();
  if (elapsed_ < fadeOutTime) {
    From().Render(elapsed);
    r.FillScreen(false, 0, Black(255 * EaseInOutQuad(Clamp01(elapsed_ / fadeOutTime))));
  } else {
    To().Render(elapsed);
    // A fade-in time of zero skips the division and shows "To" without black at once.
    float t = fadeInTime > 0 ? (elapsed_ - fadeOutTime) / fadeInTime : 1.0f;
    r.FillScreen(false, 0, Black(255 * (1 - EaseInOutQuad(Clamp01(t)))));
  }
  return 1;
}

}  // namespace Vyr
