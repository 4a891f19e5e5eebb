#pragma once
// A widget that restyles the frame it sits in: frame style, paper treatment and border, corners,
// colours and background picture. The dungeon drawer reads it when it draws the frame; it draws
// nothing itself.
#include <cstdint>
#include <string>

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Texture;
}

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
