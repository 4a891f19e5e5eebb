/*
 * Counts time and advances the optional animation on each update, then plays the enter sound at
 * the object's position when the animation has ended. Rendering only places and draws the
 * animation, so without one nothing is shown.
 */
#include "dungeon/scene/town_portal_view.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"

namespace {
Vyr::RefObj* CreatePortalView() { return new EmwTownPortalView; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwTownPortalView, "EmwTownPortalView", nullptr, &CreatePortalView, nullptr, nullptr,
                    VYR_BASE(EmwTownPortalView, EmwDungObj))

EmwTownPortalView::EmwTownPortalView() {
  radius = 10.0f;
  flags = kFlags;
  layer = static_cast<uint8_t>(-1);
}

EmwTownPortalView::~EmwTownPortalView() { animation.Reset(); }

bool EmwTownPortalView::AnimationEnded() const {
  return animation && !animation->playing && animation->time >= 1.0f;
}

bool EmwTownPortalView::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (timer > -1.0f) timer += dt;
  if (animation) animation->Update(dt);
  // Setting the timer to -1 fails both this test and the counting test above, so the sound cannot
  // repeat.
  if (timer > 0 && (!animation || AnimationEnded())) {
    timer = -1.0f;
    if (scene) scene->PlayDungSoundByName(kEnterSound, x, y, 1.0f, 1.0f, 0.0f, 1);
  }
  return true;
}

void EmwTownPortalView::Render(float, EmwDungeonBase* scene) {
  if (!animation) return;
  // Set again before each draw, so the animation follows the object; its z is kept.
  animation->position = {x, y / EmwView::VerticalScale(scene), animation->position.z};
  animation->Render(0);
}
