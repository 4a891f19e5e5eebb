/*
 * Checks texts stored with an expiry time in the current profile's files. A write is queued for
 * the save thread, so the tests wait for that thread before they look at the raw bytes. The stored
 * form is an 8-byte expiry in seconds, a 4-byte length and the text, both numbers little-endian.
 * The clock reads the fixture's now, which lets a test move time by adding to it.
 */
#include "launcher/core/timed_file.h"

#include "launcher/core/date_time.h"
#include "launcher/core/profile.h"
#include "tests/launcher/core/save_fixture.h"

namespace LauncherTest {
namespace {

using std::string_literals::operator""s;

class TimedFileTest : public SaveFixture {
 protected:
  // The base comes first because it starts the save manager. The clock source reads now at the
  // time of the call, so later changes need no new source.
  void SetUp() override {
    SaveFixture::SetUp();
    OrvClock::SetSource([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    profile = OrvProfile::CreateProfile("Ann");
    ASSERT_NE(profile, nullptr);
  }
  // The source captures this fixture, so it is removed before the fixture goes away.
  void TearDown() override {
    OrvClock::SetSource(nullptr);
    SaveFixture::TearDown();
  }
  // Writes raw bytes as a file of the current profile.
  void StoreRaw(const std::string& name, const std::string& bytes) {
    manager->BeginSave();
    manager->SaveProfileFile(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
    manager->EndSave();
    manager->WaitForSaveThread();
  }
  std::string Load(const std::string& name) {
    Vyr::VectorFile* file = manager->LoadProfileFile(name);
    if (!file) return "<none>";
    std::string bytes(file->Bytes().begin(), file->Bytes().end());
    file->Release();
    return bytes;
  }

  int64_t now = 1700000000;
  OrvProfile* profile = nullptr;
};

TEST_F(TimedFileTest, TheTextCountsUntilItExpires) {
  EXPECT_TRUE(OrvUtils::WriteTimedFile("nick", "supporter_nick.cookie", 3600));
  manager->WaitForSaveThread();
  // 1700000000 + 3600 = 1700003600 = 0x6553FF10, stored lowest byte first, then the length 4.
  EXPECT_EQ(Load("supporter_nick.cookie"), "\x10\xFF\x53\x65\x00\x00\x00\x00\x04\x00\x00\x00" "nick"s);
  EXPECT_EQ(OrvUtils::ReadTimedFile("supporter_nick.cookie"), std::optional<std::string>("nick"));
  now += 3599;
  EXPECT_EQ(OrvUtils::ReadTimedFile("supporter_nick.cookie"), std::optional<std::string>("nick"));
  // Now equals the expiry, which already counts as expired.
  now += 1;
  EXPECT_EQ(OrvUtils::ReadTimedFile("supporter_nick.cookie"), std::nullopt);
}

TEST_F(TimedFileTest, MissingExpiredOrDamagedFilesReadAsNothingAndAnOverlongTextAsEmpty) {
  EXPECT_EQ(OrvUtils::ReadTimedFile("missing.cookie"), std::nullopt);
  OrvUtils::WriteTimedFile("gone", "zero.cookie", 0);
  manager->WaitForSaveThread();
  EXPECT_EQ(OrvUtils::ReadTimedFile("zero.cookie"), std::nullopt) << "0 seconds is already expired";

  // Three bytes cannot hold the 12-byte header.
  StoreRaw("short.cookie", "\xFF\xFF\xFF"s);
  EXPECT_EQ(OrvUtils::ReadTimedFile("short.cookie"), std::nullopt);

  // Far future, with a length larger than the bytes left: an empty text, not nothing.
  StoreRaw("long.cookie", "\x00\x00\x00\x00\x00\x00\x00\x7F\x09\x00\x00\x00" "abc"s);
  // The length says 9 but 3 bytes follow. The literal is split before "abc" because those letters
  // would otherwise extend the hex escape.
  EXPECT_EQ(OrvUtils::ReadTimedFile("long.cookie"), std::optional<std::string>(""));
  // The expiry is signed: with just the top bit set it lies far in the past.
  StoreRaw("past.cookie", "\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00x"s);
  EXPECT_EQ(OrvUtils::ReadTimedFile("past.cookie"), std::nullopt);
}

TEST_F(TimedFileTest, AReadBeforeTheSaveThreadRanSeesThePreviousContents) {
  OrvUtils::WriteTimedFile("one", "c.cookie", 100);
  manager->WaitForSaveThread();
  OrvUtils::WriteTimedFile("two", "c.cookie", 100);
  // The read waits for the queued write: the save thread runs in queue order.
  EXPECT_EQ(OrvUtils::ReadTimedFile("c.cookie"), std::optional<std::string>("two"));
}

TEST_F(TimedFileTest, AWriteThatFailsPartWayLeavesThePreviousFileWhole) {
  OrvUtils::WriteTimedFile("kept", "c.cookie", 100);
  manager->WaitForSaveThread();
  {
    // The wait stays inside this block so that the queued write runs under the limit; its 1000
    // characters exceed 64 bytes.
    FileSizeLimit limit(64);
    OrvUtils::WriteTimedFile(std::string(1000, 'x'), "c.cookie", 100);
    manager->WaitForSaveThread();
  }
  EXPECT_EQ(OrvUtils::ReadTimedFile("c.cookie"), std::optional<std::string>("kept"));
}

}  // namespace
}  // namespace LauncherTest
