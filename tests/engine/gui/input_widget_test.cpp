// Text entry: UTF-8 editing at the caret through the root's character receivers, the character
// filter, the maximum length, and what the parents and the drawer are told.
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_input_widget.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

// Feeds single character values to a text field through the fixture's Type and checks the label,
// the codes reaching the current drawer and the events reaching a log linked to the field. SetUp
// makes both recorders and one field, and the logs keep growing until a test clears them, so
// counts cover everything since the last clear. Tests that need more than letters and digits first
// open the filter with a list holding just 0. A field made later in a test takes the characters
// away from the one made in SetUp.
class Field : public Vyr::GUIInputWidget {
 public:
  explicit Field(std::string name = "field") : GUIInputWidget(std::move(name), {}) {}
};

class NotingDrawer : public Vyr::GUIProtoDrawer {
 public:
  // Records the code and leaves it as it came, although it is passed by reference. In these tests
  // 11 goes with an edit, 12 with a refusal at the length limit and 13 with Enter.
  void NotifyWidget(Vyr::GUIWidget*, int& code, Vyr::Point3D<float>, int) override { codes.push_back(code); }
  std::vector<int> codes;
};

class InputWidgetTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    drawer = new NotingDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    field = new Field();
    // The test's own reference keeps the field alive until TearDown, whatever the log does with
    // it.
    field->AddRef();
    events.LinkChild(field, 0, false);
  }
  void TearDown() override {
    // Unlinked while the field is still referenced, so the log never holds a destroyed child; the
    // fixture comes down last.
    events.UnlinkChild(field, 0);
    field->Release();
    GuiFixture::TearDown();
  }
  NotingDrawer* drawer = nullptr;
  Field* field = nullptr;
  EventLog events;
};

TEST_F(InputWidgetTest, TypingEditsCodePointsAtTheCaret) {
  struct Case {
    const char* name;
    const char* before;
    // Counted in characters back from the end: 0 is behind the last one and -1 just before it.
    // With é and z, -1 lies behind both bytes of é, not between them.
    int32_t cursor;
    uint32_t typed;
    const char* after;
  };
  // é is two bytes, € three, 🙂 four.
  const Case cases[] = {
      {"append", "ab", 0, 'c', "abc"},
      {"insert before the last", "ab", -1, 'x', "axb"},
      {"insert at the start", "ab", -2, 'x', "xab"},
      {"insert after a two-byte character", "\xC3\xA9z", -1, 'q', "\xC3\xA9qz"},
      {"insert a three-byte character", "ab", -1, 0x20AC, "a\xE2\x82\xAC" "b"},
      {"insert a four-byte character", "\xC3\xA9", 0, 0x1F642, "\xC3\xA9\xF0\x9F\x99\x82"},
      {"backspace at the end", "a\xE2\x82\xAC", 0, 8, "a"},
      {"backspace in the middle", "\xC3\xA9\xF0\x9F\x99\x82z", -1, 8, "\xC3\xA9z"},
      {"backspace at the start removes nothing", "ab", -2, 8, "ab"},
  };
  // The factory set would refuse the euro sign and the emoji.
  field->SetAllowedCodePoints({0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetLabel(c.before);
    field->SetCursorOffset(c.cursor);
    // Cleared after the label is set, so only the keystroke is counted.
    events.entries.clear();
    drawer->codes.clear();
    Type(c.typed);
    EXPECT_EQ(field->GetLabel(), c.after);
    // The backspace at the start is expected to report too: with a text present, 11 and
    // TextChanged come even though no character goes.
    EXPECT_EQ(drawer->codes, (std::vector<int>{11}));
    EXPECT_EQ(events.Count(&Vyr::GUIEventTextChanged), 1u);
  }
}

TEST_F(InputWidgetTest, EnterActivatesAndBackspaceOnEmptyTextDoesNothing) {
  Type(13);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u) << "also with an empty text";
  EXPECT_EQ(drawer->codes, (std::vector<int>{13}));
  Type(8);
  // Still one each, both from Enter: backspace on an empty label stays silent.
  EXPECT_EQ(events.entries.size(), 1u);
  EXPECT_EQ(drawer->codes.size(), 1u);
}

