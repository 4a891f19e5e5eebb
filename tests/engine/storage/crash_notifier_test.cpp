/*
 * Runs the crash notifier through several program starts inside one process, with its marker files
 * below the test's own folder. Start plays a new launch by dropping the singleton and calling Init
 * again, so the files on disk are what carries over. A marker still active at the next Init
 * becomes the previous one, and ReadVersion then names that run, or gives "0" when there is none.
 * The fixture redirects the folder through an environment variable and resets the cached save
 * folder after each change of it.
 */
#include "engine/storage/crash_notifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/storage/disk_utils.h"
#include "tests/engine/storage/storage_fixture.h"

namespace {

using Vyr::VyrCrashNotifier;

class CrashNotifierTest : public StorageTest::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    const char* old = std::getenv("VYR_USER_DATA_DIR");
    saved_ = old ? old : "";
    // Kept apart from the text, so that a variable set to an empty string is put back as empty and
    // not removed.
    hadValue_ = old != nullptr;
    setenv("VYR_USER_DATA_DIR", dir.string().c_str(), 1);
    Vyr::ResetSaveDirectoryCache();
  }
  void TearDown() override {
    Vyr::Singleton<VyrCrashNotifier>::DestroyCurrent();
    if (hadValue_)
      setenv("VYR_USER_DATA_DIR", saved_.c_str(), 1);
    else
      unsetenv("VYR_USER_DATA_DIR");
    // Without this the cached lookup would go on pointing at this test's folder after the variable
    // is restored.
    Vyr::ResetSaveDirectoryCache();
    StorageTest::TearDown();
  }
  // A new start of the program: the notifier of the run before is gone, a new one starts.
  static VyrCrashNotifier* Start(const std::string& version) {
    Vyr::Singleton<VyrCrashNotifier>::DestroyCurrent();
    VyrCrashNotifier* notifier = VyrCrashNotifier::Get();
    notifier->Init("TestNotifier", version);
    return notifier;
  }
  // The marker as written: a 32-bit length and the bytes.
  static std::string Marker(const std::string& text) {
    std::string bytes(4, '\0');
    // Lowest byte first: "1.0.0" gives 05 00 00 00 and then its five characters.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(text.size() >> (8 * i));
    return bytes + text;
  }
  std::string Folder() const { return "VyrCrashData1.0"; }

 private:
  std::string saved_;
  bool hadValue_ = false;
};

TEST_F(CrashNotifierTest, NormalExitsLeaveNoPreviousVersion) {
  VyrCrashNotifier* first = Start("1.0.0");
  EXPECT_EQ(ReadBytes(Folder() + "/TestNotifier_active.tmp"), Marker("1.0.0"));
  EXPECT_EQ(first->ReadVersion(), "0");
  VyrCrashNotifier::DeleteMarkers();
  // The folder goes together with its markers, so the next start finds nothing to report.
  EXPECT_FALSE(DiskUtils::Exists(Path(Folder())));

  EXPECT_EQ(Start("1.0.1")->ReadVersion(), "0");
  EXPECT_FALSE(log->Contains("crash notifying file"));
}

TEST_F(CrashNotifierTest, ACrashedRunIsReportedByTheNextStart) {
  Start("1.2.3");
  // No normal exit: the markers stay for the next start.
  VyrCrashNotifier* next = Start("1.2.4");
  EXPECT_EQ(next->ReadVersion(), "1.2.3");
  EXPECT_EQ(ReadBytes(Folder() + "/TestNotifier_previous.tmp"), Marker("1.2.3"));
  EXPECT_EQ(ReadBytes(Folder() + "/TestNotifier_active.tmp"), Marker("1.2.4"));

  // A second crash in a row reports the run just before, not the first one.
  EXPECT_EQ(Start("1.2.5")->ReadVersion(), "1.2.4");
}

TEST_F(CrashNotifierTest, AnEmptyActiveMarkerGivesUnknown) {
  // Zero bytes, so even the length is missing. The result is "Unknown" and not "0": a run did
  // crash, but its version is lost.
  WriteBytes(Folder() + "/TestNotifier_active.tmp", "");
  VyrCrashNotifier* notifier = Start("2.0");
  EXPECT_TRUE(log->Contains("Could not correctly create previous crash notifying file"));
  EXPECT_EQ(notifier->ReadVersion(), "Unknown");
  EXPECT_TRUE(log->Contains("Could not read version from crash notifying file"));
  EXPECT_EQ(ReadBytes(Folder() + "/TestNotifier_active.tmp"), Marker("2.0"));
}

TEST_F(CrashNotifierTest, AFolderThatCannotBeMadeIsLoggedAndTheRunGoesOn) {
  WriteBytes(Folder(), "a file where the folder should be");
  VyrCrashNotifier* notifier = Start("3.0");
  EXPECT_TRUE(log->Contains("Could not create active crash notifying file"));
  EXPECT_EQ(notifier->ReadVersion(), "0");
  VyrCrashNotifier::DeleteMarkers();
  EXPECT_EQ(ReadBytes(Folder()), "a file where the folder should be");
}

TEST_F(CrashNotifierTest, ReadVersionBeforeInitIsZero) { EXPECT_EQ(VyrCrashNotifier::Get()->ReadVersion(), "0"); }

}  // namespace
