/*
 * Runs a timed slide between two groups of children, then hands them on. Update adds up the time
 * and passes it to both groups with input blocked; the call that reaches the duration goes to
 * Finish instead, without updating them. Render derives both positions from the same elapsed time.
 * Finish needs a target, set beforehand or found among the parents, and ends by taking the
 * transition out of it.
 */
#include "engine/app/transition.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace TransitionShared;

namespace TransitionShared {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace TransitionShared

Transition::InputBlock::InputBlock() {
  InputState& input = Root::Get()->GetInputState();
  input.blocked = 1;
  input.autoUnblock = 1;
}

Transition::InputBlock::~InputBlock() { Root::Get()->GetInputState().blocked = 0; }

Transition::Transition(float duration_, std::string name) : AppObject(std::move(name)), duration(duration_) {
  SetGroupCount(2);
  SetGroup(FROM, &from_);
  SetGroup(TO, &to_);
}

Transition::~Transition() { RemoveAllGroups(true); }

int Transition::Update(VyrTime elapsed) {
  elapsed_ += elapsed;
  if (elapsed_ < duration) {
    InputBlock block;
    to_.Update(elapsed);
    from_.Update(elapsed);
    return 1;
  }
  Finish();
  return 1;
}

void Transition::Finish() {
  if (!target) {
    target = FindParent(nullptr, App::StaticClass(), false);
    if (!target) target = FindParent(nullptr, AppObject::StaticClass(), false);
    if (!target && FirstParentLink()) target = FirstParentLink()->parent;
    if (!target) {
      Log(LOG_WARNING, "Transition::Finish -> Can not find object to insert TRANS_TO children...");
      // elapsed_ stays past the duration, so each later Update comes back here and searches again.
      return;
    }
  }
  StrongRef<Transition> self(this);  // removing the transition from its target may drop the last reference
  // A copy is walked because RemoveObject takes members out of the list during the loop.
  std::vector<AppObject*> children(from_.Members().begin(), from_.Members().end());
  for (AppObject* child : children) {
    StrongRef<AppObject> hold(child);
    if (sourceTarget) sourceTarget->InsertObject(child, sourceGroup, insertionFlags);
    RemoveObject(child, VYR_GROUP_MULTIPLE);
  }
  children.assign(to_.Members().begin(), to_.Members().end());
  for (AppObject* child : children) {
    StrongRef<AppObject> hold(child);
    target->InsertObject(child, targetGroup, insertionFlags);
    RemoveObject(child, VYR_GROUP_MULTIPLE);
  }
  target->RemoveObject(this, VYR_GROUP_MULTIPLE);
}

int Transition::Render(VyrTime elapsed) {
  AppRenderer& r = GetAppRenderer();
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  float w = static_cast<float>(settings.DesignWidth()), h = static_cast<float>(settings.DesignHeight());
  // A duration of zero or less counts as complete, which also avoids a division by zero.
  float e = EaseInOutQuad(Clamp01(duration > 0 ? elapsed_ / duration : 1.0f));
  r.PushTransform();
  r.SetClipRect(0, 0, w, h);
  // Both offsets share e, so the two pictures stay exactly one width apart: with w = 1280 and e =
  // 0.25, To sits at -960 and From at 320.
  r.Translate((e - 1) * w, 0);
  to_.Render(elapsed);
  r.PopTransform();
  r.PushTransform();
  r.SetClipRect(0, 0, w, h);
  r.Translate(e * w, 0);
  from_.Render(elapsed);
  r.PopTransform();
  return 1;
}

VYR_IMPLEMENT_CLASS(
    Transition, "Transition", [](const char* name) -> Object* { return new Transition(1.0f, name ? name : ""); },
    []() -> RefObj* { return new Transition(1.0f, "unnamed"); }, nullptr, nullptr, VYR_BASE(Transition, AppObject))

}  // namespace Vyr
