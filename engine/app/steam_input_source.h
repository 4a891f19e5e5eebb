#pragma once
// Pads read through Steam Input, as one of the root's input sources.
#include <cstdint>
#include <string>

#include "engine/app/steam_controller.h"
#include "engine/core/singleton.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"

namespace Vyr {

// Reads up to 16 pads through Steam Input's digital and analog actions.
class SteamInputSource : public VyrInputSource, public SingletonEx<SteamInputSource> {
  VYR_DECLARE_CLASS(SteamInputSource)
 public:
  static constexpr int kControllerCount = 16;
  static constexpr int kDigitalCount = 26;
  static constexpr int kAnalogCount = 4;

  explicit SteamInputSource(std::string name = "steaminput");
  ~SteamInputSource() override;

  void Attach() override;
  bool Poll() override;
  bool HadActivity() override { return activity_ != 0; }

  void SetActionSet(const std::string& name);
  void LoadActionHandles();

  VyrSteamController& Controller(int i) { return controllers_[i]; }
  uint64_t GetActionSetHandle() const { return actionSet_; }

 private:
  void ReadDigital(VyrSteamController& pad, int action, bool& padActivity);

  uint64_t digital_[kDigitalCount] = {};
  uint64_t analog_[kAnalogCount] = {};
  VyrSteamController controllers_[kControllerCount];
  uint8_t activity_ = 0;
  int32_t previousCount_ = 0;
  std::string actionSetName_;
  uint64_t actionSet_ = 0;
};

}  // namespace Vyr
