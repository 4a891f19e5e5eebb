#include "tools/include_graph/include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/core/regex.h"

namespace IncludeGraph {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
  size_t first = path.find('/');
  if (first == std::string::npos) return path + "/.";
  size_t second = path.find('/', first + 1);
  if (second == std::string::npos) return path.substr(0, first) + "/.";
  return path.substr(0, second);
}

static std::string LayerOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

Graph Read(const fs::path& root, const std::vector<std::string>& layers) {
  std::string alternatives;
  for (const auto& layer : layers) alternatives += (alternatives.empty() ? "" : "|") + layer;
  const std::regex include("^\\s*#\\s*include\\s*\"((?:" + alternatives + ")/[^\"]+)\"");
  Graph graph;
  for (const auto& layer : layers) {
    if (!fs::is_directory(root / layer)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string name = fs::relative(file, root).generic_string();
      const std::string from = FolderOf(name);
      graph.folders.insert(from);
      std::ifstream in(file);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) continue;
        const std::string header = match[1];
        const std::string to = FolderOf(header);
        if (to != from) graph.edges[{from, to}].push_back(name + " -> " + header);
      }
    }
  }
  return graph;
}

std::vector<std::vector<std::string>> Cycles(const Graph& graph, const std::string& layer) {
  std::map<std::string, std::vector<std::string>> next;
  std::vector<std::string> nodes;
  for (const auto& folder : graph.folders)
    if (LayerOf(folder) == layer) nodes.push_back(folder);
  for (const auto& [edge, includes] : graph.edges)
    if (LayerOf(edge.first) == layer && LayerOf(edge.second) == layer) next[edge.first].push_back(edge.second);
  // Tarjan's strongly connected components; a component of two or more folders is a cycle.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> cycles;
  int counter = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = counter++;
    stack.push_back(node);
    onStack.insert(node);
    for (const auto& to : next[node]) {
      if (!index.count(to)) {
        visit(to);
        low[node] = std::min(low[node], low[to]);
      } else if (onStack.count(to)) {
        low[node] = std::min(low[node], index[to]);
      }
    }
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

LayerCounts Count(const Graph& graph, const std::string& layer) {
  LayerCounts counts;
  for (const auto& folder : graph.folders) counts.folders += LayerOf(folder) == layer;
  for (const auto& [edge, includes] : graph.edges) {
    if (LayerOf(edge.first) != layer || LayerOf(edge.second) != layer) continue;
    counts.edges++;
    counts.includes += includes.size();
    if (edge.first < edge.second && graph.edges.count({edge.second, edge.first})) counts.mutualPairs++;
  }
  counts.cycleFolders = Cycles(graph, layer);
  counts.cycles = counts.cycleFolders.size();
  for (const auto& cycle : counts.cycleFolders) counts.foldersOnCycles += cycle.size();
  return counts;
}

std::vector<std::string> UpwardIncludes(const Graph& graph, const std::string& layer,
                                        const std::vector<Library>& libraries) {
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < libraries.size(); i++)
    for (const auto& folder : libraries[i].folders) rank[layer + "/" + folder] = i;
  std::vector<std::string> failures;
  for (const auto& folder : graph.folders)
    if (LayerOf(folder) == layer && !rank.count(folder)) failures.push_back(folder + ": in no library");
  for (const auto& [edge, includes] : graph.edges) {
    auto from = rank.find(edge.first), to = rank.find(edge.second);
    if (from == rank.end() || to == rank.end() || to->second <= from->second) continue;
    for (const auto& include : includes)
      failures.push_back(include + " (" + libraries[from->second].name + " into " + libraries[to->second].name + ")");
  }
  return failures;
}

std::vector<std::string> LayerUpwardIncludes(const Graph& graph, const std::vector<std::string>& layers) {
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