TEST_F(InputWidgetTest, TheFilterAcceptsListedCharactersOnlyAndNeverABackslash) {
  Type(' ');
  Type('\\');
  Type(0xE9);
  EXPECT_EQ(field->GetLabel(), "") << "the factory set holds letters and digits only";
  Type('Z');
  Type('7');
  EXPECT_EQ(field->GetLabel(), "Z7");

  field->SetAllowedCodePoints({0});
  Type(' ');
  Type(0xE9);
  Type('\\');
  EXPECT_EQ(field->GetLabel(), "Z7 \xC3\xA9") << "[0] allows everything but the backslash";

  // The argument is read as UTF-8, so its three bytes give two code points, kept in the order
  // written.
  field->SetAllowedChars("\xC3\xA9x");
  EXPECT_EQ(field->GetAllowedChars(), (std::vector<uint32_t>{0xE9, 'x'}));
  field->SetAllowedChars("");
  Type('x');
  EXPECT_EQ(field->GetLabel(), "Z7 \xC3\xA9") << "an empty set allows nothing";
  EXPECT_EQ(events.Count(&Vyr::GUIEventTextLimitReached), 0u);
}

TEST_F(InputWidgetTest, ValuesThatAreNotCharactersAreDropped) {
  field->SetAllowedCodePoints({0});
  // A surrogate, and the first value past Unicode's last code point 0x10FFFF. The filter is open,
  // so it is not what stops them.
  Type(0xD800);
  Type(0x110000);
  EXPECT_EQ(field->GetLabel(), "");
  EXPECT_TRUE(events.entries.empty());
}

TEST_F(InputWidgetTest, TheMaximumLengthRefusesAndCuts) {
  field->SetMaxLabelLength(3);
  for (char c : std::string("abcd")) Type(static_cast<uint32_t>(c));
  EXPECT_EQ(field->GetLabel(), "abc");
  EXPECT_EQ(events.Count(&Vyr::GUIEventTextLimitReached), 1u);
  EXPECT_EQ(drawer->codes.back(), 12);

  // Six bytes but three characters, which fit the limit of 3 set above.
  field->SetLabel("\xC3\xA9\xC3\xA8\xC3\xAA");
  events.entries.clear();
  drawer->codes.clear();
  field->SetMaxLabelLength(2);
  EXPECT_EQ(field->GetLabel(), "\xC3\xA9\xC3\xA8") << "two characters, four bytes";
  EXPECT_EQ(events.Count(&Vyr::GUIEventTextChanged), 1u);
  EXPECT_TRUE(drawer->codes.empty()) << "cutting does not notify the drawer";

  // Zero is a real limit here: it empties the label, and the first character typed is already
  // refused.
  field->SetMaxLabelLength(0);
  events.entries.clear();
  Type('a');
  EXPECT_EQ(field->GetLabel(), "");
  EXPECT_EQ(events.Count(&Vyr::GUIEventTextLimitReached), 1u);
}

TEST_F(InputWidgetTest, ABrokenLabelIsRepairedByTheFirstEditInsteadOfOverrun) {
  field->SetAllowedCodePoints({0});
  field->SetLabel(std::string("ab\xF0", 3));  // a cut four-byte sequence at the end
  // The lone lead byte counts as one character, so backspace takes that single byte and not the
  // four it announces.
  EXPECT_EQ(field->GetTextLength(), 3u);
  Type(8);
  EXPECT_EQ(field->GetLabel(), "ab");
}

TEST_F(InputWidgetTest, TheNewestFieldReceivesCharactersFirstAndKeepsThem) {
  auto* second = new Field("second");
  second->AddRef();
  second->SetAllowedCodePoints({0});
  field->SetAllowedCodePoints({0});
  Type('q');
  EXPECT_EQ(second->GetLabel(), "q");
  EXPECT_EQ(field->GetLabel(), "") << "a receiver keeps every character";
  // The older field goes first; the newer one must stay in the list.
  auto* third = new Field("third");
  third->AddRef();
  third->SetAllowedCodePoints({0});
  second->Release();
  Type('r');
  EXPECT_EQ(third->GetLabel(), "r");
  // With both later fields gone, the field from SetUp is the newest again and gets its first
  // character.
  third->Release();
  Type('s');
  EXPECT_EQ(field->GetLabel(), "s") << "destroyed fields left the list";
}

TEST_F(InputWidgetTest, TextChangedReachesTheInnerOwnerOnlyWhileActivationClimbs) {
  auto* outer = new Vyr::GUIWidget("outer");
  outer->AddRef();
  auto* inner = new Vyr::GUIWidget("inner");
  // Created after the fixture's field, so the characters typed below go to this one.
  auto* own = new Field("own");
  own->SetAllowedCodePoints({0});
  outer->InsertObject(inner);
  inner->InsertObject(own);
  EventLog top;
  top.LinkChild(outer, 0, false);
  Type('a');
  Type(13);
  // The log sits above outer, two levels over the field: the text change stops before it, while
  // Enter passes through inner and outer.
  EXPECT_EQ(top.Count(&Vyr::GUIEventTextChanged), 0u);
  EXPECT_EQ(top.Count(&Vyr::GUIEventActivated), 1u);
  top.UnlinkChild(outer, 0);
  outer->Release();
}

}  // namespace
}  // namespace GuiTest
