/*
 * Moves the mountains after their frames: ApplyFrames sets a target and Update glides position_
 * towards it, at the same rate as the moon so that both layers settle together.
 */
#include "dungeon/town/town_mountains_billboard.h"

#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_moon_billboard.h"
#include "engine/core/property.h"

VYR_IMPLEMENT_CLASS(EmwTownMountainsBillboard, "EmwTownMountainsBillboard",
                    &Vyr::NamedFactoryOf<EmwTownMountainsBillboard>, &Vyr::DefaultFactoryOf<EmwTownMountainsBillboard>,
                    nullptr, &EmwTownBillboard::RegisterFrames, VYR_BASE(EmwTownMountainsBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownMountainsBillboard)

EmwTownMountainsBillboard::EmwTownMountainsBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

int EmwTownMountainsBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  // This runs whatever the base update returned, with no test of updateOn.
  EmwTown::Glide(position_, glideVelocity, glideTarget, EmwTownMoonBillboard::kGlideOmega, dt);
  return result;
}

void EmwTownMountainsBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  // Without this the first update would glide from the linked position towards the old target.
  glideTarget = position_;
}

void EmwTownMountainsBillboard::ApplyFrames(float t, bool snap) {
  if (FrameTarget(t, glideTarget) && snap) position_ = glideTarget;
}
