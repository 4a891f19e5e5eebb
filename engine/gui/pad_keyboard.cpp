/*
 * Holds at most one open keyboard in a function-local static and runs it once a frame:
 * UpdateCurrent turns the active pad's state into moves and edits, then blanks that input, and
 * RenderCurrent draws the result. The selection is a row and a cell column, which drawing and
 * activation both resolve to a key through KeyAt. Handed-over text goes into a second static,
 * which outlives the keyboard. Opening a keyboard clears that text, and TakeSubmitted empties it.
 */
#include "engine/gui/pad_keyboard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/app_hooks.h"
#include "engine/gui/utf8_text.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/text_markup.h"

namespace Vyr {

namespace {

using Key = GUIPadKeyboard::Key;
using Pad = VyrController;

constexpr const char* kKeyFont = "fonts\\tiresias18pt.vyr_fnt";
constexpr const char* kTitleFont = "fonts\\tiresias24pt.vyr_fnt";
// The panel in design units at 1280 wide, scaled with the screen's width.
constexpr float kCellSize = 64.0f, kCellGap = 8.0f, kPadding = 24.0f, kTitleHeight = 44.0f, kTextHeight = 52.0f;
constexpr uint32_t kDim = 0xB0000000u, kPanel = 0xF0202830u, kTextField = 0xFF0C1014u, kKeyColour = 0xFF3A4654u,
                   kSelectedColour = 0xFFE0B040u, kLabel = 0xFFF2F2F2u, kSelectedLabel = 0xFF101010u,
                   kTitleColour = 0xFFE8D8A8u, kHintColour = 0xFFA8B0B8u;

// Walks `lower` up to its terminator and reads `upper` at the same index, so `upper` must be at
// least as long. Each byte becomes a key, which limits the strings to single-byte characters.
std::vector<Key> Letters(const char* lower, const char* upper) {
  std::vector<Key> row;
  for (size_t i = 0; lower[i]; ++i) row.push_back({GUIPadKeyboard::TYPE, lower[i], upper[i], 1});
  return row;
}

std::unique_ptr<GUIPadKeyboard>& OpenKeyboard() {
  static std::unique_ptr<GUIPadKeyboard> open;
  return open;
}

// Kept outside the keyboard object because UpdateCurrent destroys the keyboard in the same frame
// in which the text is submitted.
std::string& Submitted() {
  static std::string text;
  return text;
}

// The stick's or the d-pad's direction this frame: 1 left, 2 up, 3 right, 4 down, 0 none.
int HeldDirection(const Pad& pad) {
  // The d-pad is asked before the stick, and the order of these tests decides when two buttons are
  // held: left with up counts as left.
  if (pad.buttons[Pad::BUTTON_DPAD_LEFT] & KEY_HELD) return 1;
  if (pad.buttons[Pad::BUTTON_DPAD_UP] & KEY_HELD) return 2;
  if (pad.buttons[Pad::BUTTON_DPAD_RIGHT] & KEY_HELD) return 3;
  if (pad.buttons[Pad::BUTTON_DPAD_DOWN] & KEY_HELD) return 4;
  const float x = pad.leftStickX, y = pad.leftStickY;
  if (std::max(std::fabs(x), std::fabs(y)) < 0.5f) return 0;
  // A tie goes to the horizontal axis: x 0.6 with y -0.6 gives 3, right. Positive y is up.
  if (std::fabs(x) >= std::fabs(y)) return x < 0 ? 1 : 3;
  return y > 0 ? 2 : 4;
}

bool Pressed(const Pad& pad, int button) { return (pad.buttons[button] & KEY_PRESSED) != 0; }

// The first cell of each key of a row.
std::vector<int> FirstCells(const std::vector<Key>& row) {
  // The command row with spans 2, 4, 2, 2 gives the first cells 0, 2, 6, 8.
  std::vector<int> cells;
  int at = 0;
  for (const Key& key : row) {
    cells.push_back(at);
    at += key.span;
  }
  return cells;
}

// The key of a row that covers column `column` (the last one past the row's end).
int KeyAt(const std::vector<Key>& row, int column) {
  // Column 5 of the command row: SHIFT ends before cell 2, SPACE covers cells 2 to 5, so the
  // result is 1. An empty row would give -1, so each row needs at least one key.
  int at = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    if (column < at + row[i].span) return static_cast<int>(i);
    at += row[i].span;
  }
  return static_cast<int>(row.size()) - 1;
}

std::string Localized(const char* id) { return Root::Get()->GetStringTable().GetString(id); }

// SHIFT is labelled with the case it switches to, not the one in force. Typed characters are
// escaped so that one with a meaning in text markup is shown as itself.
std::string KeyLabel(const Key& key, bool upper) {
  switch (key.command) {
    case GUIPadKeyboard::SHIFT: return upper ? "abc" : "ABC";
    case GUIPadKeyboard::SPACE: return Localized("pad_keyboard_space");
    case GUIPadKeyboard::DELETE: return Localized("pad_keyboard_delete");
    case GUIPadKeyboard::DONE: return Localized("pad_keyboard_done");
    case GUIPadKeyboard::TYPE: break;
  }
  return TextMarkup::Escape(std::string(1, upper ? key.upper : key.lower));
}

}  // namespace

