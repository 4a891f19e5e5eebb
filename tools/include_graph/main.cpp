// include_graph --root DIR [--acyclic LAYER]... [--libraries LAYER NAME=folder,folder NAME=...]
// Prints each layer's folder graph (folders, edges, includes, folders that include each other,
// cycles) and fails when a layer includes one above it (platform < engine < launcher < dungeon <
// game), when an --acyclic layer's folders form a cycle, or when a folder of a library includes one
// of a library listed after it.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/include_graph/include_graph.h"

int main(int argc, char** argv) {
  const std::vector<std::string> layers = {"platform", "engine", "launcher", "dungeon", "game"};
  std::string root = ".";
  std::vector<std::string> acyclic;
  std::string librariesLayer;
  std::vector<IncludeGraph::Library> libraries;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--acyclic" && i + 1 < argc) {
      acyclic.push_back(argv[++i]);
    } else if (arg == "--libraries" && i + 1 < argc) {
      librariesLayer = argv[++i];
      while (i + 1 < argc && std::string(argv[i + 1]).find('=') != std::string::npos) {
        std::string entry = argv[++i];
        IncludeGraph::Library library{entry.substr(0, entry.find('=')), {}};
        std::stringstream folders(entry.substr(entry.find('=') + 1));
        for (std::string folder; std::getline(folders, folder, ',');)
          if (!folder.empty()) library.folders.push_back(folder);
        libraries.push_back(library);
      }
    } else {
      std::fprintf(stderr, "include_graph: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  const auto graph = IncludeGraph::Read(root, layers);
  int failures = 0;
  const auto upLayers = IncludeGraph::LayerUpwardIncludes(graph, layers);
  std::printf("layers: %zu includes upward\n", upLayers.size());
  for (const auto& line : upLayers) std::printf("  %s\n", line.c_str());
  failures += upLayers.size();
  for (const auto& layer : layers) {
    const auto counts = IncludeGraph::Count(graph, layer);
    std::printf("%s: %zu folders, %zu folder edges (%zu includes), %zu pairs including each other, %zu cycles over %zu folders\n",
                layer.c_str(), counts.folders, counts.edges, counts.includes, counts.mutualPairs, counts.cycles,
                counts.foldersOnCycles);
    for (const auto& cycle : counts.cycleFolders) {
      std::string names;
      for (const auto& folder : cycle) names += " " + folder;
      bool fails = false;
      for (const auto& a : acyclic) fails |= a == layer;
      std::printf("  %s:%s\n", fails ? "cycle (not allowed)" : "cycle", names.c_str());
      failures += fails;
    }
  }
  if (!libraries.empty()) {
    const auto upward = IncludeGraph::UpwardIncludes(graph, librariesLayer, libraries);
    std::string order;
    for (const auto& library : libraries) order += (order.empty() ? "" : " < ") + library.name;
    std::printf("%s libraries %s: %zu includes upward\n", librariesLayer.c_str(), order.c_str(), upward.size());
    for (const auto& line : upward) std::printf("  %s\n", line.c_str());
    failures += upward.size();
  }
  return failures ? 1 : 0;
}
