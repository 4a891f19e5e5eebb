// Input boxes and key select boxes driven frame by frame: focus by click, caret keys with their
// auto-repeat, masks, multi-line Enter, the gamepad keyboard's text, and key capture with unique
// bindings.
#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::GUIInputbox;
using Vyr::GUIKeySelectBox;

constexpr int kLeft = 37, kRight = 39, kHome = 36, kEnd = 35;

class InputboxTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    box = Make<GUIInputbox>("box", 10);
    box->SetAllowedCodePoints({0});
  }
  void TearDown() override {
    for (Vyr::GUIWidget* w : owned) {
      events.UnlinkChild(w, 0);
      w->Release();
    }
    Vyr::GetGamepadKeyboard() = {};
    GuiFixture::TearDown();
  }
  template <class W>
  W* Make(const char* name, float y) {
    auto* w = new W(name, {10, y, 0}, {150, 15});
    w->AddRef();
    events.LinkChild(w, 0, false);
    owned.push_back(w);
    return w;
  }
  int Frame(Vyr::GUIWidget* w, float dt = 0.1f) {
    int result = w->UpdateWidget(dt, {});
    EndFrame(dt);
    return result;
  }
  int ClickOn(Vyr::GUIWidget* w, int x, int y) {
    MoveCursor(x, y);
    Press();
    int result = w->UpdateWidget(0.1f, {});
    EndFrame(0.1f);
    Release();
    return result;
  }
  void SetText(const char* text) {
    box->SetLabel(text);
    box->SetCursorOffset(0);
  }

  GUIInputbox* box = nullptr;
  std::vector<Vyr::GUIWidget*> owned;
  EventLog events;
};

TEST_F(InputboxTest, ClickFocusesAndOnlyTheFocusedBoxTypes) {
  Type('a');
  EXPECT_EQ(box->GetLabel(), "");
  EXPECT_TRUE(box->OnChar('a'));
  // No focus anywhere: the click takes it, puts the caret at the end and ends the update.
  box->SetCursorOffset(-3);
  EXPECT_EQ(ClickOn(box, 20, 15), 0);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(box));
  EXPECT_EQ(box->GetCursorOffset(), 0);
  Type('h');
  Type('i');
  EXPECT_EQ(box->GetLabel(), "hi");
  // A second click on the focused box is stored for the drawer.
  MoveCursor(25, 17);
  Press();
  EXPECT_EQ(box->UpdateWidget(0.1f, {}), 0);
  EXPECT_TRUE(box->WasClickedWhileFocused());
  EXPECT_EQ(box->GetClickPosition().x, 25);
  EXPECT_TRUE(Input().blocked);
  EndFrame();
  Release();

  // Another box held the focus: it moves, the caret and the input stay as they were.
  GUIInputbox* other = Make<GUIInputbox>("other", 40);
  other->SetCursorOffset(-1);
  other->SetLabel("xy");
  MoveCursor(20, 45);
  Press();
  EXPECT_EQ(other->UpdateWidget(0.1f, {}), 1);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(other));
  EXPECT_EQ(other->GetCursorOffset(), -1);
  EXPECT_FALSE(Input().blocked);
  EndFrame();
  Release();
  Type('z');
  EXPECT_EQ(box->GetLabel(), "hi");
  EXPECT_EQ(other->GetLabel(), "xzy");
  // A disabled box takes nothing.
  other->SetEnabled(false);
  Type('q');
  EXPECT_EQ(other->GetLabel(), "xzy");
}

