#pragma once
// The push button: a label in a font and a filter colour, a hover glow, an appear animation, and
// the activation event on a click or a tap. Toggle mode changes what a release does.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;

class GUIButton : public GUIWidget {
  VYR_DECLARE_CLASS(GUIButton)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUIButton(std::string name = "unnamed", Point3D<float> position = {10, 10, 0}, int32_t eventId = 0,
                     float animTimer = 1.0f, bool enabled = true, bool useTable = false,
                     Point2D<float> size = {200, 40});
  ~GUIButton() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  float GetHighlight() override { return glow_; }
  // Drops the hover glow at once, for a button that has just been disabled under the pointer.
  void ResetGlow() { glow_ = 0; }

  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  float GetAnimTimer() const { return animTimer_; }
  void SetAnimTimer(float timer) { animTimer_ = timer; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsToggle() const { return toggle_; }
  void SetToggle(bool toggle) { toggle_ = toggle; }
  bool IsFreshPress() const { return freshPress_; }

  // Shown pressed: held by the mouse or toggled on. Owners that show a lasting selection set it.
  bool down = false;
  // Seconds the button still shows pressed after a controller pressed it for the player.
  float pressHighlight = 0;
  bool ShowsPressed() const { return down || pressHighlight > 0; }

 private:
  // The press and release handling of an active button; 0 when a parent stopped the event.
  int ClickStep(Point3D<float> offset);
  void Notify(int code);

  Font* font_ = nullptr;  // one reference held
  Color filterColor_{0xFFFFFFFFu};
  float animTimer_ = 1.0f;
  float glow_ = 0;
  bool freshPress_ = false;
  bool enabled_ = true;
  bool toggle_ = false;
};

}  // namespace Vyr
