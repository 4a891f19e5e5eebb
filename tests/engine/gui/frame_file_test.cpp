// Frame files (every version, export and import again) and the frame's object-tree record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font_manager.h"
#include "tests/engine/gui/frames_fixture.h"

using FramesTest::PutByte;
using FramesTest::PutFloat;
using FramesTest::PutString;
using FramesTest::PutWord;
using Vyr::GUIFrame;
using Vyr::GUIWidget;

namespace {

// Builds frame files byte by byte or through Export and reads them back with Import. The
// object-tree record, which Serialize handles, has a layout and version numbers of its own.
class FrameFileTest : public FramesTest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A static counter shared by all frames; starting from 0 lets a test check at its end that
    // released frames left nothing behind.
    GUIFrame::PostProcessCount = 0;
    // Files refer to a font by name. With the fixture's font in the manager, the name written by
    // OldFile leads back to this very object, so tests can compare pointers.
    Vyr::FontManager::Get()->InsertObject(font);
  }
  // The new file stands at its start, so it can be imported without a Seek, unlike one that Export
  // has just written. In a call such as FileOf(b).Get() the temporary reference lives until the
  // whole call has returned.
  static Vyr::StrongRef<Vyr::VectorFile> FileOf(const std::vector<uint8_t>& bytes) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    return file;
  }
  // Names come in list order, so comparing the result also checks the order of the children.
  static std::vector<std::string> ChildNames(GUIWidget* widget) {
    std::vector<std::string> names;
    for (GUIWidget* w : widget->Widgets().Members()) names.push_back(w->GetName());
    return names;
  }
  // A frame file of an older version: "Dialog" at (10, 20, 0), 300 x 200, no children.
  static std::vector<uint8_t> OldFile(uint8_t version, uint8_t blur, uint8_t desaturate, bool withFont) {
    std::vector<uint8_t> b;
    PutByte(b, version);
    // The font has three layouts: version 0 stores none, version 1 has a name without a flag, and
    // from version 2 on a flag byte tells whether a name follows. withFont therefore has no effect
    // below version 2.
    if (version >= 2) PutByte(b, withFont ? 1 : 0);
    if (version == 1 || (version >= 2 && withFont)) PutString(b, "fonts\\test.vyr_fnt");
    for (float f : {10.0f, 20.0f, 0.0f, 300.0f, 200.0f}) PutFloat(b, f);
    PutWord(b, 0xFF336699u);
    PutByte(b, 0);  // fade background
    PutByte(b, 1);  // close on Escape
    PutString(b, "Dialog");
    PutString(b, "dlg_title");
    PutByte(b, 1);  // table
    PutWord(b, 0);  // children
    PutString(b, "");
    // Blur and desaturate are floats from version 2 on and on/off bytes before. The same blur
    // argument of 1 thus loads as 0.5 from a newer file and as 1.0 from an older one.
    if (version >= 2) {
      PutFloat(b, blur ? 0.5f : 0.0f);
      PutFloat(b, desaturate ? 0.25f : 0.0f);
    } else {
      PutByte(b, blur);
      PutByte(b, desaturate);
    }
    PutWord(b, 0xFF010203u);
    PutWord(b, 0x40000000u);
    // Version 3 added this last byte, the fake-pad-as-mouse switch; it is written as off because a
    // fresh frame has it on.
    if (version >= 3) PutByte(b, 0);
    return b;
  }
};