TEST_F(InputboxTest, CaretKeysRepeatAfterHalfASecondOncePerFrame) {
  SetText("abcdefghijklmnopqrst");
  Vyr::GUIWidget::SetFocus(box);
  MoveCursor(600, 600);
  Press(kLeft);
  Frame(box);
  EXPECT_EQ(box->GetCursorOffset(), -1);
  EXPECT_FLOAT_EQ(box->GetBlinkTime(), 0.71f + 0.1f);
  for (int i = 0; i < 4; ++i) Frame(box);  // 0.4 s held
  EXPECT_EQ(box->GetCursorOffset(), -1);
  Frame(box);  // 0.5 s: the repeat time starts
  EXPECT_EQ(box->GetCursorOffset(), -2);
  // Long frames gather more than one step's time but step once each.
  Frame(box);
  Frame(box);
  EXPECT_EQ(box->GetCursorOffset(), -4);
  // Any other key stops the repeat after that frame's step.
  Press('A');
  Frame(box);
  Release('A');
  Frame(box);
  Frame(box);
  EXPECT_EQ(box->GetCursorOffset(), -5);
  Release(kLeft);
  Frame(box);

  // Left and Right together move left; the caret stays within the text.
  Press(kRight);
  Press(kLeft);
  Frame(box);
  EXPECT_EQ(box->GetCursorOffset(), -6);
  Release(kLeft);
  Release(kRight);
  Frame(box);
  Press(kEnd);
  Frame(box);
  Release(kEnd);
  EXPECT_EQ(box->GetCursorOffset(), 0);
  Press(kRight);
  Frame(box);
  Release(kRight);
  EXPECT_EQ(box->GetCursorOffset(), 0);
  Press(kHome);
  Frame(box);
  Release(kHome);
  EXPECT_EQ(box->GetCursorOffset(), -20);
  Press(kLeft);
  Frame(box);
  Release(kLeft);
  EXPECT_EQ(box->GetCursorOffset(), -20);

  // Without text navigation the keys do nothing.
  box->SetTextNavigation(false);
  Press(kEnd);
  Frame(box);
  Release(kEnd);
  EXPECT_EQ(box->GetCursorOffset(), -20);
}

TEST_F(InputboxTest, MaskedTextShowsOneStarPerCodePoint) {
  SetText("p\xC3\xA4ss");
  box->SetMasked(true);
  EXPECT_EQ(proto->GetInputboxDisplayText(box), "****");
  box->SetMasked(false);
  EXPECT_EQ(proto->GetInputboxDisplayText(box), "p\xC3\xA4ss");
}

TEST_F(InputboxTest, MultiLineTypesEnterAsALineFeed) {
  Vyr::GUIWidget::SetFocus(box);
  box->SetMultiLine(true);
  Type('a');
  Type(13);
  Type('b');
  EXPECT_EQ(box->GetLabel(), "a\nb");
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 0u);
  box->SetMultiLine(false);
  Type(13);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u);
}

// A gamepad keyboard that hands out its text once.
std::string gamepadText;
std::string gamepadExisting;
std::string gamepadDescription;

TEST_F(InputboxTest, GamepadKeyboardTextStaysAfterTheFrameItArrives) {
  Vyr::GUIGamepadKeyboard& pad = Vyr::GetGamepadKeyboard();
  pad.UsesGamepadTextInput = [] { return true; };
  pad.ShowGamepadTextInput = [](int, bool, uint32_t, const std::string& existing, const std::string& description) {
    gamepadExisting = existing;
    gamepadDescription = description;
  };
  pad.TakeGamepadText = [] { return std::exchange(gamepadText, std::string()); };
  SetText("old");
  box->SetGamepadInputDescription("Describe it");
  ClickOn(box, 20, 15);
  EXPECT_TRUE(box->IsWaitingForGamepadText());
  EXPECT_EQ(gamepadExisting, "old");
  EXPECT_EQ(gamepadDescription, "Describe it");
  MoveCursor(600, 600);
  Frame(box);
  EXPECT_EQ(box->GetLabel(), "old");
  gamepadText = "new text";
  Frame(box);
  EXPECT_EQ(box->GetLabel(), "new text");
  Frame(box);
  Frame(box);
  EXPECT_EQ(box->GetLabel(), "new text");
  // The box's own filter and length apply to the keyboard's text.
  box->SetMaxLabelLength(3);
  gamepadText = "abcdef";
  Frame(box);
  EXPECT_EQ(box->GetLabel(), "abc");
}

class KeySelectTest : public InputboxTest {
 protected:
  void Wait(GUIKeySelectBox* k) {
    ClickOn(k, 20, static_cast<int>(k->GetPosition().y) + 5);
    ASSERT_TRUE(Vyr::GUIWidget::HasFocus(k));
  }
  void PressKey(GUIKeySelectBox* k, int key) {
    MoveCursor(600, 600);
    Press(key);
    Frame(k);
    Release(key);
  }
};

