#pragma once
// A sort button over one column of the run history: the active one is lit and its arrow shows the
// direction; a click tells the parents to sort by its column.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr

class DskRunSortButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRunSortButton)
 public:
  static constexpr const char* kLayoutFile = "frames\\statistics\\run_history_sort_btn.vyr";
  static constexpr uint32_t kActiveColour = 0xFF00A400u, kInactiveColour = 0xFF32353Eu;

  explicit DskRunSortButton(std::string name = "unnamed");
  ~DskRunSortButton() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  void SetActive();
  void SetInactive();
  // The arrow points up (π) for true.
  void SetDirection(bool direction);

  bool IsActive() const { return active_; }
  bool GetDirection() const { return direction_; }
  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUISpriteWidget* GetArrow() const { return arrow_.Get(); }
  Vyr::GUIWidget* GetStyle() const { return style_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> arrow_;
  Vyr::StrongRef<Vyr::GUIWidget> style_;
  bool direction_ = false;
  bool active_ = false;
};
