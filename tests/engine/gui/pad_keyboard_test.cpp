// The pad's on-screen keyboard: moving over its grid, what each pad button does, that it takes the
// pad's input from the screens beneath it while open, when it closes, and what it draws.
#include "engine/gui/pad_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/string_table.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::GUIPadKeyboard;
using Pad = Vyr::VyrController;

// Keeps the rectangles and texts drawn; fonts load as plain objects.
class KeyboardRenderer : public Vyr::AppRenderer {
 public:
  struct Text {
    std::string text;
    uint32_t argb;
  };
  struct Rect {
    float left, top, right, bottom;
    uint32_t argb;
  };
  // Takes a reference before returning the object. A plain object will do as a font, because the
  // text call below ignores it.
  Vyr::Object* LoadFont(const std::string& name) override {
    auto* font = new Vyr::Object(name);
    font->AddRef();
    return font;
  }
  void DrawTextInRect(Vyr::Object*, float, float, float, float, float, uint32_t, const std::string& text,
                      uint32_t argb, float) override {
    texts.push_back({text, argb});
  }
  void DrawRect(float l, float t, float r, float b, uint32_t argb) override { rects.push_back({l, t, r, b, argb}); }
  std::vector<Text> texts;
  std::vector<Rect> rects;
};

class PadKeyboardTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::InputState& input = root->GetInputState();
    // The root gets plain pointers to members of this fixture, which is why TearDown has to clear
    // them again.
    input.controllers = {&pad};
    input.activePad = &pad;
    input.padMode = 1;
    Vyr::SetAppRenderer(&renderer);
  }
  void TearDown() override {
    // The open keyboard is reached through static calls and is not owned by the fixture, so it has
    // to be closed here or the next test would find it open.
    GUIPadKeyboard::Close();
    // The result is dropped on purpose: a submitted text is handed out once, so taking it here
    // keeps it from the next test.
    GUIPadKeyboard::TakeSubmitted();
    Vyr::InputState& input = root->GetInputState();
    input.controllers.clear();
    input.activePad = nullptr;
    input.padMode = 0;
    Vyr::SetAppRenderer(nullptr);
    // Last, since the lines above still use the root.
    FreshRootTest::TearDown();
  }
  // One frame with `button` going down (and held for it), its edges cleared afterwards.
  void Frame(int button = -1, float dt = 0.05f) {
    if (button >= 0) pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    GUIPadKeyboard::UpdateCurrent(dt);
    // An edge lasts one frame, so it is cleared on every button, while the held bit of a button
    // that the test set itself survives.
    for (uint8_t& b : pad.buttons) b &= static_cast<uint8_t>(~(Vyr::KEY_PRESSED | Vyr::KEY_RELEASED));
    if (button >= 0) pad.buttons[button] = 0;
    // An open keyboard marks the input as blocked during its update; the next frame has to start
    // without that mark.
    root->GetInputState().blocked = 0;
  }
  // Walks the selection to the key that types `c` in the current case, then A.
  void TypeByPad(char c) {
    GUIPadKeyboard* keyboard = GUIPadKeyboard::Current();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(keyboard, nullptr);
    const auto& rows = GUIPadKeyboard::Rows();
    // The running cell adds up the spans of the keys passed, because Cell() gives a key's first
    // column and not its index. In the command row, for example, Delete follows Space but starts
    // at column 6, as Space covers 2 to 5.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
      for (int i = 0, cell = 0; i < static_cast<int>(rows[row].size()); cell += rows[row][i].span, ++i) {
        const GUIPadKeyboard::Key& key = rows[row][i];
        // Only the character of the current case matches. Asking for 'I' while the keyboard is in
        // lower case finds no key and ends in the failure below, so a test presses X first.
        if (key.command != GUIPadKeyboard::TYPE || (keyboard->IsUpperCase() ? key.upper : key.lower) != c) continue;
        while (keyboard->Row() != row) Frame(keyboard->Row() < row ? Pad::BUTTON_DPAD_DOWN : Pad::BUTTON_DPAD_UP);
        while (keyboard->Cell() != cell) Frame(keyboard->Cell() < cell ? Pad::BUTTON_DPAD_RIGHT : Pad::BUTTON_DPAD_LEFT);
        Frame(Pad::BUTTON_A);
        return;
      }
    FAIL() << "no key types " << c;
  }

  Pad pad;
  KeyboardRenderer renderer;
};

