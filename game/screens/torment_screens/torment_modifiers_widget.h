#pragma once
// One row: a torment with its icon, name, cost and description; its colours show focus and choice.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIInnerFrame;
class GUIRectWidget;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskTormentClass;

class DskTormentModifiersWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskTormentModifiersWidget)
 public:
  static constexpr uint32_t kChosenHover = 0x6400FF00u, kChosenRect = 0x1400FF00u, kPlain = 0x0000FF00u;
  static constexpr uint32_t kPadFocusChosen = 0xC800FF00u;
  static constexpr const char* kLayoutFile = "frames\\char_creat\\torment_list_item.vyr";

  explicit DskTormentModifiersWidget(std::string name = "unnamed");
  ~DskTormentModifiersWidget() override;

  // Loads the row layout, binds its widgets and shows the class.
  void Build(DskTormentClass* tormentClass);
  // Stores the focus and repaints the hover frame.
  void SetSelected(bool focused);
  // Chosen or not, with the matching colours of both the hover frame and the rectangle.
  void SetChosen(bool chosen);
  // Tells the window the row was clicked: it toggles the torment.
  void Activate();
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskTormentClass* GetTormentClass() const { return class_.Get(); }
  bool IsChosen() const { return chosen_; }
  bool IsFocused() const { return focused_; }
  Vyr::GUIInnerFrame* GetHoverFrame() const { return hovered_.Get(); }
  Vyr::GUIRectWidget* GetSelectionRect() const { return selectedRect_.Get(); }
  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUITextWidget* GetNameLabel() const { return name_.Get(); }
  Vyr::GUITextWidget* GetCostLabel() const { return cost_.Get(); }
  Vyr::GUITextWidget* GetDescLabel() const { return desc_.Get(); }

 private:
  Vyr::StrongRef<DskTormentClass> class_;
  Vyr::StrongRef<Vyr::GUIWidget> item_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> hovered_;
  Vyr::StrongRef<Vyr::GUIRectWidget> selectedRect_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  Vyr::StrongRef<Vyr::GUITextWidget> desc_, cost_, name_;
  bool focused_ = false;
  bool chosen_ = false;
};
