#pragma once
// Lays the glyphs of every Steam Input origin out in the generated texture once, unless the shipped
// glyph texture already holds them all: each picture in a 34-pixel cell, scaled down to 32 pixels,
// drawn into a render target that is then read back into the texture. It removes itself on the
// update after its first render.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/controller_glyphs.h"

namespace DX8 {
class RenderTarget;
}  // namespace DX8

namespace Vyr {
class Texture;
}  // namespace Vyr

class DskControllerGlyphInitializer : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskControllerGlyphInitializer)
 public:
  static constexpr uint32_t kOriginCount = 406;
  static constexpr int kTextureSide = 1024;
  static constexpr int kCell = 34;

  // Makes the render target the glyphs are drawn into; the renderer re-creates it after a device reset.
  explicit DskControllerGlyphInitializer(std::string name = "unnamed", Vyr::Texture* target = nullptr,
                                         Vyr::Texture* stored = nullptr);
  ~DskControllerGlyphInitializer() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  void SetupGlyphTexture();
  bool IsDone() const { return done_; }
  // The texture to fill and the shipped one; null when gone.
  Vyr::Texture* GetTarget() const;
  Vyr::Texture* GetStored() const;
  DX8::RenderTarget* GetRenderTarget() const { return renderTarget_.get(); }

 private:
  Vyr::WeakRef target_;
  Vyr::WeakRef stored_;
  std::unique_ptr<DX8::RenderTarget> renderTarget_;
  bool done_ = false;
};
