#pragma once
// A bar that shows an integral progress out of a maximum; the current drawer gives it its look.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class GUIProgressbar : public GUIWidget {
  VYR_DECLARE_CLASS(GUIProgressbar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;

  explicit GUIProgressbar(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                          Point2D<float> size = {150, 15});

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  // Clamped to the maximum.
  void SetProgress(uint32_t value);
  uint32_t GetProgress() const { return progress_; }
  // At least 1, so that the filled fraction is always defined; lowers the progress with it.
  void SetMaxProgress(uint32_t value);
  uint32_t GetMaxProgress() const { return maxProgress_; }
  // progress / maximum, 0 for a loaded record whose maximum is 0.
  float GetFraction() const;

  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  bool GetGlowEnabled() const { return glowEnabled_; }
  void SetGlowEnabled(bool on) { glowEnabled_ = on; }
  float GetGlowPower() const { return glowPower_; }
  void SetGlowPower(float power) { glowPower_ = power; }
  float GetGlowValue() const { return glowValue_; }
  void SetGlowValue(float value) { glowValue_ = value; }
  bool IsVertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  Color filterColor_;
  uint32_t maxProgress_ = 10;
  uint32_t progress_ = 0;
  float glowValue_ = 0;
  float glowPower_ = 1.0f;
  bool glowEnabled_ = false;
  bool vertical_ = true;
  bool enabled_ = true;
};

}  // namespace Vyr
