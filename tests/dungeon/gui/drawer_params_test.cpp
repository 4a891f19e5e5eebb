// The drawer's parameter widgets: their properties and defaults, the picture and progress setters,
// the lookup under the styled widget, and their records of every version.
#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "dungeon/gui/widgets/gui_inner_frame_param.h"
#include "dungeon/gui/widgets/gui_separator_param.h"
#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "dungeon/gui/widgets/gui_widget_param.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/engine/gui/byte_record.h"

namespace DrawerTest {
namespace {

using Vyr::StrongRef;
using Bytes = VyrTest::ByteBuilder;

// Gives the text a colour property is expected to show: red, green, blue, then alpha, though alpha
// is the top byte of the argument. 0xFF32353E lists the components 0x32, 0x35, 0x3E and 0xFF in
// that order.
std::string ColourText(uint32_t argb) {
  Vyr::Color c(argb);
  return std::to_string(c.r()) + ", " + std::to_string(c.g()) + ", " + std::to_string(c.b()) + ", " +
         std::to_string(c.a());
}

// An unknown name gives a marker text instead of a null access, so a comparison fails with the
// missing name in its message. The themed button test also searches for this marker to check that
// a property exists. The cast is unchecked: the object's class must be a CppClass.
std::string PropertyText(Vyr::Object* object, const std::string& name) {
  auto* cls = static_cast<Vyr::CppClass*>(object->GetClass());
  Vyr::ValueProperty* property = cls->FindValueProperty(name);
  return property ? property->GetText(object) : "<no property " + name + ">";
}

// False means either that the class has no such property or that the property refused the text, so
// callers assert on it before they look at the field.
bool SetProperty(Vyr::Object* object, const std::string& name, const std::string& text) {
  auto* cls = static_cast<Vyr::CppClass*>(object->GetClass());
  Vyr::ValueProperty* property = cls->FindValueProperty(name);
  return property && property->SetText(object, text);
}

// Adds sprite textures that can be found by name, and the base part of a record, to the drawer
// fixture. Tests that read records put BaseRecord() in front of the bytes they write by hand,
// because a parameter reads its widget base before its own version byte.
class DrawerParamsTest : public DrawerFixture {
 protected:
  // A texture of `count` sprites of 40 × 20 (the first is the whole texture), entered in the texture
  // manager under its name.
  Vyr::Texture* Pictures(const std::string& name, int count) {
    // The checks below are EXPECT and not ASSERT because a fatal gtest assertion can only stand in
    // a function returning void.
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    EXPECT_TRUE(texture->CreateEmpty(40, 20));
    // Starts at 1 because CreateEmpty already made sprite 0. A count of 10 adds nine sprites and
    // gives ids 0 to 9; a count below 1 would fail the check that follows.
    for (int i = 1; i < count; ++i) texture->AddSpriteEx(0, 0, 40, 20, 0, 0);
    EXPECT_EQ(texture->GetSpriteCount(), static_cast<uint32_t>(count));
    // A record stores its texture by name, so the texture must be in the manager before a record
    // naming it is read.
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    // This reference keeps the returned raw pointer valid until TearDown.
    textures.push_back(texture);
    return texture.Get();
  }
  void TearDown() override {
    // The fixture's own references go first, so that none of them outlasts the base fixture's
    // teardown.
    textures.clear();
    DrawerFixture::TearDown();
  }
  // The widget base's record as a fresh parameter writes it.
  static Bytes BaseRecord() {
    // The arguments have to give the same base fields as a default-constructed parameter, since
    // the bytes stand in for that parameter's own base part.
    StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("unnamed", {}, {}, 0, false));
    Bytes b;
    b.Raw(RecordTest::WrittenRecord(plain.Get()));
    return b;
  }
  std::vector<StrongRef<Vyr::Texture>> textures;
};

TEST_F(DrawerParamsTest, PropertiesStartAtTheirDefaults) {
  StrongRef<EmwGUIButtonParam> button(new EmwGUIButtonParam);
  StrongRef<EmwGUIFrameParam> frame(new EmwGUIFrameParam);
  StrongRef<EmwGUIInnerFrameParam> inner(new EmwGUIInnerFrameParam);
  StrongRef<EmwGUISeparatorParam> separator(new EmwGUISeparatorParam);
  StrongRef<EmwGUISpriteParam> sprite(new EmwGUISpriteParam);
  StrongRef<EmwGUIWidgetParam> widget(new EmwGUIWidgetParam);
  struct Case {
    Vyr::Object* object;
    std::string property, text;
  };
  // The table holds raw pointers; the StrongRefs above keep the objects alive while it is walked.
  // Names with a backslash are a group and the property within it, and must match the registered
  // name exactly.
  const std::vector<Case> cases = {
      {button.Get(), "Button type", "2"},
      {button.Get(), "Active", "1"},
      {button.Get(), "Paper treatment", "1"},
      {button.Get(), "Progress", "0.000"},
      {button.Get(), "Force draw below", "0"},
      {button.Get(), "Auto select font size to fit", "0"},
      {button.Get(), "Normal button\\Sharp left end", "1"},
      {button.Get(), "Normal button\\Sharp right end", "1"},
      {button.Get(), "Mini button\\Sprite id", "0"},
      {button.Get(), "Themed button\\Sprite id", "0"},
      {button.Get(), "Mini button\\Sprite scale", "1.00, 1.00"},
      {button.Get(), "Themed button\\Sprite scale", "1.00, 1.00"},
      {button.Get(), "Mini button\\Filter color", ColourText(0xFFFFFFFF)},
      {button.Get(), "Generic button corners\\top left", "0"},
      {button.Get(), "Generic button corners\\bottom left", "0"},
      {button.Get(), "Colors\\Active background", ColourText(0xFF32353E)},
      {button.Get(), "Colors\\Active decoration", ColourText(0xFFCDBA92)},
      {button.Get(), "Colors\\Active caption", ColourText(0xFFCDBA92)},
      {button.Get(), "Colors\\Inactive background", ColourText(0xFF47272A)},
      {button.Get(), "Colors\\Inactive decoration", ColourText(0xFFC7A29A)},
      {button.Get(), "Colors\\Inactive caption", ColourText(0xFFC7A29A)},
      {button.Get(), "Colors\\Disabled background", ColourText(0xFF424242)},
      {button.Get(), "Colors\\Disabled decoration", ColourText(0xFFB4B4B4)},
      {button.Get(), "Colors\\Disabled caption", ColourText(0xFFB4B4B4)},
      {frame.Get(), "Frame style", "0"},
      {frame.Get(), "Paper treatment", "1"},
      {frame.Get(), "Paper border", "1"},
      {frame.Get(), "Paper border corners\\top right", "1"},
      {frame.Get(), "Basic decoration corners\\bottom right", "1"},
      {frame.Get(), "Corner decoration", "0"},
      {frame.Get(), "Colors\\Inner background", ColourText(0xFF353631)},
      {frame.Get(), "Colors\\Outer background", ColourText(0xFF585858)},
      {frame.Get(), "Colors\\Decoration", ColourText(0xFFCDBA92)},
      {frame.Get(), "Colors\\Title", ColourText(0xFFCDBA92)},
      {frame.Get(), "Custom background\\Sprite id", "0"},
      {frame.Get(), "Custom background\\Filter color", ColourText(0x00FFFFFF)},
      {inner.Get(), "Style", "9"},
      {separator.Get(), "Separator style", "5"},
      {separator.Get(), "Flip", "0"},
      {separator.Get(), "Mirror", "0"},
      {separator.Get(), "Text align", "2"},
      {separator.Get(), "Stylish\\Middle decoration", "1"},
      {sprite.Get(), "Above", "0"},
      {widget.Get(), "Above", "0"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every default that differs.
  for (const Case& c : cases) EXPECT_EQ(PropertyText(c.object, c.property), c.text) << c.property;
}

TEST_F(DrawerParamsTest, CornerFlagsAreBitsOfOneByte) {
  StrongRef<EmwGUIButtonParam> button(new EmwGUIButtonParam);
  ASSERT_TRUE(SetProperty(button.Get(), "Generic button corners\\top right", "1"));
  ASSERT_TRUE(SetProperty(button.Get(), "Generic button corners\\bottom left", "1"));
  // The flags start at 0, so exactly the two bits set through the properties may be present. A
  // setter that replaced the whole byte would lose the first one.
  EXPECT_EQ(button->genericCorners, EMW_CORNER_TOP_RIGHT | EMW_CORNER_BOTTOM_LEFT);
  StrongRef<EmwGUIFrameParam> frame(new EmwGUIFrameParam);
  ASSERT_TRUE(SetProperty(frame.Get(), "Paper border corners\\bottom right", "0"));
  ASSERT_TRUE(SetProperty(frame.Get(), "Basic decoration corners\\top left", "0"));
  // The frame's flags start with all four corners set, so this is the opposite direction: clearing
  // one corner must leave the other three. The border and the decoration have separate bytes, and
  // each loses only its own bit.
  EXPECT_EQ(frame->paperBorderCorners, EMW_CORNERS_ALL & ~EMW_CORNER_BOTTOM_RIGHT);
  EXPECT_EQ(frame->decorationCorners, EMW_CORNERS_ALL & ~EMW_CORNER_TOP_LEFT);
}

TEST_F(DrawerParamsTest, ProgressStaysWithinZeroAndOne) {
  StrongRef<EmwGUIButtonParam> param(new EmwGUIButtonParam);
  // NaN is the case to watch: it compares false with both bounds, so a clamp made of plain
  // comparisons can let it through. The setter has to turn it into 0. The values read back are
  // exact in a float, so EXPECT_EQ is enough.
  const struct {
    float set, read;
  } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    param->SetProgress(c.set);
    EXPECT_EQ(param->GetProgress(), c.read) << c.set;
  }
  // Setting the progress as property text must go through the same limits as the setter.
  ASSERT_TRUE(SetProperty(param.Get(), "Progress", "1.7"));
  EXPECT_EQ(param->GetProgress(), 1.0f);
}

TEST_F(DrawerParamsTest, ButtonSpriteIdIsKeptInsideTheTexture) {
  Vyr::Texture* ten = Pictures("textures\\ten.tex", 10);
  Vyr::Texture* three = Pictures("textures\\three.tex", 3);
  StrongRef<EmwGUIButtonParam> param(new EmwGUIButtonParam);
  param->SetSpriteId(4);
  EXPECT_EQ(param->GetSpriteId(), 0) << "without a texture the id stays";
  param->SetTexture(ten);
  // The rows build on each other, as the parameter keeps its id between them. With ten sprites the
  // valid ids are 0 to 9: 500 and 10 are refused and leave the 7 of the first row, while a
  // negative id is stored as 0.
  const struct {
    int32_t set, read;
  } cases[] = {{7, 7}, {500, 7}, {10, 7}, {-3, 0}, {9, 9}};
  for (const auto& c : cases) {
    param->SetSpriteId(c.set);
    EXPECT_EQ(param->GetSpriteId(), c.read) << c.set;
  }
  // A texture whose table lacks the id starts over at 0; one that holds it keeps it.
  param->SetSpriteId(2);
  // Three sprites give ids 0 to 2, so 2 is the highest id that survives this change of texture.
  param->SetTexture(three);
  EXPECT_EQ(param->GetSpriteId(), 2);
  param->SetSpriteId(9);
  // The larger texture has to be in place before 9 is accepted. Going back to three sprites then
  // leaves 9 outside the table, which resets the id to 0 instead of bringing back the earlier 2.
  param->SetTexture(ten);
  param->SetSpriteId(9);
  param->SetTexture(three);
  EXPECT_EQ(param->GetSpriteId(), 0);
  // Resetting the id does not stop the new texture from being taken.
  EXPECT_EQ(param->GetTexture(), three);
  // The themed name sets the same field.
  ASSERT_TRUE(SetProperty(param.Get(), "Themed button\\Sprite id", "1"));
  EXPECT_EQ(PropertyText(param.Get(), "Mini button\\Sprite id"), "1");
}

TEST_F(DrawerParamsTest, FrameBackgroundSpriteOutsideTheTextureBecomesZero) {
  StrongRef<EmwGUIFrameParam> param(new EmwGUIFrameParam);
  param->SetBackgroundSprite(12);
  EXPECT_EQ(param->GetBackgroundSprite(), 12) << "without a texture any id is stored";
  param->SetBackgroundTexture(Pictures("textures\\ten.tex", 10));
  // Unlike the button's sprite id, an id past the end does not keep the previous value: 12 comes
  // right after 3 and reads 0, not 3. With ten sprites, 9 is the last valid id and 10 the first
  // outside.
  const struct {
    int32_t set, read;
  } cases[] = {{3, 3}, {12, 0}, {10, 0}, {-1, 0}, {9, 9}};
  for (const auto& c : cases) {
    param->SetBackgroundSprite(c.set);
    EXPECT_EQ(param->GetBackgroundSprite(), c.read) << c.set;
  }
}

TEST_F(DrawerParamsTest, AThemedButtonTakesTheSizeOfItsScaledPicture) {
  Vyr::Texture* pictures = Pictures("textures\\themes.tex", 2);
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("themed"));
  auto* param = new EmwGUIButtonParam;
  // The parameter finds the button to resize through its parent, so it has to be inserted before
  // the setters are called.
  button->InsertObject(param, Vyr::GUIWidget::WIDGETS);
  param->buttonType = 2;
  param->SetTexture(pictures);
  // 200 is the width the button was created with; setting a texture under another button type must
  // leave it alone.
  EXPECT_EQ(button->GetSize().x, 200) << "only a themed button is resized";
  // The type is assigned as a field, so the new size is only expected after the next setter call.
  // The 40 × 20 sprite at scale 2 by 1.5 gives 80 × 30.
  param->buttonType = EmwGUIButtonParam::kThemedButton;
  param->SetSpriteScale({2, 1.5f});
  EXPECT_EQ(button->GetSize().x, 80);
  EXPECT_EQ(button->GetSize().y, 30);
  // The size is worked out from the sprite and not from the button's current size: scale 1 gives
  // 40 × 20 again, where multiplying the current size would have left 80 × 30.
  param->SetSpriteScale({1, 1});
  EXPECT_EQ(button->GetSize().x, 40);
  EXPECT_EQ(button->GetSize().y, 20);

  // Outside a button nothing is resized and no font is chosen.
  StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("plain"));
  auto* loose = new EmwGUIButtonParam;
  plain->InsertObject(loose, Vyr::GUIWidget::WIDGETS);
  loose->buttonType = EmwGUIButtonParam::kThemedButton;
  loose->SetTexture(pictures);
  loose->SetSpriteScale({3, 3});
  // 100 is the plain widget's initial width. The parameter is of the themed type and has both a
  // picture and a scale, so only the kind of its parent keeps the size unchanged.
  EXPECT_EQ(plain->GetSize().x, 100);
  EXPECT_EQ(loose->GetChosenFont(), nullptr);
  // Checks only that the property is registered, not what it shows. The leading space is part of
  // its name.
  EXPECT_EQ(PropertyText(loose, " Chosen font").find("<no property"), std::string::npos);
}

