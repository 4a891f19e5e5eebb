/*
 * Reads the quoted includes of a source tree into a graph of folders and checks that graph against
 * layering rules. Read builds the graph, using FolderOf to reduce both the including file and the
 * included header to folder names. The other functions only query it, recovering the unit or layer
 * from the folder name itself, so the libraries passed to Read decide what counts as a unit later
 * on. Sorted files and ordered containers keep the reports the same from run to run.
 */
#include "tools/include_graph/include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/core/regex.h"

namespace IncludeGraph {

namespace fs = std::filesystem;

// Here start is the offset just past the unit's name. For game/rules/battle/y.h with library
// game/rules it is 11 and the next slash is at 17, giving game/rules/battle; without that library
// the result is game/rules. A path with no slash becomes its own unit.
std::string FolderOf(const std::string& path, const std::vector<std::string>& libraries) {
  size_t start = 0;
  // The slash is part of the comparison, so game/rules does not claim game/rules2/x.h. When
  // several libraries match, the last one listed wins.
  for (const auto& library : libraries)
    if (path.compare(0, library.size() + 1, library + "/") == 0) start = library.size() + 1;
  if (start == 0) {
    start = path.find('/');
    if (start == std::string::npos) return path + "/.";
    start++;
  }
  size_t end = path.find('/', start);
  if (end == std::string::npos) return path.substr(0, start) + ".";
  return path.substr(0, end);
}

// Undoes FolderOf by cutting at the last slash. The "/." ending of files straight in a unit makes
// this work for them too: engine/. gives engine.
std::string UnitOf(const std::string& folder) { return folder.substr(0, folder.rfind('/')); }

static std::string LayerOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

Graph Read(const fs::path& root, const std::vector<std::string>& layers, const std::vector<std::string>& libraries) {
  std::string alternatives;
  for (const auto& layer : layers) alternatives += (alternatives.empty() ? "" : "|") + layer;
  // Only paths that begin with one of the layers match, so other quoted includes and all
  // angle-bracket ones add no edge.
  const std::regex include("^\\s*#\\s*include\\s*\"((?:" + alternatives + ")/[^\"]+)\"");
  Graph graph;
  for (const auto& layer : layers) {
    // The directory iterator throws on a missing folder, so a layer absent from this root is
    // passed over first.
    if (!fs::is_directory(root / layer)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string name = fs::relative(file, root).generic_string();
      const std::string from = FolderOf(name, libraries);
      // Added before the includes are read, so a folder that includes nothing is still counted.
      // Edge targets are not added here; they come from include text alone.
      graph.folders.insert(from);
      std::ifstream in(file);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        // The plain search spares most lines the much slower regex, and loses nothing because a
        // match must contain that word.
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) continue;
        const std::string header = match[1];
        const std::string to = FolderOf(header, libraries);
        // Dropping includes within a folder means no edge leads back to its own start, so Cycles
        // can ignore components of one folder.
        if (to != from) graph.edges[{from, to}].push_back(name + " -> " + header);
      }
    }
  }
  return graph;
}

std::vector<std::vector<std::string>> Cycles(const Graph& graph, const std::string& unit) {
  std::map<std::string, std::vector<std::string>> next;
  std::vector<std::string> nodes;
  for (const auto& folder : graph.folders)
    if (UnitOf(folder) == unit) nodes.push_back(folder);
  // Both ends must be in the unit, so a cycle that passes through another unit is not reported.
  for (const auto& [edge, includes] : graph.edges)
    if (UnitOf(edge.first) == unit && UnitOf(edge.second) == unit) next[edge.first].push_back(edge.second);
  // Tarjan's strongly connected components; a component of two or more folders is a cycle.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> cycles;
  int counter = 0;
  // For edges a to b, b to a and b to c, the indexes are a 0, b 1, c 2. The edge back to a lowers
  // b to 0, c closes alone and is dropped, and a, still at 0, pops b and itself as one cycle.
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = counter++;
    stack.push_back(node);
    onStack.insert(node);
    // The lookup may insert an empty list, and so may the recursion, but std::map insertions leave
    // this reference valid.
    for (const auto& to : next[node]) {
      if (!index.count(to)) {
        visit(to);
        low[node] = std::min(low[node], low[to]);
      } else if (onStack.count(to)) {
        low[node] = std::min(low[node], index[to]);
      }
    }
    // Only the first folder reached in a component keeps low equal to its index; the rest stay on
    // the stack until it pops them.
    if (low[node] != index[node]) return;
    std::vector<std::string> component;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      component.push_back(member);
    } while (member != node);
    if (component.size() > 1) {
      std::sort(component.begin(), component.end());
      cycles.push_back(component);
    }
  };
  for (const auto& node : nodes)
    if (!index.count(node)) visit(node);
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