TEST_F(KeySelectTest, CapturesKeysAndKeepsBindingsUnique) {
  GUIKeySelectBox* first = Make<GUIKeySelectBox>("first", 100);
  GUIKeySelectBox* second = Make<GUIKeySelectBox>("second", 130);
  EXPECT_TRUE(first->OnChar('x'));
  Wait(first);
  PressKey(first, 'A');
  EXPECT_EQ(first->GetKey(), 'A');
  EXPECT_EQ(first->GetLabel(), "A");
  EXPECT_EQ(Vyr::GUIWidget::GetFocus(), nullptr);
  Wait(second);
  PressKey(second, '7');
  EXPECT_EQ(second->GetLabel(), "7");
  // Taking the other box's key swaps the two.
  Wait(first);
  PressKey(first, '7');
  EXPECT_EQ(first->GetKey(), '7');
  EXPECT_EQ(second->GetKey(), 'A');
  EXPECT_EQ(second->GetLabel(), "A");
  // Without focus the box does not listen.
  PressKey(first, 'B');
  EXPECT_EQ(first->GetKey(), '7');
}

TEST_F(KeySelectTest, MouseControllerAndRefusedKeys) {
  GUIKeySelectBox* k = Make<GUIKeySelectBox>("k", 100);
  Wait(k);
  // A click on the waiting box binds the left button and waits again.
  ClickOn(k, 20, 105);
  EXPECT_EQ(k->GetKey(), 1);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(k));
  // A controller press binds the pads' code 255, which fits the key table's last entry.
  Vyr::VyrController pad;
  Input().controllers.push_back(&pad);
  pad.buttons[Vyr::VyrController::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  MoveCursor(600, 600);
  Frame(k);
  pad.buttons[Vyr::VyrController::BUTTON_A] = 0;
  Input().controllers.clear();
  EXPECT_EQ(k->GetKey(), GUIKeySelectBox::kPadKey);
  EXPECT_FALSE(Vyr::GUIWidget::HasFocus(k));
  // The input method's key is refused and the box keeps waiting; with Escape held it gives up.
  Wait(k);
  PressKey(k, GUIKeySelectBox::kImeProcessKey);
  EXPECT_TRUE(k->IsRefused());
  EXPECT_EQ(k->GetKey(), GUIKeySelectBox::kPadKey);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(k));
  // Escape held from an earlier frame; pressed in this one it would be the binding.
  Press(27);
  EndFrame();
  PressKey(k, GUIKeySelectBox::kImeProcessKey);
  Release(27);
  EXPECT_FALSE(Vyr::GUIWidget::HasFocus(k));
  EXPECT_EQ(k->GetKey(), GUIKeySelectBox::kPadKey);
  for (int i = 0; i < 25; ++i) Frame(k);
  EXPECT_FALSE(k->IsRefused());
}

TEST_F(KeySelectTest, TheLabelNamesTheKeyByItsIdThenByThePatternThenByItsCode) {
  Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
  const std::string text = "key_13 = \"Enter\"\nkey_unnamed = \"Key \\1\"\n";
  strings->Bytes().assign(text.begin(), text.end());
  ASSERT_EQ(root->GetStringTable().Load(strings.Get()), 2);
  const struct {
    uint8_t key;
    const char* prefix;
    const char* pattern;
    const char* label;
  } kCases[] = {{'Q', "key_", "key_unnamed", "Q"},   {'4', "", "", "4"},
                {13, "key_", "key_unnamed", "Enter"}, {112, "key_", "key_unnamed", "Key 112"},
                {112, "key_", "", "112"},             {0, "", "", "0"}};
  GUIKeySelectBox* k = Make<GUIKeySelectBox>("k", 100);
  for (const auto& c : kCases) {
    k->SetKeyNamePrefix(c.prefix);
    k->SetNamelessKeyPattern(c.pattern);
    k->SetKey(c.key);
    k->UpdateLabel();
    EXPECT_EQ(k->GetLabel(), c.label) << int(c.key) << " '" << c.prefix << "' '" << c.pattern << "'";
  }
  EXPECT_TRUE(root->GetStringTable().MissingNames().empty());
}

}  // namespace
}  // namespace GuiTest