const std::vector<std::vector<Key>>& GUIPadKeyboard::Rows() {
  // Each row must fill kColumns cells, since Render sizes the panel from that constant: ten letter
  // keys of span 1, or commands of 2 + 4 + 2 + 2.
  static const std::vector<std::vector<Key>> rows = {
      Letters("1234567890", "!?#$%&*()="),
      Letters("qwertyuiop", "QWERTYUIOP"),
      Letters("asdfghjkl@", "ASDFGHJKL@"),
      Letters("zxcvbnm.-_", "ZXCVBNM,'+"),
      {{SHIFT, 0, 0, 2}, {SPACE, 0, 0, 4}, {DELETE, 0, 0, 2}, {DONE, 0, 0, 2}},
  };
  return rows;
}

GUIPadKeyboard::GUIPadKeyboard(uint32_t maxLength, std::string existing, std::string description)
    : text_(Utf8Text::Valid(existing)), description_(std::move(description)), maxLength_(maxLength) {
  // A maximum of 0 means no limit. An existing text that is too long is cut at the start, so the
  // length checks in Type begin from a text within the limit.
  if (maxLength_ > 0 && Utf8Text::Length(text_) > maxLength_) text_ = Utf8Text::Prefix(text_, maxLength_);
  AppRenderer& renderer = GetAppRenderer();
  font_ = AdoptRef(renderer.LoadFont(kKeyFont));
  titleFont_ = AdoptRef(renderer.LoadFont(kTitleFont));
}

// Without a root there is no input state to ask, and the answer is false.
bool GUIPadKeyboard::PadInUse() {
  Root* root = Root::Instance();
  return root && root->GetInputState().padMode && root->GetInputState().activePad;
}

GUIPadKeyboard* GUIPadKeyboard::Current() { return OpenKeyboard().get(); }

void GUIPadKeyboard::Open(uint32_t maxLength, const std::string& existing, const std::string& description) {
  // A text submitted earlier but never taken must not pass for the answer of the keyboard opened
  // now.
  Submitted().clear();
  // The constructor is private, so std::make_unique could not call it. Replacing the pointer also
  // drops a keyboard that is still open, without submitting its text.
  OpenKeyboard().reset(new GUIPadKeyboard(maxLength, existing, description));
  Log(LOG_INFO, "Pad keyboard opened for '%s'", description.c_str());
}

void GUIPadKeyboard::Close() { OpenKeyboard().reset(); }

// An empty result can mean that nothing was handed over or that an empty text was submitted; the
// two look alike to the caller.
std::string GUIPadKeyboard::TakeSubmitted() {
  std::string text;
  text.swap(Submitted());
  return text;
}

const Key& GUIPadKeyboard::Selected() const {
  const std::vector<Key>& row = Rows()[static_cast<size_t>(row_)];
  return row[static_cast<size_t>(KeyAt(row, cell_))];
}

void GUIPadKeyboard::Move(int dx, int dy) {
  const auto& rows = Rows();
  const int count = static_cast<int>(rows.size());
  // Adding `count` before the modulo keeps the result from going negative: up from row 0 gives (0
  // - 1 + 5) % 5 = 4, the command row.
  if (dy != 0) {
    // The column is kept: a wide key is left at the column it was entered by.
    row_ = (row_ + dy + count) % count;
    const std::vector<Key>& row = rows[static_cast<size_t>(row_)];
    // The column becomes the first cell of the key reached: down from column 5 lands on SPACE and
    // stores 2, so a further step up goes to column 2.
    cell_ = FirstCells(row)[static_cast<size_t>(KeyAt(row, cell_))];
  }
  if (dx != 0) {
    const std::vector<Key>& row = rows[static_cast<size_t>(row_)];
    const std::vector<int> cells = FirstCells(row);
    const int keys = static_cast<int>(row.size());
    // Sideways steps count keys, not cells, and wrap within the row: right from DONE is (3 + 1 +
    // 4) % 4 = 0, SHIFT at cell 0.
    const int at = (KeyAt(row, cell_) + dx + keys) % keys;
    cell_ = cells[static_cast<size_t>(at)];
  }
}