TEST_F(DrawerParamsTest, LookupSearchesTheFirstGroupOrEveryGroup) {
  StrongRef<Vyr::GUIWidget> styled(new Vyr::GUIWidget("styled"));
  auto* button = new EmwGUIButtonParam("b");
  auto* frame = new EmwGUIFrameParam("f");
  auto* inner = new EmwGUIInnerFrameParam("i");
  auto* separator = new EmwGUISeparatorParam("s");
  auto* sprite = new EmwGUISpriteParam("p");
  auto* widget = new EmwGUIWidgetParam("w");
  // All six go into the OBJECTS group, leaving the first group, WIDGETS, empty of parameters. The
  // vector names its element type because the six pointers have different classes and need the
  // common base.
  for (Vyr::GUIWidget* p : std::vector<Vyr::GUIWidget*>{button, frame, inner, separator, sprite, widget})
    styled->InsertObject(p, Vyr::GUIWidget::OBJECTS);
  // Button, separator, sprite and widget parameters count only in the first group.
  EXPECT_EQ(EmwGUIButtonParam::Of(styled.Get()), nullptr);
  EXPECT_EQ(EmwGUISeparatorParam::Of(styled.Get()), nullptr);
  EXPECT_EQ(EmwGUISpriteParam::Of(styled.Get()), nullptr);
  EXPECT_EQ(EmwGUIWidgetParam::Of(styled.Get()), nullptr);
  // Frame and inner frame parameters are looked up in every group, so they are found where the
  // other four are not.
  EXPECT_EQ(EmwGUIFrameParam::Of(styled.Get()), frame);
  EXPECT_EQ(EmwGUIInnerFrameParam::Of(styled.Get()), inner);
  styled->InsertObject(new EmwGUISpriteParam("p0"), Vyr::GUIWidget::WIDGETS);
  ASSERT_NE(EmwGUISpriteParam::Of(styled.Get()), nullptr);
  // Two sprite parameters are now present; the name shows that the one in the first group is
  // returned, not the "p" under OBJECTS.
  EXPECT_EQ(EmwGUISpriteParam::Of(styled.Get())->GetName(), "p0");
  EXPECT_EQ(EmwGUIWidgetParam::Of(styled.Get()), nullptr) << "a sprite parameter is not a widget parameter";
  // A null widget is a valid argument and gives no parameter.
  EXPECT_EQ(EmwGUIButtonParam::Of(nullptr), nullptr);
}

