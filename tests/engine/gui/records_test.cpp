// The saved records of the toolkit's widgets: a tree of every kind written as an object tree and
// read back, older record versions read from byte fixtures, and versions that are refused.
#include <cstring>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_drawer_setter_widget.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_transform_widget.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/text/font_manager.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/byte_record.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/byte_builder.h"

namespace GuiTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;

using RecordTest::ByteRecord;

using Bytes = VyrTest::ByteBuilder;

// The widget base's record of the given version with recognisable values.
Bytes WidgetRecord(uint8_t version) {
  Bytes r;
  // Fields go out in the order the widget reads them: version, position, size, event id, label,
  // the table flag and the tooltip text. Their values differ so that a swapped or shifted field
  // shows up in the checks.
  r.U8(version).F32(1).F32(2).F32(3).F32(40).F32(50).U32(9).Str("label").U8(1).Str("tip");
  // Later versions append to the earlier layout, so the conditions stack: a version 3 record holds
  // the version 2 fields first, then its own.
  if (version >= 2) r.U32(222).U8(0x05);
  if (version >= 3) r.F32(4).F32(5);
  // The word's low byte is 0x08 and differs from the 0x05 written by the version 2 step, which
  // shows which of the two the widget ends up with. The 0xAB above it must not reach the
  // placement.
  if (version >= 4) r.F32(0.75f).U32(0x0000AB08u);
  return r;
}

// Two ways into the records: RoundTrip goes through the real serializer with a whole tree, while
// Read hands one widget hand-made bytes, which allows old, refused and truncated records.
class RecordsTest : public GuiFixture {
 protected:
  // Saves the object with its children to a file in memory and loads a second tree from the same
  // bytes. The result is empty if loading fails or the root is not a W, so callers assert on it
  // before use.
  template <class W>
  StrongRef<W> RoundTrip(W* original) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    EXPECT_TRUE(writer.SaveHierarchy(original));
    // Writing leaves the position at the end of the file, so without this the reader would start
    // past the data.
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::BasicSerializator reader(file.Get());
    Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, false);
    StrongRef<W> out(Vyr::Cast<W>(loaded));
    // The loader's reference is given up after the StrongRef has taken its own; the other order
    // could destroy the object before it is held.
    if (loaded) loaded->Release();
    return out;
  }
  // Reads a crafted record into the widget.
  static bool Read(Vyr::Object* w, const Bytes& record) {
    // The flag picks the direction: true reads from the bytes, false collects them. The result of
    // Serialize is passed on, so a test can tell a refused record from an accepted one.
    StrongRef<ByteRecord> reader(new ByteRecord(true));
    reader->bytes = record.data;
    return w->Serialize(reader.Get());
  }
  // A 4 x 4 texture in a package, with its sprite 0.
  void AddTexture(const std::string& name) {
    auto* package = new VyrTest::MemoryPackage("gui test package");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    Vyr::RgbaImage image(4, 4);
    // 64 bytes are 4 x 4 pixels of 4 bytes, so the whole image is set.
    std::memset(image.pixels, 0xFF, 64);
    StrongRef<Vyr::VectorFile> tga(new Vyr::VectorFile);
    image.SaveTGA(tga.Get());
    package->files[name] = tga->Bytes();
  }
};

