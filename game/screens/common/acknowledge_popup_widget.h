#pragma once
// A wait-then-confirm popup: a spinner turns until its owner has the awaited answer, then a text
// and a button the player presses to acknowledge it.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent to the popup's parents as {tag, 0, no sender} when its button is pressed.
extern const char DskAcknowledgedEvent;

class DskAcknowledgePopupWidget : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskAcknowledgePopupWidget)
 public:
  static constexpr const char* kFrameFile = "frames\\character_change\\popup.proto_frm";
  enum : int32_t { kButtonId = 101 };

  explicit DskAcknowledgePopupWidget(std::string name = "unnamed");
  ~DskAcknowledgePopupWidget() override;

  // Imports the layout and binds "Text", "Spinner" and "Button"; the button waits disabled.
  void Setup();
  // The answer has come: the text shows the string id's text, the spinner goes and the button
  // can be pressed.
  void Acknowledge(const std::string& stringId);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  float GetElapsed() const { return elapsed_; }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_; }
  Vyr::GUITextWidget* GetText() const { return text_; }
  Vyr::GUIButton* GetButton() const { return button_; }

 private:
  void DropControls();

  float elapsed_ = 0;
  Vyr::GUISpriteWidget* spinner_ = nullptr;  // one reference each
  Vyr::GUITextWidget* text_ = nullptr;
  Vyr::GUIButton* button_ = nullptr;
};
