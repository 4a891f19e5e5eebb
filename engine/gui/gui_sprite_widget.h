#pragma once
// One sprite of a texture; optionally a clickable image with a pixel-exact hit test.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Texture;

class GUISpriteWidget : public GUIWidget {
  VYR_DECLARE_CLASS(GUISpriteWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum ClickFlags : uint32_t { CLICK_BUTTON = 1, CLICK_PIXEL_EXACT = 2 };
  static constexpr uint8_t kRecordVersion = 2;

  // The widget's size is the sprite's scale; its label is its name.
  explicit GUISpriteWidget(std::string name = "unnamed", const char* textureName = nullptr, uint32_t spriteId = 0,
                           Point3D<float> position = {}, Color colour = Color(0xFFFFFFFFu), float rotation = 0,
                           float unused = 0, float scaleX = 1, float scaleY = 1);
  ~GUISpriteWidget() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  // The sprite's rectangle around its pivot when the sprite exists, else the base rectangle.
  GUIRect GetRect(Point3D<float> offset) override;

  // A texture with the sprite id inside its table.
  bool HasValidSprite() const;
  Texture* GetTexture() const { return texture_; }
  // Takes a reference on the new texture and releases the old one.
  void SetTexture(Texture* texture);
  uint32_t GetSpriteId() const { return spriteId_; }
  void SetSpriteId(uint32_t id) { spriteId_ = id; }
  Color GetColor() const { return colour_; }
  void SetColor(Color colour) { colour_ = colour; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float radians) { rotation_ = radians; }
  bool IsPressed() const { return pressed_; }
  uint32_t GetClickFlags() const { return clickFlags_; }
  void SetClickFlags(uint32_t flags) { clickFlags_ = flags; }
  int32_t GetAlphaThreshold() const { return alphaThreshold_; }
  void SetAlphaThreshold(int32_t threshold) { alphaThreshold_ = threshold; }
  uint8_t GetBlendMode() const { return blendMode_; }
  void SetBlendMode(uint8_t mode) { blendMode_ = mode; }

 private:
  Texture* texture_ = nullptr;  // one reference held
  uint32_t spriteId_ = 0;
  Color colour_{0xFFFFFFFFu};
  float rotation_ = 0;
  bool pressed_ = false;
  uint32_t clickFlags_ = 0;
  int32_t alphaThreshold_ = 200;
  uint8_t blendMode_ = 1;
};

}  // namespace Vyr