TEST_F(RecordsTest, ATreeOfEveryWidgetKindReadsBackEqual) {
  // The package has to be in place before the sprite widget names the texture, and it is still
  // there when the copy looks the same name up again.
  AddTexture("textures\\icon.tga");
  StrongRef<Vyr::GUIWidget> tree(new Vyr::GUIWidget("root", Point3D<float>{5, 6, 7}, "title", 3, true));
  tree->SetSize({640, 480});
  tree->SetTooltipText("root_tip");
  tree->SetTooltipWidth(180);
  tree->SetTooltipPlacement(0x0A);
  tree->SetTooltipOffset({2.5f, -1});
  tree->SetCustomTooltipDelay(0.3f);

  auto* button = new Vyr::GUIButton("ok", Point3D<float>{20, 30, 0}, 11, 0.5f, false, true, {90, 25});
  button->SetFilterColor(Vyr::Color(0xFF102030u));
  button->SetToggle(true);
  auto* box = new Vyr::GUICheckbox("box", Point3D<float>{1, 2, 0});
  box->SetChecked(true);
  box->SetFilterColor(Vyr::Color(0x80FFEEDDu));
  // The check box is saved without a font while the button keeps the one it was constructed with,
  // so the tree holds both cases.
  box->SetFont(nullptr);
  auto* sprite = new Vyr::GUISpriteWidget("icon", "textures\\icon.tga", 0, {7, 8, 0}, Vyr::Color(0xFFAABBCCu), 1.25f,
                                          0, 2, 3);
  sprite->SetBlendMode(2);
  auto* text = new Vyr::GUITextWidget("caption", "Hello", false, "debugfont.vyr", {3, 4, 0}, Vyr::Color(0xFF00FF00u),
                                      0x56, 120, 30);
  text->SetShadowAlpha(0.5f);
  text->SetShadowOffset({1, 2});
  text->SetLineSpacing(1.5f);
  text->SetProgress(0.25f);
  text->SetProgressChars(5);
  // Setting the scale to 1 is what marks the text as unscaled. A new widget does not carry the
  // mark, so the check on the copy proves that it was saved.
  text->SetFontScale(1.0f);
  auto* setter = new Vyr::GUIDrawerSetterWidget("setter");
  setter->SetCustomDrawer("GUIProtoDrawer");
  auto* inner = new Vyr::GUIInnerFrame("inner");
  inner->colour = Vyr::Color(0xFF445566u);
  auto* transform = new Vyr::GUITransformWidget("spin");
  transform->translation = {1, 2};
  transform->scale = {3, 4};
  transform->skew = {0.1f, 0.2f};
  transform->taper = 0.5f;
  transform->rotation = 0.7f;
  transform->taperRight = true;
  // The order of this list fixes the indices used on the copy: kids[0] is the button and kids[6]
  // the transform widget. The tree takes over the new widgets, so the test does not release them.
  for (Vyr::GUIWidget* w : std::initializer_list<Vyr::GUIWidget*>{button, box, sprite, text, setter, inner, transform})
    tree->InsertObject(w, Vyr::GUIWidget::WIDGETS, 1);
  inner->InsertObject(new Vyr::GUIWidget("nested"));

  StrongRef<Vyr::GUIWidget> copy = RoundTrip(tree.Get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "root");
  EXPECT_EQ(copy->GetPosition(), (Point3D<float>{5, 6, 7}));
  EXPECT_EQ(copy->GetSize(), (Vyr::Point2D<float>{640, 480}));
  EXPECT_EQ(copy->GetLabel(), "title");
  EXPECT_TRUE(copy->GetUseTable());
  EXPECT_EQ(copy->GetEventId(), 3);
  EXPECT_EQ(copy->GetTooltipText(), "root_tip");
  EXPECT_EQ(copy->GetTooltipWidth(), 180);
  EXPECT_EQ(copy->GetTooltipPlacement(), 0x0A);
  EXPECT_EQ(copy->GetTooltipOffset(), (Vyr::Point2D<float>{2.5f, -1}));
  EXPECT_FLOAT_EQ(copy->GetCustomTooltipDelay(), 0.3f);

  // Children come back in the order they were inserted, and the count is asserted first because
  // the checks below index up to 6.
  std::vector<Vyr::Object*> kids;
  copy->EnumObjects(Vyr::GUIWidget::WIDGETS, kids);
  ASSERT_EQ(kids.size(), 7u);

  // The cast checks the class that the loader created, not just the values: a child rebuilt as
  // another kind gives null here.
  auto* b = Vyr::Cast<Vyr::GUIButton>(kids[0]);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetEventId(), 11);
  EXPECT_EQ(b->GetSize(), (Vyr::Point2D<float>{90, 25}));
  EXPECT_EQ(b->GetFilterColor(), Vyr::Color(0xFF102030u));
  EXPECT_FLOAT_EQ(b->GetAnimTimer(), 0.5f);
  EXPECT_FALSE(b->IsEnabled());
  EXPECT_TRUE(b->IsToggle());
  ASSERT_NE(b->GetFont(), nullptr);
  EXPECT_EQ(b->GetFont()->GetName(), "debugfont.vyr");

  auto* c = Vyr::Cast<Vyr::GUICheckbox>(kids[1]);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsChecked());
  EXPECT_EQ(c->GetFilterColor(), Vyr::Color(0x80FFEEDDu));

  auto* s = Vyr::Cast<Vyr::GUISpriteWidget>(kids[2]);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->GetTexture(), nullptr);
  EXPECT_EQ(s->GetTexture()->GetName(), "textures\\icon.tga");
  EXPECT_EQ(s->GetColor(), Vyr::Color(0xFFAABBCCu));
  EXPECT_FLOAT_EQ(s->GetRotation(), 1.25f);
  EXPECT_EQ(s->GetBlendMode(), 2);
  // The size is the 2 by 3 passed to the constructor, not the 4 by 4 of the texture.
  EXPECT_EQ(s->GetSize(), (Vyr::Point2D<float>{2, 3}));

  auto* t = Vyr::Cast<Vyr::GUITextWidget>(kids[3]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTextFlags(), 0x56u);
  EXPECT_EQ(t->GetColor(), Vyr::Color(0xFF00FF00u));
  EXPECT_EQ(t->GetShadowOffset(), (Vyr::Point2D<float>{1, 2}));
  EXPECT_FLOAT_EQ(t->GetShadowAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(t->GetLineSpacing(), 1.5f);
  EXPECT_FLOAT_EQ(t->GetProgress(), 0.25f);
  EXPECT_EQ(t->GetProgressChars(), 5u);
  EXPECT_TRUE(t->IsUnscaled());
  ASSERT_NE(t->GetFont(), nullptr);
  EXPECT_EQ(t->GetFont()->GetName(), "debugfont.vyr");

  auto* d = Vyr::Cast<Vyr::GUIDrawerSetterWidget>(kids[4]);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetCustomDrawer(), "GUIProtoDrawer");
  // The record holds the drawer's name, and loading has to turn it back into the very object
  // registered in this process.
  EXPECT_EQ(d->GetCustomDrawerObject(), proto);

  auto* i = Vyr::Cast<Vyr::GUIInnerFrame>(kids[5]);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->colour, Vyr::Color(0xFF445566u));
  EXPECT_NE(i->FindObject("nested"), nullptr) << "grandchildren come along";

  auto* x = Vyr::Cast<Vyr::GUITransformWidget>(kids[6]);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->translation, (Vyr::Point2D<float>{1, 2}));
  EXPECT_EQ(x->scale, (Vyr::Point2D<float>{3, 4}));
  EXPECT_EQ(x->skew, (Vyr::Point2D<float>{0.1f, 0.2f}));
  EXPECT_FLOAT_EQ(x->taper, 0.5f);
  EXPECT_FLOAT_EQ(x->rotation, 0.7f);
  EXPECT_TRUE(x->taperRight);
}

