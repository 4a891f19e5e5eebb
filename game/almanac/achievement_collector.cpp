/*
 * Registers the achievement collector with the class registry and recognises achievement events by
 * the address of their kind tag. Its event handler returns 1 whatever arrives and changes no
 * state.
 */
#include "game/almanac/achievement_collector.h"

#include "game/battle/battle_events.h"
#include "game/content/influence_events.h"

VYR_IMPLEMENT_CLASS(DskAchievementCollector, "DskAchievementCollector", &Vyr::NamedFactoryOf<DskAchievementCollector>,
                    &Vyr::DefaultFactoryOf<DskAchievementCollector>, nullptr, nullptr,
                    VYR_BASE(DskAchievementCollector, Vyr::Object))

DskAchievementCollector::DskAchievementCollector(std::string name) : Vyr::Object(std::move(name)) {}

DskAchievementCollector::~DskAchievementCollector() = default;

bool DskAchievementCollector::IsAchievementEvent(const Vyr::VyrEvent* event) {
  // The null test must come first, because the kind is read through the pointer.
  if (!event) return false;
  return event->kind == &DskAchievementEvents::kKind || event->kind == &DskBattleAchievementEvent::kKind;
}

int DskAchievementCollector::ProcessEvent(Vyr::VyrEvent*) { return 1; }
