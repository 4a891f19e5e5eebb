#pragma once
// One artifact on offer: taken with a left click released over it or with its hotkey.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/run_screens/reward_layout.h"

namespace Vyr {
class GUITextWidget;
}  // namespace Vyr
class DskArtifactClass;

class DskArtifactRewardWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactRewardWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\rewards\\artifact.vyr";

  explicit DskArtifactRewardWidget(std::string name = "unnamed");
  ~DskArtifactRewardWidget() override;

  void SetArtifact(DskArtifactClass* artifact);
  DskArtifactClass* GetArtifact() const;
  // A key code ('1' to '9'), 0 for none.
  void SetHotkey(int32_t key) { hotkey_ = key; }
  int32_t GetHotkey() const { return hotkey_; }
  // Grow-in progress and hover amount, both 0 to 1.
  float GetAppear() const { return motion_.appear; }
  float GetHover() const { return motion_.hover; }
  // ease(Appear) + 0.05 ease(Hover).
  float GetScale() const { return motion_.Scale(); }

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Drawn with its children, scaled by the motion about its centre.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Sends the choice to the parents.
  void Choose();

  static constexpr float kDescriptionLineSpacing = 1.2f;

 private:
  // A description taller than its box grows it and the layout by the difference.
  void GrowToText(Vyr::GUITextWidget* description);

  Vyr::StrongRef<DskArtifactClass> artifact_;
  int32_t hotkey_ = 0;
  DskRewardOfferMotion motion_;
};
