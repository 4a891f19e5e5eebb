/*
 * Feeds small texts through a StringTable as if they were string files and checks the returned
 * count, the stored texts and the logged messages. The fixture's Load wraps a text in a MemoryFile
 * and hands it to the table; Get then reads a name back. Both work on one table, so a second Load
 * within a test adds to what the first one left.
 */
#include "engine/storage/string_table.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/storage/memory_file.h"
#include "tests/support/fresh_root.h"

namespace {

class StringTableTest : public VyrTest::FreshRootTest {
 protected:
  // Loads `text` as the string file "en.utf8".
  int Load(const std::string& text, std::string_view prefix = {}, int* refused = nullptr) {
    auto* file = new Vyr::MemoryFile(text.data(), static_cast<int>(text.size()), nullptr);
    file->SetName("en.utf8");
    file->AddRef();
    int count = table.Load(file, prefix, refused);
    file->Release();
    return count;
  }
  // Copies the text out. GetString enters a name it does not find, so checks for absence use
  // HasString instead.
  std::string Get(const std::string& name) { return table.GetString(name); }

  Vyr::StringTable table;
};

TEST_F(StringTableTest, NoFileOrAnEmptyOneGivesMinusOne) {
  EXPECT_EQ(table.Load(nullptr), -1);
  EXPECT_EQ(Load(""), -1);
  // A file with nothing but a byte order mark and comments was still read, so it counts 0
  // statements, unlike the -1 for no data.
  EXPECT_EQ(Load("\xEF\xBB\xBF# only a comment\n  # and another\r\n"), 0);
  EXPECT_EQ(table.Size(), 0u);
}

TEST_F(StringTableTest, StatementsEscapesAndComments) {
  int count = Load(
      "\xEF\xBB\xBF"
      "# the menu\n"
      "menu_title = \"Main \\\"Menu\\\"\"\n"
      "tabbed=\"a\\tb\"   # comment after a statement\n"
      "odd\"name#x =\t\"kept\"\n"
      "hash_in_text = \"# not a comment\"\n"
      "#tab ends a comment\tafter_tab = \"yes\"\n"
      "back = \"c:\\\\x \\q\"\n"
      "utf = \"Zażółć\"\n");
  // A # inside a name or a line of text is plain; the tab ends the comment before after_tab, so
  // that statement is counted among the seven.
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Get("menu_title"), "Main \"Menu\"");
  EXPECT_EQ(Get("tabbed"), "a\tb");
  EXPECT_EQ(Get("odd\"name#x"), "kept");
  EXPECT_EQ(Get("hash_in_text"), "# not a comment");
  EXPECT_EQ(Get("after_tab"), "yes");
  // Only \n, \t and \" are escapes; any other backslash stays, and so does the character after it.
  EXPECT_EQ(Get("back"), "c:\\\\x \\q");
  EXPECT_EQ(Get("utf"), "Zażółć");
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(StringTableTest, ALaterDefinitionWinsAndCounts) {
  // The result counts statements read, not distinct names: two here, though Size ends at 1.
  EXPECT_EQ(Load("a = \"one\"\na = \"two\"\n"), 2);
  EXPECT_EQ(Get("a"), "two");
  EXPECT_EQ(Load("a = \"three\""), 1);
  EXPECT_EQ(Get("a"), "three");
  EXPECT_EQ(table.Size(), 1u);
}

TEST_F(StringTableTest, ThreadsReadAndMissNamesWhileAnotherFileLoads) {
  std::string first, second;
  for (int i = 0; i < 200; ++i) {
    first += "a" + std::to_string(i) + " = \"first " + std::to_string(i) + "\"\n";
    second += "b" + std::to_string(i) + " = \"second " + std::to_string(i) + "\"\n";
  }
  ASSERT_EQ(Load(first), 200);
  constexpr int kThreads = 3;
  // One slot per thread, so the readers count failures without sharing an element; the slots are
  // read only after the joins.
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> readers;
  for (int t = 0; t < kThreads; ++t)
    readers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (table.GetString("a" + std::to_string(i)) != "first " + std::to_string(i)) ++wrong[t];
        // Every thread misses the same names: each is entered once.
        const std::string missing = "missing" + std::to_string(i);
        if (table.GetString(missing) != "String not found:" + missing || !table.HasString(missing)) ++wrong[t];
      }
    });
  EXPECT_EQ(Load(second), 200);
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  EXPECT_EQ(table.Size(), 600u);
  EXPECT_EQ(Get("b199"), "second 199");
}

