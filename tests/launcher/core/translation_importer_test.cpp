/*
 * Runs the CSV importer in a scratch working folder and checks the files, the report and the
 * message boxes it produces. A CSV is written as in.csv and imported; its rows name the output
 * file, section, string and translation. Generated string files are then validated, which yields
 * the report and the choice of font named in the success text. No real box opens: a handler
 * records each request and returns a preset answer, so a test sets that answer before an import
 * that may ask about overwriting.
 */
#include "launcher/core/translation_importer.h"

#include "platform/win32/message_box.h"
#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {
namespace {

class ImporterTest : public LauncherTest {
 protected:
  // File names in the CSV are relative, so the working folder has to be the scratch folder before
  // anything is imported. The handler reads answer when a box is shown, so a test can change it
  // between imports.
  void SetUp() override {
    LauncherTest::SetUp();
    OrvTranslationImporter::SetWorkingFolder(dir.string());
    Win32::SetMessageBoxHandler([this](const Win32::MessageBoxRequest& request) {
      boxes.push_back(request);
      return answer;
    });
  }
  // The handler captures this fixture and is removed before the fixture goes away.
  void TearDown() override {
    Win32::SetMessageBoxHandler(nullptr);
    OrvTranslationImporter::SetWorkingFolder("");
    LauncherTest::TearDown();
  }
  void Import(const std::string& csv, bool allFiles = false) {
    WriteBytes("in.csv", csv);
    OrvTranslationImporter::Import(Path("in.csv"), allFiles);
  }
  // Gives an empty text when no box was shown, so a comparison fails instead of reading the back
  // of an empty vector.
  std::string LastText() const { return boxes.empty() ? "" : boxes.back().text; }