TEST_F(FrameFileTest, ExportedFrameImportsEqual) {
  auto* frame = new GUIFrame("Options", {12, 34, 0.5f});
  frame->AddRef();
  // Blur, desaturate, both post-processing colours and the pad switch get values unlike a fresh
  // frame's, so a field that Export or Import skipped would show up in the comparison.
  frame->SetSize({500, 260});
  frame->SetFilterColor(Vyr::Color(0xFF112233u));
  frame->SetFadeBackground(false);
  frame->SetCloseOnEscape(false);
  frame->SetLabel("wnd_options");
  frame->SetUseTable(true);
  frame->SetBlur(0.4f);
  frame->SetDesaturate(0.6f);
  frame->SetPostProcessColor(Vyr::Color(0xFF445566u));
  frame->SetNoShaderFadeColor(Vyr::Color(0x80778899u));
  frame->SetFakePadAsMouse(false);
  frame->SetCustomDrawer("GUIProtoDrawer");
  auto* bar = new Vyr::GUIProgressbar("bar");
  // A value of the child's own class, to show that children are stored with their own data and not
  // merely as plain widgets.
  bar->SetProgress(7);
  frame->InsertObject(bar, GUIWidget::WIDGETS, 1, nullptr);
  frame->InsertObject(new Vyr::GUIRectWidget("rect"), GUIWidget::WIDGETS, 1, nullptr);

  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  ASSERT_TRUE(frame->Export(0, file.Get()));
  // The first byte is the format version.
  EXPECT_EQ(file->Bytes()[0], 3);

  auto* copy = new GUIFrame("fresh");
  copy->AddRef();
  // A new frame already has the fixture's font; without this the font check below would pass even
  // if the import set none.
  copy->SetFont(nullptr);
  // Export leaves the file at its end, and Import reads from the current position.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->Import(0, file.Get()));
  EXPECT_EQ(copy->GetFont(), font);
  EXPECT_EQ(copy->GetPosition(), (Vyr::Point3D<float>{12, 34, 0.5f}));
  EXPECT_EQ(copy->GetSize(), (Vyr::Point2D<float>{500, 260}));
  EXPECT_EQ(copy->GetFilterColor().argb, 0xFF112233u);
  EXPECT_FALSE(copy->GetFadeBackground());
  EXPECT_FALSE(copy->GetCloseOnEscape());
  EXPECT_EQ(copy->GetName(), "Options");
  EXPECT_EQ(copy->GetLabel(), "wnd_options");
  EXPECT_TRUE(copy->GetUseTable());
  EXPECT_EQ(ChildNames(copy), (std::vector<std::string>{"bar", "rect"}));
  auto* copiedBar = Vyr::Cast<Vyr::GUIProgressbar>(copy->Widgets().Members().front());
  ASSERT_NE(copiedBar, nullptr);
  EXPECT_EQ(copiedBar->GetProgress(), 7u);
  EXPECT_EQ(copy->GetCustomDrawer(), "GUIProtoDrawer");
  EXPECT_FLOAT_EQ(copy->GetBlur(), 0.4f);
  EXPECT_FLOAT_EQ(copy->GetDesaturate(), 0.6f);
  EXPECT_EQ(copy->GetPostProcessColor().argb, 0xFF445566u);
  EXPECT_EQ(copy->GetNoShaderFadeColor().argb, 0x80778899u);
  EXPECT_FALSE(copy->GetFakePadAsMouse());
  // Import consumed exactly what Export wrote; leftover bytes would mean that the two disagree
  // about the layout.
  EXPECT_TRUE(file->IsEOF());

  // Exporting the copy gives the same bytes.
  Vyr::StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile);
  ASSERT_TRUE(copy->Export(0, again.Get()));
  EXPECT_EQ(again->Bytes(), file->Bytes());
  copy->Release();
  frame->Release();
  // Both frames are gone, so their claims on the cursor and on post-processing must have been
  // given back.
  EXPECT_EQ(Input().cursorUsers, 0);
  EXPECT_EQ(GUIFrame::PostProcessCount, 0);
}

