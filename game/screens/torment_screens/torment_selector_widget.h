#pragma once
// A small stepper that picks a torment level to filter by: all levels, or one level from 0 up to
// the sum of the regular torments' points. It reports each step to its parents.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent to the parents after each step; `param` is the new level, -1 for all levels.
struct DskTormentEventLevelChanged : Vyr::Event {
  static const char kKind;
  explicit DskTormentEventLevelChanged(int32_t level) : Vyr::Event(&kKind, level, nullptr) {}
};

class DskTormentSelectorWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskTormentSelectorWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayoutFile = "frames\\statistics\\torment_selector.vyr";
  static constexpr int32_t kDecreaseEventId = 10;
  static constexpr int32_t kIncreaseEventId = 20;
  static constexpr int32_t kAllLevels = -1;
  static constexpr uint32_t kShown = 0xFFFFFFFFu, kHidden = 0x00FFFFFFu;
  // A disabled button's filter colour: translucent.
  static constexpr uint32_t kDisabledFilter = 0xAFFFFFFFu;

  explicit DskTormentSelectorWidget(std::string name = "unnamed");
  ~DskTormentSelectorWidget() override;

  // The level in the label: the all-levels text for -1, the number up to the maximum; a value above
  // the maximum leaves the label as it is.
  void UpdateLabel();
  // The buttons' states by the selected level: nothing below all levels, nothing above the maximum.
  void Refresh();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  int32_t GetSelected() const { return selected_; }
  // The owner's way back to all levels; it then calls UpdateLabel and Refresh itself.
  void SetSelected(int32_t level) { selected_ = level; }
  int32_t GetMaximum() const { return maximum_; }
  Vyr::GUITextWidget* GetValueLabel() const { return value_.Get(); }
  Vyr::GUIButton* GetDecrease() const { return buttons_[0].first.Get(); }
  Vyr::GUIButton* GetIncrease() const { return buttons_[1].first.Get(); }
  Vyr::GUISpriteWidget* GetDecreaseHover() const { return buttons_[0].second.Get(); }
  Vyr::GUISpriteWidget* GetIncreaseHover() const { return buttons_[1].second.Get(); }

 private:
  void SetButtonEnabled(size_t index, bool enabled);
  // One step to `level`: label, report, buttons.
  void Step(int32_t level);

  Vyr::StrongRef<Vyr::GUITextWidget> value_;
  std::vector<std::pair<Vyr::StrongRef<Vyr::GUIButton>, Vyr::StrongRef<Vyr::GUISpriteWidget>>> buttons_;
  int32_t maximum_ = 0;
  int32_t selected_ = kAllLevels;
};
