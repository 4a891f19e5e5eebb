// The drawer interface: the current drawer and the instance list, finding drawers by class name,
// the shared text renderer and the input field's text and caret.
#include "engine/gui/gui_drawer_setter_widget.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/transform.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {

// A drawer of its own class, known to the class registry.
class OtherDrawer : public Vyr::GUIProtoDrawer {
  VYR_DECLARE_CLASS(OtherDrawer)
 public:
  // The string has a default, so the class can be made without a name. It is ignored here and does
  // not reach the base.
  explicit OtherDrawer(std::string = {}) {}
  // Counts instead of passing the call on, so the base version does not run for this class.
  void OnActivate(int) override { ++activations; }
  int activations = 0;
};

// The entry has a default factory but no named one, and its registry name differs from the C++
// class name. The FindDrawer test asks for that string, so the two must change together.
VYR_IMPLEMENT_CLASS(OtherDrawer, "GuiTestOtherDrawer", nullptr, &Vyr::DefaultFactoryOf<OtherDrawer>, nullptr, nullptr,
                    VYR_BASE(OtherDrawer, Vyr::GUIProtoDrawer))

// No drawer: it counts the objects made of it.
class CountedObject : public Vyr::Object {
  VYR_DECLARE_CLASS(CountedObject)
 public:
  // Counting in the constructor catches an instance whichever of the two factories below makes it.
  explicit CountedObject(std::string name) : Object(std::move(name)) { ++made; }
  // Static, so the count runs on from test to test; a test that reads it has to set it to 0 first.
  static inline int made = 0;
};

VYR_IMPLEMENT_CLASS(CountedObject, "GuiTestCountedObject", &Vyr::NamedFactoryOf<CountedObject>,
                    &Vyr::DefaultFactoryOf<CountedObject>, nullptr, nullptr, VYR_BASE(CountedObject, Vyr::Object))

namespace {

using Vyr::IGUIDrawer;

// Counted in the log to tell how often GetCurrent had to make a drawer itself.
const char kWarning[] = "GUIDrawer was requested when none was set as current";

class DrawerTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    font = new RecordingFont();
    // The fixture's own reference keeps the font alive whatever widgets and drawers take and give
    // back during a test.
    font->AddRef();
  }
  void TearDown() override {
    font->Release();
    GuiFixture::TearDown();
  }
  RecordingFont* font = nullptr;
};

TEST_F(DrawerTest, TheCurrentDrawerIsMadeOnceWhenNoneIsSet) {
  IGUIDrawer::UnregisterAll();
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), nullptr);
  IGUIDrawer* first = IGUIDrawer::GetCurrent();
  IGUIDrawer* second = IGUIDrawer::GetCurrent();
  EXPECT_EQ(first, second);
  // Two calls give one warning: the first made the drawer and set it as current, so the second
  // just returned it.
  EXPECT_EQ(log->Count(kWarning), 1u);
  EXPECT_NE(Vyr::Cast<Vyr::GUIProtoDrawer>(first), nullptr);
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), first) << "the new drawer is registered";
  EXPECT_FLOAT_EQ(first->GetTooltipDelay(), 0.5f);

  // With no current drawer, GetCurrent does not fall back to the registered one: it makes another
  // instance and warns a second time.
  IGUIDrawer::SetCurrent(nullptr);
  IGUIDrawer* third = IGUIDrawer::GetCurrent();
  EXPECT_NE(third, first);
  EXPECT_EQ(log->Count(kWarning), 2u);

  IGUIDrawer::Unregister(third);
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), nullptr) << "unregistering the current drawer clears it";
  IGUIDrawer::GetCurrent();
  EXPECT_EQ(log->Count(kWarning), 3u);
}

TEST_F(DrawerTest, RegistrationHoldsOneReferenceAndUnregisteringReleasesIt) {
  auto* d = new OtherDrawer();
  // The weak reference watches the drawer without holding it, so the count of 1 below belongs to
  // the registration alone.
  Vyr::WeakRef alive(d);
  IGUIDrawer::Register(d);
  EXPECT_EQ(d->GetRefCount(), 1);
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), d);
  // A new drawer goes to the front of the list, ahead of the fixture's.
  EXPECT_EQ(d->NextRegistered(), proto);
  IGUIDrawer::SetCurrent(d);
  EXPECT_EQ(d->activations, 1) << "making a drawer current activates it";
  // Being current adds no reference that outlasts this call: dropping the registration's deletes
  // the drawer, and d must not be used from here on.
  IGUIDrawer::Unregister(d);
  EXPECT_FALSE(alive.IsAlive());
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), proto);
}

