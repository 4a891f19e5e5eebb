#pragma once
// The base of text entry fields: takes typed characters from the root and edits its label as UTF-8
// under a character filter and a maximum length. Lengths and positions count code points.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class GUIInputWidget : public GUIWidget, public ICharEventReceiver {
  VYR_DECLARE_CLASS(GUIInputWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;
  static constexpr uint32_t kBackspace = 8;
  static constexpr uint32_t kEnter = 13;
  static constexpr uint32_t kBackslash = 92;

  ~GUIInputWidget() override;

  bool Serialize(ObjectSerializator* serializator) override;
  // Edits the label; the character never reaches another receiver.
  bool OnChar(uint32_t codePoint) override;

  // Cuts a longer label to n code points (and says so to the parents).
  void SetMaxLabelLength(uint32_t n);
  uint32_t GetMaxLabelLength() const { return maxLength_; }
  // Allows the code points of the UTF-8 text; a text holding only U+0000 allows every character.
  void SetAllowedChars(const char* utf8);
  const std::vector<uint32_t>& GetAllowedChars() const { return allowed_; }
  void SetAllowedCodePoints(std::vector<uint32_t> codePoints) { allowed_ = std::move(codePoints); }
  uint32_t GetTextLength();
  // Code points after the caret, as a negative number (0: the caret is at the end).
  int32_t GetCursorOffset() const { return cursorOffset_; }
  void SetCursorOffset(int32_t offset) { cursorOffset_ = offset; }
  // Whether drawers show the text as one "*" per code point.
  virtual bool MasksText() { return false; }

 protected:
  GUIInputWidget(std::string name, Point3D<float> position);

  uint32_t maxLength_ = 20;
  std::vector<uint32_t> allowed_;
  int32_t cursorOffset_ = 0;

 private:
  bool Allows(uint32_t codePoint) const;
};

}  // namespace Vyr
