#pragma once
// A small panel in the bottom-left corner that offers an external survey: one button opens the
// survey page, the other removes the panel for good.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

class OrvSurveyWidget : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvSurveyWidget> {
  VYR_DECLARE_CLASS(OrvSurveyWidget)
 public:
  static constexpr float kWidth = 300.0f;
  static constexpr float kHeight = 160.0f;

  explicit OrvSurveyWidget(std::string name = "unnamed");
  ~OrvSurveyWidget() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  void PlaceOnScreen();

  float GetSlideProgress() const { return slideProgress_; }

  // Shown while 1 or more; the main menu lowers it while another screen has control.
  int32_t showCount = 1;

 private:
  float slideProgress_ = 0.0f;
  Vyr::Color background_{0xFF202020u};
};