// The new name applies to the copied widget alone; the child is looked up under its old name and
// by its class.
TEST_F(RecordsTest, DuplicatingAWidgetCopiesItsSavedChildren) {
  StrongRef<Vyr::GUIWidget> original(new Vyr::GUIWidget("panel", Point3D<float>{1, 1, 0}));
  original->InsertObject(new Vyr::GUIButton("go"));
  Vyr::Object* copy = original->Duplicate("panel copy");
  ASSERT_NE(copy, nullptr);
  StrongRef<Vyr::Object> hold(copy);
  EXPECT_EQ(copy->GetName(), "panel copy");
  EXPECT_NE(copy->FindObject("go", Vyr::GUIButton::StaticClass()), nullptr);
}

TEST_F(RecordsTest, WidgetRecordsOfEveryVersionReadWhatTheyHold) {
  for (uint8_t version = 1; version <= 4; ++version) {
    SCOPED_TRACE(int(version));
    StrongRef<Vyr::GUIWidget> w(new Vyr::GUIWidget("w"));
    ASSERT_TRUE(Read(w.Get(), WidgetRecord(version)));
    EXPECT_EQ(w->GetPosition(), (Point3D<float>{1, 2, 3}));
    EXPECT_EQ(w->GetSize(), (Vyr::Point2D<float>{40, 50}));
    EXPECT_EQ(w->GetEventId(), 9);
    EXPECT_EQ(w->GetLabel(), "label");
    EXPECT_TRUE(w->GetUseTable());
    EXPECT_EQ(w->GetTooltipText(), "tip");
    // A field missing from the record stays as constructed. Version 1 therefore ends with width
    // 300, placement 0x80, offset (0, 0) and delay -1, while version 3 has 222, 0x05 and (4, 5)
    // but still the delay of -1.
    EXPECT_EQ(w->GetTooltipWidth(), version >= 2 ? 222 : 300);
    // Version 4 repeats the flags in a word whose low byte wins.
    EXPECT_EQ(w->GetTooltipPlacement(), version >= 4 ? 0x08 : version >= 2 ? 0x05 : 0x80);
    EXPECT_EQ(w->GetTooltipOffset(), version >= 3 ? (Vyr::Point2D<float>{4, 5}) : (Vyr::Point2D<float>{0, 0}));
    EXPECT_FLOAT_EQ(w->GetCustomTooltipDelay(), version >= 4 ? 0.75f : -1.0f);
  }
  StrongRef<Vyr::GUIWidget> w(new Vyr::GUIWidget("w"));
  // Both records carry a full body for their number, 0 with the version 1 fields and 5 with the
  // version 4 ones, so the version itself is what gets refused.
  EXPECT_FALSE(Read(w.Get(), WidgetRecord(0)));
  EXPECT_FALSE(Read(w.Get(), WidgetRecord(5)));
}

