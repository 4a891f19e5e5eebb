// include_graph --root DIR [--acyclic UNIT]... [--libraries LIBRARY LIBRARY...]
//               [--order UNIT folder,folder,...]...
// Prints the folder graph of each unit (a layer, or a library a layer is split into, as
// "game/rules"): folders, edges, includes, folders that include each other, cycles. Fails when a
// layer includes one above it (platform < engine < launcher < dungeon < game), when an --acyclic
// unit's folders form a cycle, when a library includes one listed after it, or when a folder of an
// --order unit includes a folder after it in that order.
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/include_graph/include_graph.h"

int main(int argc, char** argv) {
  const std::vector<std::string> layers = {"platform", "engine", "launcher", "dungeon", "game"};
  std::string root = ".";
  std::vector<std::string> acyclic;
  std::vector<std::string> libraries;
  std::vector<std::pair<std::string, std::vector<std::string>>> orders;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--acyclic" && i + 1 < argc) {
      acyclic.push_back(argv[++i]);
    } else if (arg == "--order" && i + 2 < argc) {
      const std::string unit = argv[++i];
      std::vector<std::string> folders;
      std::stringstream list(argv[++i]);
      for (std::string folder; std::getline(list, folder, ',');)
        if (!folder.empty()) folders.push_back(folder);
      orders.emplace_back(unit, folders);
    } else if (arg == "--libraries") {
      while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) libraries.push_back(argv[++i]);
    } else {
      std::fprintf(stderr, "include_graph: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  const auto graph = IncludeGraph::Read(root, layers, libraries);
  int failures = 0;
  const auto upLayers = IncludeGraph::LayerUpwardIncludes(graph, layers);
  std::printf("layers: %zu includes upward\n", upLayers.size());
  for (const auto& line : upLayers) std::printf("  %s\n", line.c_str());
  failures += upLayers.size();
  std::vector<std::string> units;
  for (const auto& layer : layers) {
    bool split = false;
    for (const auto& library : libraries) {
      if (library.rfind(layer + "/", 0) != 0) continue;
      units.push_back(library);
      split = true;
    }
    if (!split) units.push_back(layer);
  }
  for (const auto& unit : units) {
    const auto counts = IncludeGraph::Count(graph, unit);
    std::printf("%s: %zu folders, %zu folder edges (%zu includes), %zu pairs including each other, %zu cycles over %zu folders\n",
                unit.c_str(), counts.folders, counts.edges, counts.includes, counts.mutualPairs, counts.cycles,
                counts.foldersOnCycles);
    for (const auto& cycle : counts.cycleFolders) {
      std::string names;
      for (const auto& folder : cycle) names += " " + folder;
      bool fails = false;
      for (const auto& a : acyclic) fails |= a == unit;
      std::printf("  %s:%s\n", fails ? "cycle (not allowed)" : "cycle", names.c_str());
      failures += fails;
    }
  }
  if (!libraries.empty()) {
    const auto upward = IncludeGraph::UpwardIncludes(graph, libraries);
    std::string order;
    for (const auto& library : libraries) order += (order.empty() ? "" : " < ") + library;
    std::printf("libraries %s: %zu includes upward\n", order.c_str(), upward.size());
    for (const auto& line : upward) std::printf("  %s\n", line.c_str());
    failures += upward.size();
  }
  for (const auto& [unit, order] : orders) {
    std::string names;
    for (const auto& folder : order) names += (names.empty() ? "" : " < ") + folder;
    const auto breaks = IncludeGraph::OrderBreaks(graph, unit, order);
    std::printf("%s in the order %s: %zu includes upward\n", unit.c_str(), names.c_str(), breaks.size());
    for (const auto& line : breaks) std::printf("  %s\n", line.c_str());
    failures += breaks.size();
  }
  return failures ? 1 : 0;
}
