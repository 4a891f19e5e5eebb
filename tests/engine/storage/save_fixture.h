#pragma once
// A save manager over a save folder made the way start-up makes it, inside a user folder redirected to
// scratch space, with an event recorder among its observers. The manager can be stopped and started
// again over the same folder, as a restart of the program.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/storage/disk_utils.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/simple_file.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/engine/storage/storage_fixture.h"

namespace SaveTest {

namespace fs = std::filesystem;

// While alive, the calling thread's file accesses are checked as those of an ordinary user, so that a
// test run by the superuser still meets read-only files and folders it may not change. An ordinary
// user's run stays as it is.
class AsOrdinaryUser {
 public:
  static constexpr uid_t kUser = 65534;
  AsOrdinaryUser() {
    if (geteuid() != 0) return;
    setfsuid(kUser);
    switched_ = static_cast<uid_t>(setfsuid(kUser)) == kUser;  // the call answers the id in force
  }
  ~AsOrdinaryUser() {
    if (switched_) setfsuid(0);
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
  // True when the thread now acts as the ordinary user kUser (only a superuser's run switches).
  bool Switched() const { return switched_; }
  // True when access is checked as an ordinary user's: switched, or never the superuser.
  bool Ordinary() const { return switched_ || geteuid() != 0; }

 private:
  bool switched_ = false;
};

class SaveManagerTest : public StorageTest::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::StorageTest::SetUp();
    MakeSaveFolder();
    Vyr::SaveManager2::SetClock([this] { return clock; });
    StartManager(false);
  }

  // A test that acts as an ordinary user (AsOrdinaryUser) needs its scratch folder where that user can
  // reach it; the build's folder may lie in a home only its owner may enter. Unless the user reaches
  // it, the manager stops and starts again over a new save folder in a scratch folder made below the
  // system's temporary folder. False when the user cannot reach that one either.
  bool UseAFolderAnOrdinaryUserReaches() {
    if (OrdinaryUserReaches(dir)) return true;
    StopManager();
    std::string pattern = (fs::temp_directory_path() / "vyr_ordinary_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    std::error_code ec;
    fs::remove_all(dir, ec);
    dir = pattern;  // removed at the end of the test with the rest
    MakeSaveFolder();
    StartManager(false);
    return OrdinaryUserReaches(dir);
  }
  void TearDown() override {
    StopManager();
    Vyr::SaveManager2::SetClock(nullptr);
    unsetenv("VYR_USER_DATA_DIR");
    Vyr::ResetSaveDirectoryCache();
    StorageTest::StorageTest::TearDown();
  }

  // The save folder made the way start-up makes it, in a user folder redirected below `dir`.
  void MakeSaveFolder() {
    setenv("VYR_USER_DATA_DIR", (dir / "user").string().c_str(), 1);
    Vyr::ResetSaveDirectoryCache();
    saves = Vyr::MakeSaveDirectory("SaveTest", "", "1234");
    ASSERT_TRUE(fs::is_directory(Vyr::ToNativePath(saves))) << saves;
  }
  // Whether the ordinary user may enter the folder: every folder above it must let it pass.
  static bool OrdinaryUserReaches(const fs::path& folder) {
    AsOrdinaryUser user;
    if (!user.Switched()) return true;
    std::error_code ec;
    static_cast<void>(fs::status(folder / ".", ec));
    return !ec;
  }

  void StartManager(bool load) {
    manager = Vyr::SaveManager2::Get();
    manager->SetSaveOnDelete(false);
    manager->SetSavePath(saves);
    recorder = new EventRecorder;
    manager->InsertObject(recorder.Get(), Vyr::SaveManager2::OBSERVERS);
    if (load) manager->LoadInternal(13);
  }
  void StopManager() {
    if (!manager) return;
    manager->WaitForSaveThread();
    if (manager->IsSaving())
      Vyr::Singleton<Vyr::SaveManager2>::DestroyCurrent();  // a block left open: as at exit
    else
      root->RemoveObject(manager);
    manager = nullptr;
  }
  // Stops the manager and starts a new one that loads the folder.
  void Restart() {
    StopManager();
    StartManager(true);
  }

  TestProfile* AddProfile(const std::string& name, uint32_t value = 0) {
    auto* profile = new TestProfile(name);
    profile->value = value;
    EXPECT_EQ(manager->InsertObject(profile, Vyr::SaveManager2::PROFILES), Vyr::SaveManager2::PROFILES);
    return profile;
  }
  TestProfile* Current() const { return Vyr::Cast<TestProfile>(manager->GetCurProfile()); }

  // One whole block, waited for.
  void SaveBlock(uint32_t flags = 14) {
    EXPECT_TRUE(manager->SaveBlock(flags));
    manager->WaitForSaveThread();
  }

  // The save folder on disk, and paths below it.
  fs::path Saves() const { return fs::path(Vyr::ToNativePath(saves)); }
  bool Exists(const std::string& relative) const { return fs::exists(Saves() / relative); }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Saves() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    fs::path p = Saves() / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // The bytes of a clean marker with the given counter.
  static std::string Marker(uint64_t counter, const std::string& text = "clean") {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((counter >> (8 * i)) & 0xff));
    uint32_t length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    return bytes + text;
  }

  // The quarantine name that the fixed clock gives.
  std::string Stamp() const {
    std::tm local{};
    localtime_r(&clock, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return buffer;
  }

  Vyr::SaveManager2* manager = nullptr;
  Vyr::StrongRef<EventRecorder> recorder;
  std::string saves;
  std::time_t clock = 1700000000;
};

}  // namespace SaveTest
