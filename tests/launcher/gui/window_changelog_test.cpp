// The changelog window on the recording device, on the frame the content builder writes and the
// launcher's fonts, opened by the windows layer as the main menu asks it to.
#include "launcher/gui/window_changelog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "launcher/gui/widget_listbox.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/launcher_fonts.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/launcher_service_content.h"

namespace {

namespace fs = std::filesystem;

// Writes changelog texts into a scratch folder, lets OrvWindowChangelog turn them into list rows,
// and reads back the rows' names, labels and places. Tests of the text format load a file straight
// into a window; those on opening, scrolling and closing go through OrvGUILayer, whose
// ShowChangelog reads changelog_dsk.txt from the current folder. Set-up therefore moves the
// process into the scratch folder and puts frame, atlas and fonts into the root before a window is
// made. Row names carry the numbers of block and item, both from zero: ver_002_000 is the first
// item of the third block.
class ChangelogTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    Vyr::GraphicsSettings display = root->GetSettings();
    // The window is centred on this width, which the position check in the first test relies on.
    display.designWidth = 1920;
    display.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(display));
    dir = VyrTest::MakeScratchFolder("changelog");
    // Remembered before the move, so TearDown can put the process back where it was.
    previous_ = fs::current_path();
    fs::current_path(dir);
    // Any settings object left from before is dropped first, so that Instance() makes a new one
    // with the scratch folder already set.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(dir.string());
    OrvSettings::Instance();
    auto* package = new VyrTest::MemoryPackage("changelog content");
    std::map<std::string, std::vector<uint8_t>> frames;
    std::string error;
    // A failed ASSERT leaves SetUp at once, and the test body is then skipped.
    ASSERT_TRUE(Vyr::Content::BuildServiceFrames(frames, error)) << error;
    package->Put(Vyr::Content::kChangelogFrame, frames[Vyr::Content::kChangelogFrame]);
    ASSERT_TRUE(VyrTest::PutLauncherFonts(*package, CONTENT_FONT, error)) << error;
    Vyr::Content::AtlasFiles atlas;
    ASSERT_TRUE(Vyr::Content::BuildLauncherAtlas(CONTENT_FONT, atlas, error)) << error;
    package->Put(Vyr::Content::kLauncherAtlas, atlas.descriptor);
    package->Put(Vyr::Content::kLauncherAtlasImage, atlas.image);
    package->Put(Vyr::Content::kLauncherAtlasTable, atlas.spriteTable);
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // The list's texts take the launcher drawer's fonts.
    auto* drawer = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    // Drops whatever the set-up logged, so the tests find only messages of their own.
    log->Clear();
  }
  void TearDown() override {
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    // Has to come before the removal, since Windows won't delete a folder that is a process's
    // current one.
    fs::current_path(previous_);
    GuiFixture::TearDown();
    std::error_code ec;
    // The overload with an error code doesn't throw, so a file that can't be deleted doesn't fail
    // the test.
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& text, const std::string& name = "changelog_dsk.txt") {
    // Binary mode keeps \n and \r\n just as the test spells them. The temporary stream closes at
    // the end of the statement, so the text is on disk before anything reads it.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  Vyr::StrongRef<OrvWindowChangelog> Load(const std::string& text) {
    Write(text, "log.txt");
    Vyr::StrongRef<OrvWindowChangelog> window(new OrvWindowChangelog("Changelog"));
    // A bare file name, found because the current folder is the scratch folder. The result is not
    // checked, so broken texts can be loaded too.
    window->LoadChangelog("log.txt");
    return window;
  }
  // The names of the list's rows, top to bottom.
  static std::vector<std::string> Rows(OrvWindowChangelog* window) {
    std::vector<std::string> names;
    OrvWidgetListbox* list = window->GetList();
    // A window without a list counts as one without rows, which suits a reading that failed.
    for (size_t i = 0; list && i < list->GetRowCount(); ++i) names.push_back(list->GetRow(i)->GetName());
    return names;
  }
  // Gives the label of the text child in the row of that name. A row that is absent or has no such
  // child yields "(none)", so a skipped item can't be taken for an empty one. Unlike Rows, it
  // needs a window that has its list.
  static std::string ItemText(OrvWindowChangelog* window, const std::string& row) {
    OrvWidgetListbox* list = window->GetList();
    for (size_t i = 0; i < list->GetRowCount(); ++i)
      if (list->GetRow(i)->GetName() == row)
        if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(list->GetRow(i)->FindObject("text")))
          return text->GetLabel();
    return "(none)";
  }

  fs::path dir;

 private:
  fs::path previous_;
};