TEST_F(StringTableTest, APrefixKeepsOnlyItsOwnNames) {
  Load("title = \"Kept\"\n");
  int refused = -1;
  // The result counts refused statements too: four are read, and title and lis are refused since
  // neither starts with list_. title therefore keeps its earlier text.
  EXPECT_EQ(Load("list_1 = \"One\"\ntitle = \"Replaced\"\nlist_2 = \"Two\"\nlis = \"Short\"\n", "list_", &refused),
            4);
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(Get("list_1"), "One");
  EXPECT_EQ(Get("list_2"), "Two");
  EXPECT_EQ(Get("title"), "Kept");
  EXPECT_FALSE(table.HasString("lis"));
}

TEST_F(StringTableTest, LineBreaksInsideATextBecomeOneBlank) {
  EXPECT_EQ(Load("long = \"first line\n        second line\"\n"
                 "crlf = \"a\r\n\r\n   # a comment inside the break\n   b\"\n"),
            2);
  // The line break and the blanks around it collapse to a single blank, and in crlf the empty line
  // and the comment within the break vanish with it.
  EXPECT_EQ(Get("long"), "first line second line");
  EXPECT_EQ(Get("crlf"), "a b");
}

TEST_F(StringTableTest, ColourCodesAfterLineAndTabEscapes) {
  // A ^ is checked as a colour code only right after a \n or \t escape, where six hex digits or a
  // second ^ may follow. In bad, ^FF00GG fails on its G digits, so it is cut out and tail follows
  // the line break, yet the statement still counts.
  EXPECT_EQ(Load("ok = \"a\\n^FF00AAred\\t^^b\"\n"
                 "plain = \"x^GGGGGGy\"\n"
                 "bad = \"a\\n^FF00GGtail\"\n"
                 "chained = \"\\n^00FF00\\tz\"\n"),
            4);
  EXPECT_EQ(Get("ok"), "a\n^FF00AAred\t^^b");
  EXPECT_EQ(Get("plain"), "x^GGGGGGy");  // elsewhere ^ is an ordinary character
  EXPECT_EQ(Get("bad"), "a\ntail");      // the 7 characters from the ^ are dropped
  EXPECT_EQ(Get("chained"), "\n^00FF00\tz");
  EXPECT_EQ(log->Count(" en.utf8 Bad file synatx. Bad color syntax"), 1u);
  EXPECT_TRUE(log->Contains("Last name plain"));
}

TEST_F(StringTableTest, ABadColourCodeAtTheEndNeverReadsPastIt) {
  // Only two digits follow the ^ before the data ends, and the text is never closed, so x is not
  // stored.
  EXPECT_EQ(Load("x = \"a\\n^12"), 0);
  EXPECT_TRUE(log->Contains("Bad color syntax"));
  EXPECT_FALSE(table.HasString("x"));
}

