#pragma once
// A field that shows the name of its key binding: a click makes it wait, and the next key pressed
// becomes its key. No two live boxes hold the same key: taking another box's key hands that box
// this box's previous one.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/singleton.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"

namespace Vyr {

class GUIKeySelectBox : public GUIInputbox, public AutoInstanceList<GUIKeySelectBox> {
  VYR_DECLARE_CLASS(GUIKeySelectBox)
 public:
  static constexpr uint8_t kRecordVersion = 1;
  // Recorded when the press came from a controller or a touch, not a key.
  static constexpr uint8_t kPadKey = 255;
  // The input method's processing key: never a binding.
  static constexpr uint8_t kImeProcessKey = 229;
  static constexpr float kFeedbackTime = 2.0f;

  explicit GUIKeySelectBox(std::string name = "unnamed", Point3D<float> position = {10, 10, 0},
                           Point2D<float> size = {150, 15});

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;
  // Takes no typed characters.
  bool OnChar(uint32_t) override { return true; }

  // Composes the label from the key.
  void UpdateLabel();

  uint8_t GetKey() const { return key_; }
  void SetKey(uint8_t key) { key_ = key; }
  const std::string& GetKeyNamePrefix() const { return keyNamePrefix_; }
  void SetKeyNamePrefix(std::string prefix) { keyNamePrefix_ = std::move(prefix); }
  const std::string& GetNamelessKeyPattern() const { return namelessKeyPattern_; }
  void SetNamelessKeyPattern(std::string pattern) { namelessKeyPattern_ = std::move(pattern); }
  const std::string& GetFeedbackText() const { return feedbackText_; }
  void SetFeedbackText(std::string text) { feedbackText_ = std::move(text); }
  bool IsRefused() const { return refused_; }
  float GetFeedbackTime() const { return feedbackTime_; }

 private:
  void CaptureKey();
  static void ReleaseFocus();

  std::string keyNamePrefix_;
  std::string namelessKeyPattern_;
  std::string feedbackText_;
  uint32_t reserved_ = 0;
  float feedbackTime_ = 0;
  bool refused_ = false;
  uint8_t key_ = 0;
};

}  // namespace Vyr