TEST_F(ChangelogTest, TheLayerOpensItOnTheInstalledFileWhenThereIsOne) {
  Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer("GUILayer"));
  EXPECT_EQ(layer->ShowChangelog(), nullptr);
  EXPECT_TRUE(log->Contains("file 'changelog_dsk.txt' not found"));
  // The changelog the program installs: every version, no complaint.
  std::ifstream in(std::string(CONTENT_SOURCES) + "/changelog_dsk.txt", std::ios::binary);
  // Stream buffer iterators copy every byte, including the white space and line ends that
  // formatted reading would skip.
  Write(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  // Removes the not-found message of the first attempt, which the scan of the lines below must not
  // see.
  log->Clear();
  auto* window = Vyr::Cast<OrvWindowChangelog>(layer->ShowChangelog());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "Changelog");
  EXPECT_EQ(layer->FindObject("Changelog"), window);
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find(" E. "), std::string::npos) << line;
    EXPECT_EQ(line.find(" W. "), std::string::npos) << line;
  }
  const std::vector<std::string> rows = Rows(window);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "ver_000");
  // Blocks count from 000, so this footer means the installed file shows three versions.
  EXPECT_EQ(rows.back(), "ver_002_foot");
  // What's new opens on the version the program has, the one its options window and log name.
  auto* newest = Vyr::Cast<Vyr::GUITextWidget>(window->GetList()->GetRow(0));
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->GetLabel(), "Version " + OrvVersion::GetVersionString());
  ASSERT_NE(window->GetExitButton(), nullptr);
  EXPECT_EQ(window->GetExitButton()->GetEventId(), OrvWindowChangelog::kExitId);
  // Whole-number halving: a window 801 wide would sit at (1920 - 801) / 2 = 559, so the check has
  // to truncate in the same way.
  EXPECT_EQ(window->GetPosition().x, static_cast<float>((1920 - static_cast<int>(window->GetSize().x)) / 2));

  // A folder of that name opens the window, whose reading then fails.
  layer->RemoveObject(window);
  // The file has to go before a folder can take its name. The folder passes the layer's check that
  // the name exists, but it can't be read as a text.
  fs::remove(dir / "changelog_dsk.txt");
  fs::create_directory(dir / "changelog_dsk.txt");
  window = Vyr::Cast<OrvWindowChangelog>(layer->ShowChangelog());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Rows(window).empty());
}