// A window made in code keeps its name over its layout's, which otherwise takes the frame's name;
// everything else the layout stores still arrives, and a failed or missing layout leaves the name.
TEST_F(FrameFileTest, ALayoutImportKeepsTheWindowsOwnName) {
  Vyr::StrongRef<GUIFrame> window(new GUIFrame("Message box"));
  Vyr::StrongRef<Vyr::VectorFile> file = FileOf(OldFile(3, 0, 0, false));
  ASSERT_TRUE(window->ImportLayout(file.Get()));
  EXPECT_EQ(window->GetName(), "Message box");
  EXPECT_EQ(window->GetLabel(), "dlg_title");
  EXPECT_EQ(window->GetSize(), (Vyr::Point2D<float>{300, 200}));

  std::vector<uint8_t> cut = OldFile(3, 0, 0, false);
  // Six bytes take away the pad switch (1), the fade colour (4) and the last byte of the
  // post-processing colour. The name "Dialog" stands well before the cut, so the import fails
  // after the point where the name is stored, and the window's own name must still survive.
  cut.resize(cut.size() - 6);
  EXPECT_FALSE(window->ImportLayout(FileOf(cut).Get()));
  EXPECT_EQ(window->GetName(), "Message box");
  EXPECT_FALSE(window->ImportLayout(nullptr));
  EXPECT_EQ(window->GetName(), "Message box");

  Vyr::StrongRef<GUIFrame> edited(new GUIFrame("fresh"));
  ASSERT_TRUE(edited->Import(0, FileOf(OldFile(3, 0, 0, false)).Get()));
  EXPECT_EQ(edited->GetName(), "Dialog") << "a plain import still takes the layout's name";
}

TEST_F(FrameFileTest, OlderVersionsLoad) {
  struct Case {
    uint8_t version;
    bool withFont;
    // The font column has to follow the version: version 0 cannot store a font and version 1
    // always does. Blur is 1.0 where the file holds a byte and 0.5 where it holds a float.
    float blur, desaturate;
  } cases[] = {{0, false, 1.0f, 0.0f}, {1, true, 1.0f, 0.0f}, {2, true, 0.5f, 0.0f}, {2, false, 0.5f, 0.0f},
               {3, true, 0.5f, 0.0f}};
  for (const Case& c : cases) {
    auto* frame = new GUIFrame("fresh");
    frame->AddRef();
    // Cleared so that the font found afterwards can only come from the file; the files without a
    // font must leave it null.
    frame->SetFont(nullptr);
    auto file = FileOf(OldFile(c.version, 1, 0, c.withFont));
    ASSERT_TRUE(frame->Import(0, file.Get())) << int(c.version);
    EXPECT_TRUE(file->IsEOF());
    EXPECT_EQ(frame->GetFont(), c.withFont ? font : nullptr) << int(c.version);
    EXPECT_EQ(frame->GetName(), "Dialog");
    EXPECT_EQ(frame->GetLabel(), "dlg_title");
    EXPECT_TRUE(frame->GetUseTable());
    EXPECT_EQ(frame->GetPosition(), (Vyr::Point3D<float>{10, 20, 0}));
    EXPECT_EQ(frame->GetSize(), (Vyr::Point2D<float>{300, 200}));
    EXPECT_EQ(frame->GetFilterColor().argb, 0xFF336699u);
    EXPECT_FLOAT_EQ(frame->GetBlur(), c.blur);
    EXPECT_FLOAT_EQ(frame->GetDesaturate(), c.desaturate);
    EXPECT_EQ(frame->GetPostProcessColor().argb, 0xFF010203u);
    EXPECT_EQ(frame->GetNoShaderFadeColor().argb, 0x40000000u);
    // Files before version 3 lack the switch, so the fresh frame's "on" stays; the version 3 file
    // turns it off.
    EXPECT_EQ(frame->GetFakePadAsMouse(), c.version < 3) << int(c.version);
    EXPECT_EQ(frame->GetState(), GUIFrame::APPEARING);
    frame->Release();
  }
  EXPECT_EQ(Input().cursorUsers, 0);
}

TEST_F(FrameFileTest, NewerVersionIsRefusedAndChangesNothing) {
  auto* frame = new GUIFrame("kept", {1, 2, 3});
  frame->AddRef();
  auto bytes = OldFile(3, 1, 0, true);
  // One above the newest known version. The rest of the file is valid, so the version byte alone
  // causes the refusal, and it has to be checked before any field is stored.
  bytes[0] = 4;
  auto file = FileOf(bytes);
  EXPECT_FALSE(frame->Import(0, file.Get()));
  EXPECT_TRUE(log->Contains("Frame import version error"));
  EXPECT_EQ(frame->GetName(), "kept");
  EXPECT_EQ(frame->GetPosition(), (Vyr::Point3D<float>{1, 2, 3}));
  frame->Release();
}