TEST_F(PadKeyboardTest, TheSelectionWrapsAndKeepsItsColumnAcrossTheWideCommandKeys) {
  struct Step {
    // The starting key and the one move made from it; dx counts keys and dy counts rows, with
    // positive values going right and down.
    int row, cell, dx, dy;
    int wantRow, wantCell;
    GUIPadKeyboard::Command wantCommand;
    // Compared for typing keys only; the rows for command keys put 0 here.
    char wantLower;
  };
  const Step steps[] = {
      {1, 0, 1, 0, 1, 1, GUIPadKeyboard::TYPE, 'w'},
      {1, 0, -1, 0, 1, 9, GUIPadKeyboard::TYPE, 'p'},      // wraps to the row's end
      {0, 9, 1, 0, 0, 0, GUIPadKeyboard::TYPE, '1'},       // and to its start
      {3, 5, 0, 1, 4, 2, GUIPadKeyboard::SPACE, 0},        // column 5 lies in the space bar
      {4, 2, 0, -1, 3, 2, GUIPadKeyboard::TYPE, 'c'},      // up from the bar: its first column
      {4, 2, 1, 0, 4, 6, GUIPadKeyboard::DELETE, 0},       // wide keys are one step each
      {4, 8, 1, 0, 4, 0, GUIPadKeyboard::SHIFT, 0},
      {0, 3, 0, -1, 4, 2, GUIPadKeyboard::SPACE, 0},       // up from the top row: the command row
      {4, 0, 0, 1, 0, 0, GUIPadKeyboard::TYPE, '1'},
  };
  GUIPadKeyboard::Open(0, "", "Name");
  GUIPadKeyboard* keyboard = GUIPadKeyboard::Current();
  ASSERT_NE(keyboard, nullptr);
  // The loops that reach the start go one way only and end because rows and columns wrap. The row
  // comes first, since a vertical move can also change the cell, as from column 5 into the space
  // bar at 2.
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "from " << step.row << "," << step.cell << " by " << step.dx << "," << step.dy);
    // Reach the start by moves of the keyboard's own.
    while (keyboard->Row() != step.row) keyboard->Move(0, 1);
    while (keyboard->Cell() != step.cell) keyboard->Move(1, 0);
    keyboard->Move(step.dx, step.dy);
    EXPECT_EQ(keyboard->Row(), step.wantRow);
    EXPECT_EQ(keyboard->Cell(), step.wantCell);
    EXPECT_EQ(keyboard->Selected().command, step.wantCommand);
    if (step.wantCommand == GUIPadKeyboard::TYPE) { EXPECT_EQ(keyboard->Selected().lower, step.wantLower); }
  }
}

