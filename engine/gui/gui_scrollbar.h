#pragma once
// A horizontal or vertical bar whose thumb picks the first shown element of a longer list: dragged
// with the mouse, stepped by optional arrow squares, scrolled by a controller's stick and, in
// smooth mode, gliding to a newly set position.
#include <cstdint>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

// Permission for a controller's stick to scroll bars and lists; the toolkit only reads it, the
// launcher's menu clears it.

class GUIScrollbar : public GUIWidget {
  VYR_DECLARE_CLASS(GUIScrollbar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 6;
  enum Flags : uint32_t {
    FLAG_GLOW_ON_TRACK = 1,
    FLAG_ANALOG_OVER_FRAME = 2,
    FLAG_ANALOG_ALWAYS = 4,
    FLAG_ANALOG_FIRST_PAIR = 8,
  };

  explicit GUIScrollbar(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                        Point2D<float> size = {150, 15});

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  // The track: the bar without its arrow squares.
  GUIRect GetRect(Point3D<float> offset) override;
  float GetHighlight() override { return glow_; }

  // The animated position while a glide runs, else the stored one.
  uint32_t GetScrollPos() const;
  void SetScrollPos(uint32_t value);
  void SetResolution(uint32_t value);
  GUIRect GetThumbRect(Point3D<float> offset);
  // Elements the position can run over: count - displayed, 0 when the view holds them all.
  uint32_t GetRange() const { return count_ > displayed_ ? count_ - displayed_ : 0; }

  uint32_t GetResolution() const { return count_; }
  uint32_t GetDisplayed() const { return displayed_; }
  void SetDisplayed(uint32_t displayed) { displayed_ = displayed; }
  uint32_t GetStoredPos() const { return position_; }
  // Stores the position as owners do, without clamping or arming the glide.
  void SetStoredPos(uint32_t position) { position_ = position; }
  bool IsVertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool HasArrows() const { return arrows_; }
  void SetArrows(bool arrows) { arrows_ = arrows; }
  bool IsSmooth() const { return smooth_; }
  void SetSmooth(bool smooth) {
    smooth_ = smooth;
    smoothPos_ = static_cast<float>(position_);
  }
  bool IsDragging() const { return dragging_; }
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  float GetAnalogMultiplier() const { return analogMultiplier_; }
  void SetAnalogMultiplier(float multiplier) { analogMultiplier_ = multiplier; }
  float GetSmoothPosition() const { return smoothPos_; }
  bool IsSmoothActive() const { return smoothActive_; }
  void SetSmoothActive(bool active) { smoothActive_ = active; }

 private:
  // Thickness of the arrow squares: the bar's thickness with arrows, else 0.
  float ArrowSize() { return arrows_ ? GetSize().y : 0.0f; }
  float ThumbLength();
  void AnimateSmooth(VyrTime dt);
  void ScrollAnalog(VyrTime dt, const GUIRect& track);
  // 0 when an arrow step's event was consumed.
  int HandleArrows(Point3D<float> offset);
  int Drag(Point3D<float> offset);
  void Jump(const GUIRect& track);
  float AlongBar(int x, int y) const { return static_cast<float>(vertical_ ? y : x); }

  uint32_t count_ = 10;
  bool vertical_ = true;
  bool enabled_ = true;
  Color filterColor_{0xFFFFFFFFu};
  bool arrows_ = false;
  bool smooth_ = true;
  bool smoothActive_ = false;
  int32_t grabOffset_ = 0;
  bool dragging_ = false;
  uint32_t displayed_ = 1;
  uint32_t position_ = 0;
  float smoothPos_ = 0;
  float smoothVelocity_ = 0;
  float glow_ = 1;
  uint32_t flags_ = FLAG_ANALOG_OVER_FRAME;
  float analogRemainder_ = 0;
  float analogMultiplier_ = 1;
};

}  // namespace Vyr