TEST_F(StringTableTest, SyntaxErrorsStopTheFileAndKeepWhatWasRead) {
  struct Case {
    std::string text;
    int count;
    std::string message;
  } cases[] = {
      {"a = \"1\"\n= \"2\"\nc = \"3\"", 1, "en.utf8 -> Bad file syntax. Statement must start with a string name."},
      {"a = \"1\"\nb \"2\"\nc = \"3\"", 1, "en.utf8 -> Bad file syntax. Statement <b> must be followed by a = sign ("},
      {"a = \"1\"\nb = 2\nc = \"3\"", 1, "en.utf8 -> Bad file syntax. String definition <b> must start with \""},
      {"a = \"1\"\nb = \"never closed", 1, "en.utf8 -> Bad file syntax. String <b> is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case defines a, so what the case before left in the table and log would hide a failure.
    table.Clear();
    log->Clear();
    EXPECT_EQ(Load(c.text), c.count);
    EXPECT_TRUE(log->Contains(c.message));
    EXPECT_TRUE(log->Contains("Last name a"));
    EXPECT_EQ(Get("a"), "1");
    EXPECT_FALSE(table.HasString("b"));
    EXPECT_FALSE(table.HasString("c"));
  }
  // The end of the data between the parts of a statement just ends the file.
  table.Clear();
  log->Clear();
  EXPECT_EQ(Load("a = \"1\"\nb ="), 1);
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(StringTableTest, LongNamesAreKeptWithAWarning) {
  std::string name(65, 'n');
  EXPECT_EQ(Load("first = \"1\"\n" + name + " = \"long\"\nnext = \"2\""), 3);
  EXPECT_EQ(Get(name), "long");
  EXPECT_TRUE(log->Contains("en.utf8 -> " + name + " string name is over 64 characters long."));
  EXPECT_TRUE(log->Contains("Last name first"));
  EXPECT_EQ(Get("next"), "2");
}

TEST_F(StringTableTest, TheTextEndsAtTheFirstZeroByte) {
  // The length is given because a plain literal would stop at the zero: seven characters, the
  // zero, and seven more make 15.
  EXPECT_EQ(Load(std::string("a = \"1\"\0b = \"2\"", 15)), 1);
  EXPECT_FALSE(table.HasString("b"));
}

TEST_F(StringTableTest, MissingNamesAreEnteredAsVisibleTexts) {
  EXPECT_FALSE(table.HasString("card_name"));
  const std::string& text = table.GetString("card_name");
  EXPECT_EQ(text, "String not found:card_name");
  EXPECT_TRUE(table.HasString("card_name"));
  EXPECT_EQ(&table.GetString("card_name"), &text);
}

TEST_F(StringTableTest, MissingNamesListsOnlyTheNamesNoFileDefined) {
  // odd is defined with a text that looks like the one for a missing name, so the text alone
  // cannot decide what MissingNames lists.
  ASSERT_GT(Load("hero_name = \"Hero\"\nodd = \"String not found:other\"\n"), 0);
  Get("hero_name");
  Get("card_name");
  Get("odd");
  Get("b_missing");
  EXPECT_EQ(table.MissingNames(), (std::vector<std::string>{"b_missing", "card_name"}));
}

TEST_F(StringTableTest, PlaceholdersSurviveLoadingAndFormatStringFillsThem) {
  EXPECT_EQ(Load("dmg = \"Deal \\1 damage to \\2.\\3\""), 1);
  const std::string& pattern = table.GetString("dmg");
  EXPECT_EQ(pattern, "Deal \\1 damage to \\2.\\3");
  EXPECT_EQ(Vyr::FormatString(pattern, 2, "7", std::string("the ogre")), "Deal 7 damage to the ogre.");
  // A count below the texts passed hides the rest; other backslashes stay.
  EXPECT_EQ(Vyr::FormatString("\\1-\\2 \\x \\0 end\\", 1, "a", "b"), "a- \\x \\0 end\\");
  EXPECT_EQ(Vyr::FormatString("żółw \\1", 1, "ą"), "żółw ą");
  // The count allows nine texts but one was passed: \9 gives nothing, and \1 may be used twice.
  EXPECT_EQ(Vyr::FormatString("\\9\\1\\1", 9, "x"), "xx");
  // One shared result, overwritten by the next call.
  const std::string& first = Vyr::FormatString("one", 0);
  Vyr::FormatString("two", 0);
  EXPECT_EQ(first, "two");
}

}  // namespace
