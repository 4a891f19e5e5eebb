// Every file the code names by a literal path, and every text it asks for by a literal string id, is
// in the sample content the build writes: the start-up packages and the game's, mounted as the
// program mounts them. What may be missing by design is listed
// once, with its reason (tests/support/allowed_missing.h); the runs of the program check what they
// asked for at their end against the same list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/regex.h"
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

// The game's sources, one text per file.
std::map<std::string, std::string> GameSources() {
  std::map<std::string, std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VYR_SOURCE_DIR) / "game")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path());
    sources[fs::relative(entry.path(), VYR_SOURCE_DIR).string()].assign(std::istreambuf_iterator<char>(in), {});
  }
  return sources;
}

struct QueuedTutorial {
  std::string name;
  bool full;
  std::string where;
};

// Every tutorial the game's code queues by name: the literal or named constant at each call of the
// overlay's queue and the battle's two helpers, with the kind the call asks for. A call whose name or kind
// this cannot read is reported in `unread`, so that a new way of naming one is noticed.
std::vector<QueuedTutorial> QueuedTutorials(std::string& unread) {
  const std::map<std::string, std::string> sources = GameSources();
  // The text constants ("kName = "text"") of every file, by name.
  std::map<std::string, std::vector<std::string>> constants;
  static const std::regex kConstant(R"re(\b(k\w+)\s*=\s*"([^"]*)")re");
  for (const auto& [file, text] : sources)
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kConstant); it != std::sregex_iterator(); ++it)
      constants[(*it)[1]].push_back((*it)[2]);
  // Forwarding calls pass on a name and kind they were given.
  const std::vector<std::string> forwarded = {"name", "entry.tutorial->followUp"};
  static const std::regex kCall(R"re(\b(Queue(?:Full|Contextual)?Tutorial)\(([^,()]*)(?:,([^,()]*))?)re");
  static const std::regex kLiteral(R"re("([^"]*)")re");
  static const std::regex kNamed(R"re(^(?:\w+::)*(k\w+)$)re");
  const auto trim = [](std::string text) {
    text.erase(0, text.find_first_not_of(" \n"));
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
  };
  std::vector<QueuedTutorial> queued;
  for (const auto& [file, text] : sources)
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator(); ++it) {
      const std::string call = (*it)[1], name = trim((*it)[2]), kind = trim((*it)[3]);
      const std::string where =
          file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + it->position(), '\n'));
      // A declaration or definition names a parameter's type.
      if (name.find(' ') != std::string::npos && name.find('"') == std::string::npos) continue;
      if (std::find(forwarded.begin(), forwarded.end(), name) != forwarded.end()) continue;
      std::optional<bool> full;
      if (call == "QueueFullTutorial") full = true;
      if (call == "QueueContextualTutorial") full = false;
      if (call == "QueueTutorial" && (kind == "0" || kind == "DskTutorialManager::FULL")) full = true;
      if (call == "QueueTutorial" && (kind == "1" || kind == "DskTutorialManager::CONTEXTUAL")) full = false;
      std::vector<std::string> names;
      for (auto l = std::sregex_iterator(name.begin(), name.end(), kLiteral); l != std::sregex_iterator(); ++l)
        names.push_back((*l)[1]);
      if (std::smatch named; names.empty() && std::regex_match(name, named, kNamed))
        if (auto found = constants.find(named[1]); found != constants.end()) names = found->second;
      if (names.empty() || !full) {
        unread += call + "(" + name + ", " + kind + ") at " + where + "\n";
        continue;
      }
      for (const std::string& each : names) queued.push_back({each, *full, where});
    }
  return queued;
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
      if (entry.path().extension() == ".pac") {
        ASSERT_NE(root->LoadPackage(name, false, true), nullptr) << name;
      }
      if (entry.is_directory()) {
        ASSERT_NE(root->LoadPackage(entry.path().filename().string(), false, false), nullptr);
      }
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

// A tutorial is looked up by name in the group of the kind it is queued with: each name the code queues
// has its class file in that group's folder.
TEST_F(ContentNamesTest, EveryTutorialTheCodeQueuesIsInTheBuiltContentWithItsKind) {
  std::string unread;
  const std::vector<QueuedTutorial> queued = QueuedTutorials(unread);
  EXPECT_EQ(unread, "") << "calls whose tutorial name or kind is not read";
  ASSERT_GT(queued.size(), 15u) << "the sources were not read";
  std::string lacking;
  for (const QueuedTutorial& tutorial : queued) {
    const std::string path = std::string("tutorials\\") + (tutorial.full ? "full" : "contextual") + "\\" +
                             tutorial.name + ".vyr";
    if (!Holds(path)) lacking += path + " (" + tutorial.where + ")\n";
  }
  EXPECT_EQ(lacking, "") << "the content lacks tutorials the code queues, or holds them in the other group";
}

}  // namespace
