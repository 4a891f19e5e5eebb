/*
 * Sends messages through the log and compares the finished lines that the fixture's log collects.
 * A fixed clock makes the lines predictable down to the character: at frame 0 the prefix of an
 * info line is "12:34:56.0 - I. ", 16 characters, which substr(16) skips where the message alone
 * matters. The later tests cover Fail, which logs an error with the place of its caller and
 * returns an empty value of the caller's type.
 */
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/save_recent_log_output.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "tests/support/fresh_root.h"

namespace {

using VyrTest::FreshRootTest;

class LogTest : public FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::Root::SetLocalTimeSource([] {
      std::tm t{};
      t.tm_hour = 12;
      t.tm_min = 34;
      t.tm_sec = 56;
      return t;
    });
  }
};

TEST_F(LogTest, LineFormatWithTimeFrameDigitAndTag) {
  Activate();
  // The digit after the seconds is the last one of the frame count, not a fraction of a second: 47
  // updates give 7.
  for (int i = 0; i < 47; ++i) root->Update(0.01f);
  Vyr::Log(Vyr::LOG_WARNING, "value %d", 5);
  EXPECT_EQ(log->lines.back(), "12:34:56.7 - W. value 5");
  struct Case {
    int level;
    const char* tag;
  } cases[] = {{0, " E. "}, {1, " W. "}, {2, " I. "}, {3, " D. "}, {4, " Y. "}};
  for (const Case& c : cases) {
    Vyr::Log(c.level, "x");
    EXPECT_EQ(log->lines.back().substr(12), std::string(c.tag) + "x");
  }
}

TEST_F(LogTest, ScopesIndentAndAnnounceThemselves) {
  {
    Vyr::LogScope outer(Vyr::LOG_INFO, "Outer %d", 7);
    EXPECT_EQ(log->lines.back(), "12:34:56.0 - I. Outer 7 -> Scope opened");
    {
      Vyr::LogScope inner(Vyr::LOG_DEBUG, "Inner");
      Vyr::Log(Vyr::LOG_INFO, "deep");
      // Each open scope indents by one more space, so two of them put three spaces after the tag.
      // A scope's own opening and closing lines stand at the level outside it.
      EXPECT_EQ(log->lines.back(), "12:34:56.0 - I.   deep");
    }
    EXPECT_EQ(log->lines.back(), "12:34:56.0 - D.  Inner -> Scope closed");
  }
  // The closing line carries the unfilled format.
  EXPECT_EQ(log->lines.back(), "12:34:56.0 - I. Outer %d -> Scope closed");
  root->SetLogIndentation(0);
  { Vyr::LogScope extra(Vyr::LOG_INFO, "x"); root->SetLogIndentation(0); }
  // The scope closed with the indentation already at 0 and did not take it to -1.
  EXPECT_EQ(root->GetLogIndentation(), 0);
}

TEST_F(LogTest, LongMessagesAreCut) {
  std::string huge(20000, 'a');
  Vyr::Log(Vyr::LOG_INFO, "%s", huge.c_str());
  // The cut applies to the whole line: the prefix of 16 leaves room for 8,175 of the 20,000
  // letters.
  EXPECT_EQ(log->lines.back().size(), 8191u);
}

TEST_F(LogTest, RecentLinesKeepTheNewestFirst) {
  // With room for 3 lines, the fourth pushes out "one". Index 0 is the newest, and an index past
  // the last line gives an empty text.
  auto* recent = new Vyr::SaveRecentLogOutput("recent", 3);
  root->InsertObject(recent);
  EXPECT_EQ(Vyr::SaveRecentLogOutput::Instance(), recent);
  for (const char* line : {"one", "two", "three", "four"}) Vyr::Log(Vyr::LOG_INFO, "%s", line);
  EXPECT_EQ(recent->GetItemCount(), 3);
  EXPECT_EQ(recent->GetLine(0).substr(16), "four");
  EXPECT_EQ(recent->GetLine(1).substr(16), "three");
  EXPECT_EQ(recent->GetLine(2).substr(16), "two");
  EXPECT_EQ(recent->GetLine(3), "");
  EXPECT_EQ(recent->GetClass()->FindValueProperty("Item count")->GetText(recent), "3");
  auto* tiny = static_cast<Vyr::SaveRecentLogOutput*>(
      Vyr::Class::FindClass("SaveRecentLogOutput")->CreateObjInstance("tiny"));
  tiny->AddRef();
  // The output created last takes over as the instance. When it goes, the instance becomes null
  // and does not fall back to recent.
  EXPECT_EQ(Vyr::SaveRecentLogOutput::Instance(), tiny);
  tiny->Release();
  EXPECT_EQ(Vyr::SaveRecentLogOutput::Instance(), nullptr);
}

TEST_F(LogTest, FileOutputWritesLinesAndAnUnopenableOneIgnoresThem) {
  auto dir = std::filesystem::temp_directory_path() / "vyr_log_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "game_log.txt").string();
  auto* file = new Vyr::FileLogOutput(path);
  // The file joins the outputs only later, so this line goes to the fixture's log and "hello" is
  // the first in the file.
  EXPECT_TRUE(log->Contains("Creating log file " + path));
  root->InsertObject(file);
  Vyr::Log(Vyr::LOG_INFO, "hello");
  // The log file is still open here, so the line is found only if it was flushed when written.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "12:34:56.0 - I. hello");

  auto* broken = new Vyr::FileLogOutput((dir / "missing" / "x.txt").string());
  EXPECT_FALSE(broken->IsOpen());
  EXPECT_TRUE(log->Contains("SimpleFile::Open("));
  root->InsertObject(broken);
  Vyr::Log(Vyr::LOG_INFO, "ignored");
  std::filesystem::remove_all(dir);
}

