#pragma once
// What the application shell needs of the renderer, the text layer and the GUI toolkit. Those
// subsystems sit above the shell, so they bind these edges at start-up (DX8Graphics::BindRenderEdges,
// BindAppGuiEdges, BindInputEdges); a shell without them (tools, tests) draws nothing and has no GUI
// service, and the wiring test holds the program to binding every one. Tests install recording
// implementations.
#include <cstdint>
#include <string>

#include "engine/core/edges.h"

namespace Vyr {

class Object;

// The drawing operations the application, its layers, transitions and loading screens use.
class AppRenderer {
 public:
  virtual ~AppRenderer() = default;
  // The frame bracket: BeginFrame fails while the device is lost; EndFrame presents.
  virtual bool BeginFrame() { return false; }
  virtual bool EndFrame() { return false; }
  // Sets the post-process counter from its next-frame count and clears the post-process flags.
  virtual void StartPostProcessFrame() {}
  virtual void SetRenderMode(int mode) {}
  // Blend mode 1 (source alpha, inverse source alpha, add) unless it is current.
  virtual void EnsureAlphaBlend() {}
  virtual void Set2DProjection(float left, float top, float right, float bottom, float pixelOffset) {}
  virtual void ResetTransform() {}
  virtual void PushTransform() {}
  virtual void PopTransform() {}
  virtual void Translate(float x, float y) {}
  virtual void Flush() {}
  virtual void ClearClipRect() {}
  virtual void SetClipRect(float left, float top, float right, float bottom) {}
  virtual void Clear(uint32_t argb) {}
  virtual void UnbindTexture() {}
  // One untextured quad through four points with their colours.
  virtual void DrawQuad(const float (&x)[4], const float (&y)[4], const uint32_t (&argb)[4]) {}
  // One untextured rectangle.
  virtual void DrawRect(float left, float top, float right, float bottom, uint32_t argb) {}
  // The design area (whole = false) or far beyond the screen (whole = true), texture unbound.
  virtual void FillScreen(bool whole, float z, uint32_t argb) {}
  // A font through the font manager, with a reference added; null when none loads.
  virtual Object* LoadFont(const std::string& name) { return nullptr; }
  virtual void DrawTextInRect(Object* font, float left, float top, float right, float bottom, float z, uint32_t flags,
                              const std::string& text, uint32_t argb, float lineSpacing) {}
  // A texture through the texture manager, with a reference added; null when none loads.
  virtual Object* LoadTexture(const std::string& name) { return nullptr; }
  // Sprite `sprite` of `texture` with its hot spot at (x, y), scaled on both axes.
  virtual void DrawSprite(Object* texture, int sprite, float x, float y, float scale) {}
};

// The installed renderer, else the bound one, else a renderer that draws nothing.
AppRenderer& GetAppRenderer();
// Installs `renderer` (not owned) over the bound one (tests); null goes back to the bound one.
void SetAppRenderer(AppRenderer* renderer);
// The graphics device's renderer, bound at start-up.
struct AppRendererEdges {
  EdgeSlot<AppRenderer> Renderer{"app renderer"};
};
AppRendererEdges& GetAppRendererEdges();

// The GUI toolkit's services the application creates, drives and deletes.
struct AppGuiHooks {
  // Creates the prototype drawer when none exists, links it at the head of the drawer list with
  // one reference and makes it current.
  Hook<void()> EnsureDrawer{"app gui: ensure drawer"};
  // Releases every drawer of the drawer list, clearing the current drawer when it is one of them.
  Hook<void()> ReleaseDrawers{"app gui: release drawers"};
  // The tooltip system: created and deleted with the application, drawn after its layers.
  Hook<void*()> CreateTooltips{"app gui: create tooltips"};
  Hook<void(void* tooltips)> UpdateAndDrawTooltips{"app gui: update and draw tooltips"};
  Hook<void(void* tooltips)> DeleteTooltips{"app gui: delete tooltips"};
  // Reads the pointer from the window into the input state (before the cursor is drawn).
  Hook<void()> UpdateMousePosition{"app gui: update mouse position"};
  // Stands in for the process's working set in bytes (tests); unbound, the process's resident size
  // is read, so the program leaves it so.
  Hook<uint64_t()> WorkingSetBytes{"app gui: working set bytes", Edges::OPTIONAL};
};

AppGuiHooks& GetAppGuiHooks();

// Quadratic ease in and out of t in [0, 1].
inline float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace Vyr