TEST_F(RecordsTest, OlderWidgetRecordsKeepTheFieldsTheyLack) {
  // Text widget version 1: no reveal, no scale.
  StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("t"));
  // Set to a value of its own before the read, so that the check after it tells a kept field from
  // one that was reset.
  text->SetProgress(0.5f);
  // A derived widget's record follows the base record and has a version byte of its own, so the
  // two versions vary independently.
  Bytes r = WidgetRecord(4);
  r.U8(1).U8(0).U32(0xFF112233u).U32(0x14).F32(-1).F32(1).F32(0.25f).F32(2);
  ASSERT_TRUE(Read(text.Get(), r));
  EXPECT_EQ(text->GetColor(), Vyr::Color(0xFF112233u));
  EXPECT_FLOAT_EQ(text->GetLineSpacing(), 2);
  EXPECT_FLOAT_EQ(text->GetProgress(), 0.5f);
  EXPECT_FALSE(text->IsUnscaled()) << "a new widget is not marked unscaled";

  // Sprite widget version 1: no blend mode.
  StrongRef<Vyr::GUISpriteWidget> sprite(new Vyr::GUISpriteWidget("s"));
  sprite->SetBlendMode(5);
  r = WidgetRecord(4);
  r.U8(1).U8(0).U32(0xFF000000u).F32(0.5f).U32(3);
  ASSERT_TRUE(Read(sprite.Get(), r));
  EXPECT_EQ(sprite->GetSpriteId(), 3u);
  EXPECT_EQ(sprite->GetBlendMode(), 5);
  r = WidgetRecord(4);
  r.U8(0);
  EXPECT_FALSE(Read(sprite.Get(), r)) << "sprite version 0";

  // A button record without a font keeps the font it has.
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b"));
  // Compared by pointer after the read: the button must hold the same font object, not another of
  // the same name.
  Vyr::Font* before = button->GetFont();
  r = WidgetRecord(4);
  r.U8(1).U8(0).U32(0xFF00FF00u).U8(1).F32(0.25f).U8(0);
  ASSERT_TRUE(Read(button.Get(), r));
  EXPECT_EQ(button->GetFont(), before);
  EXPECT_FLOAT_EQ(button->GetAnimTimer(), 0.25f);
}

