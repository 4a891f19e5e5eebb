#pragma once
// An on/off box with a label: a press or a tap on it flips it at once and sends the activation
// event; the owner reads the new state.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;

class GUICheckbox : public GUIWidget {
  VYR_DECLARE_CLASS(GUICheckbox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUICheckbox(std::string name = "unnamed", Point3D<float> position = {50, 10, 0},
                       Point2D<float> size = {200, 15});
  ~GUICheckbox() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  float GetHighlight() override { return glow_; }

  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  Font* font_ = nullptr;  // one reference held
  Color filterColor_{0xFFFFFFFFu};
  float glow_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
};

}  // namespace Vyr
