#pragma once
// The list a combo opens below itself: one row per choice; the picked row becomes the combo's choice.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"
#include "game/screens/common/combo_widget.h"

namespace Vyr {
class GUIInnerFrame;
}  // namespace Vyr

class DskSelectListWidget : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskSelectListWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\select_widget.vyr";
  // The highlight of the hovered row, and while the pad drives the pointer.
  static constexpr uint8_t kHoverAlpha = 160, kPadHoverAlpha = 255;

  explicit DskSelectListWidget(std::string name = "unnamed");
  ~DskSelectListWidget() override;

  // A row made from the template: its labels show the choice, its event id is the choice's id and it
  // goes below the rows already there; the list grows by its height.
  void AddItem(const DskComboChoice& choice);

  // Grows the layout, its frame, background and rows container by the change; rows only in width.
  void SetSize(Vyr::Point2D<float> size) override;
  // Highlights the hovered row; a left click picks it (when one is hovered) and closes the list, the
  // pad's back button closes it; a list asked to close leaves its parents at its next update.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void RequestClose() { closeRequested_ = true; }
  bool IsCloseRequested() const { return closeRequested_; }
  Vyr::GUIWidget* GetItems() const { return items_.Get(); }
  Vyr::GUIWidget* GetHoveredRow() const { return hovered_.GetAs<Vyr::GUIWidget>(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIWidget> template_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> frame_;
  Vyr::StrongRef<Vyr::GUIWidget> background_;
  Vyr::StrongRef<Vyr::GUIWidget> items_;
  Vyr::WeakRef hovered_;
  bool closeRequested_ = false;
};
