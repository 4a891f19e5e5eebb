#pragma once
// The include graph between the code's folders, read from the quoted includes of the sources, and
// the rules the build holds it to. A folder is a first-level sub-folder of its unit: a layer, or one
// of the libraries a layer is split into (game/rules, game/screens).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace IncludeGraph {

// "engine/core" for engine/core/x/y.cpp; "game/rules/battle" for game/rules/battle/y.h when
// "game/rules" is one of `libraries`; a file straight in a unit is "<unit>/.".
std::string FolderOf(const std::string& path, const std::vector<std::string>& libraries = {});

// The unit a folder belongs to: "engine" for "engine/core", "game/rules" for "game/rules/battle".
std::string UnitOf(const std::string& folder);

struct Graph {
  std::set<std::string> folders;
  // (from, to) folder -> the includes behind that edge, as "file -> header".
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> edges;
};

// Every .h and .cpp under root/<layer> for each layer; includes naming another of the layers count.
// `libraries` are the folders (as "game/rules") whose sub-folders are the folders.
Graph Read(const std::filesystem::path& root, const std::vector<std::string>& layers,
           const std::vector<std::string>& libraries = {});

// The folders of `unit` (a layer or a library) that lie on a cycle of folder edges inside it, as one
// list per cycle.
std::vector<std::vector<std::string>> Cycles(const Graph& graph, const std::string& unit);

struct LayerCounts {
  size_t folders = 0, edges = 0, includes = 0, mutualPairs = 0, foldersOnCycles = 0, cycles = 0;
  std::vector<std::vector<std::string>> cycleFolders;  // as Cycles() gives them
};
LayerCounts Count(const Graph& graph, const std::string& unit);

// One line per include from a folder of one of `libraries` (a layer's libraries in build order,
// lowest first, as "game/rules") into a library above it, and one per folder of that layer that is
// in none of them.
std::vector<std::string> UpwardIncludes(const Graph& graph, const std::vector<std::string>& libraries);

// One line per include from a folder of `unit` into a folder listed after its own in `order` (folder
// names inside the unit, lowest first), and one per folder of the unit the order leaves out.
std::vector<std::string> OrderBreaks(const Graph& graph, const std::string& unit, const std::vector<std::string>& order);

// One line per include from a layer into a layer listed after it.
std::vector<std::string> LayerUpwardIncludes(const Graph& graph, const std::vector<std::string>& layers);

}  // namespace IncludeGraph
