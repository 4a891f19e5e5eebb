#pragma once
// The application object that runs each frame's layers, cursor and statistics overlay.
#include <string>

#include "engine/app/app_object.h"

namespace Vyr {

// The application object: one frame per root update. It updates its active layers, then draws them
// back to front followed by the tooltips, the cursor and the statistics overlay.
class App : public AppObject {
  VYR_DECLARE_CLASS(App)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : VyrGroup { ACTIVE_LAYERS = 0, IDLE_LAYERS = 1 };
  static constexpr int kStatsKey = 122;  // F11

  explicit App(std::string name = "unnamed");
  ~App() override;

  int Update(VyrTime elapsed) override;
  // Sets up a 2D frame and draws the cursor while it is over the window.
  int Render(VyrTime elapsed) override;
  virtual void DrawCursor();
  virtual void OnPadEmulation(bool on) {}
  virtual bool IsPadEmulationBlocked() { return false; }
  virtual void DrawStats(VyrTime elapsed);

  AppObjectList& ActiveLayers() { return activeLayers_; }
  AppObjectList& IdleLayers() { return idleLayers_; }
  Object* GetDebugFont() const { return debugFont_.Get(); }
  bool IsFrameOpen() const { return frameOpen_; }
  int32_t GetFps() const { return fps_; }
  bool IsStatsOn() const { return statsOn_ != 0; }
  // The overlay's current text.
  static const std::string& StatsText();

  // Whether the window has the focus, as the root last saw it when the copy was taken.
  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

 private:
  AppObjectList activeLayers_{7};
  AppObjectList idleLayers_{7};
  StrongRef<Object> debugFont_;
  void* tooltips_ = nullptr;
  int32_t fps_ = 0;
  uint8_t statsOn_ = 0;
  bool frameOpen_ = false;
  bool active_ = false;
};

}  // namespace Vyr