TEST_F(PadKeyboardTest, PadButtonsTypeDeleteSpaceAndCapitalsWithinTheBoxsLimitAndStartHandsTheTextOver) {
  // The limit of 6 includes the two characters already there, so four more fit.
  GUIPadKeyboard::Open(6, "ab", "Your name");
  GUIPadKeyboard* keyboard = GUIPadKeyboard::Current();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Text(), "ab");
  EXPECT_EQ(keyboard->Description(), "Your name");
  TypeByPad('h');
  Frame(Pad::BUTTON_X);  // capitals
  TypeByPad('I');
  Frame(Pad::BUTTON_Y);  // a space
  EXPECT_EQ(keyboard->Text(), "abhI ");
  Frame(Pad::BUTTON_B);
  EXPECT_EQ(keyboard->Text(), "abhI");
  // Capitals are still on after the I, the space and the deletion, so no second press of X is
  // needed.
  TypeByPad('Q');
  TypeByPad('W');
  TypeByPad('E');  // past the limit of 6: refused
  EXPECT_EQ(keyboard->Text(), "abhIQW");
  // A held direction steps once, then repeats only after its delay.
  while (keyboard->Row() != 1) Frame(Pad::BUTTON_DPAD_DOWN);
  // The expected cells below are taken modulo the column count, so a start near the row's end,
  // where the selection wraps to 0, works too.
  const int cell = keyboard->Cell();
  // Frame would let go of the button after one update, so the hold is played by hand: one update
  // with the edge, then updates with the held bit alone.
  pad.buttons[Pad::BUTTON_DPAD_RIGHT] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  GUIPadKeyboard::UpdateCurrent(0.05f);
  pad.buttons[Pad::BUTTON_DPAD_RIGHT] = Vyr::KEY_HELD;
  for (int i = 0; i < 6; ++i) GUIPadKeyboard::UpdateCurrent(0.05f);  // 0.35 s
  EXPECT_EQ(keyboard->Cell(), (cell + 1) % GUIPadKeyboard::kColumns);
  for (int i = 0; i < 4; ++i) GUIPadKeyboard::UpdateCurrent(0.05f);  // 0.55 s: one repeat
  EXPECT_EQ(keyboard->Cell(), (cell + 2) % GUIPadKeyboard::kColumns);
  pad.buttons[Pad::BUTTON_DPAD_RIGHT] = 0;
  Frame();
  EXPECT_EQ(GUIPadKeyboard::TakeSubmitted(), "") << "nothing handed over before Start";
  // From here on the local pointer no longer stands for an open keyboard; the text is reached
  // through TakeSubmitted.
  Frame(Pad::BUTTON_START);
  EXPECT_EQ(GUIPadKeyboard::Current(), nullptr) << "Start closes the keyboard";
  EXPECT_EQ(GUIPadKeyboard::TakeSubmitted(), "abhIQW");
  EXPECT_EQ(GUIPadKeyboard::TakeSubmitted(), "") << "the text is handed over once";
}

TEST_F(PadKeyboardTest, AnExistingTextLongerThanTheLimitIsCutAndAnEmptiedTextIsHandedOverAsDone) {
  GUIPadKeyboard::Open(3, "abcdef", "");
  ASSERT_NE(GUIPadKeyboard::Current(), nullptr);
  EXPECT_EQ(GUIPadKeyboard::Current()->Text(), "abc");
  // Five presses for three characters: the last two meet an empty text, change nothing and leave
  // the keyboard open.
  for (int i = 0; i < 5; ++i) Frame(Pad::BUTTON_B);
  EXPECT_EQ(GUIPadKeyboard::Current()->Text(), "");
  // The Done key, reached by the pad, closes it as Start does.
  GUIPadKeyboard* keyboard = GUIPadKeyboard::Current();
  while (keyboard->Selected().command != GUIPadKeyboard::DONE) Frame(keyboard->Row() == 4 ? Pad::BUTTON_DPAD_RIGHT : Pad::BUTTON_DPAD_UP);
  // Opening selects q in row 1, so going up passes row 0 and wraps to the command row, where steps
  // to the right pass Space and Delete before Done.
  Frame(Pad::BUTTON_A);
  EXPECT_EQ(GUIPadKeyboard::Current(), nullptr);
}

