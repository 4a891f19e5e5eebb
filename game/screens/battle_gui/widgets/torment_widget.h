#pragma once
// The common torment icon: one torment's sprite, stretched over the widget, with a tooltip naming and
// describing it. Owners may pop it in and out with a scale animation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr

class DskTormentClass;
class DskTormentInstance;

class DskTormentWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskTormentWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum State : int32_t { APPEARING = 0, SHOWN = 1, DISAPPEARING = 2 };
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";
  // Appearing and disappearing each take this long at speed 1.
  static constexpr float kAnimationTime = 0.5f;

  explicit DskTormentWidget(std::string name = "unnamed");
  ~DskTormentWidget() override;

  // Shows the instance's class; `tooltipMode` is the display kind: 1 (an endless run, the game variant the
  // screens pass) leaves the torment points out of the tooltip.
  void SetTorment(DskTormentInstance* torment, int32_t tooltipMode);
  // Shows the class through a temporary instance without a parameter value.
  void SetTormentClass(DskTormentClass* tormentClass);
  // Width, height and hot spot of the icon's sprite; zeros without a texture or for an id outside
  // its sprite table.
  struct IconRect {
    float width = 0, height = 0, hotX = 0, hotY = 0;
  };
  IconRect GetIconRect() const;
  // Stretches the icon's sprite over the widget, centred; nothing for an empty sprite.
  void LayoutIcon();
  void SetSize(Vyr::Point2D<float> size) override;
  void SetDefaultSize();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  DskTormentClass* GetTormentClass() const { return class_.Get(); }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetTormentName() const { return name_; }
  int32_t GetTooltipMode() const { return tooltipMode_; }
  void SetTooltipMode(int32_t mode) { tooltipMode_ = mode; }
  bool GetTooltipOnHover() const { return tooltipOnHover_; }
  void SetTooltipOnHover(bool on) { tooltipOnHover_ = on; }
  bool WasTooltipRequested() const { return tooltipRequested_; }
  bool IsOutlined() const { return outlined_; }

  // The animation is driven by the owner writing these.
  int32_t state = SHOWN;
  float timer = 0;
  float speed = 1.0f;
  int32_t easeType = 2;

 private:
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  std::string description_;
  std::string name_;
  Vyr::StrongRef<DskTormentClass> class_;
  int32_t tooltipMode_ = 0;
  bool tooltipOnHover_ = true;
  bool outlined_ = false;
  bool tooltipRequested_ = false;
};