TEST_F(DrawerParamsTest, EveryParameterWritesARecordItReadsBack) {
  Vyr::Texture* pictures = Pictures("textures\\pictures.tex", 6);
  StrongRef<EmwGUIButtonParam> button(new EmwGUIButtonParam);
  // Nearly all values here differ from the defaults, since a field left out of the record would
  // otherwise still compare equal in the fresh object that reads it.
  button->buttonType = 4;
  button->active = false;
  button->paperTreatment = false;
  button->forceDrawBelow = true;
  button->autoSelectFontSize = true;
  button->sharpRightEnd = false;
  button->genericCorners = 0x05;
  button->disabledCaption = 0x80112233;
  button->filterColour = 0xFF00FF00;
  // The texture must come before the sprite id: without one, the button ignores the id and 5 would
  // never reach the record.
  button->SetTexture(pictures);
  button->SetSpriteId(5);
  button->SetSpriteScale({2, 3});
  button->SetProgress(0.5f);
  StrongRef<EmwGUIButtonParam> button2(new EmwGUIButtonParam);
  ASSERT_TRUE(RecordTest::ReadRecord(button2.Get(), RecordTest::WrittenRecord(button.Get())));
  EXPECT_EQ(button2->buttonType, 4);
  EXPECT_FALSE(button2->active);
  EXPECT_FALSE(button2->paperTreatment);
  EXPECT_TRUE(button2->forceDrawBelow);
  EXPECT_TRUE(button2->autoSelectFontSize);
  // The left end keeps its default of true while the right one was turned off, so the two flags
  // would fail here if they were exchanged between writing and reading.
  EXPECT_TRUE(button2->sharpLeftEnd);
  EXPECT_FALSE(button2->sharpRightEnd);
  EXPECT_EQ(button2->genericCorners, 0x05);
  EXPECT_EQ(button2->disabledCaption, 0x80112233u);
  EXPECT_EQ(button2->filterColour, 0xFF00FF00u);
  // The same pointer comes back because the name in the record is looked up in the texture
  // manager, where Pictures entered this object.
  EXPECT_EQ(button2->GetTexture(), pictures);
  EXPECT_EQ(button2->GetSpriteId(), 5);
  EXPECT_EQ(button2->GetSpriteScale().y, 3);
  EXPECT_EQ(button2->GetProgress(), 0.5f);

  StrongRef<EmwGUIFrameParam> frame(new EmwGUIFrameParam);
  frame->frameStyle = 3;
  frame->paperBorder = false;
  frame->cornerDecoration = true;
  frame->titleColour = 0xFF010203;
  // The two corner bytes are complements within their four bits, so reading them in the wrong
  // order cannot go unnoticed.
  frame->paperBorderCorners = 0x06;
  frame->decorationCorners = 0x09;
  frame->backgroundFilter = 0x80FFFFFF;
  frame->SetBackgroundTexture(pictures);
  frame->SetBackgroundSprite(4);
  StrongRef<EmwGUIFrameParam> frame2(new EmwGUIFrameParam);
  ASSERT_TRUE(RecordTest::ReadRecord(frame2.Get(), RecordTest::WrittenRecord(frame.Get())));
  EXPECT_EQ(frame2->frameStyle, 3);
  EXPECT_FALSE(frame2->paperBorder);
  EXPECT_TRUE(frame2->cornerDecoration);
  EXPECT_EQ(frame2->titleColour, 0xFF010203u);
  EXPECT_EQ(frame2->paperBorderCorners, 0x06);
  EXPECT_EQ(frame2->decorationCorners, 0x09);
  EXPECT_EQ(frame2->backgroundFilter, 0x80FFFFFFu);
  EXPECT_EQ(frame2->GetBackgroundTexture(), pictures);
  EXPECT_EQ(frame2->GetBackgroundSprite(), 4);

  StrongRef<EmwGUISeparatorParam> separator(new EmwGUISeparatorParam);
  separator->separatorStyle = 8;
  separator->mirror = true;
  separator->textAlign = 0;
  separator->middleDecoration = false;
  StrongRef<EmwGUISeparatorParam> separator2(new EmwGUISeparatorParam);
  ASSERT_TRUE(RecordTest::ReadRecord(separator2.Get(), RecordTest::WrittenRecord(separator.Get())));
  EXPECT_EQ(separator2->separatorStyle, 8);
  // Only mirror is set, so an exchange with flip would fail both this check and the next.
  EXPECT_TRUE(separator2->mirror);
  EXPECT_FALSE(separator2->flip);
  EXPECT_EQ(separator2->textAlign, 0);
  EXPECT_FALSE(separator2->middleDecoration);

  StrongRef<EmwGUIInnerFrameParam> inner(new EmwGUIInnerFrameParam);
  inner->style = 12;
  StrongRef<EmwGUIInnerFrameParam> inner2(new EmwGUIInnerFrameParam);
  ASSERT_TRUE(RecordTest::ReadRecord(inner2.Get(), RecordTest::WrittenRecord(inner.Get())));
  EXPECT_EQ(inner2->style, 12);

  StrongRef<EmwGUIWidgetParam> widget(new EmwGUIWidgetParam);
  widget->above = true;
  StrongRef<EmwGUIWidgetParam> widget2(new EmwGUIWidgetParam);
  ASSERT_TRUE(RecordTest::ReadRecord(widget2.Get(), RecordTest::WrittenRecord(widget.Get())));
  EXPECT_TRUE(widget2->above);
}