void GUIPadKeyboard::Type(char c) {
  // At the limit the character is dropped without a sign to the player.
  if (maxLength_ > 0 && Utf8Text::Length(text_) >= maxLength_) return;
  text_ += c;
}

void GUIPadKeyboard::DeleteLast() {
  const size_t length = Utf8Text::Length(text_);
  // Shortens by a whole character rather than a byte, so a multi-byte letter from the box's
  // existing text is not split. An empty text stays as it is.
  if (length > 0) text_ = Utf8Text::Prefix(text_, length - 1);
}

// Only copies the text and sets a flag. Closing here would destroy the object while HandlePad is
// still running on it, so UpdateCurrent does that afterwards.
void GUIPadKeyboard::Submit() {
  Submitted() = text_;
  submitted_ = true;
  Log(LOG_INFO, "Pad keyboard handed over %zu characters", Utf8Text::Length(text_));
}

void GUIPadKeyboard::Activate() {
  const Key& key = Selected();
  switch (key.command) {
    case TYPE: Type(upper_ ? key.upper : key.lower); break;
    case SHIFT: upper_ = !upper_; break;
    case SPACE: Type(' '); break;
    case DELETE: DeleteLast(); break;
    case DONE: Submit(); break;
  }
}

void GUIPadKeyboard::HandlePad(Pad& pad, float dt) {
  const int direction = HeldDirection(pad);
  bool step = false;
  // Any change of direction, release included, restarts both timers, so rolling from left to up
  // steps at once.
  if (direction != heldDirection_) {
    heldDirection_ = direction;
    heldTime_ = repeatTime_ = 0;
    step = direction != 0;
  } else if (direction != 0) {
    heldTime_ += dt;
    if (heldTime_ >= kRepeatDelay) {
      repeatTime_ += dt;
      // At most one step is made per frame and the rest of the time is carried over: with dt 0.05
      // the third repeat frame reaches 0.15, steps and keeps 0.03.
      if (repeatTime_ >= kRepeatStep) {
        repeatTime_ -= kRepeatStep;
        step = true;
      }
    }
  }
  if (step) {
    // Indexed by HeldDirection's codes; up is dy -1 because row 0 is the top row.
    static constexpr int kDx[] = {0, -1, 0, 1, 0}, kDy[] = {0, 0, -1, 0, 1};
    Move(kDx[direction], kDy[direction]);
  }
  // Buttons act after the move, so A pressed in the frame of a step uses the newly selected key.
  // Start comes last and hands over the edits made just before it.
  if (Pressed(pad, Pad::BUTTON_A)) Activate();
  if (Pressed(pad, Pad::BUTTON_B)) DeleteLast();
  if (Pressed(pad, Pad::BUTTON_Y)) Type(' ');
  if (Pressed(pad, Pad::BUTTON_X)) upper_ = !upper_;
  if (Pressed(pad, Pad::BUTTON_START)) Submit();
}

void GUIPadKeyboard::UpdateCurrent(float dt) {
  GUIPadKeyboard* keyboard = Current();
  if (!keyboard) return;
  InputState& input = Root::Get()->GetInputState();
  Pad* pad = input.activePad;
  // Returns before the input is blanked, so the screens beneath still get this frame's input.
  if (!input.padMode || !pad) {
    Log(LOG_INFO, "Pad keyboard closed: the pad is no longer in use");
    Close();
    return;
  }
  const bool cancel = Pressed(*pad, Pad::BUTTON_BACK);
  // Back skips the whole handling, so Start pressed in the same frame does not submit.
  if (!cancel) keyboard->HandlePad(*pad, dt);
  // The screens beneath see none of this frame's pad input: the keyboard took it.
  for (Pad* each : input.controllers) {
    if (!each) continue;
    // Must follow HandlePad, which reads these bits. KEY_HELD is left alone; only new presses are
    // hidden, on every controller and not just the active one.
    for (uint8_t& button : each->buttons) button &= static_cast<uint8_t>(~KEY_PRESSED);
    each->leftStickX = each->leftStickY = each->rightStickX = each->rightStickY = 0;
  }
  input.blocked = 1;
  // Closing comes last because it frees `keyboard`, and so the press that closes it is also kept
  // from the screens beneath.
  if (cancel || keyboard->submitted_) Close();
}

