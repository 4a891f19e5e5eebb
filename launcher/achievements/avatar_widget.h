/*
 * Declares a widget whose owner sets the public fields and calls SetAvatar, while the private
 * fields carry the textures and the progress of the shine from one frame to the next.
 */
#pragma once
// One avatar image with its frame, lock and selection marks and its origin badge.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class AvatarWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(AvatarWidget)
 public:
  // A record with a different version byte is rejected on loading, so raise this whenever the
  // record changes.
  static constexpr uint8_t kRecordVersion = 1;

  explicit AvatarWidget(std::string name = "unnamed");
  ~AvatarWidget() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Shows the texture's sprite, or the stand-in picture when the texture is missing.
  void SetAvatar(int32_t avatarId, Vyr::Texture* texture, int32_t sprite);
  void StartShine();
  // Adds no reference; a caller that keeps the texture must take its own.
  Vyr::Texture* GetImage() const { return image_; }
  int32_t GetSprite() const { return sprite_; }
  bool IsHovered() const { return hovered_; }
  bool IsShineRunning() const { return shineRunning_; }

  // `unlocked` governs hovering and clicking, whereas drawing follows `state`, so the two must be
  // set to agree.
  bool unlocked = false, researched = false, selected = false, shineOnHover = false, shineOnClick = false,
       special = false, showBadge = false;
  int32_t gameId = 0;
  // Compared with kNone, kLocked and kUnlocked from avatar_widgets.h.
  int32_t state = 0;
  int32_t avatarId = 0;

 private:
  void DrawSprite(Vyr::Texture* texture, uint32_t sprite, uint32_t colour, float cx, float cy, float scaleX,
                  float scaleY, int blend);
  void DrawFrame(float cx, float cy, float scale, bool overlay);
  void DrawBadge(float left, float top, float w, float h);

  Vyr::Texture* image_ = nullptr;    // one reference each
  Vyr::Texture* atlas_ = nullptr;
  Vyr::Texture* default_ = nullptr;
  Vyr::Texture* logo_ = nullptr;
  Vyr::Texture* effects_ = nullptr;
  int32_t sprite_ = 0;
  bool hovered_ = false;
  // Set while the next hover may start a shine.
  bool shineArmed_ = true;
  bool shineRunning_ = false;
  // Runs from 0 to 1 during a sweep.
  float shineProgress_ = 0;
};
