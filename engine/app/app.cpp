/*
 * Drives a frame from Update: the active layers advance first, then the previous frame is closed,
 * a new one is opened, and everything is drawn into it. That frame stays open after Update
 * returns, with frameOpen_ carrying this fact to the next call. GUI work goes through optional
 * hooks, so each is tested before use. The overlay's counters and text are shared by the whole
 * process, while the on/off switch and the last fps figure belong to each App.
 */
#include "engine/app/app.h"

#include <cstdio>

#include "engine/app/app_hooks.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// The overlay counts frames over the whole process, as one overlay is ever shown.
int32_t g_statsFrames = 0;
float g_statsTime = 0;
// Allocated once and never deleted, so references handed out by StatsText stay valid even during
// static destruction.
std::string& StatsTextStorage() {
  static auto* text = new std::string();
  return *text;
}

// The second field of statm is the resident size in pages, counted here as 4096 bytes each: 25600
// pages give 104857600 bytes, shown as 100 MB. Returns 0 when the file can't be opened or parsed.
uint64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  return read == 2 ? resident * 4096ull : 0;
}

}  // namespace

void App::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Active Layers", App::ACTIVE_LAYERS, AppObject::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Idle Layers", App::IDLE_LAYERS, AppObject::StaticClass()));
}

const std::string& App::StatsText() { return StatsTextStorage(); }

App::App(std::string name) : AppObject(std::move(name)) {
  SetGroupCount(2);
  SetGroup(ACTIVE_LAYERS, &activeLayers_);
  SetGroup(IDLE_LAYERS, &idleLayers_);
  if (Object* font = GetAppRenderer().LoadFont("debugfont.vyr")) {
    debugFont_ = font;
    font->Release();  // the holder keeps the one reference
  }
  AppGuiHooks& gui = GetAppGuiHooks();
  if (gui.EnsureDrawer) gui.EnsureDrawer();
  if (gui.CreateTooltips) tooltips_ = gui.CreateTooltips();
}

App::~App() {
  AppGuiHooks& gui = GetAppGuiHooks();
  if (gui.ReleaseDrawers) gui.ReleaseDrawers();
  if (gui.DeleteTooltips && tooltips_) gui.DeleteTooltips(tooltips_);
  tooltips_ = nullptr;
  debugFont_.Reset();
  // The two layer lists are members, so they still exist here; they are destroyed only after this
  // body ends.
  RemoveAllGroups(true);
}

int App::Update(VyrTime elapsed) {
  activeLayers_.Update(elapsed);
  AppRenderer& r = GetAppRenderer();
  if (frameOpen_) {
    r.EndFrame();
    frameOpen_ = false;
  }
  r.StartPostProcessFrame();
  // On failure the layers have already advanced, but nothing is drawn and the stats key is not
  // checked. frameOpen_ stays false, so the next update skips EndFrame.
  if (!r.BeginFrame()) return 1;
  frameOpen_ = true;
  r.SetRenderMode(1);
  r.EnsureAlphaBlend();
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  r.Set2DProjection(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()), 0.5f);
  r.ResetTransform();
  r.Flush();
  r.ClearClipRect();
  // Cleared under the layers too: a screen that leaves part of the frame undrawn (one between two
  // scenes) would otherwise show what the previous screens drew there.
  r.Clear(0xFF000000u);
  activeLayers_.Render(elapsed);
  AppGuiHooks& gui = GetAppGuiHooks();
  if (gui.UpdateAndDrawTooltips && tooltips_) gui.UpdateAndDrawTooltips(tooltips_);
  Render(elapsed);
  DrawStats(elapsed);
  return 1;
}

int App::Render(VyrTime) {
  AppRenderer& r = GetAppRenderer();
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  // Set again so that the cursor's position does not depend on the projection or transform the
  // layers left behind.
  r.Set2DProjection(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()), 0.5f);
  r.ResetTransform();
  if (Root::Get()->IsCursorOverWindow()) DrawCursor();
  return 1;
}

void App::DrawCursor() {
  InputState& input = Root::Get()->GetInputState();
  if (input.padMode && input.cursorUsers == 0) return;
  if (AppGuiHooks& gui = GetAppGuiHooks(); gui.UpdateMousePosition) gui.UpdateMousePosition();
  AppRenderer& r = GetAppRenderer();
  r.UnbindTexture();
  float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  const uint32_t shadow = 0x80000000u;
  // The shadow goes first so the arrow covers it. With the cursor at (100, 50) the arrow's tip is
  // exactly there and the shadow's tip is at (99, 52).
  r.DrawQuad({x - 1, x + 9, x + 4, x - 1}, {y + 2, y + 22, y + 22, y + 27}, {shadow, shadow, shadow, shadow});
  r.DrawQuad({x, x + 10, x + 5, x}, {y, y + 20, y + 20, y + 25},
             {0xFFFFFFFFu, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u});
}

void App::DrawStats(VyrTime elapsed) {
  InputState& input = Root::Get()->GetInputState();
  if (input.IsKeyPressed(kStatsKey)) statsOn_ = !statsOn_;
  if (!statsOn_) return;
  // Frames and time add up only while the overlay is on; hiding it keeps a partial count, which
  // resumes later.
  ++g_statsFrames;
  g_statsTime += elapsed;
  if (g_statsTime >= 1.0f) {
    fps_ = g_statsFrames;
    char fps[64];
    // Plain from 55 up, yellow from 30 to 54, red below 30; 42 is shown in yellow.
    if (fps_ >= 55)
      std::snprintf(fps, sizeof fps, "fps %d", fps_);
    else if (fps_ >= 30)
      std::snprintf(fps, sizeof fps, "fps \\^FFFF00%d\\^^", fps_);
    else
      std::snprintf(fps, sizeof fps, "fps \\^FF0000%d\\^^", fps_);
    AppGuiHooks& gui = GetAppGuiHooks();
    uint64_t bytes = gui.WorkingSetBytes ? gui.WorkingSetBytes() : ResidentBytes();
    char text[128];
    std::snprintf(text, sizeof text, "%s\nmem %d MB", fps, static_cast<int>(bytes / (1024 * 1024)));
    StatsTextStorage() = text;
    g_statsFrames = 0;
    g_statsTime = 0;
  }
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  float w = static_cast<float>(settings.DesignWidth());
  GetAppRenderer().DrawTextInRect(debugFont_.Get(), w - 200, 5, w - 5, 200, 0, 1, StatsTextStorage(), 0xFFFFFFFFu,
                                  1.2f);
}

VYR_CLASS(App, AppObject)

}  // namespace Vyr
