#include "engine/storage/simple_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/storage/storage_fixture.h"

namespace {

namespace fs = std::filesystem;
using SimpleFileTest = StorageTest::StorageTest;

TEST_F(SimpleFileTest, MissingFilesFailAtOnceAndSilentlyWhenOnlyRead) {
  Vyr::SimpleFile file;
  EXPECT_FALSE(Vyr::SimpleFile::Exists(Path("none")));
  EXPECT_FALSE(file.Open(Path("none"), "rb"));
  // Below a missing folder, or below a file taken for a folder.
  EXPECT_FALSE(file.Open(Path("none") + "\\x.txt", "rb"));
  EXPECT_TRUE(log->lines.empty());
  EXPECT_TRUE(file.Open(Path("new"), "wb"));
  EXPECT_TRUE(Vyr::SimpleFile::Exists(Path("new")));
  file.Close();
  EXPECT_FALSE(file.Open(Path("new") + "\\x.txt", "rb"));
  EXPECT_TRUE(log->lines.empty());
  // Failing to create one is reported, whatever the reason.
  EXPECT_FALSE(file.Open(Path("none") + "\\x.txt", "wb"));
  EXPECT_EQ(log->Count("SimpleFile::Open(" + Path("none") + "\\x.txt, wb) failed."), 1u);
}

TEST_F(SimpleFileTest, AnExistingFileThatWillNotOpenIsRetriedThenLogged) {
  // A folder opens for reading but never for writing.
  fs::create_directories(Path("folder"));
  Vyr::SimpleFile file;
  EXPECT_FALSE(file.Open(Path("folder"), "wb"));
  EXPECT_EQ(log->Count("SimpleFile::Open(" + Path("folder") + ", wb) failed."), 1u);
}

TEST_F(SimpleFileTest, ReadZeroFillsAndSeekReturnsThePreviousPosition) {
  WriteBytes("f", "abcdef");
  Vyr::SimpleFile file;
  ASSERT_TRUE(file.Open(Path("f"), "rb"));
  EXPECT_EQ(file.Seek(4, SEEK_SET), 0);
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(file.Read(buffer, 4), 2u);
  EXPECT_EQ(std::string(buffer, 4), std::string("ef\0\0", 4));
  EXPECT_EQ(file.Seek(0, SEEK_SET), 6);
}

TEST_F(SimpleFileTest, SimpleFile2CreatesOnlyWithWAndKeepsExistingBytes) {
  Vyr::SimpleFile2 file;
  EXPECT_FALSE(file.Open(Path("none")));
  EXPECT_TRUE(log->Contains("SimpleFile2::Open(" + Path("none") + ", r) failed (code 2)."));
  EXPECT_FALSE(fs::exists(Path("none")));

  WriteBytes("f", "0123456789");
  ASSERT_TRUE(file.Open(Path("f"), "wbc"));
  EXPECT_EQ(file.Write("ab", 2), 2);
  file.Close();
  EXPECT_EQ(ReadBytes("f"), "ab23456789");  // opening with w never shortens

  ASSERT_TRUE(file.Open(Path("f"), "rb"));
  EXPECT_EQ(file.Seek(-2, 2), 8);
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 2);
  file.Close();
  ASSERT_TRUE(file.Open(Path("f"), "wb"));
  EXPECT_TRUE(file.Truncate(3));
  file.Close();
  EXPECT_EQ(ReadBytes("f"), "ab2");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Write("x", 1), -1);
}

TEST_F(SimpleFileTest, SimpleFile2ReadingModesOpenReadOnly) {
  WriteBytes("f", "0123");
  struct ModeCase {
    const char* mode;
    bool writable;
  };
  for (const ModeCase& c : {ModeCase{"rb", false}, ModeCase{"r", false}, ModeCase{"rbc", false},
                            ModeCase{"r+b", true}, ModeCase{"wb", true}, ModeCase{"wbc", true}}) {
    SCOPED_TRACE(c.mode);
    Vyr::SimpleFile2 file;
    ASSERT_TRUE(file.Open(Path("f"), c.mode));
    // Asked of the handle itself: a superuser opens a read-only file for writing all the same.
    EXPECT_EQ(fcntl(file.Handle(), F_GETFL) & O_ACCMODE, c.writable ? O_RDWR : O_RDONLY);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4);
    if (!c.writable) {
      EXPECT_EQ(file.Write("x", 1), -1);
      EXPECT_FALSE(file.Truncate(0));
    }
  }
  EXPECT_EQ(ReadBytes("f"), "0123");

  fs::permissions(Path("f"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Vyr::SimpleFile2 file;
  EXPECT_TRUE(file.Open(Path("f"), "rb"));
}

TEST_F(SimpleFileTest, BackslashesBecomeSlashesForTheDisk) {
  EXPECT_EQ(Vyr::ToNativePath("data\\sub\\x.txt"), "data/sub/x.txt");
  WriteBytes("sub/x.txt", "x");
  EXPECT_TRUE(Vyr::SimpleFile::Exists(dir.string() + "\\sub\\x.txt"));
}

}  // namespace
