#pragma once
// A dividing line, horizontal or vertical, optionally labelled; the current drawer draws it.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/object_serializator.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;

class GUISeparator : public GUIWidget {
  VYR_DECLARE_CLASS(GUISeparator)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;

  explicit GUISeparator(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                        Point2D<float> size = {150, 15});
  ~GUISeparator() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  bool IsVertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);

 private:
  Color filterColor_;
  bool vertical_ = true;
  Font* font_ = nullptr;  // one reference held
};

}  // namespace Vyr