  std::vector<Win32::MessageBoxRequest> boxes;
  int answer = Win32::IDOK;
};

// Six columns, which data rows have to match. A row such as ",ok,,text,ok.utf8,S" leaves Comment
// and Extra empty.
const char* const kHeader = "Comment,String ID,Extra,Translation,File,Section\r\n";

// The input starts with a UTF-8 byte order mark, which must not become part of the first column's
// name. In the first row the CSV's doubled quotes become single ones while the backslashes stay,
// giving \"you\" in the output. The row without a translation still opens section B but writes no
// string.
TEST_F(ImporterTest, WritesStringFilesWithSectionsAndCommentsAndReportsSuccess) {
  std::string csv = std::string("\xEF\xBB\xBF") + kHeader +
                    "greet note,hello,,\"Hi, \\\"\"you\\\"\"\",lang\\en\\main.utf8,A\r\n"
                    ",bye,,Bye,lang\\en\\main.utf8,A\r\n"
                    "\r\n"
                    ",empty,,,lang\\en\\main.utf8,B\r\n"
                    ",x,,\"a,\r\nb\"\"c\",notes.txt,A\r\n";
  Import(csv);
  EXPECT_EQ(ReadBytes("lang/en/main.utf8"),
            "\r\n## A\r\n\r\n# greet note\r\nhello = \"Hi, \\\"you\\\"\"\r\nbye = \"Bye\"\r\n\r\n## B\r\n\r\n");
  // Without all-files mode, a name that does not end in .utf8 is passed over and does not count as
  // an error.
  EXPECT_FALSE(Exists("notes.txt"));
  EXPECT_FALSE(Exists("lang/en/main.utf8.tmp"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Import complete");
  EXPECT_EQ(boxes[0].icon, Win32::MB_ICONINFORMATION);
  // The backslashes of the escaped quotes are not in the standard fonts.
  EXPECT_EQ(boxes[0].text, "Translation successfully imported.\n\nLanguage will use TrueType fonts.");
  // The report file is created when there are errors to list.
  EXPECT_FALSE(Exists(OrvTranslationImporter::kReportFileName));
  EXPECT_TRUE(log->Contains("CSV Importer started with arg: " + Path("in.csv")));

  // All-files mode also writes the other files: their cells as they are, in text mode.
  answer = Win32::IDOK;
  Import(csv, true);
  // The cell holds CR LF; text mode turns its LF into CR LF, so the result has two CRs. The
  // doubled quote has become one.
  EXPECT_EQ(ReadBytes("notes.txt"), "a,\r\r\nb\"c");
}

TEST_F(ImporterTest, ErrorsGoToTheReportAndTheFilesAreKept) {
  std::string csv = std::string(kHeader) +
                    ",ok,,Fine \\m1.5,good.utf8,S\r\n"
                    ",tag,,Bad \\q and \\m1,bad.utf8,S\r\n"
                    ",col,,\\^12345,bad.utf8,S\r\n";
  Import(csv);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].icon, Win32::MB_ICONERROR);
  // The number counts files, not errors: four errors in bad.utf8 make 1.
  EXPECT_EQ(boxes[0].text,
            "Errors in 1 generated files.\n\nCheck file translation_import_report.txt for more informations.");
  EXPECT_EQ(ReadBytes(OrvTranslationImporter::kReportFileName),
            "Errors in file 'bad.utf8':\n"
            "Syntax error in line 4: Unsupported tag (?)\n"
            "Syntax error in line 4: Unfinished new line tag at end (\\m?)\n"
            "Syntax error in line 4: Malformed new line tag (\\m?)\n"
            "Syntax error in line 5: malformed color tag\n"
            "\n");
  EXPECT_TRUE(Exists("bad.utf8"));
  EXPECT_TRUE(Exists("good.utf8"));
}

// The names cover both kinds of slash, a climb that starts inside a real folder, and absolute
// paths. One refused row stops the whole import, so the harmless ok.utf8 of the same CSV is not
// written either.
TEST_F(ImporterTest, RefusesOutputPathsOutsideTheWorkingFolder) {
  const char* escaping[] = {"..\\evil.utf8", "../evil.utf8", "lang/../../evil.utf8", "/tmp/evil.utf8",
                            "\\evil.utf8"};
  for (bool allFiles : {false, true}) {
    for (const char* name : escaping) {
      boxes.clear();
      Import(std::string(kHeader) + ",id,,text," + name + ",S\r\n,ok,,text,ok.utf8,S\r\n", allFiles);
      ASSERT_EQ(boxes.size(), 1u) << name;
      EXPECT_EQ(boxes[0].title, "Error");
      EXPECT_NE(boxes[0].text.find("Refused output file"), std::string::npos) << name;
      EXPECT_FALSE(Exists("ok.utf8")) << name;
    }
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.utf8"));
  // A link inside the working folder does not lead out of it either.
  fs::create_directories(dir / "outside");
  fs::create_directories(dir / "work");
  // The name link/evil.utf8 has no ".." in it, so the refusal depends on where the link leads and
  // not on the spelling of the path.
  fs::create_directory_symlink(dir / "outside", dir / "work" / "link");
  OrvTranslationImporter::SetWorkingFolder((dir / "work").string());
  boxes.clear();
  Import(std::string(kHeader) + ",id,,text,link/evil.utf8,S\r\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Refused output file"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "outside" / "evil.utf8"));
  OrvTranslationImporter::SetWorkingFolder(dir.string());
  // Outside all-files mode only string-table files are written at all.
  boxes.clear();
  Import(std::string(kHeader) + ",id,,#!/bin/sh,run.sh,S\r\n");
  EXPECT_FALSE(Exists("run.sh"));
  // In such files the cells of successive rows are joined with nothing between them: "#!/bin/sh"
  // and "x" give "#!/bin/shx".
  Import(std::string(kHeader) + ",id,,#!/bin/sh,run.sh,S\r\n,id,,x,run.sh,S\r\n", true);
  EXPECT_EQ(ReadBytes("run.sh"), "#!/bin/shx");
}

TEST_F(ImporterTest, ReaderAndHeaderFailuresStopTheImport) {
  struct Case {
    std::string csv;
    std::string message;
  };
  const Case cases[] = {
      {"String ID,Translation,File,Section\nid,t,a.utf8,S\n", "Missing column 'Comment'"},
      {std::string(kHeader) + "a,b,c,d,e.utf8,f,g\r\n", "Line 1: Inconsistent number of columns (7 instead of 6)"},
      {"", "No data in file"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    Import(c.csv);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to process file '" + Path("in.csv") + "'\n\n" + c.message);
  }
  boxes.clear();
  // Calls the importer directly, because the fixture's Import would create the file first.
  OrvTranslationImporter::Import(Path("absent.csv"), false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Could not open file"), std::string::npos);
  EXPECT_FALSE(Exists("e.utf8"));
}

// One character outside the standard fonts, in two.utf8 alone, is enough for the whole language to
// use TrueType fonts.
TEST_F(ImporterTest, ASecondRunAsksBeforeOverwritingAndGivesTheSameFiles) {
  std::string csv = std::string(kHeader) + ",a,,Text,one.utf8,S\r\n,b,,Zwei \xC3\xBC \xE4\xB8\x80,two.utf8,S\r\n";
  Import(csv);
  EXPECT_EQ(LastText(), "Translation successfully imported.\n\nLanguage will use TrueType fonts.");
  std::string one = ReadBytes("one.utf8");
  std::string two = ReadBytes("two.utf8");
  // Different contents show whether the file was replaced: they survive the cancelled run and are
  // gone after the confirmed one.
  WriteBytes("one.utf8", "changed");
  boxes.clear();
  answer = Win32::IDCANCEL;
  Import(csv);
  // Cancelling ends the import silently; no result box follows the question.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Overwriting files");
  EXPECT_EQ(boxes[0].buttons, Win32::MB_OKCANCEL);
  EXPECT_EQ(boxes[0].icon, Win32::MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].text, "2 out of 2 exist.\n\nDo you want to overwrite following files?\n\n\t'one.utf8'\n\t'two.utf8'");
  EXPECT_EQ(ReadBytes("one.utf8"), "changed");
  answer = Win32::IDOK;
  Import(csv);
  EXPECT_EQ(ReadBytes("one.utf8"), one);
  EXPECT_EQ(ReadBytes("two.utf8"), two);
}

// The plain file "sub" stands where a folder is needed, so sub/b.utf8 cannot be opened. The row
// for a.utf8 comes first and could have been written, yet its old text stays: no target may be
// replaced until the outputs have all been opened.
TEST_F(ImporterTest, AFileThatCannotBeOpenedLeavesTheOthersUntouched) {
  WriteBytes("a.utf8", "old a");
  WriteBytes("sub", "a file where a folder is needed");
  Import(std::string(kHeader) + ",a,,new,a.utf8,S\r\n,b,,new,sub/b.utf8,S\r\n");
  EXPECT_EQ(LastText(), "Failed to open file 'sub/b.utf8' to write.");
  EXPECT_EQ(ReadBytes("a.utf8"), "old a");
  EXPECT_FALSE(Exists("a.utf8.tmp"));
}

TEST_F(ImporterTest, TheTemporaryFileIsNeverWrittenThroughALink) {
  // A link planted where the temporary file goes, at a file the user owns elsewhere.
  fs::create_directories(dir / "elsewhere");
  WriteBytes("elsewhere/victim.txt", "precious");
  fs::create_symlink(dir / "elsewhere" / "victim.txt", dir / "a.utf8.tmp");
  Import(std::string(kHeader) + ",a,,new,a.utf8,S\r\n");
  EXPECT_EQ(LastText(), "Translation successfully imported.\n\nLanguage will use standard fonts.");
  EXPECT_EQ(ReadBytes("elsewhere/victim.txt"), "precious");
  // Had the link itself been moved into place, a.utf8 would now be a link to the other file.
  EXPECT_FALSE(fs::is_symlink(dir / "a.utf8"));
  EXPECT_EQ(ReadBytes("a.utf8"), "\r\n## S\r\n\r\na = \"new\"\r\n");
  // symlink_status looks at the link itself; a plain exists would follow it and miss one whose
  // target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "a.utf8.tmp")));
  EXPECT_TRUE(log->Contains("CSV Importer: removed a stale " + Path("a.utf8.tmp") + " before writing"));
}

TEST_F(ImporterTest, NoDataRowsWritesNothingAndSucceeds) {
  Import(kHeader);
  EXPECT_EQ(LastText(), "Translation successfully imported.\n\nLanguage will use standard fonts.");
}

// The count is the number of different characters that the standard fonts lack, not of strings.
// The backslash is one of them, so a line with any number of tags gives 1, and the last case gives
// 2 for its two different Chinese characters, with the accented letter not counted. A line whose
// structure is wrong adds nothing, even if it holds a backslash.
TEST_F(ImporterTest, ValidatesStatementsLineByLine) {
  struct Case {
    std::string line;
    std::string errors;
    int count;
  };
  const std::string p = "Syntax error in line 2";
  // The valid forms here are \m with a decimal number, \^ with six hex digits or a second ^, and
  // \s with two more characters. In the "open" case the last quote is escaped, so the string never
  // closes.
  const Case cases[] = {
      {"a = \"Text \\m1.5\"", "", 1},
      {"a = \"\\^^reset\" # note", "", 1},
      {"a = \"\\^FF00aaok\\^^\"", "", 1},
      {"a \"x\"", p + ": missing '='\n", 0},
      {"a = x\"", p + ": missing opening '\"'\n", 0},
      {"a = \"open \\\"", p + ": missing closing '\"'\n", 0},
      {"a = \"x\" y", p + ": characters after string definition\n", 0},
      {"a = \"\\szA\"", "", 1},
      {"a = \"\\s\"", p + ": Malformed sprite tag (\\s?)\n", 1},
      {"a = \"\\sz\"", p + ": Malformed sprite tag (\\s?)\n", 1},
      {"a = \"\\m12 more\"", p + ": Malformed new line tag (\\m?)\n", 1},
      {"a = \"\\^12345\"", p + ": malformed color tag\n", 1},
      {"a = \"\\^12345G more\"", p + ": malformed color tag\n", 1},
      {"a = \"\\n back\\\\slash\"", "", 1},
      {"a = \"\xE4\xB8\x80\xE4\xB8\x80\xE4\xBA\x8C \xC3\xA9\"", "", 2},
  };
  for (const Case& c : cases) {
    WriteBytes("v.utf8", "# comment\r\n" + c.line + "\r\n\r\n");
    // Starts at -1 to show that the call sets the counter even when it finds nothing.
    int counter = -1;
    EXPECT_EQ(OrvTranslationImporter::ValidateStringFile(Path("v.utf8"), counter), c.errors) << c.line;
    EXPECT_EQ(counter, c.count) << c.line;
  }
  // Lone CR and LF end lines too.
  WriteBytes("v.utf8", "a = \"x\"\rb\nc = \"y\"");
  int counter = 0;
  EXPECT_EQ(OrvTranslationImporter::ValidateStringFile(Path("v.utf8"), counter),
            "Syntax error in line 2: missing '='\n");
  EXPECT_EQ(OrvTranslationImporter::ValidateStringFile(Path("none.utf8"), counter), "Could not open file ");
}

// The CSV ending is matched in any case and may be the whole name; the string file ending must be
// lower case with a name before it.
TEST_F(ImporterTest, FileNameTests) {
  EXPECT_TRUE(OrvTranslationImporter::IsCsvFile("a.CsV"));
  EXPECT_TRUE(OrvTranslationImporter::IsCsvFile(".csv"));
  EXPECT_FALSE(OrvTranslationImporter::IsCsvFile("csv"));
  EXPECT_FALSE(OrvTranslationImporter::IsCsvFile("a.csv.txt"));
  EXPECT_TRUE(OrvTranslationImporter::IsStringFile("a.utf8"));
  EXPECT_FALSE(OrvTranslationImporter::IsStringFile(".utf8"));
  EXPECT_FALSE(OrvTranslationImporter::IsStringFile("a.UTF8"));
}

}  // namespace
}  // namespace LauncherTest
