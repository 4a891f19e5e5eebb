#include "launcher/menu/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/scroll_bar.h"
#include "engine/storage/root.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

class CreditsTest : public VyrTest::FreshRootTest {
 protected:
  // Loads `text` as the string table the credits read.
  void LoadStrings(const std::string& text) {
    package = new VyrTest::MemoryPackage("credit strings");
    package->Put("credits.utf8", text);
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    ASSERT_GT(root->LoadStrings("credits.utf8"), 0);
  }
  static std::vector<std::vector<std::string>> Texts(const OrvCredits& credits) {
    std::vector<std::vector<std::string>> texts;
    for (const OrvCredits::Entry& entry : credits.GetEntries()) texts.push_back(entry.texts);
    return texts;
  }
  Vyr::StrongRef<VyrTest::MemoryPackage> package;
};

TEST_F(CreditsTest, WithoutAFirstHeaderTheCreditsAreEmpty) {
  LoadStrings("cred01_head_dsk = \"Art\"\ncred01_000_name = \"Bo\"\n");
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  EXPECT_TRUE(credits->GetEntries().empty());
  credits->Show();
  ASSERT_NE(credits->GetScrollbar(), nullptr);
  EXPECT_EQ(credits->GetScrollbar()->GetName(), "credits_scroll");
  EXPECT_GE(credits->GetScrollbar()->GetResolution(), 1u);
}

TEST_F(CreditsTest, SectionsReadUntilTheFirstMissingIdWithThreeColumnsInSectionsFiveToSeven) {
  std::string text;
  for (int s = 0; s <= 6; ++s) text += "cred0" + std::to_string(s) + "_head_dsk = \"Head " + std::to_string(s) + "\"\n";
  text += "cred01_head_rep = \"Replaced\"\n";
  text += "cred00_000_name = \"Ann\"\ncred00_000_desc = \"Lead\"\ncred00_001_name = \"Ben\"\n";
  for (int e = 0; e < 4; ++e) text += "cred06_00" + std::to_string(e) + "_name = \"N" + std::to_string(e) + "\"\n";
  text += "cred06_001_desc = \"D1\"\n";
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
  const uint32_t end = bar->GetRange();
  ASSERT_GT(end, 0u);
  for (int i = 0; i < 30; ++i) credits->Update(0.1f);
  EXPECT_FLOAT_EQ(credits->GetReveal(), 3.0f);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  for (int i = 0; i < 10; ++i) credits->Update(0.1f);
  EXPECT_NEAR(credits->GetAutoPosition(), 50.0f, 0.01f);
  EXPECT_NEAR(static_cast<float>(bar->GetScrollPos()), 50.0f, 10.0f) << "the scrollbar follows";
  int frames = 0;
  while (credits->IsShown() && frames < 100000) {
    credits->Update(0.1f);
    ++frames;
  }
  EXPECT_TRUE(!credits->IsShown());
  EXPECT_NEAR(frames * 5.0f + 50.0f, static_cast<float>(end) + 1.0f, 5.0f);
  EXPECT_TRUE(credits->IsVisible());
  // The reveal falls by 3 per second.
  for (int i = 0; i < 9; ++i) credits->Update(0.1f);
  EXPECT_TRUE(credits->IsVisible());
  credits->Update(0.11f);
  EXPECT_FALSE(credits->IsVisible());
}

TEST_F(CreditsTest, TheShippedCreditTextsFillEverySection) {
  std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/credits_dsk.utf8", std::ios::binary);
  LoadStrings(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));
  std::vector<int> headers;
  size_t widest = 0;
  for (const OrvCredits::Entry& entry : credits->GetEntries()) {
    if (entry.kind == OrvCredits::HEADER) headers.push_back(entry.section);
    if (entry.section == 5 && entry.kind == OrvCredits::NAMES) widest = std::max(widest, entry.texts.size());
  }
  EXPECT_EQ(headers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(widest, 3u);
}

}  // namespace
