#pragma once
// The text entry field: a click gives it the keyboard focus, arrow, Home and End keys move the
// caret with auto-repeat, the caret blinks, and the text may be masked or span several lines. On
// a platform with an on-screen gamepad keyboard, a click opens that keyboard instead.
#include <cstdint>
#include <string>

#include "engine/gui/gui_input_widget.h"

namespace Vyr {

class Font;

class GUIInputbox : public GUIInputWidget {
  VYR_DECLARE_CLASS(GUIInputbox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 4;
  static constexpr float kBlinkPeriod = 1.2f;

  explicit GUIInputbox(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                       Point2D<float> size = {150, 15});
  ~GUIInputbox() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  float GetHighlight() override { return glow_; }
  // The drawer hears of no focus change of a text field.
  void OnFocusGained(GUIWidget*) override {}
  void OnFocusLost(GUIWidget*) override {}
  bool OnChar(uint32_t codePoint) override;
  bool MasksText() override { return masked_; }

  // The click handling; 0 tells the update to stop.
  int Focus();

  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  bool GetTextNavigation() const { return textNavigation_; }
  void SetTextNavigation(bool on) { textNavigation_ = on; }
  bool GetMultiLine() const { return multiLine_; }
  void SetMultiLine(bool on) { multiLine_ = on; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsMasked() const { return masked_; }
  void SetMasked(bool masked) { masked_ = masked; }
  bool WasClickedWhileFocused() const { return clickedWhileFocused_; }
  Point2D<float> GetClickPosition() const { return clickPosition_; }
  float GetBlinkTime() const { return blinkTime_; }
  void SetBlinkTime(float time) { blinkTime_ = time; }
  bool IsWaitingForGamepadText() const { return waitingForGamepadText_; }
  // The description the on-screen gamepad keyboard shows while it edits this box.
  const std::string& GetGamepadInputDescription() const { return gamepadInputDescription_; }
  void SetGamepadInputDescription(const std::string& text) { gamepadInputDescription_ = text; }

 protected:
  void AdvanceBlink(VyrTime dt);
  // Marks the root's input as taken for the rest of the frame.
  static void BlockInput();
  void StoreClick();

  Font* font_ = nullptr;  // one reference held
  Color filterColor_{0xFFFFFFFFu};
  Point2D<float> clickPosition_;
  float blinkTime_ = 0;
  float glow_ = 0;
  bool enabled_ = true;
  bool masked_ = false;
  bool clickedWhileFocused_ = false;

 private:
  void Navigate(VyrTime dt);
  void TakeGamepadText();

  std::string gamepadInputDescription_;
  float repeatTime_ = 0;
  float holdTime_ = 0;
  bool repeating_ = false;
  bool waitingForGamepadText_ = false;
  bool multiLine_ = false;
  bool textNavigation_ = true;
};

}  // namespace Vyr