TEST_F(FrameFileTest, TruncatedFileFails) {
  auto bytes = OldFile(3, 1, 0, true);
  // The cuts leave the version byte alone, end within the position and size floats, and drop just
  // the final byte. The last shows that a version 3 file without its pad switch is an error and
  // does not fall back to the default.
  for (size_t cut : {size_t(1), size_t(30), bytes.size() - 1}) {
    auto* frame = new GUIFrame("kept");
    frame->AddRef();
    auto file = FileOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    EXPECT_FALSE(frame->Import(0, file.Get())) << cut;
    frame->Release();
  }
  EXPECT_EQ(Input().cursorUsers, 0);
}

TEST_F(FrameFileTest, AChildCountLargerThanTheFileEndsAtTheFirstRecordThatCannotBeBegun) {
  // The count claims four billion records; what follows is two bytes, too few to begin one. The
  // import stops there instead of trying every claimed record.
  std::vector<uint8_t> b;
  PutByte(b, 3);
  PutByte(b, 0);
  for (float f : {10.0f, 20.0f, 0.0f, 300.0f, 200.0f}) PutFloat(b, f);
  PutWord(b, 0xFF336699u);
  PutByte(b, 0);
  PutByte(b, 1);
  PutString(b, "Dialog");
  PutString(b, "dlg_title");
  PutByte(b, 1);
  PutWord(b, 0xFFFFFFFFu);
  PutByte(b, 'v');
  PutByte(b, 'Y');
  auto* frame = new GUIFrame("claims");
  frame->AddRef();
  // The claimed records cannot be read, so the import reports failure, although the fields before
  // the count were complete.
  EXPECT_FALSE(frame->Import(0, FileOf(b).Get()));
  EXPECT_TRUE(ChildNames(frame).empty());
  frame->Release();
}

TEST_F(FrameFileTest, ImportAddsChildrenAfterExistingOnesAndKeepsFontWithoutName) {
  auto* source = new GUIFrame("source");
  source->AddRef();
  source->SetFont(nullptr);
  source->InsertObject(new Vyr::GUIRectWidget("fromFile"), GUIWidget::WIDGETS, 1, nullptr);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  ASSERT_TRUE(source->Export(0, file.Get()));
  // Byte 0 is the version and byte 1 the font flag; a flag of 0 means that no name follows.
  EXPECT_EQ(file->Bytes()[1], 0) << "no font, no name";

  auto* target = new GUIFrame("target");
  target->AddRef();
  target->InsertObject(new Vyr::GUIRectWidget("own"), GUIWidget::WIDGETS, 1, nullptr);
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(target->Import(0, file.Get()));
  EXPECT_EQ(ChildNames(target), (std::vector<std::string>{"own", "fromFile"}));
  // The target kept the font it was made with: a file without a font does not clear it.
  EXPECT_EQ(target->GetFont(), font);
  target->Release();
  source->Release();
}

// A widget whose record cannot be written.
class UnwritableWidget : public GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // Fails without writing anything, which stands for a child that the exporter has to leave out.
  bool Serialize(Vyr::ObjectSerializator*) override { return false; }
};

TEST_F(FrameFileTest, ExportReportsAChildThatCannotBeWritten) {
  auto* frame = new GUIFrame("source");
  frame->AddRef();
  frame->InsertObject(new Vyr::GUIRectWidget("first"), GUIWidget::WIDGETS, 1, nullptr);
  frame->InsertObject(new UnwritableWidget("broken"), GUIWidget::WIDGETS, 1, nullptr);
  frame->InsertObject(new Vyr::GUIRectWidget("last"), GUIWidget::WIDGETS, 1, nullptr);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The failure is reported, but the export does not stop at the broken child: "last", which comes
  // after it, is in the file too.
  EXPECT_FALSE(frame->Export(0, file.Get()));
  // The class has no registration of its own, so the message gives the name of its base,
  // GUIWidget.
  EXPECT_TRUE(log->Contains("BasicSerializator::SaveHierarchy(broken/GUIWidget) -> Failed"));
  // What was written is still a whole file: the count matches the trees that follow.
  auto* copy = new GUIFrame("copy");
  copy->AddRef();
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  // A count of 3 would make the import look for a record that is not there; it has to be 2, the
  // number of trees written.
  ASSERT_TRUE(copy->Import(0, file.Get()));
  EXPECT_EQ(ChildNames(copy), (std::vector<std::string>{"first", "last"}));
  EXPECT_TRUE(file->IsEOF());
  copy->Release();
  frame->Release();
}