// The button record from its version byte on, with the picture fields of that version.
Bytes ButtonTail(uint8_t version, const std::string& texture) {
  Bytes b;
  b.U8(version).U32(11);
  // Each colour carries its own position in the low byte. The order is background, decoration and
  // caption for active, inactive and disabled, so position 5 is the inactive caption, which the
  // version test checks.
  for (uint32_t i = 0; i < 9; ++i) b.U32(0xFF000000u + i);
  b.U8(0).U8(1).U8(1).U32(1);  // Active off, paper on, a picture with sprite 1
  // From version 6 the scale has a number for each axis; before that there is a single one, and
  // the record is four bytes shorter.
  if (version >= 6)
    b.F32(2).F32(3);
  else
    b.F32(2);
  // Filter colour and texture name, then the sharp left end off and the right end on.
  b.U32(0xFF808080u).Str(texture).U8(0).U8(1);
  // Later fields are appended at the end, each behind the version that brought it in: progress
  // from 2, generic corners from 3, force draw below from 4, automatic font size from 7. Versions
  // 5 and 6 append nothing and differ only in the scale.
  if (version > 1) b.F32(0.75f);
  if (version > 2) b.U8(0x0A);
  if (version > 3) b.U8(1);
  if (version > 6) b.U8(1);
  return b;
}

