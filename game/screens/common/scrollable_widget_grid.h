#pragma once
// A widget grid beside a vertical scrollbar kept in step with it; a locked grid hides the scrollbar
// and ignores the wheel.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/scrollable_widget_base.h"

class OrvWidgetGrid;

class DskScrollableWidgetGrid : public DskScrollableWidgetBase {
  VYR_DECLARE_CLASS(DskScrollableWidgetGrid)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\scrollable_grid_widget.vyr";

  explicit DskScrollableWidgetGrid(std::string name = "unnamed");

  OrvWidgetGrid* GetGrid() const;
  // A locked grid hides its scrollbar at the next scrollbar update and ignores the wheel.
  void SetScrollingLocked(bool locked) { scrollingLocked_ = locked; }
  bool IsScrollingLocked() const { return scrollingLocked_; }
  float GetWheelSpeed() const { return wheelSpeed_; }
  void SetWheelSpeed(float speed) { wheelSpeed_ = speed; }

 protected:
  Vyr::GUIWidget* BindContent() override;
  float ContentHeight() override;
  void ApplyScroll(float position) override;
  bool ScrollingLocked() override { return scrollingLocked_; }

 private:
  bool scrollingLocked_ = false;
};
