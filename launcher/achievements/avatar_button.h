#pragma once
// The portrait of the current avatar (or of a fixed one); hovering shows the avatar's description,
// a click reports an activation to the frame.
#include <cstdint>
#include <string>

#include "engine/core/cpp_class.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class OrvAvatarButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAvatarButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  static constexpr float kSquare = 128;

  explicit OrvAvatarButton(std::string name = "unnamed");
  ~OrvAvatarButton() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Shows the avatar's picture, or the stand-in picture when the avatar or its texture is missing.
  void SetAvatar(int32_t avatarId);
  int32_t GetAvatarId() const { return avatarId_; }
  Vyr::Texture* GetTexture() const { return texture_; }
  int32_t GetSprite() const { return sprite_; }
  float GetShowFade() const { return showFade_; }
  float GetHoverTime() const { return hoverTime_; }
  bool IsHovered() const { return hovered_; }
  bool IsShineRunning() const { return shineRunning_; }

  bool enabled = false;
  bool trackSelected = true;

 private:
  void ShowTooltip(float centreX, float centreY);

  Vyr::Texture* atlas_ = nullptr;    // one reference
  Vyr::Texture* texture_ = nullptr;  // one reference
  int32_t sprite_ = 0;
  int32_t avatarId_ = -1;
  float showFade_ = 0;
  float hoverTime_ = 0;
  bool hovered_ = false;
  float pressed_ = 0;
  bool shineRunning_ = false;
  float shineProgress_ = 0;
  float shineTimer_ = 0;
};