TEST_F(DrawerParamsTest, ButtonRecordsOfEveryVersion) {
  // Three sprites make the record's sprite id 1 valid. The returned pointer is not needed, as the
  // reader finds the texture by name.
  Pictures("textures\\pictures.tex", 3);
  struct Case {
    uint8_t version;
    bool read;
    float scaleX, scaleY, progress;
    uint8_t corners;
    bool forceBelow, autoFont;
  };
  // The lone scale number counts for both axes up to version 4 (2, 2) but only for x in version 5,
  // where y stays 1. Fields newer than a record keep their defaults, such as progress 0 in
  // versions 0 and 1. Version 8 is one past the newest and is refused.
  const Case cases[] = {
      {0, true, 2, 2, 0, 0, false, false},     {1, true, 2, 2, 0, 0, false, false},
      {2, true, 2, 2, 0.75f, 0, false, false}, {3, true, 2, 2, 0.75f, 0x0A, false, false},
      {4, true, 2, 2, 0.75f, 0x0A, true, false}, {5, true, 2, 1, 0.75f, 0x0A, true, false},
      {6, true, 2, 3, 0.75f, 0x0A, true, false}, {7, true, 2, 3, 0.75f, 0x0A, true, true},
      {8, false, 1, 1, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.version));
    StrongRef<EmwGUIButtonParam> param(new EmwGUIButtonParam);
    Bytes record = BaseRecord();
    record.Raw(ButtonTail(c.version, "textures\\pictures.tex").data);
    size_t consumed = 0;
    ASSERT_EQ(RecordTest::ReadRecord(param.Get(), record.data, &consumed), c.read);
    if (!c.read) {
      EXPECT_EQ(param->buttonType, 2) << "a refused version reads nothing past its version byte";
      continue;
    }
    // The reader must stop exactly at the end of the record; a version branch that read too little
    // would show here even if the fields checked below were right.
    EXPECT_EQ(consumed, record.data.size());
    EXPECT_EQ(param->buttonType, 11);
    EXPECT_EQ(param->inactiveCaption, 0xFF000005u);
    EXPECT_FALSE(param->active);
    EXPECT_EQ(param->GetSpriteId(), 1);
    EXPECT_EQ(param->GetSpriteScale().x, c.scaleX);
    EXPECT_EQ(param->GetSpriteScale().y, c.scaleY);
    EXPECT_EQ(param->filterColour, 0xFF808080u);
    EXPECT_NE(param->GetTexture(), nullptr);
    EXPECT_FALSE(param->sharpLeftEnd);
    EXPECT_EQ(param->GetProgress(), c.progress);
    EXPECT_EQ(param->genericCorners, c.corners);
    EXPECT_EQ(param->forceDrawBelow, c.forceBelow);
    EXPECT_EQ(param->autoSelectFontSize, c.autoFont);
  }
}

