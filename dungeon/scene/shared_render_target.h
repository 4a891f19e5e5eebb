#pragma once
// Off-screen render targets that several drawing passes share: instance 0 holds the dungeon's light
// map, instance 2 the full-screen picture of the unfold transition and of the dungeon GUI drawer.
// A pass draws between Begin and End; the target's texture then serves as a source within the same
// frame (so a frame nobody sees may drop it). Passes must not nest on one instance.
#include <cstdint>
#include <optional>

#include "engine/core/singleton.h"
#include "engine/render/render_target.h"
#include "engine/render/render_target_scope.h"
#include "engine/render/transform.h"

template <int N>
class OrvSharedRenderTarget : public Vyr::Singleton<OrvSharedRenderTarget<N>> {
 public:
  // The instance, created on first use and destroyed at exit.
  static OrvSharedRenderTarget* GetInstance() {
    if (OrvSharedRenderTarget* instance = Vyr::Singleton<OrvSharedRenderTarget>::Instance()) return instance;
    return new OrvSharedRenderTarget;
  }

  ~OrvSharedRenderTarget() override { ReleaseTarget(); }

  // Draws into the target from here on, with `rect` as the 2-D projection and an identity
  // transform. A target whose texture holds the size is kept and only its used part narrowed, so
  // that resizing the view does not make textures every frame.
  void Begin(uint32_t width, uint32_t height, const DX8::IntRect& rect) {
    if (renderTarget && renderTarget->texture && renderTarget->textureWidth >= width &&
        renderTarget->textureHeight >= height) {
      renderTarget->width = width;
      renderTarget->height = height;
      renderTarget->viewport = DX8::IntRect{0, 0, int32_t(width), int32_t(height)};
    } else {
      Recreate(width, height, depth != 0);
    }
    scope_.emplace(renderTarget);
    DX8::SetProjection2D(rect, 0.5f);
  }
  // Back to the target, projection and transform that were current at Begin.
  void End() {
    if (!scope_) return;
    scope_->End();
    scope_.reset();
  }
  void Recreate(uint32_t width, uint32_t height, bool withDepth) {
    ReleaseTarget();
    renderTarget = new DX8::RenderTarget(width, height, withDepth, alpha != 0, 1);
    renderTarget->SetDrawnEachFrame();
  }
  // Frees the target; the next Begin makes a new one.
  void ReleaseTarget() {
    delete renderTarget;
    renderTarget = nullptr;
  }

  DX8::RenderTarget* renderTarget = nullptr;  // owned
  uint8_t depth = 0;
  // Set: the texture is made with an alpha channel.
  uint8_t alpha = 0;

 private:
  OrvSharedRenderTarget() = default;
  std::optional<DX8::RenderTargetScope> scope_;
};
