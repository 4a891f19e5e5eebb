#pragma once
// The include graph between the code's folders (a layer's first-level sub-folders), read from the
// quoted includes of the sources, and the rules the build holds it to.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace IncludeGraph {

// "game/battle" for game/battle/x/y.cpp; a file straight in a layer is "game/.".
std::string FolderOf(const std::string& path);

struct Graph {
  std::set<std::string> folders;
  // (from, to) folder -> the includes behind that edge, as "file -> header".
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> edges;
};

// Every .h and .cpp under root/<layer> for each layer; includes naming another of the layers count.
Graph Read(const std::filesystem::path& root, const std::vector<std::string>& layers);

// The folders of `layer` that lie on a cycle of folder edges inside it, as one list per cycle.
std::vector<std::vector<std::string>> Cycles(const Graph& graph, const std::string& layer);

struct LayerCounts {
  size_t folders = 0, edges = 0, includes = 0, mutualPairs = 0, foldersOnCycles = 0, cycles = 0;
  std::vector<std::vector<std::string>> cycleFolders;  // as Cycles() gives them
};
LayerCounts Count(const Graph& graph, const std::string& layer);

// Libraries of one layer in build order, lowest first, each with its folders (names inside the layer).
struct Library {
  std::string name;
  std::vector<std::string> folders;
};

// One line per include from a library's folder into a folder of a library above it, and one per
// folder of the layer that no library holds.
std::vector<std::string> UpwardIncludes(const Graph& graph, const std::string& layer,
                                        const std::vector<Library>& libraries);

// One line per include from a layer into a layer listed after it.
std::vector<std::string> LayerUpwardIncludes(const Graph& graph, const std::vector<std::string>& layers);

}  // namespace IncludeGraph