TEST_F(DrawerParamsTest, ARecordNamingAMissingTextureReadsOnWithoutAPicture) {
  StrongRef<EmwGUIButtonParam> button(new EmwGUIButtonParam);
  Bytes record = BaseRecord();
  // Version 7 puts several fields after the texture name, and the automatic font size is the last
  // of them, so finding it set shows the reader stayed in step to the end.
  record.Raw(ButtonTail(7, "textures\\nowhere.tex").data);
  ASSERT_TRUE(RecordTest::ReadRecord(button.Get(), record.data));
  EXPECT_EQ(button->GetTexture(), nullptr);
  EXPECT_TRUE(button->autoSelectFontSize) << "the fields after the name are read";

  StrongRef<EmwGUIFrameParam> frame(new EmwGUIFrameParam);
  Bytes frameRecord = BaseRecord();
  // Style, four colours and four flag bytes. The last flag says that a background follows, which
  // is why the sprite id, filter colour and name come next, ahead of the two corner bytes.
  frameRecord.U8(3).U32(1).U32(1).U32(2).U32(3).U32(4).U8(1).U8(1).U8(1).U8(1);
  // A name that climbs out of its directory leaves the frame without a picture just as an unknown
  // one does, and the decoration corners behind it are still read.
  frameRecord.U32(2).U32(0xFFFFFFFFu).Str("..\\..\\outside.tex").U8(0x03).U8(0x0C);
  ASSERT_TRUE(RecordTest::ReadRecord(frame.Get(), frameRecord.data));
  EXPECT_EQ(frame->GetBackgroundTexture(), nullptr);
  EXPECT_EQ(frame->decorationCorners, 0x0C);
}