TEST_F(RecordsTest, UnknownVersionsAreRefused) {
  struct Case {
    const char* name;
    Vyr::Object* widget;
  };
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b"));
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("c"));
  StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("t"));
  StrongRef<Vyr::GUIDrawerSetterWidget> setter(new Vyr::GUIDrawerSetterWidget("d"));
  StrongRef<Vyr::GUIInnerFrame> inner(new Vyr::GUIInnerFrame("i"));
  StrongRef<Vyr::GUITransformWidget> transform(new Vyr::GUITransformWidget("x"));
  const Case cases[] = {{"button", button.Get()}, {"check box", box.Get()},       {"text", text.Get()},
                        {"setter", setter.Get()}, {"inner frame", inner.Get()}, {"transform", transform.Get()}};
  for (const Case& c : cases) {
    Bytes r = WidgetRecord(4);
    // Text gets 4 because its record has grown past version 1; for the others 2 is already
    // unknown. The zeros behind it give a reader that let the version pass enough data to go on,
    // so the refusal does not come from running out of bytes.
    r.U8(c.widget == text.Get() ? 4 : 2).U8(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    EXPECT_FALSE(Read(c.widget, r)) << c.name;
  }
}

// Adds nothing to the input widget but a fixed name, so the Serialize under test is the inherited
// one.
class Field : public Vyr::GUIInputWidget {
 public:
  Field() : GUIInputWidget("field", {}) {}
};

TEST_F(RecordsTest, InputRecordsCarryTheLimitAndTheAllowedCharacters) {
  StrongRef<Field> field(new Field());
  field->SetMaxLabelLength(7);
  // The string is UTF-8 and the set holds code points: the bytes C3 A9 are one character, (0x03 <<
  // 6) | 0x29 = 0xE9, so two entries are expected from three bytes.
  field->SetAllowedChars("a\xC3\xA9");
  StrongRef<ByteRecord> out(new ByteRecord(false));
  ASSERT_TRUE(field->Serialize(out.Get()));

  StrongRef<Field> copy(new Field());
  StrongRef<ByteRecord> in(new ByteRecord(true));
  in->bytes = out->bytes;
  ASSERT_TRUE(copy->Serialize(in.Get()));
  EXPECT_EQ(copy->GetMaxLabelLength(), 7u);
  EXPECT_EQ(copy->GetAllowedChars(), (std::vector<uint32_t>{'a', 0xE9}));

  // Version 1 keeps the constructed set; the stored limit is taken as it is.
  StrongRef<Field> old(new Field());
  // The base part of the record replaces this label with "label" before the limit of 2 is read.
  // Its five characters stay, as the limit is not applied to text already there.
  old->SetLabel("abcdef");
  Bytes r = WidgetRecord(4);
  r.U8(1).U32(2);
  ASSERT_TRUE(Read(old.Get(), r));
  EXPECT_EQ(old->GetMaxLabelLength(), 2u);
  EXPECT_EQ(old->GetAllowedChars().size(), 62u);
  EXPECT_EQ(old->GetLabel(), "label") << "no cut when reading";

  // A count larger than the record ends the read instead of allocating it.
  r = WidgetRecord(4);
  // The count claims 0x7FFFFFFF characters, almost 8 GiB at four bytes apiece, and a single one
  // follows.
  r.U8(2).U32(5).U32(0x7FFFFFFFu).U32('x');
  EXPECT_FALSE(Read(old.Get(), r));
  r = WidgetRecord(4);
  r.U8(3).U32(5);
  EXPECT_FALSE(Read(old.Get(), r)) << "version 3";
}

TEST_F(RecordsTest, AnEmptyDrawerNameInARecordKeepsTheCustomDrawer) {
  StrongRef<Vyr::GUIDrawerSetterWidget> setter(new Vyr::GUIDrawerSetterWidget("d"));
  // Gives the setter a drawer to lose: the empty name read below must leave this object in place
  // instead of clearing it.
  setter->SetCustomDrawer("GUIProtoDrawer");
  Bytes r = WidgetRecord(4);
  r.U8(1).Str("");
  ASSERT_TRUE(Read(setter.Get(), r));
  EXPECT_EQ(setter->GetCustomDrawerObject(), proto);
}

}  // namespace
}  // namespace GuiTest
