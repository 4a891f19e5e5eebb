/*
 * Moves a selection between on-screen targets with the pad's left stick and places the cursor on
 * the selected one. Screens push contexts onto a stack sorted by priority, and Update serves only
 * the top one each frame. Navigate picks the next target by walking a probe point away from the
 * current one. Whatever Update decides about emulation goes through SetEmulation, which finds the
 * App and tells it.
 */
#include "engine/app/pad_emulator.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
constexpr float kProbeStep = 30;
constexpr float kProbeTolerance = 30;
constexpr float kToleranceGrowth = 10;

// Zero inside the rectangle, otherwise the distance to its nearest edge or corner. For left 100,
// right 200, top 50, bottom 80 the point (70, 90) is 30 and 10 away, about 31.6.
float DistanceToRect(float x, float y, const PadNavigationTarget& t) {
  float dx = std::max({t.left - x, 0.0f, x - t.right});
  float dy = std::max({t.top - y, 0.0f, y - t.bottom});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

VyrPadEmulator* VyrPadEmulator::Get() {
  if (VyrPadEmulator* emulator = Instance()) return emulator;
  return new VyrPadEmulator("Unnamed object");
}

VyrPadEmulator::~VyrPadEmulator() {
  // The stack owns its contexts, so pointers handed out by PushContext do not outlive the
  // emulator.
  for (PadNavigationList* context : stack_) delete context;
  stack_.clear();
}

PadNavigationList* VyrPadEmulator::PushContext(float priority) {
  auto* context = new PadNavigationList;
  context->priority = priority;
  // After the last context whose priority is lower than or equal to the new one.
  auto at = stack_.begin();
  // Among equal priorities the newest ends up on top: pushing 1 onto 0, 1, 2 gives 0, 1, 1, 2 with
  // the new one third.
  for (auto it = stack_.begin(); it != stack_.end(); ++it)
    if ((*it)->priority <= priority) at = std::next(it);
  stack_.insert(at, context);
  return context;
}

void VyrPadEmulator::PopContext(PadNavigationList*& context) {
  if (stack_.empty()) {
    return Vyr::Fail<void>("PadEmu logic error");
  }
  auto found = std::find(stack_.rbegin(), stack_.rend(), context);
  if (found == stack_.rend()) return;
  // A reverse iterator's base() lies one element further on, so stepping first yields the element
  // that was found.
  stack_.erase(std::next(found).base());
  delete context;
  context = nullptr;
}

void VyrPadEmulator::Navigate(PadNavigationList& context, float dx, float dy) {
  if (context.selected < 0 || context.selected >= static_cast<int32_t>(context.targets.size())) return;
  float length = std::sqrt(dx * dx + dy * dy);
  if (length != 0) {
    dx /= length;
    dy /= length;
  }
  const PadNavigationTarget& from = context.targets[context.selected];
  // With unit vectors the dot product is the cosine of the angle between them. For direction (1,
  // 0) and minimum 0.7, a push of (0.8, 0.6) gives 0.8 and passes, while (0.6, 0.8) gives 0.6 and
  // does not.
  if (!from.allowedDirections.empty() &&
      std::none_of(from.allowedDirections.begin(), from.allowedDirections.end(),
                   [&](const PadNavigationTarget::Direction& d) { return d.dx * dx + d.dy * dy >= d.minimum; }))
    return;
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  float width = static_cast<float>(settings.DesignWidth());
  float height = static_cast<float>(settings.DesignHeight());
  float probeX = from.centreX, probeY = from.centreY;
  float tolerance = kProbeTolerance;
  // The probe may travel half a screen beyond each edge, so targets outside the visible area can
  // be reached. If it leaves that range without a hit, the selection stays.
  while (probeX >= -0.5f * width && probeX <= 1.5f * width && probeY >= -0.5f * height && probeY <= 1.5f * height) {
    probeX += kProbeStep * dx;
    probeY += kProbeStep * dy;
    for (size_t i = 0; i < context.targets.size(); ++i) {
      const PadNavigationTarget& t = context.targets[i];
      if (static_cast<int32_t>(i) == context.selected || !t.enabled) continue;
      float vx = t.centreX - from.centreX, vy = t.centreY - from.centreY;
      float distance = std::sqrt(vx * vx + vy * vy);
      // A target at the same centre lies in no direction.
      if (distance == 0 || (dx * vx + dy * vy) / distance <= 0) continue;
      // The tolerance is 30 at the first step, 40 at the second and so on, so the search widens
      // with distance. Within one step the first match in list order wins, not the nearest.
      if (DistanceToRect(probeX, probeY, t) < tolerance) {
        context.selected = static_cast<int32_t>(i);
        return;
      }
    }
    tolerance += kToleranceGrowth;
  }
}

int VyrPadEmulator::Update(VyrTime elapsed) {
  repeatTimer = std::max(-1.0f, repeatTimer - elapsed);
  InputState& input = Root::Get()->GetInputState();
  PadNavigationList* top = Top();
  if (top && !top->targets.empty() && input.padMode) {
    if (top->selected < 0) {
      for (size_t i = 0; i < top->targets.size(); ++i) {
        if (top->targets[i].enabled) {
          // When no target is enabled the selection stays -1, and the cursor is not moved below.
          top->selected = static_cast<int32_t>(i);
          break;
        }
      }
    }
    SetEmulation(true);
    if (input.activePad) {
      // The stick's y is negated because design coordinates grow downwards.
      float x = input.activePad->leftStickX, y = -input.activePad->leftStickY;
      if (std::sqrt(x * x + y * y) > kStickThreshold && repeatTimer <= 0) {
        Navigate(*top, x, y);
        // The delay starts even if Navigate found nothing, so a held stick searches at most once
        // per 0.3 seconds.
        repeatTimer = kRepeatDelay;
      }
    }
    // Targets may have been replaced by a shorter list since the selection was made.
    if (top->selected >= 0 && top->selected < static_cast<int32_t>(top->targets.size())) {
      const PadNavigationTarget& t = top->targets[top->selected];
      input.cursorX = static_cast<int32_t>(t.centreX);
      input.cursorY = static_cast<int32_t>(t.centreY);
    }
    return 1;
  }
  if (!input.padMode) {
    SetEmulation(false);
  } else if (!top) {
    SetEmulation(keepEmulating != 0);
  } else if (top->targets.empty()) {
    // Keep-emulating comes first and leaves the cursor where it is. `exclusive` cancels only that;
    // parking still applies.
    if (keepEmulating && !top->exclusive) {
      SetEmulation(true);
    } else if (top->park) {
      input.cursorX = input.cursorY = 0;
      SetEmulation(true);
    } else {
      SetEmulation(false);
    }
  }
  return 1;
}

void VyrPadEmulator::SetEmulation(bool on) {
  App* app = app_.GetAs<App>();
  if (!app) {
    // Searched again whenever the weak reference no longer yields an App.
    app = Cast<App>(Root::Get()->FindObject(nullptr, App::StaticClass(), VYR_GROUP_MULTIPLE));
    app_.Assign(app);
    if (!app) return;
  }
  if (on) {
    if (!app->IsPadEmulationBlocked()) {
      announced = 1;
      // Sent on every call while on and not blocked, whereas the off message goes out once per
      // announcement.
      app->OnPadEmulation(true);
    }
  } else if (announced) {
    app->OnPadEmulation(false);
    announced = 0;
  }
}

VYR_IMPLEMENT_CLASS(VyrPadEmulator, "VyrPadEmulator", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(VyrPadEmulator, Object))

}  // namespace Vyr
