#pragma once
// The full look of a tutorial: a frame with a close and an optional skip button, its texts in step
// with the input device.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class DskTutorialFrame : public DskGUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskTutorialFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr int32_t kCloseEventId = 801;
  static constexpr int32_t kSkipEventId = 802;

  explicit DskTutorialFrame(std::string name = "unnamed");
  ~DskTutorialFrame() override;

  // Imports "<content>.proto_frm" and binds its buttons and texts.
  void Setup(const std::string& contentPath);
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIButton* GetCloseButton() const { return close_.Get(); }
  // Null when the content offers no skipping.
  Vyr::GUIButton* GetSkipButton() const { return skip_.Get(); }
  size_t GetTextWidgetCount() const { return texts_.size(); }

 private:
  void Skip();

  Vyr::StrongRef<Vyr::GUIButton> skip_;
  Vyr::StrongRef<Vyr::GUIButton> close_;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> texts_;
};
