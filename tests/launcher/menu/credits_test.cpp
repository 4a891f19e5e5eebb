/*
 * Feeds small string tables to OrvCredits and checks the entries it builds, the way it scrolls by
 * itself and the input that moves or closes it. LoadStrings has to run before the credits are
 * constructed, because their entries are read right after construction. Time passes only through
 * Update calls with fixed steps, so positions can be worked out by hand. The input tests start
 * from a long list that is already revealed, and the last test follows a supporters list from a
 * file on disk to the entries.
 */
#include "launcher/menu/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/touch_input_source.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/services/supporters_manager.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class CreditsTest : public VyrTest::FreshRootTest {
 protected:
  // Loads `text` as the string table the credits read.
  void LoadStrings(const std::string& text) {
    package = new VyrTest::MemoryPackage("credit strings");
    package->Put("credits.utf8", text);
    // The package goes under PACKAGES so that the root can find the table by its file name in the
    // next step.
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_GT(root->LoadStrings("credits.utf8"), 0);
  }
  // Reduces each entry to its row of texts, so that one comparison covers the order, the grouping
  // and the number of columns together.
  static std::vector<std::vector<std::string>> Texts(const OrvCredits& credits) {
    std::vector<std::vector<std::string>> texts;
    for (const OrvCredits::Entry& entry : credits.GetEntries()) texts.push_back(entry.texts);
    return texts;
  }
  // Kept as a member so that a test can put further tables into the same package after the first
  // load.
  Vyr::StrongRef<VyrTest::MemoryPackage> package;
};

// Section 1 has a header and a name here, yet nothing is read, because reading stops at the
// missing header of section 0. Showing an empty list must still give a scrollbar with a resolution
// of at least 1.
TEST_F(CreditsTest, WithoutAFirstHeaderTheCreditsAreEmpty) {
  LoadStrings("cred01_head_dsk = \"Art\"\ncred01_000_name = \"Bo\"\n");
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  EXPECT_TRUE(credits->GetEntries().empty());
  credits->Show();
  ASSERT_NE(credits->GetScrollbar(), nullptr);
  EXPECT_EQ(credits->GetScrollbar()->GetName(), "credits_scroll");
  EXPECT_GE(credits->GetScrollbar()->GetResolution(), 1u);
}

// Each row of names is followed by a row of descriptions of the same width, with an empty text
// where a name has none. That is why "Ben" is followed by {""} and why "D1" stands in the middle
// of its row, below N1.
TEST_F(CreditsTest, SectionsReadUntilTheFirstMissingIdWithThreeColumnsInSectionsFiveToSeven) {
  std::string text;
  for (int s = 0; s <= 6; ++s) text += "cred0" + std::to_string(s) + "_head_dsk = \"Head " + std::to_string(s) + "\"\n";
  text += "cred01_head_rep = \"Replaced\"\n";
  text += "cred00_000_name = \"Ann\"\ncred00_000_desc = \"Lead\"\ncred00_001_name = \"Ben\"\n";
  // Four names in a three column section fill one row and leave the fourth in a row of its own.
  for (int e = 0; e < 4; ++e) text += "cred06_00" + std::to_string(e) + "_name = \"N" + std::to_string(e) + "\"\n";
  text += "cred06_001_desc = \"D1\"\n";
  // No header exists for section 7, so reading ends there and this one must not appear in the
  // result.
  text += "cred08_head_dsk = \"After a gap\"\n";
  LoadStrings(text);
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  const std::vector<std::vector<std::string>> expected = {
      {"Head 0"}, {"Ann"}, {"Lead"}, {"Ben"}, {""},               // section 0, one column
      {"Replaced"},                                               // only section 1's header is replaced
      {"Head 2"}, {"Head 3"}, {"Head 4"}, {"Head 5"},             // sections without entries
      {"Head 6"}, {"N0", "N1", "N2"}, {"", "D1", ""}, {"N3"}, {""}  // four names: three, then one
  };
  EXPECT_EQ(Texts(*credits), expected);
  EXPECT_EQ(credits->GetEntries()[1].kind, OrvCredits::NAMES);
  EXPECT_EQ(credits->GetEntries()[2].kind, OrvCredits::DESCRIPTIONS);
  EXPECT_EQ(credits->GetEntries()[0].kind, OrvCredits::HEADER);

  // Built again only while hidden.
  credits->Show();
  package->Put("credits.utf8", std::string("cred00_head_dsk = \"Other\"\n"));
  // The table now holds a different first header. Without that change, a rebuild during display
  // would give the same rows and go unnoticed.
  root->LoadStrings("credits.utf8");
  credits->BuildEntries();
  EXPECT_EQ(Texts(*credits), expected);
}

