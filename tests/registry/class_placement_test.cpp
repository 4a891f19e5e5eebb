// Every registered class sits where the newcomer's guide (docs/architecture.md) says a reader finds
// it from its name alone: the folder its placement table gives, in a header named for the class.
#include <cxxabi.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"

namespace {

const std::set<std::string> kInterfaces = {
#include "registered_interfaces.inc"
};

struct PlacementRow {
  std::string folder;
  std::vector<std::string> patterns;
};

struct PlacementTable {
  std::vector<PlacementRow> rows;
  std::map<std::string, std::string> listed;  // a name listed whole -> its folder
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Backticked(const std::string& cell) {
  std::vector<std::string> out;
  for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at)) {
    const size_t end = cell.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

// The table's rows: "| `folder` | `patterns`... | `names`... |", after its heading row.
PlacementTable ReadTable(const std::string& guide, std::string& error) {
  PlacementTable table;
  const std::string heading = "| Folder | Names | And these |";
  size_t at = guide.find(heading);
  if (at == std::string::npos) {
    error = "no placement table (\"" + heading + "\")";
    return table;
  }
  std::istringstream lines(guide.substr(at));
  std::string line;
  std::getline(lines, line);  // heading
  std::getline(lines, line);  // rule under it
  while (std::getline(lines, line) && line.rfind("|", 0) == 0) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream parts(line.substr(1));
    while (std::getline(parts, cell, '|')) cells.push_back(cell);
    if (cells.size() < 3) {
      error = "a row without three cells: " + line;
      return table;
    }
    const std::vector<std::string> folder = Backticked(cells[0]);
    if (folder.size() != 1) {
      error = "a row without one folder: " + line;
      return table;
    }
    table.rows.push_back({folder[0], Backticked(cells[1])});
    for (const std::string& name : Backticked(cells[2])) {
      const auto [it, added] = table.listed.emplace(name, folder[0]);
      if (!added && it->second != folder[0]) error = name + " is listed under two folders";
    }
  }
  return table;
}

std::string Layer(const std::string& name) {
  if (name.rfind("Orv", 0) == 0) return "launcher";
  if (name.rfind("Emw", 0) == 0) return "dungeon";
  if (name.rfind("Dsk", 0) == 0) return "game";
  return "";  // any other name reads every row
}

std::string FolderOf(const PlacementTable& table, const std::string& name) {
  if (auto it = table.listed.find(name); it != table.listed.end()) return it->second;
  const std::string layer = Layer(name);
  for (const PlacementRow& row : table.rows) {
    if (!layer.empty() && row.folder.compare(0, layer.size() + 1, layer + "/") != 0) continue;
    for (const std::string& pattern : row.patterns)
      if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return row.folder;
  }
  return "";
}

// The file name of a class: without its prefix, a new word at each capital, a run of capitals one
// word whose last capital starts the next word before a small letter, an interface's leading `I` a
// word of its own.
std::string FileStem(std::string name) {
  for (const char* prefix : {"Dsk", "Emw", "Orv", "Vyr"}) {
    if (name.rfind(prefix, 0) == 0 && name.size() > 3 && std::isupper(static_cast<unsigned char>(name[3]))) {
      name = name.substr(3);
      break;
    }
  }
  std::string out;
  if (name.size() > 1 && name[0] == 'I' && std::isupper(static_cast<unsigned char>(name[1]))) {
    out = "i_";
    name = name.substr(1);
  }
  auto small = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool afterWord = i > 0 && (small(name[i - 1]) || digit(name[i - 1]));
    const bool endsCapitals = i > 0 && upper(name[i - 1]) && i + 1 < name.size() && small(name[i + 1]);
    if (upper(c) && (afterWord || endsCapitals)) out += '_';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Whether the compiler spells the type as a template's instance: those are registered under names of
// their own (`using ReadAloud = ...`) and live with the template.
bool IsTemplateInstance(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && std::string(demangled.get()).find('<') != std::string::npos;
}

// The header declares the class: "class Name" or "struct Name", or a declaring macro's "(Name," or
// "(Name)".
bool Declares(const std::string& header, const std::string& name) {
  if (header.find("(" + name + ",") != std::string::npos || header.find("(" + name + ")") != std::string::npos)
    return true;
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const std::string& opening : {"class " + name, "struct " + name}) {
    for (size_t at = header.find(opening); at != std::string::npos; at = header.find(opening, at + 1)) {
      const size_t end = at + opening.size();
      if (end >= header.size() || !word(header[end])) return true;
    }
  }
  return false;
}

// The families kept whole in the file named for the family; the guide says why.
const char* const kWholeFamilies[] = {"engine/core/property.h", "game/rules/content/param_objects.h"};

TEST(ClassPlacement, TheFileNameRuleReadsWordsPrefixesAndInterfaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"DskHPLossCardBlock", "hp_loss_card_block"}, {"VyrVideoPlayer2", "video_player2"},
      {"DskMonsterFeatureOnDeath_Bond", "monster_feature_on_death_bond"}, {"IGUIDrawer", "i_gui_drawer"},
      {"EmwIRandomTileProvider", "i_random_tile_provider"}, {"TTFFreeTypeFont", "ttf_free_type_font"},
      {"Root", "root"}, {"DskTwitchDropsAPI", "twitch_drops_api"}, {"GUITextWidget", "gui_text_widget"},
      {"Dskx", "dskx"}};
  for (const auto& [name, stem] : cases) EXPECT_EQ(FileStem(name), stem) << name;
}

TEST(ClassPlacement, EveryRegisteredClassIsInTheHeaderTheGuidePlacesItIn) {
  const std::filesystem::path source = VYR_SOURCE_DIR;
  std::string error;
  const PlacementTable table = ReadTable(ReadFile(source / "docs/architecture.md"), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(table.rows.empty());

  std::map<std::string, std::string> headers;  // path -> text, read once
  auto headerText = [&](const std::string& path) -> const std::string* {
    auto it = headers.find(path);
    if (it == headers.end()) {
      if (!std::filesystem::exists(source / path)) return nullptr;
      it = headers.emplace(path, ReadFile(source / path)).first;
    }
    return &it->second;
  };

  size_t checked = 0;
  for (const std::string& name : Vyr::Class::RegisteredClassNames()) {
    auto* cls = dynamic_cast<Vyr::CppClass*>(Vyr::Class::FindClass(name));
    if (!cls || !cls->CppType() || IsTemplateInstance(*cls->CppType())) continue;
    // A pure interface is declared where it is called, with the others of its caller; the table
    // lists by name the classes registered as interfaces that are bases with a header of their own.
    if (kInterfaces.count(name) && !table.listed.count(name)) continue;
    const std::string folder = FolderOf(table, name);
    if (folder.empty()) {
      ADD_FAILURE() << name << ": no row of the guide's placement table fits it";
      continue;
    }
    ++checked;
    const std::string own = folder + "/" + FileStem(name) + ".h";
    if (const std::string* text = headerText(own); text && Declares(*text, name)) continue;
    bool inFamily = false;
    for (const char* family : kWholeFamilies) {
      if (std::filesystem::path(family).parent_path() != folder) continue;
      if (const std::string* text = headerText(family); text && Declares(*text, name)) inFamily = true;
    }
    EXPECT_TRUE(inFamily) << name << ": the guide places it in " << own << ", which does not declare it";
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