TEST_F(LogTest, ThreadsNeverMixLines) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Vyr::Log(Vyr::LOG_INFO, "thread %d line %d end", t, i);
    });
  for (auto& th : threads) th.join();
  size_t mine = 0;
  for (const auto& line : log->lines)
    if (line.find("thread ") != std::string::npos) {
      ++mine;
      // The end mark must be the last 4 characters; together with the count of 4 times 200 lines
      // this rules out joined or split ones.
      EXPECT_EQ(line.rfind(" end"), line.size() - 4);
    }
  EXPECT_EQ(mine, 800u);
}

// One caller per return type Fail serves; each notes the line it fails on.
int g_failLine = 0;
// The call to Fail has to share its source line with __LINE__, or the noted number and the logged
// one differ.
bool FailBool() { g_failLine = __LINE__; return Vyr::Fail("bool %d", 1); }
int FailInt() { g_failLine = __LINE__; return Vyr::Fail("int %s", "two"); }
float FailFloat() { g_failLine = __LINE__; return Vyr::Fail("float %.1f", 2.5); }
const char* FailPointer() { g_failLine = __LINE__; return Vyr::Fail("pointer %zu", sizeof(int)); }
Vyr::StrongRef<Vyr::Object> FailStrongRef() { g_failLine = __LINE__; return Vyr::Fail("strong ref %c", 'x'); }
std::unique_ptr<int> FailUniquePtr() { g_failLine = __LINE__; return Vyr::Fail("unique ptr %ld", 7L); }
std::optional<int> FailOptional() { g_failLine = __LINE__; return Vyr::Fail<std::optional<int>>("optional"); }
void FailVoid() { g_failLine = __LINE__; return Vyr::Fail<void>("void %d%%", 100); }
bool FailRuntimeFormat(const char* format) { g_failLine = __LINE__; return Vyr::Fail(Vyr::RuntimeFormat{format}, 3); }

TEST_F(LogTest, FailLogsTheErrorWithItsCallersPlaceAndAnswersTheEmptyValue) {
  // Reads g_failLine when called, so each failing function has to run before the text it is
  // compared with is built.
  auto located = [](const char* text) {
    return std::string("12:34:56.0 - E. ") + text + " [log_test.cpp:" + std::to_string(g_failLine) + "]";
  };
  EXPECT_FALSE(FailBool());
  EXPECT_EQ(log->lines.back(), located("bool 1"));
  EXPECT_EQ(FailInt(), 0);
  EXPECT_EQ(log->lines.back(), located("int two"));
  EXPECT_EQ(FailFloat(), 0.0f);
  EXPECT_EQ(log->lines.back(), located("float 2.5"));
  EXPECT_EQ(FailPointer(), nullptr);
  EXPECT_EQ(log->lines.back(), located("pointer 4"));
  EXPECT_EQ(FailStrongRef().Get(), nullptr);
  EXPECT_EQ(log->lines.back(), located("strong ref x"));
  EXPECT_EQ(FailUniquePtr(), nullptr);
  EXPECT_EQ(log->lines.back(), located("unique ptr 7"));
  EXPECT_FALSE(FailOptional().has_value());
  EXPECT_EQ(log->lines.back(), located("optional"));
  FailVoid();
  EXPECT_EQ(log->lines.back(), located("void 100%"));
  EXPECT_FALSE(FailRuntimeFormat("runtime %d"));
  EXPECT_EQ(log->lines.back(), located("runtime 3"));
}

// Formats of 2,000 and 2,100 characters: the first has room for the place, the second is logged as
// it is rather than cut.
template <size_t N>
constexpr std::array<char, N + 1> Letters() {
  // Zeroing the array leaves a terminator in the last place, which the loop doesn't reach.
  std::array<char, N + 1> text{};
  for (size_t i = 0; i < N; ++i) text[i] = 'a';
  return text;
}
constexpr std::array<char, 2001> kRoomy = Letters<2000>();
constexpr std::array<char, 2101> kCramped = Letters<2100>();

TEST_F(LogTest, FailKeepsAFormatTooLongForItsPlaceWhole) {
  // Counts on the failing call being on the very next line.
  const int line = __LINE__ + 1;
  EXPECT_FALSE(Vyr::Fail(kRoomy.data()));
  EXPECT_EQ(log->lines.back().substr(16), kRoomy.data() + std::string(" [log_test.cpp:") + std::to_string(line) + "]");
  EXPECT_FALSE(Vyr::Fail(kCramped.data()));
  EXPECT_EQ(log->lines.back().substr(16), kCramped.data());
}

// Runs without the fixture, so the classes must be found without a root made here.
TEST(LogRegistrations, OutputClassesAreRegistered) {
  for (const char* name : {"LogOutput", "FileLogOutput", "StdOutLogOutput", "SaveRecentLogOutput", "Root",
                           "Package", "ResourceManagerBase", "VyrInputSource", "VyrController"})
    EXPECT_NE(Vyr::Class::FindClass(name), nullptr) << name;
  EXPECT_TRUE(Vyr::Class::FindClass("LogOutput")->IsAbstract());
}

}  // namespace
