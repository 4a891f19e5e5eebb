// Automatic font size: font names taken apart, candidate names, the search for a smaller size of the
// family, the fit tests of text widgets, buttons and frame titles, and the cache of the last choice.
#include "dungeon/gui/widgets/auto_font.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "dungeon/gui/widgets/gui_text_widget_param.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/engine/gui/byte_record.h"

namespace DrawerTest {
namespace {

using Vyr::StrongRef;

// A font whose characters are as wide as its point size and whose lines are as high.
class SizedFont : public Vyr::Font {
 public:
  SizedFont(std::string name, int size) : Font(std::move(name)), size_(static_cast<float>(size)) {}
  int CountCharsBeyondWidth(float width, const char* text, float, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    // Whole characters only: a width of 145 at size 14 gives 10, so ten letters leave 0 beyond the
    // width and twelve leave 2.
    int fitting = static_cast<int>(width / size_);
    int length = static_cast<int>(std::string(text).size());
    return length > fitting ? length - fitting : 0;
  }
  float GetTextHeightInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    if (!(flags & Vyr::TEXT_WRAP)) return size_;
    // A rectangle narrower than one character still counts one per line, which keeps the division
    // below from dividing by zero. The line count rounds up: 20 letters at size 10 in a width of
    // 100 take (20 + 9) / 10 = 2 lines, 20 high.
    int perLine = std::max(1, static_cast<int>((rect.right - rect.left) / size_));
    int length = static_cast<int>(std::string(text).size());
    return size_ * static_cast<float>((length + perLine - 1) / perLine);
  }