// The size of the widget base's part of a widget's record.
size_t HeadSize(GUIWidget* widget) {
  FramesTest::RecordStream out(false);
  // The qualified call bypasses the virtual one, so a frame writes just its widget base part and
  // none of its own fields. The stream's false means writing; true is used for reading.
  EXPECT_TRUE(widget->GUIWidget::Serialize(&out));
  return out.bytes.size();
}

// The widget base's record of a plain widget, as the head of a frame record.
std::vector<uint8_t> WidgetHead() {
  auto* plain = new GUIWidget("rec");
  plain->AddRef();
  FramesTest::RecordStream out(false);
  EXPECT_TRUE(plain->GUIWidget::Serialize(&out));
  plain->Release();
  return out.bytes;
}

TEST_F(FrameFileTest, RecordVersionsRead) {
  struct Case {
    uint8_t version;
    float blur, desaturate;
    uint32_t postColour, fadeColour;
    bool padAsMouse;
    bool blockInput;
  };
  // Defaults of a fresh frame stay where an older record lacks the field.
  const Case cases[] = {{2, 1.0f, 1.0f, 0xFFB9B9B9u, 0x80000000u, true, true},
                        {3, 1.0f, 1.0f, 0xFFB9B9B9u, 0x80000000u, true, false},
                        {4, 1.0f, 0.0f, 0xFF0000AAu, 0x80000000u, true, false},
                        {5, 1.0f, 0.0f, 0xFF0000AAu, 0x11223344u, true, false},
                        {6, 0.3f, 0.7f, 0xFF0000AAu, 0x11223344u, true, false},
                        {7, 0.3f, 0.7f, 0xFF0000AAu, 0x11223344u, false, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> b = WidgetHead();
    // This byte is the version of the custom drawer part, which lies between the widget base and
    // the frame's own version; the string after it is the drawer's name.
    PutByte(b, 1);
    PutString(b, "");
    PutByte(b, c.version);
    PutByte(b, 0);  // no font
    PutWord(b, 0xFF445566u);
    PutByte(b, 1);
    PutByte(b, 0);
    if (c.version >= 3) PutByte(b, 0);  // block input off
    // Version 6 replaced the two on/off bytes of versions 4 and 5 with floats, so a record has one
    // form or the other.
    if (c.version >= 6) {
      PutFloat(b, 0.3f);
      PutFloat(b, 0.7f);
    } else if (c.version >= 4) {
      PutByte(b, 1);
      PutByte(b, 0);
    }
    if (c.version >= 4) PutWord(b, 0xFF0000AAu);
    if (c.version >= 5) PutWord(b, 0x11223344u);
    if (c.version >= 7) PutByte(b, 0);
    auto* frame = new GUIFrame("loaded");
    frame->AddRef();
    FramesTest::RecordStream in(true, b);
    ASSERT_TRUE(frame->Serialize(&in)) << int(c.version);
    // The position must match exactly: reading too little or too much would shift whatever follows
    // this record in an object tree.
    EXPECT_EQ(in.position, b.size()) << int(c.version);
    EXPECT_EQ(frame->GetFilterColor().argb, 0xFF445566u);
    EXPECT_EQ(frame->GetCloseOnEscape(), false);
    EXPECT_EQ(frame->GetBlockInput(), c.blockInput) << int(c.version);
    EXPECT_FLOAT_EQ(frame->GetBlur(), c.blur) << int(c.version);
    EXPECT_FLOAT_EQ(frame->GetDesaturate(), c.desaturate) << int(c.version);
    EXPECT_EQ(frame->GetPostProcessColor().argb, c.postColour) << int(c.version);
    EXPECT_EQ(frame->GetNoShaderFadeColor().argb, c.fadeColour) << int(c.version);
    EXPECT_EQ(frame->GetFakePadAsMouse(), c.padAsMouse) << int(c.version);
    EXPECT_EQ(frame->GetFont(), font) << "a record without a font keeps the frame's";
    frame->Release();
  }
  EXPECT_EQ(Input().cursorUsers, 0);
  EXPECT_EQ(GUIFrame::PostProcessCount, 0);
}

TEST_F(FrameFileTest, RecordRoundTripsAndRefusesUnknownVersions) {
  auto* frame = new GUIFrame("saved");
  frame->AddRef();
  frame->SetBlur(0.2f);
  frame->SetBlockInput(false);
  frame->SetFakePadAsMouse(false);
  frame->SetCustomDrawer("GUIProtoDrawer");
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(frame->Serialize(&out));
  auto* copy = new GUIFrame("other");
  copy->AddRef();
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(copy->Serialize(&in));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(copy->GetName(), "other") << "names belong to the object-tree header";
  EXPECT_FLOAT_EQ(copy->GetBlur(), 0.2f);
  EXPECT_FALSE(copy->GetBlockInput());
  EXPECT_FALSE(copy->GetFakePadAsMouse());
  EXPECT_EQ(copy->GetCustomDrawer(), "GUIProtoDrawer");
  EXPECT_EQ(copy->GetFont(), font);

  // The size of the base part gives the offset of the drawer part's version byte, which comes
  // right after it.
  size_t head = HeadSize(frame);
  std::vector<uint8_t> badSetter = out.bytes;
  badSetter[head] = 2;
  std::vector<uint8_t> badFrame = out.bytes;
  // Past the base come the drawer part's version (1 byte), the name's length (4) and its 14
  // characters, so the frame's version is at head + 19. 8 is one above the newest version read in
  // the test before.
  badFrame[head + 1 + 4 + std::string("GUIProtoDrawer").size()] = 8;
  // Each copy differs from a valid record in a single byte, so that version must be the reason for
  // the refusal.
  for (auto* bytes : {&badSetter, &badFrame}) {
    FramesTest::RecordStream bad(true, *bytes);
    EXPECT_FALSE(copy->Serialize(&bad));
  }
  copy->Release();
  frame->Release();
}

TEST_F(FrameFileTest, LargeInterfaceVariantIsTriedFirst) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "frame_file_packages";
  // Leftovers of an interrupted run would otherwise mix with the files written below.
  fs::remove_all(dir);
  fs::create_directories(dir / "frames");
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / "frames" / name) << text; };
  write("box.proto_frm", "plain");
  write("box_big.proto_frm", "big");
  write("only.proto_frm", "plain");
  ASSERT_NE(root->LoadPackage(dir.string(), false, false), nullptr);
  auto contents = [](Vyr::File* file) {
    if (!file) return std::string("none");
    // The file arrives without a reference for the caller; taking one and releasing it frees the
    // file once its text is copied.
    file->AddRef();
    std::string text(static_cast<size_t>(file->GetSize()), '\0');
    file->Read(text.data(), static_cast<int>(text.size()));
    file->Release();
    return text;
  };
  EXPECT_EQ(contents(GUIFrame::OpenFrameFile("frames/box.proto_frm", true)), "big");
  EXPECT_EQ(contents(GUIFrame::OpenFrameFile("frames/box.proto_frm", false)), "plain");
  // No "_big" file exists for this name, so the plain one is opened even though the large variant
  // was asked for.
  EXPECT_EQ(contents(GUIFrame::OpenFrameFile("frames/only.proto_frm", true)), "plain");
  EXPECT_EQ(contents(GUIFrame::OpenFrameFile("frames/missing.proto_frm", true)), "none");
  fs::remove_all(dir);
}

}  // namespace