void GUIPadKeyboard::RenderCurrent() {
  if (const GUIPadKeyboard* keyboard = Current()) keyboard->Render();
}

void GUIPadKeyboard::Render() const {
  AppRenderer& r = GetAppRenderer();
  const GraphicsSettings& screen = Root::Get()->GetSettings();
  const float w = static_cast<float>(screen.DesignWidth()), h = static_cast<float>(screen.DesignHeight());
  // Width alone sets the scale: at 1920 it is 1.5 and a cell is 96 wide and high.
  const float scale = w / 1280.0f;
  const float cell = kCellSize * scale, gap = kCellGap * scale, pad = kPadding * scale;
  const auto& rows = Rows();
  // At scale 1 the grid is 10 * 64 + 9 * 8 = 712 wide and the panel 760, with one gap fewer than
  // there are columns.
  const float gridW = kColumns * cell + (kColumns - 1) * gap;
  const float gridH = static_cast<float>(rows.size()) * cell + static_cast<float>(rows.size() - 1) * gap;
  const float panelW = gridW + 2 * pad;
  const float panelH = pad + kTitleHeight * scale + kTextHeight * scale + pad + gridH + pad + kTitleHeight * scale * 0.6f;
  // Centred sideways and set one padding above the bottom edge.
  const float left = (w - panelW) / 2, top = h - panelH - pad;
  r.SetRenderMode(1);
  r.UnbindTexture();
  r.FillScreen(false, 0, kDim);
  r.DrawRect(left, top, left + panelW, top + panelH, kPanel);
  float y = top + pad;
  if (titleFont_)
    r.DrawTextInRect(titleFont_.Get(), left + pad, y, left + panelW - pad, y + kTitleHeight * scale, 0,
                     TEXT_CENTER | TEXT_VCENTER | TEXT_CLIP, TextMarkup::Escape(description_), kTitleColour, 1.0f);
  y += kTitleHeight * scale;
  r.UnbindTexture();  // the title's glyphs leave their texture bound
  r.DrawRect(left + pad, y, left + panelW - pad, y + kTextHeight * scale - 8 * scale, kTextField);
  // The underscore marks the end of the text, where typing goes on; it is added after escaping.
  if (font_)
    r.DrawTextInRect(font_.Get(), left + pad + 12 * scale, y, left + panelW - pad - 12 * scale,
                     y + kTextHeight * scale - 8 * scale, 0, TEXT_VCENTER | TEXT_CLIP,
                     TextMarkup::Escape(text_) + "_", kLabel, 1.0f);
  y += kTextHeight * scale + pad;
  for (size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
    const std::vector<Key>& row = rows[rowIndex];
    const std::vector<int> cells = FirstCells(row);
    for (size_t i = 0; i < row.size(); ++i) {
      const float x0 = left + pad + static_cast<float>(cells[i]) * (cell + gap);
      // A wide key also covers the gaps between its cells: SPACE is 4 * 64 + 3 * 8 = 280 wide at
      // scale 1, so the usual gap of 8 remains before DELETE.
      const float x1 = x0 + static_cast<float>(row[i].span) * cell + static_cast<float>(row[i].span - 1) * gap;
      const bool selected = static_cast<int>(rowIndex) == row_ && static_cast<int>(i) == KeyAt(row, cell_);
      r.UnbindTexture();
      r.DrawRect(x0, y, x1, y + cell, selected ? kSelectedColour : kKeyColour);
      if (font_)
        r.DrawTextInRect(font_.Get(), x0, y, x1, y + cell, 0, TEXT_CENTER | TEXT_VCENTER, KeyLabel(row[i], upper_),
                         selected ? kSelectedLabel : kLabel, 1.0f);
    }
    y += cell + gap;
  }
  if (font_)
    r.DrawTextInRect(font_.Get(), left + pad, y, left + panelW - pad, y + kTitleHeight * scale * 0.6f, 0,
                     TEXT_CENTER | TEXT_VCENTER, Localized("pad_keyboard_hint"), kHintColour, 1.0f);
}

}  // namespace Vyr