 private:
  float size_;
};

class AutoFontTest : public DrawerFixture {
 protected:
  // Enters fonts of the family "fonts\\fontinNNpt.vyr_fnt" for each size, and the bold 15.
  void Family(const std::vector<int>& sizes) {
    for (int size : sizes) Enter("fonts\\fontin" + std::to_string(size) + "pt.vyr_fnt", size);
  }
  // The manager gets the font for lookups by name, and `fonts` holds a reference as well, so the
  // returned plain pointer stays valid until TearDown. The name and the measuring size are
  // independent: a test may enter a font whose name states another size, or none.
  Vyr::Font* Enter(const std::string& name, int size) {
    StrongRef<Vyr::Font> font(new SizedFont(name, size));
    Vyr::FontManager::Get()->InsertObject(font.Get());
    fonts.push_back(font);
    return font.Get();
  }
  // The usual starting font of a search. Its style word is dropped from the candidate names, so
  // the smaller sizes tried are the plain ones that Family enters.
  Vyr::Font* Own() { return Enter("fonts\\fontin15ptbold.vyr_fnt", 15); }
  // A text widget of one line without wrapping, `width` wide, with the text.
  StrongRef<Vyr::GUITextWidget> TextWidget(const std::string& text, float width, Vyr::Font* font) {
    // Without the wrap flag SizedFont reports a single line's height, at most 15 for the fonts
    // used here against a widget height of 40, so the width alone decides whether the text fits.
    StrongRef<Vyr::GUITextWidget> widget(
        new Vyr::GUITextWidget("text", text, false, nullptr, {}, Vyr::Color(0xFFFFFFFFu), 0, width, 40));
    widget->SetFont(font);
    return widget;
  }
  // How many font names the manager was asked for and did not have.
  size_t MissingFontRequests() {
    // Reads the log, which also holds whatever was reported earlier; a test that wants its own
    // requests alone clears the log before it searches.
    size_t n = 0;
    for (const std::string& line : log->lines)
      if (line.find("Font Resource <fonts\\") != std::string::npos && line.find("not found") != std::string::npos)
        ++n;
    return n;
  }
  void TearDown() override {
    // Members are destroyed after TearDown has run, so the references are dropped by hand here,
    // before the base fixture takes its own set-up apart.
    fonts.clear();
    DrawerFixture::TearDown();
  }
  std::vector<StrongRef<Vyr::Font>> fonts;
};

TEST(AutoFontNames, FontNamesTakenApart) {
  // The base is what stands before the digits, without a trailing "sc"; the suffix is what follows
  // them, without one style word. A name without digits or without an extension gives three empty
  // parts. A number too large for an int gives size 0 but keeps base and suffix, while 999999999
  // still fits and is taken as it stands.
  const struct {
    const char* name;
    const char* base;
    int size;
    const char* suffix;
  } cases[] = {
      {"fonts\\fontin15ptbold.vyr_fnt", "fonts\\fontin", 15, "pt.vyr_fnt"},
      {"fonts\\fontinsc28pt.vyr_fnt", "fonts\\fontin", 28, "pt.vyr_fnt"},
      {"fonts\\caudex14ptitalic.vyr_fnt", "fonts\\caudex", 14, "pt.vyr_fnt"},
      {"fonts\\tiresias24pt.vyr_fnt", "fonts\\tiresias", 24, "pt.vyr_fnt"},
      {"fonts\\noto17.vyr_fnt", "fonts\\noto", 17, ".vyr_fnt"},
      // Only the first style word goes.
      {"fonts\\f12ptbolditalic.vyr_fnt", "fonts\\f", 12, "ptitalic.vyr_fnt"},
      {"fonts\\emw_card.vyr_fnt", "", 0, ""},
      {"fonts\\tiresias24", "", 0, ""},
      {"fonts\\big99999999999pt.vyr_fnt", "fonts\\big", 0, "pt.vyr_fnt"},
      {"fonts\\title999999999pt.vyr_fnt", "fonts\\title", 999999999, "pt.vyr_fnt"},
  };
  for (const auto& c : cases) {
    EmwFontSizeName parts(c.name);
    EXPECT_EQ(parts.base, c.base) << c.name;
    EXPECT_EQ(parts.size, c.size) << c.name;
    EXPECT_EQ(parts.suffix, c.suffix) << c.name;
  }
}

TEST(AutoFontNames, CandidateNamesFollowTheSize) {
  EmwFontSizeKey key("fonts\\fontin", "pt.vyr_fnt", 14);
  EXPECT_EQ(key.name, "fonts\\fontin14pt.vyr_fnt");
  key.SetSize(0);
  EXPECT_EQ(key.name, "fonts\\fontin0pt.vyr_fnt");
  // Zero still forms a name, but a negative size is stored as -1 with an empty name: -5 does not
  // survive as -5.
  key.SetSize(-5);
  EXPECT_EQ(key.size, -1);
  EXPECT_EQ(key.name, "");
}

TEST_F(AutoFontTest, TheLargestSmallerSizeThatFitsIsChosen) {
  Vyr::Font* own = Own();
  Family({14, 13, 12, 11, 10});
  struct Case {
    float width;
    const char* chosen;
  };
  // Ten characters: each size needs ten times its size.
  const Case cases[] = {
      {150, "fonts\\fontin15ptbold.vyr_fnt"}, {145, "fonts\\fontin14pt.vyr_fnt"}, {125, "fonts\\fontin12pt.vyr_fnt"},
      {100, "fonts\\fontin10pt.vyr_fnt"},
      // Nothing fits: the smallest size tried before a missing one.
      {20, "fonts\\fontin10pt.vyr_fnt"},
  };
  for (const Case& c : cases) {
    StrongRef<Vyr::GUITextWidget> widget = TextWidget("abcdefghij", c.width, own);
    // The search steps down from 15 one size at a time. At a width of 125 the sizes 15, 14 and 13
    // need 150, 140 and 130, and 12 needs 120, so 12 is chosen. At 20 even 10 is too wide; size 9
    // was never entered, and the 0 passed here ends the search there with the 10.
    Vyr::Font* chosen = EmwFindFittingFont(widget.Get(), own, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), c.chosen) << c.width;
  }
}