TEST_F(DrawerTest, FindDrawerReusesARegisteredDrawerOrMakesOneByClassName) {
  IGUIDrawer* made = IGUIDrawer::FindDrawer("GuiTestOtherDrawer");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), made);
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto) << "finding does not make it current";
  EXPECT_EQ(IGUIDrawer::FindDrawer("GuiTestOtherDrawer"), made);
  EXPECT_EQ(IGUIDrawer::FindDrawer("GUIProtoDrawer"), proto);
  EXPECT_EQ(IGUIDrawer::FindDrawer("NoSuchDrawerClass"), nullptr);
  EXPECT_EQ(IGUIDrawer::FindDrawer("GUIWidget"), nullptr) << "an instance that is not a drawer";
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), made) << "nothing else was registered";
}

TEST_F(DrawerTest, FindDrawerMakesNothingOfAClassThatIsNoDrawer) {
  // A frame file names the drawer: a class of another kind is refused before an instance exists.
  CountedObject::made = 0;
  for (const char* name : {"GuiTestCountedObject", "GUIWidget", "GUIFrame"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IGUIDrawer::FindDrawer(name), nullptr);
    EXPECT_TRUE(log->Contains(std::string("IGUIDrawer::FindDrawer -> ") + name + " is not a drawer class"));
  }
  // The counter covers the first name in the loop; for the other two the log line is the evidence
  // that they were refused.
  EXPECT_EQ(CountedObject::made, 0);
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), proto);
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto);
}

TEST_F(DrawerTest, TheBaseDrawerWarnsThatItHasNoLargeFonts) {
  proto->UseBigFonts(true);
  EXPECT_TRUE(log->Contains("IGUIDrawer::UseBigFonts -> not implemented by this drawer"));
  EXPECT_FALSE(proto->UsesBigFonts());
}

TEST_F(DrawerTest, TheTextRendererPicksTheFontOperationByScaleAndProgress) {
  struct Case {
    float scale, progress;
    const char* op;
  };
  // A scale of 0.999 already counts as scaled, without rounding to 1, while a progress above 1
  // counts as complete: 1.5 at scale 1 gives the plain operation.
  const Case cases[] = {{1.0f, 1.0f, "rect"},    {0.999f, 1.0f, "scaled"},     {1.0f, 0.5f, "reveal"},
                        {2.0f, 0.5f, "scaled reveal"}, {1.0f, 1.5f, "rect"}};
  for (const Case& c : cases) {
    font->calls.clear();
    Vyr::GUITextOptions o;
    o.fontScale = c.scale;
    o.progress = c.progress;
    // Without a shadow a single font call is left, which the size check below relies on.
    o.shadowAlpha = 0;
    o.flags = 0x15;
    o.lineSpacing = 1.2f;
    Vyr::RenderWidgetText("abc", font, o, {1, 2, 3, 4});
    ASSERT_EQ(font->calls.size(), 1u) << c.op;
    EXPECT_EQ(font->calls[0].op, c.op);
    EXPECT_EQ(font->calls[0].flags, 0x15u);
    EXPECT_FLOAT_EQ(font->calls[0].lineSpacing, 1.2f);
  }
}

TEST_F(DrawerTest, TheShadowComesFirstInBlackWithoutColourEscapes) {
  Vyr::GUITextOptions o;
  o.colour = 0xC0112233u;
  o.alpha = 192;
  o.shadowAlpha = 0.5f;
  o.shadowX = -2;
  o.shadowY = 3;
  Vyr::RenderWidgetText("x", font, o, {10, 20, 110, 60});
  ASSERT_EQ(font->calls.size(), 2u);
  // Half of alpha 192 (0xC0) is 96 (0x60), over black. The shadow's corner is 10 - 2 = 8 across
  // and 20 + 3 = 23 down.
  EXPECT_EQ(font->calls[0].colour, 0x60000000u);
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 8);
  EXPECT_FLOAT_EQ(font->calls[0].rect.top, 23);
  EXPECT_FALSE(font->calls[0].escapes);
  EXPECT_EQ(font->calls[1].colour, 0xC0112233u);
  EXPECT_FLOAT_EQ(font->calls[1].rect.left, 10);
  EXPECT_TRUE(font->calls[1].escapes) << "the option is back for the text";

  font->calls.clear();
  // The separate alpha option is still 192, so it is the alpha inside the colour that stops the
  // drawing.
  o.colour = 0x00FFFFFFu;
  Vyr::RenderWidgetText("x", font, o, {10, 20, 110, 60});
  EXPECT_TRUE(font->calls.empty()) << "a colour of alpha 0 draws neither text nor shadow";
}

