#pragma once
// The patterned background the selector and the voiceline balloon share: their background pieces
// drawn once into an off-screen target of the widget's size, multiplied there by the atlas's
// pattern sprite, and drawn from the target until the widget is resized or the device is reset (which
// leaves the target empty).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/gui/widget.h"

namespace DX8 {
class RenderTarget;
}  // namespace DX8
namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCommunicationBackground {
 public:
  static constexpr int kPatternSprite = 499;

  // Without blending the pieces replace what the target holds, their alpha included.
  explicit DskCommunicationBackground(bool blendPieces = true);
  ~DskCommunicationBackground();

  void Invalidate() { valid_ = false; }
  // Valid until invalidated, resized or its target's contents are lost to a device reset.
  bool IsValid() const;
  int GetBuilds() const { return builds_; }

  // Draws the cached background at the rectangle's top-left corner in the colour, first drawing
  // `pieces` (in the target's own coordinates, (0, 0) to the size, in white) when it is not valid.
  // Without a target the pieces are drawn directly at the rectangle in the colour, unpatterned.
  void Draw(Vyr::Texture* atlas, const Vyr::GUIRect& rect, uint32_t colour,
            const std::function<void(const Vyr::GUIRect&, uint32_t)>& pieces);

 private:
  bool Build(Vyr::Texture* atlas, uint32_t width, uint32_t height,
             const std::function<void(const Vyr::GUIRect&, uint32_t)>& pieces);

  std::unique_ptr<DX8::RenderTarget> target_;
  bool blendPieces_ = true;
  bool valid_ = false;
  // The target's release count when it was drawn into.
  uint32_t builtAt_ = 0;
  int builds_ = 0;
};
