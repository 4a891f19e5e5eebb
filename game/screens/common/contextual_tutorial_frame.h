#pragma once
// The small look of a tutorial: a modal paper popup that dims the screen, runs two flares along its
// edge and closes on a click inside it, Escape or the pad's B button.
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"

namespace Vyr {
class EffectInstObj;
class GUITextWidget;
}  // namespace Vyr

class DskContextualTutorialFrame : public DskPaperWidget {
  VYR_DECLARE_CLASS(DskContextualTutorialFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFlareFile = "effects\\tutorial_flare.vyr";
  static constexpr const char* kFlareEffect = "burn_fx";

  explicit DskContextualTutorialFrame(std::string name = "unnamed");
  ~DskContextualTutorialFrame() override;

  // The popup stored at the content path (its large variant first), or null; the caller holds it.
  static DskContextualTutorialFrame* Create(const std::string& contentPath);
  // The popup of the file when its root record is one; otherwise null, with nothing made.
  static DskContextualTutorialFrame* LoadFromFile(Vyr::File* file);
  // The point at fraction u of the rectangle's edge, clockwise from the top-left corner.
  static Vyr::Point2D<float> GetEdgePoint(float left, float top, float right, float bottom, float u);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool IsClosing() const { return closing_; }
  // Closes the popup on its next update, as a click would.
  void Close() { closing_ = true; }
  float GetPhase() const { return phase_; }
  void SetPhase(float phase) { phase_ = phase; }
  Vyr::EffectInstObj* GetFlare(int index) const { return index == 0 ? flare1_.Get() : flare2_.Get(); }

 private:
  void CollectTexts();
  void UpdateFlares(float dt);

  bool closing_ = false;
  Vyr::StrongRef<Vyr::EffectInstObj> flare1_;
  Vyr::StrongRef<Vyr::EffectInstObj> flare2_;
  float phase_ = 0;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> texts_;
};