TEST_F(DrawerTest, ATextWidgetWithoutAFontUsesTheDrawersDefaultFontOrDrawsNothing) {
  auto* w = new Vyr::GUITextWidget("t", "hello", false, nullptr, {5, 6, 0}, Vyr::Color(0xFF00FF00u), 0x10, 80, 20);
  w->AddRef();
  w->SetFont(nullptr);
  w->RenderWidget(0, {1, 1, 0}, 0);
  EXPECT_TRUE(font->calls.empty());
  proto->SetDefaultFont(font);
  w->RenderWidget(0, {1, 1, 0}, 0);
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].text, "hello");
  // Widget position 5 plus render offset 1 gives 6, and the width of 80 puts the right edge at 86.
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 6);
  EXPECT_FLOAT_EQ(font->calls[0].rect.right, 86);
  EXPECT_EQ(font->calls[0].colour, 0xFF00FF00u);
  // The drawer comes from the base fixture, so the font is taken out of it before TearDown
  // releases the font.
  proto->SetDefaultFont(nullptr);
  w->Release();
}

TEST_F(DrawerTest, InputTextNarrowerThanTheBoxIsDrawnUnclipped) {
  // The clip rectangle is global state; four zeros stand for no clipping.
  DX8::SetClipRect(0, 0, 0, 0);
  Vyr::GUIRect text = proto->DrawInputboxText({100, 10, 300, 40}, font, "abc", 0, true, true, 1.0f);
  // Three characters of 10 pixels start 5 pixels inside the box, so they run from 105 to 135.
  EXPECT_EQ(text, (Vyr::GUIRect{105, 10, 135, 40}));
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0) << "no clip rectangle was set";
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].flags, 4u);
  EXPECT_EQ(font->calls[0].colour, 0xFFFFFFFFu);
  auto quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u) << "the caret";
  // Caret offset 0 is the end of the text, at 135.
  EXPECT_FLOAT_EQ((quads[0].x1 + quads[0].x2) / 2, 136) << "one pixel right of the caret";
}

TEST_F(DrawerTest, InputTextWiderThanTheBoxIsClippedAndScrolledToKeepTheCaretVisible) {
  DX8::SetClipRect(0, 0, 0, 0);
  const std::string text = "abcdefghijklmnopqrst";  // 200 pixels into a 90 pixel area
  Vyr::GUIRect r = proto->DrawInputboxText({0, 0, 100, 30}, font, text, 0, false, true, 1.0f);
  // The 5 pixel inset on both sides leaves 90 pixels for 200 pixels of text. With the caret at the
  // end, the text moves left by 200 - 90 = 110.
  EXPECT_FLOAT_EQ(r.left, 5 - 110);
  EXPECT_EQ(font->calls.back().colour, 0xFF808080u) << "disabled text is grey";
  EXPECT_TRUE(DrawnQuads().empty()) << "no caret while disabled";
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0) << "the clip is back to none";

  // With the caret at the start the text scrolls back so that the caret is inside.
  r = proto->DrawInputboxText({0, 0, 100, 30}, font, text, -20, true, true, 1.0f);
  // Offset -20 lies before the first of the 20 characters, so no scrolling is needed and the text
  // keeps its inset of 5.
  EXPECT_FLOAT_EQ(r.left, 5);

  // An enclosing clip rectangle is restored afterwards.
  DX8::SetClipRect(1, 2, 3, 4);
  proto->DrawInputboxText({0, 0, 100, 30}, font, text, 0, true, false, 1.0f);
  EXPECT_EQ(DX8::GraphicsState.clipX1, 1);
  EXPECT_EQ(DX8::GraphicsState.clipY2, 4);
  DX8::SetClipRect(0, 0, 0, 0);
}

TEST_F(DrawerTest, TheCharacterUnderAPointGivesTheNearestCaretOffset) {
  const Vyr::GUIRect text{100, 0, 150, 20};  // "abcde", 10 pixels each
  struct Case {
    float x;
    int offset;
  };
  // Offsets count back from the end: 0 is after the last character, -5 before the first. The
  // switch comes at the middle of a character: 104 is nearer to 100 (-5), 106 nearer to 110 (-4).
  // A point right of the text, such as 170, gives the end.
  const Case cases[] = {{150, 0}, {170, 0}, {101, -5}, {104, -5}, {106, -4}, {124, -3}, {146, 0}, {144, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(proto->GetCharIndexAt(text, font, "abcde", c.x, 0), c.offset) << c.x;
}

class MaskedInput : public Vyr::GUIInputWidget {
 public:
  MaskedInput() : GUIInputWidget("masked", {}) {}
  bool MasksText() override { return masked; }
  bool masked = true;
};

TEST_F(DrawerTest, MaskedInputShowsOneStarPerCodePoint) {
  auto* w = new MaskedInput();
  w->AddRef();
  w->SetLabel("h\xC3\xA9llo");
  // The accented letter takes two bytes in UTF-8, so the label has six bytes but five code points,
  // and five stars are expected.
  EXPECT_EQ(proto->GetInputboxDisplayText(w), "*****");
  w->masked = false;
  EXPECT_EQ(proto->GetInputboxDisplayText(w), "h\xC3\xA9llo");
  w->Release();
}

}  // namespace
}  // namespace GuiTest