TEST_F(AutoFontTest, AMissingSizeStopsATextWidgetButNotAFrameTitle) {
  Vyr::Font* own = Own();
  Family({13, 12});
  StrongRef<Vyr::GUITextWidget> widget = TextWidget("abcdefghij", 130, own);
  // Size 14 is missing. With 0 the search ends at that gap and returns the starting font, although
  // 13 would fit; with 1 it steps over the gap, and ten letters at 13 fill the 130 exactly.
  EXPECT_EQ(EmwFindFittingFont(widget.Get(), own, 0), own);
  EXPECT_EQ(EmwFindFittingFont(widget.Get(), own, 1)->GetName(), "fonts\\fontin13pt.vyr_fnt");

  // Through the parameter: under a frame the search skips missing sizes.
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("frame"));
  frame->SetFont(own);
  frame->SetLabel("abcdefghij");
  frame->SetSize({130, 100});
  auto* param = new EmwGUITextWidgetParam;
  frame->InsertObject(param, Vyr::GUIWidget::OBJECTS);
  EXPECT_EQ(EmwGUITextWidgetParam::Of(frame.Get()), param) << "a frame's parameter may sit in any group";
  ASSERT_NE(param->GetChosenFont(), nullptr);
  EXPECT_EQ(param->GetChosenFont()->GetName(), "fonts\\fontin13pt.vyr_fnt");
  // The parameter sets this from the kind of widget it sits in: 1 in a frame, 0 in a text widget.
  EXPECT_EQ(param->cache.skipMissingSizes, 1);
}

TEST_F(AutoFontTest, FontsWithoutASizeAndTextsThatFitKeepTheirFont) {
  Family({14, 13, 12, 11, 10});
  Vyr::Font* plain = Enter("fonts\\emw_card.vyr_fnt", 15);
  log->Clear();
  StrongRef<Vyr::GUITextWidget> tight = TextWidget("abcdefghij", 20, plain);
  // The text needs 150 and has 20, yet the font stays: its name holds no size to count down from,
  // so there are no candidates. The second widget needs 45 of 200 and is content at once. Had
  // either search tried smaller sizes, the gap below 10 could have shown up in the log count.
  EXPECT_EQ(EmwFindFittingFont(tight.Get(), plain, 1), plain);
  Vyr::Font* own = Own();
  StrongRef<Vyr::GUITextWidget> roomy = TextWidget("abc", 200, own);
  EXPECT_EQ(EmwFindFittingFont(roomy.Get(), own, 0), own);
  EXPECT_EQ(MissingFontRequests(), 0u);
}

TEST_F(AutoFontTest, AHugeSizeInAFontNameAsksForAtMost64Sizes) {
  Vyr::Font* title = Enter("fonts\\title999999999pt.vyr_fnt", 15);
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("frame"));
  frame->SetLabel("a title far too long for its frame");
  frame->SetSize({20, 100});
  log->Clear();
  // The count starts from the number in the name, not from the size the font measures with, so no
  // candidate exists and a search that skips gaps would go on for nearly a billion names. The step
  // limit ends it, the starting font comes back, and each name tried leaves one log line.
  EXPECT_EQ(EmwFindFittingFont(frame.Get(), title, 1), title);
  EXPECT_EQ(MissingFontRequests(), static_cast<size_t>(kEmwMaxFontSizeSteps));
}

