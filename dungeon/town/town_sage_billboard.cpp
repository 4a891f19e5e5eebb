/*
 * Sets up the Sage as a town character with his own place, blink times and click rectangle, and
 * claims the town's single Sage slot once loaded.
 */
#include "dungeon/town/town_sage_billboard.h"

#include <utility>

#include "dungeon/town/town_billboard.h"
#include "engine/core/property.h"

VYR_IMPLEMENT_CLASS(EmwTownSageBillboard, "EmwTownSageBillboard", &Vyr::NamedFactoryOf<EmwTownSageBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownSageBillboard>, nullptr, &EmwTownBillboard::RegisterFrames,
                    VYR_BASE(EmwTownSageBillboard, EmwTownCharacterBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownSageBillboard)

EmwTownSageBillboard::EmwTownSageBillboard(std::string name) : EmwTownCharacterBillboard(std::move(name)) {
  type_ = SAGE;
  lightVariants = 1;
  characterPos = {135, -159, 0};
  scale = 0.4f;
  // While blinking, the eyes stay shut for 0.2 to 0.4 s and open for 0.5 to 4 s.
  closedTime = {0.2f, 0.4f};
  openTime = {0.5f, 4.0f};
  clickTopLeft = {1559, -358};
  clickBottomRight = {1894, -878};
  notificationPoint = {143, -7, 0};
  // The first blink is drawn over the open range when the billboard links, from the town's generator.
  firstBlink = openTime;
}

void EmwTownSageBillboard::AfterLoad() {
  EmwTownCharacterBillboard::AfterLoad();
  ClaimInstance(this);
}

int EmwTownSageBillboard::Render(float dt) {
  // The billboard's own drawing comes first, so the character is drawn over it; its result is
  // dropped and the character's is returned.
  EmwTownBillboard::Render(dt);
  return EmwTownCharacterBillboard::Render(dt);
}
