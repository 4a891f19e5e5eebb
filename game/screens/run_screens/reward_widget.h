#pragma once
// One row: a button with the kind's icon and text, and the chosen item's name and rarity line.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr
class EmwGUIButtonParam;

class DskRewardWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRewardWidget)
 public:
  static constexpr const char* kRowFile = "frames\\rewards_summary\\reward_widget.vyr";
  static constexpr uint32_t kIdleColour = 0xff2e4f22, kHoverColour = 0xff437331;

  explicit DskRewardWidget(std::string name = "unnamed");
  ~DskRewardWidget() override;

  // The row's event id is its button's.
  void SetEventId(int32_t id) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetButton() const { return button_.Get(); }
  Vyr::GUITextWidget* GetText() const { return text_.Get(); }
  Vyr::GUIWidget* GetIcon() const { return icon_.Get(); }
  void SetIcon(Vyr::GUIWidget* icon);
  float GetHover() const { return hover_; }

 private:
  Vyr::StrongRef<Vyr::GUIButton> button_;
  Vyr::StrongRef<Vyr::GUITextWidget> text_;
  Vyr::StrongRef<Vyr::GUIWidget> icon_;
  Vyr::StrongRef<EmwGUIButtonParam> buttonParam_;
  float hover_ = 0;
};
