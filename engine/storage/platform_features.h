#pragma once
// The interface of the online platform's features that the root drives each frame.
#include <cstdint>
#include <string>

namespace Vyr {

// The online platform's feature object (achievements, statistics, presence, leaderboards). The root
// ticks it every frame and deletes it at teardown; the platform layer provides the implementation.
class VyrExtPlatformFeaturesAPI {
 public:
  virtual ~VyrExtPlatformFeaturesAPI() = default;
  // Starts the platform; false ends the program.
  virtual bool Init() = 0;
  virtual bool IsAvailable() = 0;
  // Runs pending callbacks and discards finished commands; `dt` is the clamped frame step.
  virtual void Update(float dt) = 0;
  // Scale of the game's frame step while the platform's overlay is open.
  virtual float GetTimeScale() = 0;
  virtual void ReservedSlot6(uint32_t value) = 0;
  virtual bool ShouldUseGamepadTextInput() = 0;
  virtual uint32_t GetEnteredTextLength() = 0;
  // The last text submitted with the gamepad keyboard; emptied by the call.
  virtual std::string TakeEnteredText() = 0;
  virtual int32_t ReservedSlot10() = 0;
  virtual int32_t ReservedSlot11(int32_t first, int32_t second) = 0;
  virtual void ReservedSlot12() = 0;
  virtual bool ReservedSlot13() = 0;
  virtual bool SetRichPresenceStatus(uint16_t status) = 0;
  virtual uint16_t GetRichPresenceStatus() = 0;
  virtual bool ShowGamepadTextInput(uint8_t inputMode, uint8_t lineMode, uint32_t maxChars,
                                    const std::string& existingText, const std::string& description) = 0;

  // The process-wide instance, null when the platform layer is absent.
  static VyrExtPlatformFeaturesAPI*& Instance();
};

}  // namespace Vyr