TEST_F(AutoFontTest, FitTestsOfButtonsFramesAndWrappedTexts) {
  Vyr::Font* ten = Enter("fonts\\ten10pt.vyr_fnt", 10);
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b"));
  button->SetLabel("abcdefghij");  // 100 wide
  button->SetSize({140, 40});
  EXPECT_TRUE(EmwTextFitsWidget(button.Get(), ten));
  // 139 less the 40 px of room leaves 99, which holds nine letters of size 10, one short of the
  // caption.
  button->SetSize({139, 40});
  EXPECT_FALSE(EmwTextFitsWidget(button.Get(), ten)) << "a caption keeps 40 px of room";

  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("f"));
  frame->SetLabel("abcdefghij");
  frame->SetSize({200, 100});
  EXPECT_TRUE(EmwTextFitsWidget(frame.Get(), ten));
  auto* param = new EmwGUIFrameParam;
  frame->InsertObject(param, Vyr::GUIWidget::OBJECTS);
  EXPECT_TRUE(EmwTextFitsWidget(frame.Get(), ten)) << "without corner decoration the whole width counts";
  // The title needs 100. At a width of 200 the decoration leaves less than that, and at 208 it
  // leaves enough, so it keeps back more than 100 px of the first and at most 108 of the second.
  param->cornerDecoration = true;
  EXPECT_FALSE(EmwTextFitsWidget(frame.Get(), ten));
  frame->SetSize({208, 100});
  EXPECT_TRUE(EmwTextFitsWidget(frame.Get(), ten));

  // A wrapping text fits while its lines fit the height.
  StrongRef<Vyr::GUITextWidget> wrapped(new Vyr::GUITextWidget("w", "abcdefghijklmnopqrst", false, nullptr, {},
                                                              Vyr::Color(0xFFFFFFFFu), Vyr::TEXT_WRAP, 100, 20));
  // Twenty letters at ten to a line make two lines of 10, just the height of 20; one pixel less
  // and the second line no longer fits.
  EXPECT_TRUE(EmwTextFitsWidget(wrapped.Get(), ten));
  wrapped->SetSize({100, 19});
  EXPECT_FALSE(EmwTextFitsWidget(wrapped.Get(), ten));

  StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("p", {}, "a very long label indeed"));
  plain->SetSize({1, 1});
  // A widget of another kind is not measured and reports a fit whatever its label and size, and so
  // does null; a search therefore has no reason to change their font.
  EXPECT_TRUE(EmwTextFitsWidget(plain.Get(), ten));
  EXPECT_TRUE(EmwTextFitsWidget(nullptr, ten));
}

TEST_F(AutoFontTest, TheCacheSearchesAgainOnlyWhenSomethingChanged) {
  Vyr::Font* own = Own();
  Vyr::Font* other = Enter("fonts\\fontin11pt.vyr_fnt", 11);
  StrongRef<Vyr::GUITextWidget> widget = TextWidget("abcdefghij", 200, own);
  EmwAutoFontCache cache;
  // A null widget or font reads as unchanged and leaves the cache empty, so the first complete
  // pair still reports a change. HasChanged also stores what it saw: asking twice gives true, then
  // false, and a caller must act on the first answer.
  EXPECT_FALSE(cache.HasChanged(nullptr, own));
  EXPECT_FALSE(cache.HasChanged(widget.Get(), nullptr));
  EXPECT_TRUE(cache.HasChanged(widget.Get(), own));
  EXPECT_FALSE(cache.HasChanged(widget.Get(), own));
  using Change = void (*)(Vyr::GUITextWidget*);
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"same length, other letters", [](Vyr::GUITextWidget* w) { w->SetLabel("abcdefghiX"); }},
      {"longer label", [](Vyr::GUITextWidget* w) { w->SetLabel("abcdefghijk"); }},
      {"table flag", [](Vyr::GUITextWidget* w) { w->SetUseTable(true); }},
      {"width", [](Vyr::GUITextWidget* w) { w->SetSize({150.5f, 40}); }},
      {"height", [](Vyr::GUITextWidget* w) { w->SetSize({150.5f, 41}); }},
      {"text flags", [](Vyr::GUITextWidget* w) { w->SetTextFlags(Vyr::TEXT_CENTER); }},
      {"line spacing", [](Vyr::GUITextWidget* w) { w->SetLineSpacing(1.5f); }},
  };
  // The changes pile up on one widget, so each row must differ from the state the row before left;
  // the height row repeats the width of 150.5 for that reason. The second question shows that the
  // new value was stored.
  for (const auto& c : changes) {
    c.change(widget.Get());
    EXPECT_TRUE(cache.HasChanged(widget.Get(), own)) << c.what;
    EXPECT_FALSE(cache.HasChanged(widget.Get(), own)) << c.what;
  }
  // A fraction of a pixel is no change: sizes are kept whole.
  widget->SetSize({150.9f, 41});
  EXPECT_FALSE(cache.HasChanged(widget.Get(), own));
  EXPECT_TRUE(cache.HasChanged(widget.Get(), other)) << "another font";

  // The chosen font follows the search and is kept while nothing changes.
  EmwAutoFontCache fonts;
  Family({14, 13, 12});
  // Undoes the label, table flag and text flags left by the changes above, so that the width
  // decides: at 130 size 14 needs 140 and 13 fits.
  widget->SetLabel("abcdefghij");
  widget->SetSize({130, 40});
  widget->SetTextFlags(0);
  widget->SetUseTable(false);
  ASSERT_NE(fonts.GetFont(widget.Get(), own), nullptr);
  EXPECT_EQ(fonts.GetFont(widget.Get(), own)->GetName(), "fonts\\fontin13pt.vyr_fnt");
  widget->SetSize({200, 40});
  // Once there is room for 150 again the full-size font returns, because a new search starts from
  // the font passed in and not from the last choice.
  EXPECT_EQ(fonts.GetFont(widget.Get(), own), own);
}