TEST_F(CreditsTest, TheCreditsWaitThreeSecondsScrollByThemselvesAndCloseAtTheEnd) {
  LoadStrings("cred00_head_dsk = \"Head\"\ncred00_000_name = \"Ann\"\n");
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  credits->Show();
  Vyr::GUIScrollbar* bar = credits->GetScrollbar();
  ASSERT_NE(bar, nullptr);
  // The closing position is measured against this range, so it is taken before any scrolling.
  const uint32_t end = bar->GetRange();
  ASSERT_GT(end, 0u);
  // Thirty steps of 0.1 s bring the reveal to 3, the point up to which the list must not have
  // moved.
  for (int i = 0; i < 30; ++i) credits->Update(0.1f);
  EXPECT_FLOAT_EQ(credits->GetReveal(), 3.0f);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  // One more second at 50 units per second gives position 50. The bar itself is allowed to be off
  // by 10, the automatic position only by 0.01.
  for (int i = 0; i < 10; ++i) credits->Update(0.1f);
  EXPECT_NEAR(credits->GetAutoPosition(), 50.0f, 0.01f);
  EXPECT_NEAR(static_cast<float>(bar->GetScrollPos()), 50.0f, 10.0f) << "the scrollbar follows";
  // The frame limit ends the loop if the credits never close.
  int frames = 0;
  while (credits->IsShown() && frames < 100000) {
    credits->Update(0.1f);
    ++frames;
  }
  EXPECT_TRUE(!credits->IsShown());
  // Each frame moves 5 units and the first 50 were covered above, so the credits close about one
  // unit past the end of the range, give or take one frame.
  EXPECT_NEAR(frames * 5.0f + 50.0f, static_cast<float>(end) + 1.0f, 5.0f);
  EXPECT_TRUE(credits->IsVisible());
  // The reveal falls by 3 per second.
  for (int i = 0; i < 9; ++i) credits->Update(0.1f);
  EXPECT_TRUE(credits->IsVisible());
  // Nine steps took 2.7 off a reveal of 3. The remaining 0.3 is used up by this step, which takes
  // 0.33.
  credits->Update(0.11f);
  EXPECT_FALSE(credits->IsVisible());
}

