/*
 * Moves the moon towards the place its frames give it and reports it to the clouds. ApplyFrames
 * sets the target, Update glides position_ there after the base update, and Render copies the
 * moon's place, size, displacement and fog into the clouds billboard if there is one.
 */
#include "dungeon/town/town_moon_billboard.h"

#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "engine/core/property.h"

VYR_IMPLEMENT_CLASS(EmwTownMoonBillboard, "EmwTownMoonBillboard", &Vyr::NamedFactoryOf<EmwTownMoonBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownMoonBillboard>, nullptr, &EmwTownBillboard::RegisterFrames,
                    VYR_BASE(EmwTownMoonBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownMoonBillboard)

EmwTownMoonBillboard::EmwTownMoonBillboard(std::string name) : EmwTownBillboard(std::move(name)) { renderOn = false; }

int EmwTownMoonBillboard::Update(float dt, float factor) {
  // Switched off, the moon stops in mid-glide; ApplyFrames can still move the target, which is
  // followed once updates resume.
  if (!updateOn) return 1;
  const int result = EmwTownBillboard::Update(dt, factor);
  EmwTown::Glide(position_, glideVelocity, glideTarget, kGlideOmega, dt);
  return result;
}

void EmwTownMoonBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  // Render measures the displacement from this place, so it is zero until the moon first moves.
  glideTarget = restingPosition = position_;
}

void EmwTownMoonBillboard::ApplyFrames(float t, bool snap) {
  if (FrameTarget(t, glideTarget) && snap) position_ = glideTarget;
}

int EmwTownMoonBillboard::Render(float dt) {
  const int result = EmwTownBillboard::Render(dt);
  if (EmwTownCloudsBillboard* clouds = EmwTownCloudsBillboard::Instance()) {
    clouds->moonPosition = {position_.x, position_.y};
    clouds->moonWidth = GetDrawScale();
    clouds->moonDisplacement = position_ - restingPosition;
    clouds->moonFog = GetFogPower();
  }
  return result;
}
