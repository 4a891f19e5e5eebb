#pragma once

namespace Vyr {

// The online platform's feature object (achievements, statistics, presence, leaderboards). The root
// ticks it every frame and deletes it at teardown; the platform layer provides the implementation.
class VyrExtPlatformFeaturesAPI {
 public:
  virtual ~VyrExtPlatformFeaturesAPI() = default;
  // Runs pending callbacks and discards finished commands; `dt` is the clamped frame step.
  virtual void Update(float dt) = 0;

  // The process-wide instance, null when the platform layer is absent.
  static VyrExtPlatformFeaturesAPI*& Instance();
};

}  // namespace Vyr
