/*
 * Exercises the disk helpers on real files below the fixture's folder: kind checks, copying,
 * moving, listing, path joining and the choice of the save folder. Operations answer with a result
 * code, and the fixture records log lines and retry pauses so that tests can tell an early refusal
 * from a step that was tried and failed. Paths may come in with either slash, while listings and
 * joined paths come out with backslashes. The tests of the application data folder change
 * environment variables through a guard, and the one for save folders also has to reset a cached
 * lookup.
 */
#include "engine/storage/disk_utils.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>

#include "tests/engine/storage/storage_fixture.h"

namespace {

using DiskUtilsTest = StorageTest::StorageTest;
namespace fs = std::filesystem;

// Builds the form in which listings report a path, with each slash turned into a backslash, so
// that expected values can be compared as text.
std::string Listed(const fs::path& p) {
  std::string s = p.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

TEST_F(DiskUtilsTest, KindChecksComeBeforeAnyWork) {
  WriteBytes("file.txt", "x");
  fs::create_directories(Path("folder"));
  // The same code reports a wrong kind in both directions: a folder given where a file is wanted,
  // and a file where a folder is wanted.
  EXPECT_EQ(DiskUtils::RemoveFile(Path("folder")), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(DiskUtils::DeleteDirectory(Path("file.txt")), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(DiskUtils::RemoveFile(Path("none")), DISK_UTILS_ERROR_NOT_FOUND);
  EXPECT_EQ(DiskUtils::DeleteDirectory(Path("none")), DISK_UTILS_ERROR_NOT_FOUND);
  EXPECT_EQ(DiskUtils::MoveFile(Path("folder"), Path("elsewhere")), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(DiskUtils::MoveDirectory(Path("file.txt"), Path("elsewhere")), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(DiskUtils::CopyDiskFile(Path("none"), Path("elsewhere"), true), DISK_UTILS_ERROR_NOT_FOUND);
  EXPECT_EQ(DiskUtils::RenameFile(Path("none"), Path("elsewhere")), DISK_UTILS_ERROR_NOT_FOUND);
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_EQ(ReadBytes("file.txt"), "x");
  EXPECT_FALSE(fs::exists(Path("elsewhere")));
  // No pause means that no retry was started: each refusal came from the checks alone.
  EXPECT_TRUE(pauses.empty());
}

TEST_F(DiskUtilsTest, QueriesAcceptBackslashPaths) {
  WriteBytes("sub/x.txt", "x");
  // The folder part keeps its forward slashes, so these paths mix both separators.
  std::string sub = dir.string() + "\\sub";
  EXPECT_TRUE(DiskUtils::Exists(sub + "\\x.txt"));
  EXPECT_TRUE(DiskUtils::IsRegularFile(sub + "\\x.txt"));
  EXPECT_FALSE(DiskUtils::IsDirectory(sub + "\\x.txt"));
  EXPECT_TRUE(DiskUtils::IsDirectory(sub));
  EXPECT_FALSE(DiskUtils::Exists(sub + "\\y.txt"));
  EXPECT_EQ(DiskUtils::GetFileName(sub + "\\x.txt"), "x.txt");
  // A path that ends in a separator has no last part, so the name is empty and not "sub".
  EXPECT_EQ(DiskUtils::GetFileName(sub + "\\"), "");
  EXPECT_EQ(DiskUtils::GetParentPath(sub + "\\x.txt"), (dir / "sub").string());
  // The second argument is the starting folder, which does not have to exist: from "other" the way
  // leads up one level and then into sub.
  EXPECT_EQ(DiskUtils::GetRelativePath(Path("sub/x.txt"), Path("other")), "../sub/x.txt");
}

TEST(DiskUtilsPathTest, ContainedPathsStayInsideTheirFolder) {
  struct Case {
    const char* path;
    bool contained;
  };
  // The check works on the text alone. Dots inside a name such as "a..b" are harmless, and ".."
  // counts as a step up only when it is a whole part. "sub\\.." is refused although it ends in the
  // starting folder and not outside it, as are the empty path and anything starting at the root.
  const Case cases[] = {{"a.txt", true},         {"sub\\a.txt", true},  {"sub/deeper/a.txt", true},
                        {"a..b\\..c", true},     {".\\a", true},          {"", false},
                        {"..", false},            {"..\\x", false},        {"sub/../../x", false},
                        {"sub\\..", false},      {"\\root.txt", false},   {"/etc/passwd", false}};
  for (const Case& c : cases) EXPECT_EQ(DiskUtils::IsContainedPath(c.path), c.contained) << c.path;
}

TEST_F(DiskUtilsTest, CopyFileReplacesOnlyWhenAsked) {
  WriteBytes("a", "new");
  WriteBytes("b", "old");
  EXPECT_EQ(DiskUtils::CopyDiskFile(Path("a"), Path("b"), false), DISK_UTILS_ERROR_EXISTS);
  EXPECT_EQ(ReadBytes("b"), "old");
  EXPECT_EQ(DiskUtils::CopyDiskFile(Path("a"), Path("b"), true), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("b"), "new");
  EXPECT_EQ(DiskUtils::CopyDiskFile(Path("a"), Path("c"), false), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("c"), "new");
}

TEST_F(DiskUtilsTest, AStepThatKeepsFailingIsTriedTwentyFiveTimes) {
  WriteBytes("a", "x");
  fs::create_directories(Path("target/inside"));  // a folder cannot be replaced by a file copy
  EXPECT_EQ(DiskUtils::CopyDiskFile(Path("a"), Path("target"), true), DISK_UTILS_ERROR_BUSY);
  // Count first, then value: twenty-five pauses, each requested with the length 25.
  EXPECT_EQ(pauses, std::vector<int>(25, 25));
  // The failure is logged once for the whole series and not once per try.
  EXPECT_EQ(log->Count("CopyDiskFile(" + Path("a") + ", " + Path("target") + ") copy_file failed. Error code: "), 1u);
}

TEST_F(DiskUtilsTest, MoveAndRenameFiles) {
  WriteBytes("a", "A");
  WriteBytes("b", "B");
  // Moving takes no replace flag: an existing target file is overwritten.
  EXPECT_EQ(DiskUtils::MoveFile(Path("a"), Path("b")), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("b"), "A");
  EXPECT_FALSE(fs::exists(Path("a")));
  fs::create_directories(Path("d"));
  EXPECT_EQ(DiskUtils::RenameFile(Path("d"), Path("e")), DISK_UTILS_OK);  // any kind is accepted
  EXPECT_TRUE(fs::is_directory(Path("e")));
  WriteBytes("c", "C");
  EXPECT_EQ(DiskUtils::RenameFile(Path("c"), Path("b")), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("b"), "C");
  EXPECT_EQ(DiskUtils::RemoveFile(Path("b")), DISK_UTILS_OK);
  EXPECT_FALSE(fs::exists(Path("b")));
}

TEST_F(DiskUtilsTest, MakingFolders) {
  EXPECT_EQ(DiskUtils::MakeDirectory(Path("one")), DISK_UTILS_OK);
  EXPECT_EQ(DiskUtils::MakeDirectory(Path("one")), DISK_UTILS_ERROR_EXISTS);
  // Just the last folder of the path is made, so a missing parent is a failure, reported with the
  // code for a step that did not succeed.
  EXPECT_EQ(DiskUtils::MakeDirectory(Path("missing/two")), DISK_UTILS_ERROR_BUSY);
  // Neither failure above is logged, unlike the failure of MakeDirectories further down.
  EXPECT_TRUE(log->lines.empty());
  EXPECT_EQ(DiskUtils::MakeDirectories(Path("missing/two")), DISK_UTILS_OK);
  EXPECT_TRUE(fs::is_directory(Path("missing/two")));
  EXPECT_EQ(DiskUtils::MakeDirectories(Path("missing/two")), DISK_UTILS_ERROR_EXISTS);
  WriteBytes("file", "x");
  // A regular file stands where a parent folder is needed, so nothing can be made below it.
  EXPECT_EQ(DiskUtils::MakeDirectories(Path("file/below")), DISK_UTILS_ERROR_BUSY);
  EXPECT_TRUE(log->Contains("MakeDirectories(" + Path("file/below") + ") failed. Error code: "));
}

TEST_F(DiskUtilsTest, CopyDirectoryCodesAndPartialCopies) {
  // A missing source answers with the EXISTS code here, where CopyDiskFile and MoveFile answer
  // NOT_FOUND. Callers cannot tell it by the code from a target that is already there.
  EXPECT_EQ(DiskUtils::CopyDirectory(Path("none"), Path("dst"), false), DISK_UTILS_ERROR_EXISTS);
  EXPECT_TRUE(log->Contains("DISK_UTILS_ERROR_EXISTS"));
  WriteBytes("file", "x");
  EXPECT_EQ(DiskUtils::CopyDirectory(Path("file"), Path("dst"), false), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_TRUE(log->Contains("DISK_UTILS_ERROR_NOT_A_DIRECTORY"));

  WriteBytes("src/a.txt", "a");
  WriteBytes("src/deep/b.txt", "b");
  EXPECT_EQ(DiskUtils::CopyDirectory(Path("src"), Path("dst"), false), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("dst/a.txt"), "a");
  EXPECT_EQ(ReadBytes("dst/deep/b.txt"), "b");
  EXPECT_TRUE(log->Contains("DiskUtils::CopyDirectory -> Scope opened"));
  EXPECT_TRUE(log->Contains("DiskUtils::CopyDirImpl -> Scope opened"));

  // The source now differs from the copy, so the target's content shows whether a file was
  // replaced.
  WriteBytes("src/a.txt", "A");
  WriteBytes("src/deep/b.txt", "B");
  log->Clear();
  // Without the replace flag the first existing file is kept and the call reports it.
  EXPECT_EQ(DiskUtils::CopyDirectory(Path("src"), Path("dst"), false), DISK_UTILS_ERROR_EXISTS);
  EXPECT_EQ(ReadBytes("dst/a.txt"), "a");
  EXPECT_EQ(DiskUtils::CopyDirectory(Path("src"), Path("dst"), true), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("dst/a.txt"), "A");
  EXPECT_EQ(ReadBytes("dst/deep/b.txt"), "B");
}

TEST_F(DiskUtilsTest, MoveDirectoryReplacesTheTargetAndMakesItsParent) {
  WriteBytes("src/a.txt", "a");
  WriteBytes("dst/old.txt", "old");
  EXPECT_EQ(DiskUtils::MoveDirectory(Path("src"), Path("dst")), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("dst/a.txt"), "a");
  // The old target is removed as a whole and not merged with the source, so files found just in
  // the target are lost.
  EXPECT_FALSE(fs::exists(Path("dst/old.txt")));
  EXPECT_FALSE(fs::exists(Path("src")));
  EXPECT_EQ(DiskUtils::MoveDirectory(Path("dst"), Path("new/parent/dst")), DISK_UTILS_OK);
  EXPECT_EQ(ReadBytes("new/parent/dst/a.txt"), "a");
  EXPECT_EQ(DiskUtils::DeleteDirectory(Path("new")), DISK_UTILS_OK);
  EXPECT_FALSE(fs::exists(Path("new")));
}

TEST_F(DiskUtilsTest, ListingsUseAbsoluteBackslashPaths) {
  WriteBytes("x.txt", "x");
  WriteBytes("sub/y.txt", "y");
  WriteBytes("sub/inner/z.txt", "z");
  // The first entry shows how each listing treats its output: the recursive one appends to the
  // vector, while the two flat ones below replace its content.
  std::vector<std::string> list{"kept"};
  EXPECT_EQ(DiskUtils::ListFilesRecursive(Path(""), list), DISK_UTILS_OK);
  // Files of a folder come before those of its subfolders.
  EXPECT_EQ(list, (std::vector<std::string>{"kept", Listed(dir / "x.txt"), Listed(dir / "sub/y.txt"),
                                            Listed(dir / "sub/inner/z.txt")}));

  std::vector<std::string> files{"replaced"};
  EXPECT_EQ(DiskUtils::ListRegularFiles(dir.string(), files), DISK_UTILS_OK);
  EXPECT_EQ(files, std::vector<std::string>{Listed(dir / "x.txt")});
  EXPECT_TRUE(log->Contains("ListRegularFiles: " + dir.string()));
  // The listing indents the log while it runs and has to undo that before it returns.
  EXPECT_EQ(root->GetLogIndentation(), 0);
  std::vector<std::string> dirs{"replaced"};
  EXPECT_EQ(DiskUtils::ListDirectories(dir.string(), dirs), DISK_UTILS_OK);
  EXPECT_EQ(dirs, std::vector<std::string>{Listed(dir / "sub")});

  // A failed listing leaves the caller's vector alone, even in the two functions that otherwise
  // replace it.
  std::vector<std::string> untouched{"same"};
  EXPECT_EQ(DiskUtils::ListDirectories(Path("none"), untouched), DISK_UTILS_ERROR_NOT_FOUND);
  EXPECT_EQ(DiskUtils::ListRegularFiles(Path("x.txt"), untouched), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(DiskUtils::ListFilesRecursive(Path("x.txt"), untouched), DISK_UTILS_ERROR_NOT_A_DIRECTORY);
  EXPECT_EQ(untouched, std::vector<std::string>{"same"});
}

TEST_F(DiskUtilsTest, LastWriteTimeInSecondsSince1970) {
  WriteBytes("x", "x");
  // Access time and modification time, both one minute after the start of 1970.
  utimbuf times{60, 60};
  ASSERT_EQ(utime(Path("x").c_str(), &times), 0);
  EXPECT_EQ(DiskUtils::GetLastWriteTime(Path("x")), 60);
  // A failure gives 0, which is also a valid time, so the log line is what tells the two apart.
  // Code 2 is the system's "no such file".
  EXPECT_EQ(DiskUtils::GetLastWriteTime(Path("none")), 0);
  EXPECT_TRUE(log->Contains("GetLastWriteTime(" + Path("none") + ") failed. Error code: 2, "));
}

TEST(JoinPathTest, ExactlyOneBackslashBetweenParts) {
  // Backslashes are trimmed at the joint and at the end of the last part, however many there are.
  // Those that start the first part stay, as the last case shows.
  EXPECT_EQ(Vyr::JoinPath("C:\\saves\\\\", "\\name\\"), "C:\\saves\\name");
  EXPECT_EQ(Vyr::JoinPath("a", "b", "c"), "a\\b\\c");
  EXPECT_EQ(Vyr::JoinPath("a\\", std::string("\\\\slot"), "profile.profile"), "a\\slot\\profile.profile");
  EXPECT_EQ(Vyr::JoinPath("a/", "/b/"), "a/\\/b/");  // only backslashes are trimmed
  EXPECT_EQ(Vyr::JoinPath("\\a", "b"), "\\a\\b");
}

// Sets an environment variable for one test, putting the old value back afterwards.
class EnvVar {
 public:
  // A null value removes the variable for the test. The name is kept as a pointer and must outlive
  // the guard, which string literals do.
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied before the variable is changed, since the text getenv returns may not survive setenv.
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(DiskUtilsTest, AppDataFolderFollowsTheRedirectThenXdgThenHome) {
  {
    EnvVar redirect("VYR_USER_DATA_DIR", Path("redirected").c_str());
    EnvVar xdg("XDG_DATA_HOME", Path("xdg").c_str());
    // Each block asks again under other variables without a reset in between, so this function
    // does not cache its answer; the cache belongs to MakeSaveDirectory.
    EXPECT_EQ(Vyr::GetAppDataFolder(), Path("redirected"));
    EXPECT_TRUE(fs::is_directory(Path("redirected")));
  }
  {
    // An empty redirect counts as not set, so the next choice is used.
    EnvVar redirect("VYR_USER_DATA_DIR", "");
    EnvVar xdg("XDG_DATA_HOME", Path("xdg").c_str());
    EXPECT_EQ(Vyr::GetAppDataFolder(), Path("xdg"));
  }
  {
    EnvVar redirect("VYR_USER_DATA_DIR", nullptr);
    // A relative path is passed over, and the folder below HOME is taken instead.
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EnvVar home("HOME", Path("home").c_str());
    EXPECT_EQ(Vyr::GetAppDataFolder(), Path("home") + "/.local/share");
    EXPECT_TRUE(fs::is_directory(Path("home/.local/share")));
  }
  {
    EnvVar redirect("VYR_USER_DATA_DIR", nullptr);
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    // With nothing set, the current folder is the last resort and the log says so.
    EXPECT_EQ(Vyr::GetAppDataFolder(), fs::current_path().string());
    EXPECT_TRUE(log->Contains("SHGetKnownFolderPath failed"));
  }
}

TEST_F(DiskUtilsTest, SaveFolderIsMadeBelowTheCachedAppDataFolder) {
  // A folder cached by an earlier call would otherwise win over the redirect set below.
  Vyr::ResetSaveDirectoryCache();
  std::string base;
  {
    EnvVar redirect("VYR_USER_DATA_DIR", Path("data").c_str());
    // The second argument is appended to the name and the third becomes a folder below it. With
    // "_x" and no third argument, the call further down gives Game_x.
    base = Vyr::MakeSaveDirectory("Game", "", "12345");
  }
  EXPECT_EQ(base, Path("data") + "\\Game\\12345");
  EXPECT_TRUE(fs::is_directory(Path("data/Game/12345")));
  EXPECT_TRUE(log->Contains("SaveManager2: Directory Created: " + base));
  // The folder was looked up once; a later change of the environment does not move it.
  EnvVar redirect("VYR_USER_DATA_DIR", Path("elsewhere").c_str());
  // The folder is already there, which is logged but still returns the path, so a repeated call is
  // fine.
  EXPECT_EQ(Vyr::MakeSaveDirectory("Game", "", "12345"), base);
  EXPECT_TRUE(log->Contains("SaveManager2: Could not create dir or dir exists: " + base));
  EXPECT_EQ(Vyr::MakeSaveDirectory("Game", "_x"), Path("data") + "\\Game_x");
  EXPECT_TRUE(fs::is_directory(Path("data/Game_x")));
  // Drops the cached path so that later tests look the folder up again.
  Vyr::ResetSaveDirectoryCache();
}

}  // namespace
