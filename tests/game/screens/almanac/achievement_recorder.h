#pragma once
// A collector that keeps every achievement event it hears before applying the rules: tests install
// it as the game's collector to see what the game's code posts.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/core/duskvane_game.h"

namespace AchievementTest {

class AchievementRecorder : public DskAchievementCollector {
 public:
  AchievementRecorder() : DskAchievementCollector("recorder") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DskAchievementEvents::AchievementEvent* achievement = DskAchievementEvents::AsAchievementEvent(event)) {
      kinds.push_back(achievement->GetKind());
      if (onEvent) onEvent(*achievement);
    }
    return DskAchievementCollector::ProcessEvent(event);
  }
  // Installs a new recorder as the game's collector.
  static Vyr::StrongRef<AchievementRecorder> Install(DuskvaneGame* game) {
    Vyr::StrongRef<AchievementRecorder> recorder(new AchievementRecorder);
    if (game) game->SetAchievements(recorder.Get());
    return recorder;
  }

  std::vector<int32_t> kinds;
  std::function<void(DskAchievementEvents::AchievementEvent&)> onEvent;
};

}  // namespace AchievementTest
