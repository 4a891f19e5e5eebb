/*
 * Checks the CSV parser on three levels: whole texts through a table of cases, single rows through
 * a moving cursor, and files read from disk. A successful parse gives rows with an empty error and
 * flags 0, while a failed one sets an error text and flags 1. The first two levels work on string
 * literals and need no fixture; the file tests use the storage fixture to write their input.
 */
#include "engine/storage/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/storage/storage_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// An empty error stands for a successful parse, and the expected flags are derived from it.
struct CsvCase {
  const char* what;
  std::string text;
  Rows rows;
  std::string error;
};

TEST(Csv, ParsesRowsFieldsAndQuotes) {
  const std::vector<CsvCase> cases = {
      {"plain rows", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
      {"quoted delimiter", "\"a,b\",c", {{"a,b", "c"}}, ""},
      {"doubled quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}, ""},
      {"row end inside quotes", "\"one\r\ntwo\",x\r\ny,z", {{"one\r\ntwo", "x"}, {"y", "z"}}, ""},
      {"quote in mid field", "ab\"c,d\"e,f", {{"abc,de", "f"}}, ""},
      {"LF ends a row", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
      {"LF rows with blank lines", "\na,b\n\n\nc,d\n", {{"a", "b"}, {"c", "d"}}, ""},
      {"mixed row ends", "a,b\r\nc,d\ne,f\r\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, ""},
      {"LF inside quotes", "\"one\ntwo\",x\ny,z", {{"one\ntwo", "x"}, {"y", "z"}}, ""},
      {"inconsistent LF row", "a,b\nc", {}, "Line 1: Inconsistent number of columns (1 instead of 2)"},
      {"lone CR is data", "a\rb,c", {{"a\rb", "c"}}, ""},
      {"blank lines give no rows", "a,b\r\n\r\n\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, ""},
      {"leading blank lines", "\r\n\r\na", {{"a"}}, ""},
      {"empty fields", ",,", {{"", "", ""}}, ""},
      {"empty text", "", {{""}}, "No data in file"},
      {"only row ends", "\r\n\r\n", {{""}}, "No data in file"},
      {"only LF row ends", "\n\n", {{""}}, "No data in file"},
      {"inconsistent row", "a,b\r\nc", {}, "Line 1: Inconsistent number of columns (1 instead of 2)"},
      {"inconsistent after blank", "a\r\n\r\nb\r\nc,d", {}, "Line 2: Inconsistent number of columns (2 instead of 1)"},
      {"open quote at the end", "a,\"bc", {{"a", "bc"}}, ""},
      {"quote then end", "a,\"b\"", {{"a", "b"}}, ""},
  };
  for (const CsvCase& c : cases) {
    Vyr::CsvTable table = Vyr::ParseCsvText(c.text.c_str(), ',', true);
    EXPECT_EQ(table.rows, c.rows) << c.what;
    EXPECT_EQ(table.error, c.error) << c.what;
    EXPECT_EQ(table.flags, c.error.empty() ? 0u : 1u) << c.what;
    EXPECT_TRUE(table.hasHeader);
  }
}

TEST(Csv, LineCursorStopsPastTheRowEndOrOnTheTerminator) {
  const char* text = "x;\"y\"\r\nz";
  const char* cursor = text;
  EXPECT_EQ(Vyr::ParseCsvLine(cursor, ';'), (std::vector<std::string>{"x", "y"}));
  // The seven bytes passed are x ; " y " CR LF, which leaves the cursor on z.
  EXPECT_EQ(cursor, text + 7);
  EXPECT_EQ(Vyr::ParseCsvLine(cursor, ';'), (std::vector<std::string>{"z"}));
  EXPECT_EQ(*cursor, '\0');

  const char* lf = "x;y\nz";
  cursor = lf;
  EXPECT_EQ(Vyr::ParseCsvLine(cursor, ';'), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(cursor, lf + 4);
}

TEST(Csv, ByteOrderMarkIsSkippedOnlyWhenWhole) {
  // The literal is split because "\xBFa" would read the letter a as one more hex digit.
  const char* withBom = "\xEF\xBB\xBF" "a";
  const char* cursor = withBom;
  Vyr::SkipUtf8Bom(cursor);
  EXPECT_EQ(cursor, withBom + 3);
  const char* partial = "\xEF\xBB" "a";
  cursor = partial;
  Vyr::SkipUtf8Bom(cursor);
  EXPECT_EQ(cursor, partial);
}

}  // namespace

namespace {

class CsvFileTest : public StorageTest::StorageTest {};

TEST_F(CsvFileTest, ReadsAFileFromDiskWithAHeaderRow) {
  WriteBytes("table.csv", "\xEF\xBB\xBFid,text\r\n1,\"a, b\"\r\n");
  Vyr::CsvTable table = Vyr::ReadCsvFile(Path("table.csv"));
  EXPECT_EQ(table.error, "");
  EXPECT_TRUE(table.hasHeader);
  EXPECT_EQ(table.rows, (Rows{{"id", "text"}, {"1", "a, b"}}));

  Vyr::CsvTable missing = Vyr::ReadCsvFile(Path("missing.csv"));
  // A file that cannot be opened leaves no rows at all, unlike an empty text.
  EXPECT_EQ(missing.error, "Could not open file " + Path("missing.csv"));
  EXPECT_EQ(missing.flags, 1u);
  EXPECT_TRUE(missing.rows.empty());
}

}  // namespace
