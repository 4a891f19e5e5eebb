/*
 * Declares a widget whose value is a step index from 0 to the step count less one, a range that
 * both SetScrollPos and SetResolution enforce. The bar and knob rectangles are computed from
 * position, size and step on each call, so nothing has to be refreshed after a setter. Drag and
 * stick state carry over from one update to the next.
 */
#pragma once
// A knob on a bar choosing one of a fixed number of steps: dragged, jumped to by a press on the bar,
// or moved by a controller's stick.
#include <cstdint>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

// Turning the slider swaps only the direction in which the size's x is laid out; the size itself
// needs no change.
class GUISlider : public GUIWidget {
  VYR_DECLARE_CLASS(GUISlider)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The newest layout Serialize accepts; a record with a higher number is refused.
  static constexpr uint8_t kRecordVersion = 3;

  explicit GUISlider(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                     Point2D<float> size = {150, 15});

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  void SetScrollPos(uint32_t value);
  void SetResolution(uint32_t value);
  uint32_t GetScrollPos() const { return position_; }
  uint32_t GetResolution() const { return steps_; }
  GUIRect GetSliderRect(Point3D<float> offset);
  GUIRect GetKnobRect(Point3D<float> offset);

  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  float GetKnobSize() const { return knobSize_; }
  void SetKnobSize(float size) { knobSize_ = size; }
  float GetGlowPower() const { return glowPower_; }
  void SetGlowPower(float power) { glowPower_ = power; }
  bool IsGlowEnabled() const { return glowEnabled_; }
  void SetGlowEnabled(bool enabled) { glowEnabled_ = enabled; }
  float GetPadMultiplier() const { return padMultiplier_; }
  void SetPadMultiplier(float multiplier) { padMultiplier_ = multiplier; }
  bool GetRequireFocusUnderPad() const { return requireFocusUnderPad_; }
  void SetRequireFocusUnderPad(bool require) { requireFocusUnderPad_ = require; }
  bool GetAllowJump() const { return allowJump_; }
  void SetAllowJump(bool allow) { allowJump_ = allow; }
  bool IsVertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsDragging() const { return dragging_; }
  int32_t GetGrabOffset() const { return grabOffset_; }

 private:
  void ScrollAnalog(VyrTime dt, const GUIRect& slider);

  Color filterColor_{0xFFFFFFFFu};
  uint32_t steps_ = 10;
  uint32_t position_ = 0;
  float glowPower_ = 1;
  // Measured along the bar; across it the knob fills the whole thickness.
  float knobSize_ = 20;
  // The part of a step, less than 1 either way, that the stick has earned but not yet moved.
  float analogRemainder_ = 0;
  float padMultiplier_ = 1;
  // Distance from the knob's start to the cursor, meaningful only while dragging_ is set.
  int32_t grabOffset_ = 0;
  bool glowEnabled_ = false;
  bool dragging_ = false;
  bool vertical_ = true;
  bool enabled_ = true;
  bool allowJump_ = true;
  // When set, the stick works only while the mouse is inside the bar's rectangle.
  bool requireFocusUnderPad_ = false;
};

}  // namespace Vyr
