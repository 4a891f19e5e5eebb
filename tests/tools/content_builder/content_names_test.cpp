// Every file the code names by a literal path, and every text it asks for by a literal string id, is
// in the sample content the build writes: the start-up packages and the game's, mounted as the
// program mounts them. What may be missing by design is listed
// once, with its reason (tests/support/allowed_missing.h); the runs of the program check what they
// asked for at their end against the same list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "tests/support/allowed_missing.h"
#include "tests/support/built_content.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// What the program's code writes as literals matching `pattern` (its first group), with where each
// stands first. Doubled backslashes are read as the one the literal means.
std::map<std::string, std::string> Literals(const std::regex& pattern) {
  std::map<std::string, std::string> found;
  for (const char* layer : {"platform", "engine", "launcher", "dungeon", "game"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VYR_SOURCE_DIR) / layer)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it) {
          std::string literal = (*it)[1];
          for (size_t at = literal.find("\\\\"); at != std::string::npos; at = literal.find("\\\\", at + 1))
            literal.replace(at, 2, "\\");
          found.try_emplace(literal, fs::relative(entry.path(), VYR_SOURCE_DIR).string() + ":" + std::to_string(number));
        }
      }
    }
  return found;
}

// The paths ("folder\\name.kind").
std::map<std::string, std::string> LiteralPaths() {
  static const std::regex kPath(
      R"re("((?:[A-Za-z0-9_\-]+\\\\)+[A-Za-z0-9_\-.]+\.(?:vyr|vyr_fnt|ogg|ogv|tex|tga|tga_ex|png|proto_frm|csv|res|def|utf8|xml)))re");
  return Literals(kPath);
}

// The string ids asked for whole (a literal that is the lookup's only argument).
std::map<std::string, std::string> LiteralStringIds() {
  static const std::regex kLookup(R"re(GetString\("([A-Za-z0-9_]+)"\))re");
  return Literals(kLookup);
}

class ContentNamesTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    FreshRootTest::SetUp();
    folder_ = VyrTest::MakeScratchFolder("content_names");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder_, error)) << error;
    fs::current_path(folder_);
    // Every package the build wrote, packed or as a folder, as the launcher and the game mount them.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().stem().string();
      if (entry.path().extension() == ".pac") ASSERT_NE(root->LoadPackage(name, false, true), nullptr) << name;
      if (entry.is_directory()) ASSERT_NE(root->LoadPackage(entry.path().filename().string(), false, false), nullptr);
    }
  }
  void TearDown() override {
    FreshRootTest::TearDown();
    fs::current_path(previous_);
  }
  // Every string file of every mounted package and loose folder, read into the root's table.
  void LoadEveryStringFile() {
    std::vector<std::string> names;
    if (Vyr::IDynGroup* packages = root->GetGroup(Vyr::Root::PACKAGES)) {
      std::vector<Vyr::Object*> members;
      packages->EnumInto(members);
      for (Vyr::Object* member : members)
        if (auto* package = dynamic_cast<Vyr::Package*>(member)) package->EnumFiles(names);
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (entry.path().extension() == ".utf8") names.push_back(fs::relative(entry.path(), folder_).string());
    for (const std::string& name : names)
      if (name.size() > 5 && name.ends_with(".utf8")) root->LoadStrings(name, false);
  }
  bool Holds(const std::string& path) {
    if (Vyr::File* file = root->OpenFile(path, false)) {
      file->Release();
      return true;
    }
    std::string disk = path;
    for (char& c : disk)
      if (c == '\\') c = '/';
    return fs::exists(folder_ / disk);
  }

  fs::path folder_, previous_;
};

TEST_F(ContentNamesTest, EveryFileTheCodeNamesIsInTheBuiltContent) {
  const std::map<std::string, std::string> paths = LiteralPaths();
  ASSERT_GT(paths.size(), 100u) << "the sources were not read";
  std::string lacking;
  for (const auto& [path, where] : paths)
    if (!Holds(path) && !VyrTest::IsAllowedMissing("file " + path)) lacking += path + " (" + where + ")\n";
  EXPECT_EQ(lacking, "") << "the content lacks what the code names";
}

TEST_F(ContentNamesTest, EveryTextTheCodeAsksForByItsIdIsInTheBuiltStrings) {
  const std::map<std::string, std::string> ids = LiteralStringIds();
  ASSERT_GT(ids.size(), 20u) << "the sources were not read";
  LoadEveryStringFile();
  ASSERT_GT(root->GetStringTable().Size(), 100u) << "no string file was read";
  std::string lacking;
  for (const auto& [id, where] : ids)
    if (!root->GetStringTable().HasString(id) && !VyrTest::IsAllowedMissing("string " + id))
      lacking += id + " (" + where + ")\n";
  EXPECT_EQ(lacking, "") << "the strings lack what the code asks for";
}

}  // namespace
