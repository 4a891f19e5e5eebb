#pragma once
// The on-screen keyboard a pad player types with where the online platform draws none: a grid of
// keys over the whole screen. The d-pad or the left stick moves over the keys and A types the
// selected one; B deletes the last character, Y types a space, X switches the letters' case, Start
// hands the text over and Back closes the keyboard without a change. While it is open it takes the
// pad's input before anything else, so the window beneath does not act on the same presses.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vyr {

class VyrController;

class GUIPadKeyboard {
 public:
  // The keys' rows; the last row holds the commands, each a cell of its own.
  enum Command : int { TYPE = 0, SHIFT, SPACE, DELETE, DONE };
  struct Key {
    Command command = TYPE;
    char lower = 0, upper = 0;  // what TYPE types
    int span = 1;               // cells wide
  };
  static constexpr int kColumns = 10;
  // The stick, held over half its travel, steps once and then every kRepeatStep after kRepeatDelay.
  static constexpr float kRepeatDelay = 0.4f, kRepeatStep = 0.12f;

  // True while the pad is the active input: text boxes then open this keyboard.
  static bool PadInUse();
  // The open keyboard, or null.
  static GUIPadKeyboard* Current();
  // Opens the keyboard (again) over the screen with the box's text and the description as its title.
  static void Open(uint32_t maxLength, const std::string& existing, const std::string& description);
  static void Close();
  // The text handed over by Start or Done: once, then an empty text until the next hand-over.
  static std::string TakeSubmitted();
  // The open keyboard's frame, before the screens update; it closes unchanged once the pad is no
  // longer the active input (the player types on the keyboard then).
  static void UpdateCurrent(float dt);
  static void RenderCurrent();

  static const std::vector<std::vector<Key>>& Rows();

  // The selected key: row and the first cell of the key within it.
  int Row() const { return row_; }
  int Cell() const { return cell_; }
  const Key& Selected() const;
  const std::string& Text() const { return text_; }
  const std::string& Description() const { return description_; }
  bool IsUpperCase() const { return upper_; }
  bool IsSubmitted() const { return submitted_; }
  uint32_t MaxLength() const { return maxLength_; }

  // One step over the grid; the row keeps the column as near as its keys allow.
  void Move(int dx, int dy);
  // What A does on the selected key.
  void Activate();
  void Type(char c);
  void DeleteLast();
  void Submit();

 private:
  GUIPadKeyboard(uint32_t maxLength, std::string existing, std::string description);
  void HandlePad(VyrController& pad, float dt);
  void Render() const;

  std::string text_, description_;
  uint32_t maxLength_ = 0;
  int row_ = 1, cell_ = 0;
  bool upper_ = false, submitted_ = false;
  int heldDirection_ = 0;
  float heldTime_ = 0, repeatTime_ = 0;
  StrongRef<Object> font_, titleFont_;
};

}  // namespace Vyr
