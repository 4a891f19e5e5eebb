/*
 * Tells achievement events from other events by the address of kTag.
 */
#include "game/rules/edges/achievement_event.h"

// Only the address identifies; the value is not read.
const char DskAchievementEvents::kTag = 0;

DskAchievementEvents::AchievementEvent* DskAchievementEvents::AsAchievementEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &kTag) return nullptr;
  // Only AchievementEvent carries the tag.
  return static_cast<AchievementEvent*>(static_cast<Vyr::Event*>(event));
}