TEST_F(CreditsTest, TheShippedCreditTextsFillEverySection) {
  // Binary mode keeps the bytes of the text as they are on disk. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/credits_dsk.utf8", std::ios::binary);
  LoadStrings(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  std::vector<int> headers;
  size_t widest = 0;
  for (const OrvCredits::Entry& entry : credits->GetEntries()) {
    if (entry.kind == OrvCredits::HEADER) headers.push_back(entry.section);
    if (entry.section == 5 && entry.kind == OrvCredits::NAMES) widest = std::max(widest, entry.texts.size());
  }
  // The headers must run from 0 to 7 without a gap, since a missing one would cut off the sections
  // behind it.
  EXPECT_EQ(headers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(widest, 3u);
}

}  // namespace

namespace {

// Adds a shown, fully revealed list of sixty names to the base fixture, so that a test can send
// input at once and measure how far one Update moves the view.
class CreditsInputTest : public CreditsTest {
 protected:
  // The strings are loaded before the credits are made, and the bar is adjusted only after Show.
  void SetUp() override {
    CreditsTest::SetUp();
    std::string text = "cred00_head_dsk = \"Head\"\n";
    for (int e = 0; e < 60; ++e) text += "cred00_" + Id(e) + "_name = \"Name " + std::to_string(e) + "\"\n";
    LoadStrings(text);
    credits = new OrvCredits("Credits");
    credits->Show();
    // A long list with the view in its middle, so that every move shows; no gliding between positions.
    Vyr::GUIScrollbar* bar = credits->GetScrollbar();
    bar->SetSmooth(false);
    bar->SetResolution(100000);
    bar->SetDisplayed(500);
    bar->SetScrollPos(10000);
    // Thirty-one steps make 3.1 s, just past the 3 s wait, so the automatic scroll is already
    // running when a test begins.
    for (int i = 0; i < 31; ++i) credits->Update(0.1f);  // fully revealed
    root->GetInputState().Reset();
  }
  // The tests give the input state pointers to local touch sources, so the pointer is cleared
  // here. The credits are released before the base class takes down the root.
  void TearDown() override {
    Vyr::InputState& input = root->GetInputState();
    input.touchSource = nullptr;
    input.Reset();
    credits.Reset();
    CreditsTest::TearDown();
  }
  // Pads the number to the three digits the string ids use, so 7 becomes "007".
  static std::string Id(int e) {
    char id[12];  // any int
    std::snprintf(id, sizeof id, "%03d", e);
    return id;
  }
  // Where this frame put the view.
  float Position() const { return credits->GetAutoPosition(); }
  Vyr::StrongRef<OrvCredits> credits;
};

TEST_F(CreditsInputTest, AStickDeflectedPastATenthOrAFastDragScrollsThem) {
  Vyr::InputState& input = root->GetInputState();
  Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  input.activePad = pad.Get();
  input.padMode = 1;
  input.cursorUsers = 1;
  // Exactly a tenth still counts as rest, so the view moves by the automatic 5 units and no more.
  pad->leftStickY = -0.1f;
  const float resting = Position();
  credits->Update(0.1f);
  EXPECT_NEAR(Position() - resting, 50.0f * 0.1f, 0.01f) << "within the dead zone only the automatic scroll moves them";
  pad->leftStickY = -0.5f;
  const float before = Position();
  credits->Update(0.1f);
  // This comes to 260 units. With a tolerance of 1, the automatic 5 units cannot have been added
  // on top.
  EXPECT_NEAR(Position() - before, 5200.0f * 0.5f * 0.1f, 1.0f) << "down the list";
  // The stick is centred and the pad detached so that the drags below are measured alone.
  pad->leftStickY = 0.0f;
  input.activePad = nullptr;

  Vyr::StrongRef<Vyr::VyrTouchInputSource> touch(new Vyr::VyrTouchInputSource("touch"));
  input.touchSource = touch.Get();
  struct Drag {
    float speed, moved;
  };
  // A speed of -25 is too slow to count and leaves the automatic 5 units. The faster drags move
  // the view by speed times 0.1 s in the opposite direction, with no automatic part added.
  for (const Drag& drag : {Drag{-25.0f, 5.0f}, Drag{-300.0f, 30.0f}, Drag{200.0f, -20.0f}}) {
    touch->dragY = drag.speed;
    const float start = Position();
    credits->Update(0.1f);

    EXPECT_NEAR(Position() - start, drag.moved, 1.0f) << drag.speed;
  }
}

TEST_F(CreditsInputTest, ATapBesideTheScrollbarOrThePadsMenuOrHeldBackButtonCloseThem) {
  Vyr::InputState& input = root->GetInputState();
  Vyr::GUIScrollbar* bar = credits->GetScrollbar();
  // Taken from the bar's real position, so the tap lands on it whatever the layout is.
  const int32_t onBarX = static_cast<int32_t>(bar->GetPosition().x) + 5;
  const int32_t onBarY = static_cast<int32_t>(bar->GetPosition().y) + 20;
  struct Case {
    const char* what;
    int32_t gesture, x, y;
    int button;
    uint8_t bits;
    bool closes;
  };
  // A gesture of 0 or a button of -1 means that the case does not use that input. Button 12 closes
  // only with the pressed bit set, while for button 3 the held bit is enough.
  const Case cases[] = {
      {"a tap beside the bar", Vyr::GESTURE_TAP, 10, 10, -1, 0, true},
      {"a tap on the bar", Vyr::GESTURE_TAP, onBarX, onBarY, -1, 0, false},
      {"a pan beside the bar", Vyr::GESTURE_PAN, 10, 10, -1, 0, false},
      {"the menu button pressed", 0, 0, 0, 12, Vyr::KEY_PRESSED | Vyr::KEY_HELD, true},
      {"the menu button only held", 0, 0, 0, 12, Vyr::KEY_HELD, false},
      {"the back button held", 0, 0, 0, 3, Vyr::KEY_HELD, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have closed the credits, so each one shows them again.
    credits->Show();
    Vyr::StrongRef<Vyr::VyrTouchInputSource> touch(new Vyr::VyrTouchInputSource("touch"));
    touch->mouseEmulation = 0;
    input.touchSource = touch.Get();
    Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
    if (c.gesture) {
      touch->QueueGesture({c.gesture, {c.x, c.y, 0, 0}});
      // The queued gesture is polled before the credits update, which is when they look for it.
      touch->Poll();
    }
    if (c.button >= 0) {
      pad->buttons[c.button] = c.bits;
      input.activePad = pad.Get();
    }
    credits->Update(0.01f);
    EXPECT_EQ(credits->IsShown(), !c.closes);
    // The pad and the touch source end with this pass of the loop, so the input state must let go
    // of them first.
    input.activePad = nullptr;
    input.touchSource = nullptr;
  }
}

TEST_F(CreditsInputTest, ANewSupportersListRebuildsTheCreditsOnlyWhileTheyAreHidden) {
  package->Put("more.utf8", std::string("cred01_head_dsk = \"Supporters\"\n"));
  // The second table adds to the first, so a rebuild yields the old entries plus one header.
  ASSERT_GT(root->LoadStrings("more.utf8"), 0) << "a second section";
  OrvSupportersLoadedEvent loaded;
  const size_t before = credits->GetEntries().size();
  credits->ProcessEvent(&loaded);
  EXPECT_EQ(credits->GetEntries().size(), before) << "shown: kept as they are";
  credits->Hide();
  // The same event that was ignored during display now leads to a rebuild.
  credits->ProcessEvent(&loaded);
  ASSERT_EQ(credits->GetEntries().size(), before + 1);
  EXPECT_EQ(credits->GetEntries().back().texts, std::vector<std::string>{"Supporters"});
}

}  // namespace

namespace {

// No event is sent by hand here: the manager reads its list from a scratch folder, and the credits
// must hear of it by themselves.
TEST_F(CreditsTest, ASupportersListLoadedByTheManagerReachesTheCredits) {
  LoadStrings("cred00_head_dsk = \"Head\"\n");
  const std::filesystem::path folder = VyrTest::MakeScratchFolder("credits_supporters");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // manager reads it.
  std::ofstream(folder / OrvSupportersManager::InstalledFileName) << "supporters_count = \"1\"\n";
  OrvSupportersManager::SetFolder(folder.string());
  {
    OrvSupportersManager supporters;
    Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
    ASSERT_EQ(credits->GetEntries().size(), 1u);
    package->Put("more.utf8", std::string("cred01_head_dsk = \"Supporters\"\n"));
    ASSERT_GT(root->LoadStrings("more.utf8"), 0);
    supporters.LoadSupporters();
    EXPECT_EQ(credits->GetEntries().size(), 2u) << "the credits listen to the list";
    credits.Reset();
    supporters.LoadSupporters();  // a credits object that is gone is not told
  }
  // The folder is set through a static call and would outlast this test, so it is put back once
  // the manager is gone.
  OrvSupportersManager::SetFolder("");
}

}  // namespace
