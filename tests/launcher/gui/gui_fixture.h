#pragma once
// A fresh root, an empty scratch folder that is also the working folder, fresh settings and an
// empty hook table per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "launcher/core/game_base.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/settings.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace LauncherGuiTest {

namespace fs = std::filesystem;

// A running game as the launcher sees one: the current game while it lives; it counts the language
// changes it is told of.
class TestGame : public OrvGameBase {
 public:
  explicit TestGame(int id = 2) { gameId = id; }
  void InitLoader(Vyr::Object*) override {}
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int, int) override {}
  int GetCursorSprite() override { return 0; }
  void OnLanguageChanged() override { ++languageChanges; }
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }
  int languageChanges = 0;
};

class GuiTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("launcher_gui");
    previousDir_ = fs::current_path();
    fs::current_path(dir);
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(dir.string());
    OrvSettings::SetSystemLocaleSource([] { return std::string("en-us"); });
    GetOrvGuiHooks() = OrvGuiHooks{};
  }
  void TearDown() override {
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvSettings::SetSystemLocaleSource(nullptr);
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{});
    GetOrvGuiHooks() = OrvGuiHooks{};
    fs::current_path(previousDir_);
    std::error_code ec;
    fs::remove_all(dir, ec);
    FreshRootTest::TearDown();
  }
  void WriteFile(const std::string& relative, const std::string& bytes) const {
    fs::path p = dir / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A registry file whose "global" section holds the given XML elements.
  void WriteRegistry(const std::string& globalElements, const std::string& otherSections = "") const {
    WriteFile(OrvSettings::kFileName, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global>" +
                                          globalElements + "</global>" + otherSections + "</Orvenhall>\n");
  }

  fs::path dir;

 private:
  fs::path previousDir_;
};

}  // namespace LauncherGuiTest