TEST_F(PadKeyboardTest, WhileOpenItTakesThePadFromTheScreensBeneathAndBackOrAnotherDeviceClosesItUnchanged) {
  struct Case {
    const char* name;
    int button;
    bool leavePadMode;
  };
  for (const Case& c : {Case{"Back", Pad::BUTTON_BACK, false}, Case{"the mouse taking over", -1, true}}) {
    SCOPED_TRACE(c.name);
    // A limit of 0 does not refuse characters here, unlike in the input field: the text grows by
    // one below. Each opening starts again at q, so both passes of the loop expect the same
    // letter.
    GUIPadKeyboard::Open(0, "kept", "");
    ASSERT_NE(GUIPadKeyboard::Current(), nullptr);
    // A and a stick push reach the keyboard, and nothing after it in the frame.
    pad.buttons[Pad::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    pad.leftStickX = 0.9f;
    // Stick and button arrive in one update, and the stick is applied first; the other order would
    // type q.
    GUIPadKeyboard::UpdateCurrent(0.05f);
    EXPECT_EQ(pad.buttons[Pad::BUTTON_A] & Vyr::KEY_PRESSED, 0);
    EXPECT_EQ(pad.leftStickX, 0.0f);
    EXPECT_TRUE(root->GetInputState().blocked);
    EXPECT_EQ(GUIPadKeyboard::Current()->Text(), "keptw") << "the push stepped from q to w, and A typed it";
    // Done by hand because the update was called directly and not through Frame.
    pad.buttons[Pad::BUTTON_A] = 0;
    root->GetInputState().blocked = 0;
    if (c.leavePadMode) {
      // No button is involved: the next update sees that pad mode has ended and closes the
      // keyboard.
      root->GetInputState().padMode = 0;
      Frame();
      root->GetInputState().padMode = 1;
    } else {
      Frame(c.button);
    }
    EXPECT_EQ(GUIPadKeyboard::Current(), nullptr);
    EXPECT_EQ(GUIPadKeyboard::TakeSubmitted(), "") << "closed without handing anything over";
  }
}

TEST_F(PadKeyboardTest, DrawsTheDescriptionTheTypedTextAndTheSelectedKeyAboveTheDimmedScreen) {
  Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
  const std::string table = "pad_keyboard_space = \"Space\"\npad_keyboard_delete = \"Delete\"\n"
                            "pad_keyboard_done = \"Done\"\npad_keyboard_hint = \"A type\"\n";
  strings->Bytes().assign(table.begin(), table.end());
  // One entry for each of the four lines. The command labels and the hint expected below come from
  // this table by key, so loading has to precede the drawing.
  ASSERT_EQ(root->GetStringTable().Load(strings.Get()), 4);
  GUIPadKeyboard::Open(0, "a\\b", "E-mail address");
  GUIPadKeyboard::Current()->Move(1, 0);  // 'w'
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Vyr::GraphicsSettings display;
    // The design size equals the real size, so the rectangles can be compared with w and h
    // directly.
    display.width = display.designWidth = w;
    display.height = display.designHeight = h;
    ASSERT_TRUE(root->VyrInit(display));
    renderer.texts.clear();
    renderer.rects.clear();
    GUIPadKeyboard::RenderCurrent();
    std::vector<std::string> texts;
    uint32_t selectedColour = 0, otherColour = 0;
    for (const auto& t : renderer.texts) {
      texts.push_back(t.text);
      if (t.text == "w") selectedColour = t.argb;
      if (t.text == "q") otherColour = t.argb;
    }
    auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(has("E-mail address"));
    EXPECT_TRUE(has("a\\\\b_")) << "the typed text is drawn as written, its backslash escaped, with the caret";
    for (const char* label : {"q", "p", "1", "0", "@", "ABC", "Space", "Delete", "Done", "A type"})
      EXPECT_TRUE(has(label)) << label;
    EXPECT_NE(selectedColour, otherColour) << "the selected key's label stands out";
    // The panel, the text field and every key lie inside the screen.
    size_t keys = 0;
    for (const auto& row : GUIPadKeyboard::Rows()) keys += row.size();
    // One rectangle for each key, plus the panel and the text field. The selected key gets no
    // extra one.
    ASSERT_EQ(renderer.rects.size(), keys + 2);
    for (const auto& r : renderer.rects) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.right, static_cast<float>(w));
      EXPECT_LE(r.bottom, static_cast<float>(h));
      EXPECT_LT(r.left, r.right);
      EXPECT_LT(r.top, r.bottom);
    }
  }
}

}  // namespace