TEST_F(ChangelogTest, ABlockHasItsHeaderItsBulletedRowsAndAFooter) {
  // The first line and the notes lie outside any list and make no row. The blank line between the
  // items is skipped without using up a number, and the blanks and tab after the bullet are
  // trimmed.
  Vyr::StrongRef<OrvWindowChangelog> window =
      Load("Changes\nVersion 2.0\nnotes before the list\n[list]\n[*]  \tFirst change\n\n[*] Second\n[/list]\n");
  EXPECT_EQ(Rows(window.Get()), (std::vector<std::string>{"ver_000", "ver_000_000", "ver_000_001", "ver_000_foot"}));
  OrvWidgetListbox* list = window->GetList();
  const float width = list->GetSize().x;
  auto* header = Vyr::Cast<Vyr::GUITextWidget>(list->GetRow(0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetLabel(), "Version 2.0");
  EXPECT_EQ(header->GetPosition(), (Vyr::Point3D<float>{0, 15, 0}));
  EXPECT_EQ(header->GetColor().argb, 0xFFFFFFFFu);
  // The header's height takes in more than the 15 above and 5 below, so there is room for the text
  // itself.
  EXPECT_GT(header->GetSize().y, 15 + 5);
  Vyr::GUIWidget* row = list->GetRow(1);
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(row->FindObject("text"));
  // A row is a plain container whose children are found by name: "text" for the label and "icon"
  // for the bullet.
  auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(row->FindObject("icon"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(text->GetLabel(), "First change");
  EXPECT_EQ(text->GetPosition(), (Vyr::Point3D<float>{28, 5, 0}));
  // The text starts 28 in, to clear the bullet, and stops 10 short of the list's right edge.
  EXPECT_EQ(text->GetSize().x, width - 28 - 10);
  EXPECT_EQ(text->GetColor().argb, 0xFFA0A0A0u);
  EXPECT_EQ(text->GetTextFlags(), 16u);
  EXPECT_EQ(icon->GetSpriteId(), 12u);
  EXPECT_EQ(icon->GetPosition(), (Vyr::Point3D<float>{10, 19, 0}));
  // The row takes its height from the laid-out text, so a label that wraps makes a taller row.
  EXPECT_EQ(row->GetSize(), (Vyr::Point2D<float>{width, text->GetSize().y}));
  EXPECT_EQ(list->GetRow(3)->GetSize(), (Vyr::Point2D<float>{width, 30}));
}

TEST_F(ChangelogTest, AFileWithAByteOrderMarkIsReadAsWithout) {
  // The V after \xBF is not a hex digit, so the escape ends there and the heading begins with its
  // own letter. Line ends are mixed on purpose: the first is \n, the others \r\n.
  Vyr::StrongRef<OrvWindowChangelog> window = Load("\xEF\xBB\xBFVersion 1\n[list]\r\n[*] a\r\n[/list]\r\n");
  EXPECT_TRUE(log->Contains("Changelog file has BOM"));
  EXPECT_EQ(Rows(window.Get()), (std::vector<std::string>{"ver_000", "ver_000_000", "ver_000_foot"}));
  // No carriage return is left at the end of the label.
  EXPECT_EQ(ItemText(window.Get(), "ver_000_000"), "a");
}

TEST_F(ChangelogTest, PlatformTagsShowTheItemsOfThisProgramOnly) {
  struct Case {
    const char* prefix;
    bool shown;
  };
  // The program counts as WinSteam here. Among plain tags one match is enough, so
  // [MacSteam][WinSteam] is shown. A tag behind ! rules its platform out, and with nothing but
  // such tags the item is shown everywhere else. An unknown tag hides nothing and is only logged.
  const Case cases[] = {{"[WinSteam]", true},         {"", true},
                        {"[MacSteam]", false},        {"![MacSteam]", true},
                        {"![WinGog]![MacGog]", true}, {"![WinGog][MacGog]", false},
                        {"![WinSteam]", false},       {"[MacSteam][WinSteam]", true},
                        {"[Linux]", true}};
  std::string text = "Version 1\n[list]\n";
  for (const Case& c : cases) text += std::string(c.prefix) + "[*] item\n";
  text += "[/list]\n";
  Vyr::StrongRef<OrvWindowChangelog> window = Load(text);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].prefix);
    char name[32];
    // Hidden items use up their number as well, so case i is always item i.
    std::snprintf(name, sizeof name, "ver_000_%03d", static_cast<int>(i));
    EXPECT_EQ(ItemText(window.Get(), name) == "item", cases[i].shown);
  }
  EXPECT_TRUE(log->Contains("Changelog window: Unknown tag in: ([Linux])"));
}

TEST_F(ChangelogTest, BoldCodesBecomeColourCodesPastTheLinesFirstThreeCharacters) {
  // The bullet fills the first three characters and is passed over. In the next check the opening
  // [b] lies within those three and stays as it is, while the second one, from the fifth character
  // on, is replaced.
  EXPECT_EQ(OrvWindowChangelog::ReplaceBoldCodes("[*] a [b]word[/b] b"), "[*] a \\^E0E0E0word\\^^ b");
  EXPECT_EQ(OrvWindowChangelog::ReplaceBoldCodes("[b]x[b]y[/b]"), "[b]x\\^E0E0E0y\\^^");
  Vyr::StrongRef<OrvWindowChangelog> window = Load("Version 1\n[list]\n[*] [b]Bold[/b] start\n[/list]\n");
  // The bullet and its blank push [b] past the third character, so a label that begins in bold is
  // converted too.
  EXPECT_EQ(ItemText(window.Get(), "ver_000_000"), "\\^E0E0E0Bold\\^^ start");
}

