#pragma once
// The button in the lower right corner of the launcher main menu: the player's current avatar in a
// frame. A click, the pad's start button or Escape opens or closes the menu window.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Texture;
}

class OrvMenuAvatarButton : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvMenuAvatarButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFallbackAvatar = "textures\\avatar_00.tex";
  static constexpr uint32_t kFrameSprite = 21;
  static constexpr uint32_t kOverlaySprite = 22;

  explicit OrvMenuAvatarButton(std::string name = "unnamed", float scale = 1.0f);
  ~OrvMenuAvatarButton() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  void UpdateLayout();
  // Shows the avatar manager's current avatar, or the stand-in picture when it has no texture.
  void RefreshAvatar();
  // Releases the open menu window, or opens one in the windows layer.
  void ToggleMenuWindow(bool withSound);

  Vyr::Point2D<float> position;
  // Set by the main menu when the button must be shown.
  bool visible = false;

  float GetVisibility() const { return visibility_; }
  float GetScale() const { return scale_; }
  int32_t GetAvatarId() const { return avatarId_; }
  Vyr::Texture* GetAvatarTexture() const { return avatarTexture_; }
  int32_t GetAvatarSprite() const { return avatarSprite_; }
  bool IsShining() const { return shining_; }
  bool IsMenuOpen() const { return menuOpen_; }
  // The hover and click rectangle (left, top, right, bottom).
  void GetRect(float (&rect)[4]) const;

 private:
  Vyr::Texture* frameTexture_ = nullptr;   // one reference
  Vyr::Texture* avatarTexture_ = nullptr;  // one reference
  float visibility_ = 0.0f;
  float scale_ = 1.0f;
  int32_t band_ = 0;
  int32_t avatarSprite_ = 0;
  int32_t avatarId_ = -1;
  float shineTime_ = 0.0f;
  bool shining_ = false;
  bool hovered_ = false;
  bool menuOpen_ = false;
};
