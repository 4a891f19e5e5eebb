#pragma once
// A widget that restyles the button it sits in: its type, picture, colours per state, corners,
// progress and automatic caption font. The dungeon drawer reads it when it draws the button; it
// draws nothing itself.
#include <cstdint>
#include <string>

#include "dungeon/gui/widgets/auto_font.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class Texture;
}

class EmwGUIButtonParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIButtonParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 7;
  static constexpr int32_t kThemedButton = 11;

  explicit EmwGUIButtonParam(std::string name = "unnamed");
  ~EmwGUIButtonParam() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first button parameter of the widget's first group, or null.
  static EmwGUIButtonParam* Of(Vyr::GUIWidget* widget);

  // The picture setters resize a themed button's parent button to the scaled sprite.
  Vyr::Texture* GetTexture() const { return texture_; }
  // Takes a reference on the new texture; the sprite id falls back to 0 when the new table lacks it.
  void SetTexture(Vyr::Texture* texture);
  int32_t GetSpriteId() const { return spriteId_; }
  // Negative ids become 0; an id outside the texture's table, or any id without a texture, is ignored.
  void SetSpriteId(int32_t id);
  Vyr::Point2D<float> GetSpriteScale() const { return spriteScale_; }
  void SetSpriteScale(Vyr::Point2D<float> scale);
  float GetProgress() const { return progress_; }
  // Kept within 0 to 1.
  void SetProgress(float progress);
  // The font the automatic size chose for the parent button's caption; null without a button parent.
  Vyr::Font* GetChosenFont();

  int32_t buttonType = 2;
  bool active = true;
  bool paperTreatment = true;
  bool forceDrawBelow = false;
  bool autoSelectFontSize = false;
  bool sharpLeftEnd = true;
  bool sharpRightEnd = true;
  uint32_t filterColour = 0xFFFFFFFFu;
  uint8_t genericCorners = 0;  // EmwCornerBits
  uint32_t activeBackground = 0xFF32353Eu;
  uint32_t activeDecoration = 0xFFCDBA92u;
  uint32_t activeCaption = 0xFFCDBA92u;
  uint32_t inactiveBackground = 0xFF47272Au;
  uint32_t inactiveDecoration = 0xFFC7A29Au;
  uint32_t inactiveCaption = 0xFFC7A29Au;
  uint32_t disabledBackground = 0xFF424242u;
  uint32_t disabledDecoration = 0xFFB4B4B4u;
  uint32_t disabledCaption = 0xFFB4B4B4u;

 private:
  void ResizeParent();

  Vyr::Texture* texture_ = nullptr;  // one reference held
  int32_t spriteId_ = 0;
  Vyr::Point2D<float> spriteScale_{1, 1};
  float progress_ = 0;
  EmwAutoFontCache fontCache_;
};
