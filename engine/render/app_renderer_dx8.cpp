// The application shell draws through the renderer: this adapter fills its drawing interface.
#include <vector>

#include "engine/render/app_renderer_dx8.h"

#include "engine/app/app_hooks.h"
#include "engine/app/script_interface.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {
// Forwards the shell's drawing calls to the DX8 functions and the global graphics state. The one
// thing it keeps itself is the stack of saved transforms, so each PushTransform needs its own
// PopTransform.
class Dx8AppRenderer : public AppRenderer {
 public:
  bool BeginFrame() override { return DX8::BeginRendering(); }
  bool EndFrame() override { return DX8::EndRendering(); }
  void StartPostProcessFrame() override {
    // The value prepared for the next frame becomes the current counter, while
    // postProcessNextFrame itself keeps its value; the flags start the frame empty.
    DX8::GraphicsState.postProcessCounter = DX8::GraphicsState.postProcessNextFrame;
    DX8::GraphicsState.postProcessFlags = 0;
  }
  void SetRenderMode(int mode) override { DX8::SetRenderMode(mode); }
  void EnsureAlphaBlend() override {
    if (DX8::IsDeviceUsable() && DX8::GraphicsState.blendMode != 1) {
      // Quads already in the batch were queued under the old blend mode, so they must be drawn
      // before the mode changes. When mode 1 is already set, the batch is left unbroken.
      DX8::FlushBatch(false);
      DX8::SetBlendMode(1);
    }
  }
  void Set2DProjection(float left, float top, float right, float bottom, float pixelOffset) override {
    DX8::IntRect rect;
    // The casts cut toward zero, so 10.9 becomes 10 and -0.5 becomes 0.
    rect.left = static_cast<int32_t>(left);
    rect.top = static_cast<int32_t>(top);
    rect.right = static_cast<int32_t>(right);
    rect.bottom = static_cast<int32_t>(bottom);
    DX8::SetProjection2D(rect, pixelOffset);
  }
  void ResetTransform() override { DX8::ResetTransform(); }
  void PushTransform() override { saved_.push_back(DX8::GetTransform()); }
  void PopTransform() override {
    // A pop without a matching push leaves the current transform as it is; back() on an empty
    // vector would be undefined.
    if (saved_.empty()) return;
    DX8::SetTransform(saved_.back());
    saved_.pop_back();
  }
  void Translate(float x, float y) override { DX8::Translate(x, y); }
  void Flush() override { DX8::FlushBatch(false); }
  void ClearClipRect() override { DX8::SetClipRect(0, 0, 0, 0); }
  void SetClipRect(float left, float top, float right, float bottom) override {
    DX8::SetClipRect(left, top, right, bottom);
  }
  void Clear(uint32_t argb) override { DX8::Clear(false, 1.0f, argb); }
  void UnbindTexture() override {
    if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  }
  void DrawQuad(const float (&x)[4], const float (&y)[4], const uint32_t (&argb)[4]) override {
    DX8::Quad quad{};
    // Corner i is built from x[i], y[i] and argb[i], so the three arrays must list the corners in
    // the same order.
    for (int i = 0; i < 4; ++i) quad.v[i] = DX8::Vertex{x[i], y[i], 0, argb[i], 0, 0};
    DX8::AddQuad(quad);
  }
  void DrawRect(float left, float top, float right, float bottom, uint32_t argb) override {
    Vyr::DrawRect(left, top, right, bottom, 0, argb);
  }
  // The Vyr:: qualifier is needed: inside the class a plain FillScreen would name this very
  // method, with the same arguments, and recurse without end. DrawRect needs it too, since the
  // member hides the free function.
  void FillScreen(bool whole, float z, uint32_t argb) override { Vyr::FillScreen(whole, z, argb); }
  Object* LoadFont(const std::string& name) override {
    AppFontHooks& fonts = GetAppFontHooks();
    return fonts.loadFont ? fonts.loadFont(name) : nullptr;
  }
  void DrawTextInRect(Object* font, float left, float top, float right, float bottom, float z, uint32_t flags,
                      const std::string& text, uint32_t argb, float lineSpacing) override {
    AppFontHooks& fonts = GetAppFontHooks();
    if (fonts.drawTextInRect) fonts.drawTextInRect(font, left, top, right, bottom, z, flags, text, argb, lineSpacing);
  }
  Object* LoadTexture(const std::string& name) override {
    TextureManager* manager = TextureManager::Get();
    return manager ? manager->GetTexture(name, true) : nullptr;
  }
  void DrawSprite(Object* texture, int sprite, float x, float y, float scale) override {
    // A null result of the cast draws nothing. The one scale is passed for both axes, so the
    // sprite keeps its proportions.
    if (auto* t = Cast<Texture>(texture)) t->DrawEx(static_cast<uint32_t>(sprite), x, y, 0, scale, scale, 0, 0xFFFFFFFFu);
  }

 private:
  std::vector<d3d9::D3DXMATRIX> saved_;
};

// The renderer edge is given this object's address, so it has to live as long as the program
// rather than in the binding function.
Dx8AppRenderer g_renderer;
}  // namespace

void BindAppRendererEdge() {
  GetAppRendererEdges().Renderer.Bind(&g_renderer);
  DX8Graphics::RegisterScriptInterface = &InitGraphicsScriptFeatures;
}

AppFontHooks& GetAppFontHooks() { return Edges::Kept<AppFontHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kFontEdgesEnrolled [[maybe_unused]] = (GetAppFontHooks(), true);
}  // namespace

}  // namespace Vyr