TEST_F(AutoFontTest, TheTextWidgetParameter) {
  Vyr::Font* own = Own();
  Family({14, 13});
  StrongRef<Vyr::GUITextWidget> widget = TextWidget("abcdefghij", 140, own);
  auto* param = new EmwGUITextWidgetParam;
  widget->InsertObject(param, Vyr::GUIWidget::WIDGETS);
  EXPECT_EQ(EmwGUITextWidgetParam::Of(widget.Get()), param);
  ASSERT_NE(param->GetChosenFont(), nullptr);
  EXPECT_EQ(param->GetChosenFont()->GetName(), "fonts\\fontin14pt.vyr_fnt");
  EXPECT_EQ(param->cache.skipMissingSizes, 0);
  auto* cls = static_cast<Vyr::CppClass*>(param->GetClass());
  // The leading space is part of the property's name, and the lookup needs it.
  ASSERT_NE(cls->FindValueProperty(" Chosen font"), nullptr);
  EXPECT_TRUE(cls->FindValueProperty(" Chosen font")->IsReadOnly());
  ASSERT_NE(cls->FindValueProperty("Auto select font size to fit"), nullptr);
  EXPECT_EQ(cls->FindValueProperty("Auto select font size to fit")->GetText(param), "0");

  StrongRef<EmwGUITextWidgetParam> loose(new EmwGUITextWidgetParam);
  // A parameter that sits in no widget has nothing to measure and answers null.
  EXPECT_EQ(loose->GetChosenFont(), nullptr);
  // In the second group of a text widget it is not the widget's parameter.
  StrongRef<Vyr::GUITextWidget> other = TextWidget("x", 100, own);
  other->InsertObject(new EmwGUITextWidgetParam, Vyr::GUIWidget::OBJECTS);
  EXPECT_EQ(EmwGUITextWidgetParam::Of(other.Get()), nullptr);

  // Its record: version 1 and the flag; any other version is refused.
  param->autoSelect = true;
  std::vector<uint8_t> record = RecordTest::WrittenRecord(param);
  StrongRef<EmwGUITextWidgetParam> read(new EmwGUITextWidgetParam);
  ASSERT_TRUE(RecordTest::ReadRecord(read.Get(), record));
  EXPECT_TRUE(read->autoSelect);
  // The byte before the last belongs to the version, so this changes the version and leaves the
  // stored flag on. That `refused` still has the flag off shows that a refused record does not set
  // it.
  record[record.size() - 2] = 2;
  StrongRef<EmwGUITextWidgetParam> refused(new EmwGUITextWidgetParam);
  EXPECT_FALSE(RecordTest::ReadRecord(refused.Get(), record));
  EXPECT_FALSE(refused->autoSelect);
}

TEST_F(AutoFontTest, TheButtonParameterChoosesForItsButtonsCaption) {
  Vyr::Font* own = Own();
  Family({14, 13});
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b"));
  button->SetFont(own);
  button->SetLabel("abcdefghij");
  button->SetSize({180, 40});  // 140 for the caption
  auto* param = new EmwGUIButtonParam;
  button->InsertObject(param, Vyr::GUIWidget::WIDGETS);
  // The caption gets 180 less 40, so 140: size 15 would need 150, and 14 fits exactly.
  ASSERT_NE(param->GetChosenFont(), nullptr);
  EXPECT_EQ(param->GetChosenFont()->GetName(), "fonts\\fontin14pt.vyr_fnt");
}

}  // namespace
}  // namespace DrawerTest