TEST_F(DrawerParamsTest, FrameAndSeparatorRecordsOfEveryVersion) {
  struct FrameCase {
    uint8_t version;
    bool read;
    uint8_t borderCorners, decorationCorners;
  };
  for (const FrameCase& c : {FrameCase{1, true, 15, 15}, FrameCase{2, true, 0x03, 15}, FrameCase{3, true, 0x03, 0x0C},
                             FrameCase{4, false, 15, 15}}) {
    SCOPED_TRACE(static_cast<int>(c.version));
    StrongRef<EmwGUIFrameParam> frame(new EmwGUIFrameParam);
    Bytes record = BaseRecord();
    // The third flag is the corner decoration. The fourth is 0, so no background fields follow and
    // the corner bytes come directly after it.
    record.U8(c.version).U32(5).U32(1).U32(2).U32(3).U32(4).U8(0).U8(0).U8(1).U8(0);
    // Version 2 brought in the border corners and version 3 the decoration corners. An older
    // record leaves the missing byte at its default of 15, all corners.
    if (c.version > 1) record.U8(0x03);
    if (c.version > 2) record.U8(0x0C);
    ASSERT_EQ(RecordTest::ReadRecord(frame.Get(), record.data), c.read);
    // A refused version leaves the style at its default of 0.
    EXPECT_EQ(frame->frameStyle, c.read ? 5 : 0);
    EXPECT_EQ(frame->paperBorderCorners, c.borderCorners);
    EXPECT_EQ(frame->decorationCorners, c.decorationCorners);
    if (c.read) { EXPECT_TRUE(frame->cornerDecoration); }
  }

  struct SeparatorCase {
    uint8_t version;
    bool read;
    int32_t align;
    bool middle;
  };
  for (const SeparatorCase& c : {SeparatorCase{0, false, 2, true}, SeparatorCase{1, true, 2, true},
                                 SeparatorCase{2, true, 1, false}, SeparatorCase{3, true, 1, false}}) {
    SCOPED_TRACE(static_cast<int>(c.version));
    StrongRef<EmwGUISeparatorParam> separator(new EmwGUISeparatorParam);
    Bytes record = BaseRecord();
    record.U8(c.version).U32(7).U8(1).U8(0);
    // Text alignment and middle decoration exist from version 2 on; a version 1 record leaves them
    // at 2 and true. Version 3 is laid out like version 2 here, and version 0 is refused although
    // its bytes match version 1.
    if (c.version > 1) record.U32(1).U8(0);
    ASSERT_EQ(RecordTest::ReadRecord(separator.Get(), record.data), c.read);
    EXPECT_EQ(separator->separatorStyle, c.read ? 7 : 5);
    EXPECT_EQ(separator->textAlign, c.align);
    EXPECT_EQ(separator->middleDecoration, c.middle);
  }
}

