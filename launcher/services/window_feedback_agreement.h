#pragma once
// The privacy-consent prompt about the reports sent to the maker: OK accepts; Cancel declines and
// leaves the empty marker file "nofeedback.txt", which keeps the start-up from sending crash
// reports. The window is modal and leaves its layer only when its closing animation has ended.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUITextWidget;
}

class OrvWindowFeedbackAgreement : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowFeedbackAgreement)
 public:
  static constexpr const char* kFrameFile = "frames\\feedback_agreement.proto_frm";
  static constexpr const char* kMarkerFile = "nofeedback.txt";
  static constexpr uint32_t kPolicyColour = 0xFF8070FFu;
  static constexpr uint32_t kPolicyHoverColour = 0xFFFFFFFFu;
  enum EventId : int32_t { OK = 1, CANCEL = 2 };

  explicit OrvWindowFeedbackAgreement(std::string name = "unnamed");
  ~OrvWindowFeedbackAgreement() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // A re-import replaces the window's contents instead of adding to them.
  bool Import(int type, const std::string& path) override;
  bool Import(int type, Vyr::File* file);

  Vyr::GUITextWidget* GetPolicyLabel() const;

 private:
  void UpdatePolicyLink();
  void Accept();
  void Decline();

  Vyr::WeakRef policy_;
};
