#pragma once
// A widget list beside a vertical scrollbar kept in step with it; the active pad's stick may scroll it
// as well.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/scrollable_widget_base.h"

class OrvWidgetList;

class DskScrollableWidgetList : public DskScrollableWidgetBase {
  VYR_DECLARE_CLASS(DskScrollableWidgetList)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\scrollable_list_widget.vyr";
  static constexpr float kStickSpeed = 1000, kStickDeadZone = 0.1f;

  explicit DskScrollableWidgetList(std::string name = "unnamed");

  // Appends the widget to the inner list (holding a reference) and updates the scrollbar.
  Vyr::VyrGroup AddWidget(Vyr::GUIWidget* widget);
  OrvWidgetList* GetList() const;
  // The active pad's stick scrolls the list as well.
  void SetStickScrolling(bool on) { stickScrolling_ = on; }
  bool GetStickScrolling() const { return stickScrolling_; }

 protected:
  Vyr::GUIWidget* BindContent() override;
  float ContentHeight() override;
  void ApplyScroll(float position) override;
  float ExtraScroll(Vyr::VyrTime dt) override;
  void AfterScroll(Vyr::Point3D<float> offset) override;

 private:
  bool stickScrolling_ = false;
};