TEST_F(DrawerParamsTest, SingleVersionRecordsRefuseEveryOtherVersion) {
  for (uint8_t version : {0, 1, 2, 255}) {
    SCOPED_TRACE(static_cast<int>(version));
    // Version 1 is the only one read. The list takes its neighbours on both sides and the largest
    // value a byte can hold.
    const bool accepted = version == 1;
    // The sprite and widget parameters share this record, as both have a single flag after the
    // version byte. The inner frame has a four-byte style there and needs its own.
    Bytes one = BaseRecord();
    one.U8(version).U8(1);
    Bytes style = BaseRecord();
    style.U8(version).U32(3);
    StrongRef<EmwGUISpriteParam> sprite(new EmwGUISpriteParam);
    EXPECT_EQ(RecordTest::ReadRecord(sprite.Get(), one.data), accepted);
    // The flag starts out false and the record holds 1, so it equals `accepted` only if a refused
    // version leaves it untouched.
    EXPECT_EQ(sprite->above, accepted);
    StrongRef<EmwGUIWidgetParam> widget(new EmwGUIWidgetParam);
    EXPECT_EQ(RecordTest::ReadRecord(widget.Get(), one.data), accepted);
    EXPECT_EQ(widget->above, accepted);
    StrongRef<EmwGUIInnerFrameParam> inner(new EmwGUIInnerFrameParam);
    EXPECT_EQ(RecordTest::ReadRecord(inner.Get(), style.data), accepted);
    EXPECT_EQ(inner->style, accepted ? 3 : 9);
  }
}

TEST_F(DrawerParamsTest, ARecordCutShortIsRefused) {
  StrongRef<EmwGUIButtonParam> button(new EmwGUIButtonParam);
  Bytes record = BaseRecord();
  record.Raw(ButtonTail(7, "textures\\pictures.tex").data);
  // Drops the automatic font size flag, the last byte of a version 7 record. The texture is not
  // entered in this test, but a missing texture alone does not refuse a record, so the refusal
  // comes from the lost byte.
  record.data.pop_back();
  EXPECT_FALSE(RecordTest::ReadRecord(button.Get(), record.data));
  StrongRef<EmwGUIButtonParam> bad(new EmwGUIButtonParam);
  // Here the data ends long before the parameter's own version byte, so the failure has to be
  // passed on from the base part.
  EXPECT_FALSE(RecordTest::ReadRecord(bad.Get(), {0x01, 0x02}));
}

}  // namespace
}  // namespace DrawerTest