LayerCounts Count(const Graph& graph, const std::string& unit) {
  LayerCounts counts;
  for (const auto& folder : graph.folders) counts.folders += UnitOf(folder) == unit;
  for (const auto& [edge, includes] : graph.edges) {
    if (UnitOf(edge.first) != unit || UnitOf(edge.second) != unit) continue;
    counts.edges++;
    counts.includes += includes.size();
    // The name comparison counts a mutual pair once, at the edge whose first folder sorts lower.
    if (edge.first < edge.second && graph.edges.count({edge.second, edge.first})) counts.mutualPairs++;
  }
  counts.cycleFolders = Cycles(graph, unit);
  counts.cycles = counts.cycleFolders.size();
  // Components share no folders, so the sum counts none twice.
  for (const auto& cycle : counts.cycleFolders) counts.foldersOnCycles += cycle.size();
  return counts;
}

std::vector<std::string> UpwardIncludes(const Graph& graph, const std::vector<std::string>& libraries) {
  std::vector<std::string> failures;
  if (libraries.empty()) return failures;
  // A folder in none of the libraries ranks as libraries.size(), which the code below tests for.
  auto rank = [&](const std::string& folder) {
    return size_t(std::find(libraries.begin(), libraries.end(), UnitOf(folder)) - libraries.begin());
  };
  // Only the first library's layer is checked for folders left out.
  const std::string layer = LayerOf(libraries.front());
  for (const auto& folder : graph.folders)
    if (LayerOf(folder) == layer && rank(folder) == libraries.size()) failures.push_back(folder + ": in no library");
  for (const auto& [edge, includes] : graph.edges) {
    const size_t from = rank(edge.first), to = rank(edge.second);
    if (from == libraries.size() || to == libraries.size() || to <= from) continue;
    for (const auto& include : includes)
      failures.push_back(include + " (" + libraries[from] + " into " + libraries[to] + ")");
  }
  return failures;
}

std::vector<std::string> OrderBreaks(const Graph& graph, const std::string& unit, const std::vector<std::string>& order) {
  std::map<std::string, size_t> rank;
  // Files straight in the unit have the folder name unit/., so the order must list "." or they are
  // reported as missing.
  for (size_t i = 0; i < order.size(); i++) rank[unit + "/" + order[i]] = i;
  std::vector<std::string> breaks;
  for (const auto& folder : graph.folders)
    if (UnitOf(folder) == unit && !rank.count(folder)) breaks.push_back(folder + ": not in the order");
  for (const auto& [edge, includes] : graph.edges) {
    auto from = rank.find(edge.first), to = rank.find(edge.second);
    // Edges with an end outside the order are skipped here; folders the order leaves out were
    // reported above.
    if (from == rank.end() || to == rank.end() || to->second <= from->second) continue;
    for (const auto& include : includes) breaks.push_back(include);
  }
  return breaks;
}

std::vector<std::string> LayerUpwardIncludes(const Graph& graph, const std::vector<std::string>& layers) {
  // A layer not in the list ranks after all listed ones, so an include from a listed layer into it
  // counts as upward.
  auto rank = [&](const std::string& folder) {
    return std::find(layers.begin(), layers.end(), LayerOf(folder)) - layers.begin();
  };
  std::vector<std::string> failures;
  for (const auto& [edge, includes] : graph.edges) {
    if (rank(edge.second) <= rank(edge.first)) continue;
    for (const auto& include : includes)
      failures.push_back(include + " (" + LayerOf(edge.first) + " into " + LayerOf(edge.second) + ")");
  }
  return failures;
}

}  // namespace IncludeGraph
