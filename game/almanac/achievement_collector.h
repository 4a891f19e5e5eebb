#pragma once
// The game's achievements: the game object hands every achievement event to this collector, which
// it creates at its start under the name "Achievements" and keeps in its services.
#include <string>

#include "engine/core/class_registry.h"

class DskAchievementCollector : public Vyr::Object {
  VYR_DECLARE_CLASS(DskAchievementCollector)
 public:
  static constexpr const char* kInstanceName = "Achievements";

  explicit DskAchievementCollector(std::string name = "unnamed");
  ~DskAchievementCollector() override;

  // Takes achievement events only; never consumes one.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Whether the event is one of the achievement kinds that game code posts.
  static bool IsAchievementEvent(const Vyr::VyrEvent* event);
};