TEST_F(ChangelogTest, ALineWithoutItsBulletStopsTheReading) {
  // The second block fails on its second line. The item "fine" before it is lost with its block,
  // and the block after it is never read; the finished first block stays.
  Vyr::StrongRef<OrvWindowChangelog> window =
      Load("Version 3\n[list]\n[*] kept\n[/list]\nVersion 2\n[list]\n[*] fine\nno bullet here\n[/list]\n"
           "Version 1\n[list]\n[*] lost\n[/list]\n");
  EXPECT_TRUE(log->Contains("Changelog window: parsing version item error (Version 2)"));
  EXPECT_EQ(Rows(window.Get()), (std::vector<std::string>{"ver_000", "ver_000_000", "ver_000_foot"}));
}

TEST_F(ChangelogTest, AFileEndingInsideAListLeavesThatBlockOut) {
  // The text ends without [/list] or a last line feed. A block gets its rows only once its list is
  // closed, so not even the header of Version 1 appears.
  Vyr::StrongRef<OrvWindowChangelog> window =
      Load("Version 2\n[list]\n[*] done\n[/list]\nVersion 1\n[list]\n[*] unfinished");
  EXPECT_TRUE(log->Contains("Changelog window: parsing version error (Version 1)"));
  EXPECT_EQ(Rows(window.Get()), (std::vector<std::string>{"ver_000", "ver_000_000", "ver_000_foot"}));
}

TEST_F(ChangelogTest, SkippedItemsKeepTheirNumbersAndABlockOfOthersAddsNothing) {
  // The hidden mac item keeps number 000, so the next one is 001. The second block has nothing to
  // show and gets neither header nor footer, yet it uses up 001, and the third block is ver_002.
  Vyr::StrongRef<OrvWindowChangelog> window =
      Load("Version 3\n[list]\n[MacSteam][*] mac only\n[*] second\n[*] third\n[/list]\n"
           "Version 2\n[list]\n[WinGog][*] gog only\n[/list]\n"
           "Version 1\n[list]\n[*] first\n[/list]\n");
  EXPECT_EQ(Rows(window.Get()), (std::vector<std::string>{"ver_000", "ver_000_001", "ver_000_002", "ver_000_foot",
                                                          "ver_002", "ver_002_000", "ver_002_foot"}));
  EXPECT_EQ(ItemText(window.Get(), "ver_000_002"), "third");
}

TEST_F(ChangelogTest, AnOverlongLineIsCutAtItsBoundAndTheReadingGoesOn) {
  // Far beyond the bound of 16384 bytes, so most of the line has to be thrown away.
  const std::string longText(100000, 'x');
  Vyr::StrongRef<OrvWindowChangelog> window = Load("Version 1\n[list]\n[*] " + longText + "\n[*] after\n[/list]\n");
  EXPECT_TRUE(log->Contains("Changelog window: line longer than 16384 bytes cut"));
  // The bound covers the whole line, so the four bytes of "[*] " come off: 16384 - 4 = 16380
  // characters remain.
  EXPECT_EQ(ItemText(window.Get(), "ver_000_000").size(), OrvWindowChangelog::kMaxLineBytes - 4);
  // The cut-off rest must not come back as a line of its own: having no bullet, it would stop the
  // reading before this item.
  EXPECT_EQ(ItemText(window.Get(), "ver_000_001"), "after");
  // A line of 600 characters crosses the reader's chunks whole.
  const std::string chunked(600, 'y');
  window = Load("Version 1\n[list]\n[*] " + chunked + "\n[/list]\n");
  EXPECT_EQ(ItemText(window.Get(), "ver_000_000"), chunked);
}

