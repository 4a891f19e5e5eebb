#pragma once
// Widgets that restyle their parent: a frame file places one inside a button, frame, inner frame,
// separator, sprite widget or plain widget, and the dungeon drawer reads its settings when it draws
// the parent. They draw nothing themselves.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/gui/widgets/auto_font.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

// Corner flag bits shared by the corner settings.
enum EmwCornerBits : uint8_t {
  EMW_CORNER_TOP_LEFT = 1,
  EMW_CORNER_TOP_RIGHT = 2,
  EMW_CORNER_BOTTOM_RIGHT = 4,
  EMW_CORNER_BOTTOM_LEFT = 8,
  EMW_CORNERS_ALL = 15,
};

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

class EmwGUIFrameParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIFrameParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 3;

  explicit EmwGUIFrameParam(std::string name = "unnamed");
  ~EmwGUIFrameParam() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first frame parameter in any of the widget's groups, or null.
  static EmwGUIFrameParam* Of(Vyr::GUIWidget* widget);

  Vyr::Texture* GetBackgroundTexture() const { return backgroundTexture_; }
  // Takes a reference on the new texture and releases the old one.
  void SetBackgroundTexture(Vyr::Texture* texture);
  int32_t GetBackgroundSprite() const { return backgroundSprite_; }
  // With a texture, an id outside its table (a negative one too) becomes 0.
  void SetBackgroundSprite(int32_t id);

  int32_t frameStyle = 0;
  bool paperTreatment = true;
  bool paperBorder = true;
  uint8_t paperBorderCorners = EMW_CORNERS_ALL;
  uint8_t decorationCorners = EMW_CORNERS_ALL;
  bool cornerDecoration = false;
  uint32_t innerBackground = 0xFF353631u;
  uint32_t outerBackground = 0xFF585858u;
  uint32_t decorationColour = 0xFFCDBA92u;
  uint32_t titleColour = 0xFFCDBA92u;
  uint32_t backgroundFilter = 0x00FFFFFFu;

 private:
  Vyr::Texture* backgroundTexture_ = nullptr;  // one reference held
  int32_t backgroundSprite_ = 0;
};

class EmwGUIInnerFrameParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIInnerFrameParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit EmwGUIInnerFrameParam(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first inner-frame parameter in any of the widget's groups, or null.
  static EmwGUIInnerFrameParam* Of(Vyr::GUIWidget* widget);

  int32_t style = 9;
};

class EmwGUISeparatorParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUISeparatorParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;

  explicit EmwGUISeparatorParam(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first separator parameter of the widget's first group, or null.
  static EmwGUISeparatorParam* Of(Vyr::GUIWidget* widget);

  int32_t separatorStyle = 5;
  bool flip = false;
  bool mirror = false;
  int32_t textAlign = 2;
  bool middleDecoration = true;
};

// "Above": the parent is drawn in its frame's top layer. Shared by the sprite and the widget
// parameter, which differ only in the class the drawer looks for.
class EmwGUIAboveParamBase : public Vyr::GUIWidget {
 public:
  static constexpr uint8_t kRecordVersion = 1;

  explicit EmwGUIAboveParamBase(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  bool above = false;
};

class EmwGUISpriteParam : public EmwGUIAboveParamBase {
  VYR_DECLARE_CLASS(EmwGUISpriteParam)
 public:
  explicit EmwGUISpriteParam(std::string name = "unnamed") : EmwGUIAboveParamBase(std::move(name)) {}
  // The first sprite parameter of the widget's first group, or null.
  static EmwGUISpriteParam* Of(Vyr::GUIWidget* widget);
};

class EmwGUIWidgetParam : public EmwGUIAboveParamBase {
  VYR_DECLARE_CLASS(EmwGUIWidgetParam)
 public:
  explicit EmwGUIWidgetParam(std::string name = "unnamed") : EmwGUIAboveParamBase(std::move(name)) {}
  // The first widget parameter of the widget's first group, or null.
  static EmwGUIWidgetParam* Of(Vyr::GUIWidget* widget);
};