TEST_F(ChangelogTest, TheWheelAndThePadScrollTheListAndTheExitClosesIt) {
  std::string text = "Version 1\n[list]\n";
  // Eighty rows overflow the list by far, leaving enough range for the wheel and pad steps below.
  for (int i = 0; i < 80; ++i) text += "[*] A change of some length that fills one line of the list\n";
  text += "[/list]\n";
  Write(text);
  Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer("GUILayer"));
  auto* window = Vyr::Cast<OrvWindowChangelog>(layer->ShowChangelog());
  ASSERT_NE(window, nullptr);
  // Its own pad context holds the exit button, 30 px around it.
  Vyr::PadNavigationList* context = window->GetPadContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), context);
  ASSERT_EQ(context->targets.size(), 1u);
  // The button's position is relative to the window, while the pad target is in screen
  // coordinates, hence the sum.
  const Vyr::Point3D<float> exitAt = window->GetPosition() + window->GetExitButton()->GetPosition();
  EXPECT_FLOAT_EQ(context->targets[0].left, exitAt.x - 30);
  Vyr::GUIScrollbar* bar = window->GetList()->GetScrollbar();
  ASSERT_GT(bar->GetRange(), 300u);
  layer->Update(0.5f);
  EndFrame();
  // A point 200 px into the window from its corner, so the wheel acts over the list.
  MoveCursor(static_cast<int>(window->GetPosition().x + 200), static_cast<int>(window->GetPosition().y + 200));
  root->OnAppEvent(Vyr::Root::APP_WHEEL, -2, 0);
  // Read back from the input state rather than assumed to be -2, so the expected scroll follows
  // from what the event really delivered.
  const float wheel = Input().wheel;
  ASSERT_LT(wheel, 0.0f);
  layer->Update(0.01f);
  EXPECT_EQ(bar->GetStoredPos(), static_cast<uint32_t>(-wheel) * 150u) << "scrolled once, not by the list again";
  EndFrame();
  // Two notches leave 300 here, enough for the 260 upwards to pass without being held at the top.
  const uint32_t before = bar->GetStoredPos();
  Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  Input().activePad = pad.Get();
  Input().padMode = 1;
  pad->leftStickY = 0.5f;  // up
  layer->Update(0.1f);
  // Half deflection for 0.1 s moves 260 px, which is 5200 px a second at full deflection; the full
  // push down for as long gives 520.
  EXPECT_EQ(bar->GetStoredPos(), before - 260);
  pad->leftStickY = -1.0f;
  layer->Update(0.1f);
  EXPECT_EQ(bar->GetStoredPos(), before - 260 + 520);
  // Takes the pad out of the input state, so what follows runs without it.
  Input().activePad = nullptr;
  Input().padMode = 0;
  EndFrame();
  Vyr::Event exit(&Vyr::GUIEventActivated, OrvWindowChangelog::kExitId, window->GetExitButton());
  // The event only starts the closing. The window stays in the layer until later updates have run
  // it out.
  EXPECT_EQ(window->ProcessEvent(&exit), 0);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // At most 100 steps of 0.05 s, so a window that never leaves fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 100 && layer->FindObject("Changelog"); ++i) {
    layer->Update(0.05f);
    EndFrame();
  }
  EXPECT_EQ(layer->FindObject("Changelog"), nullptr);
  // The context may be gone by now; only its address is compared and nothing is read through it.
  EXPECT_NE(Vyr::VyrPadEmulator::Get()->Top(), context) << "its context left with it";
}

TEST_F(ChangelogTest, AClickOutsideClosesIt) {
  Write("Version 1\n[list]\n[*] a\n[/list]\n");
  Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer("GUILayer"));
  auto* window = Vyr::Cast<OrvWindowChangelog>(layer->ShowChangelog());
  ASSERT_NE(window, nullptr);
  layer->Update(0.5f);
  EndFrame();
  // The window stands in the middle of the 1920 wide screen, so the corner is well outside it.
  MoveCursor(5, 5);
  Press(1);
  layer->Update(0.01f);
  // Checked after a single short update, while the window is still in the layer and its state can
  // be read.
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

}  // namespace
