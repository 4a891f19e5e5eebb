/*
 * Checks how a source tree is read into a graph of includes between folders, and what is then
 * drawn from that graph: folder and unit names, cycles, counts, and includes that run against a
 * given order. Tests that need a tree first write small files under a scratch folder, then read it
 * with the layers engine and game. Results are compared as whole lists, so the order of the
 * reported entries is checked along with their text.
 */
#include "tools/include_graph/include_graph.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class IncludeGraphTest : public ::testing::Test {
 protected:
  // The parent folders come first because ofstream does not create them. The stream is a
  // temporary, so the file is flushed and closed when the statement ends, before a Read can
  // follow. Writing the same name again replaces the old text.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  IncludeGraph::Graph Read(const std::vector<std::string>& libraries = {}) {
    return IncludeGraph::Read(root_, {"engine", "game"}, libraries);
  }

  fs::path root_ = VyrTest::MakeScratchFolder("include_graph");
};

TEST_F(IncludeGraphTest, FoldersAreTheFirstSubFoldersOfALayerOrOfItsLibraries) {
  const std::vector<std::string> libraries = {"game/rules", "game/screens"};
  // Each row holds a path, its folder and its unit. A file lying directly in a layer or library
  // gets the folder "/.", so engine/main.cpp gives engine/. and the unit is still found from the
  // folder name alone.
  const std::vector<std::vector<std::string>> cases = {
      {"engine/core/x/y.cpp", "engine/core", "engine"},
      {"engine/core/y.h", "engine/core", "engine"},
      {"engine/main.cpp", "engine/.", "engine"},
      {"game/rules/battle/x/y.cpp", "game/rules/battle", "game/rules"},
      {"game/screens/town/town.h", "game/screens/town", "game/screens"},
      {"game/rules/stray.h", "game/rules/.", "game/rules"},
      {"game/rules2/x.h", "game/rules2", "game"},  // a prefix of a library's name is not the library
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IncludeGraph::FolderOf(c[0], libraries), c[1]) << c[0];
    EXPECT_EQ(IncludeGraph::UnitOf(c[1]), c[2]) << c[0];
  }
  // With no libraries given, the same kind of path stops one level higher, at game/rules instead
  // of game/rules/battle.
  EXPECT_EQ(IncludeGraph::FolderOf("game/rules/battle/y.h"), "game/rules");
}

TEST_F(IncludeGraphTest, CyclesAreFoundPerLayerAndOnlyQuotedIncludesOfTheLayersCount) {
  // game/b/b.h is not on disk, so the edge from a to b has to come from the include's path.
  // Counting the angle include would add a->c, making five edges and, with c->a, one mutual pair.
  Write("game/a/a.h", "#include \"game/b/b.h\"\n#include <game/c/c.h>\n");
  // Blanks around the # are legal in C++. If this form were missed, b->c would be lost and the
  // cycle with it.
  Write("game/b/b.cpp", "  #  include \"game/c/deep/c.h\"\n#include \"other/x.h\"\n");
  Write("game/c/deep/c.h", "#include \"game/a/a.h\" // closes the cycle\n#include \"engine/core/e.h\"\n");
  Write("game/d/d.cpp", "#include \"game/a/a.h\"\n");
  Write("engine/core/e.h", "#include \"engine/core/f.h\"\n");
  // Were text files read, this one would add the folder game/. and an edge into game/d, raising
  // both counts to five.
  Write("game/notes.txt", "#include \"game/d/d.h\"\n");
  const auto graph = Read();
  EXPECT_EQ(IncludeGraph::Cycles(graph, "game"),
            (std::vector<std::vector<std::string>>{{"game/a", "game/b", "game/c"}}));
  EXPECT_TRUE(IncludeGraph::Cycles(graph, "engine").empty());
  const auto counts = IncludeGraph::Count(graph, "game");
  EXPECT_EQ(counts.folders, 4u);
  EXPECT_EQ(counts.edges, 4u);  // a->b, b->c, c->a, d->a; the engine edge and the angle include are out
  // A mutual pair is two folders that include each other directly; a ring of three has none.
  EXPECT_EQ(counts.mutualPairs, 0u);
  EXPECT_EQ(counts.cycles, 1u);
  EXPECT_EQ(counts.foldersOnCycles, 3u);
}

TEST_F(IncludeGraphTest, AnIncludeIntoALibraryAboveAndAFolderOfNoLibraryAreReported) {
  Write("game/rules/a/r.cpp", "#include \"game/screens/s/s.h\"\n#include \"game/rules/b/r2.h\"\n");
  Write("game/rules/b/r2.h", "#include \"game/rules/a/r.h\"\n");
  Write("game/screens/s/s.cpp", "#include \"game/rules/a/r.h\"\n");
  // An empty file is enough for its folder to be reported.
  Write("game/stray/x.h", "");
  const std::vector<std::string> libraries = {"game/rules", "game/screens"};
  EXPECT_EQ(IncludeGraph::UpwardIncludes(Read(libraries), libraries),
            (std::vector<std::string>{"game/stray: in no library",
                                      "game/rules/a/r.cpp -> game/screens/s/s.h (game/rules into game/screens)"}));
  // Inside a library the folders are the library's own, so its cycle is found there and not in the layer.
  EXPECT_EQ(IncludeGraph::Cycles(Read(libraries), "game/rules"),
            (std::vector<std::vector<std::string>>{{"game/rules/a", "game/rules/b"}}));
  EXPECT_TRUE(IncludeGraph::Cycles(Read(libraries), "game").empty());
  // Both causes are removed, the upward include by rewriting the file and the stray folder by
  // deleting it, so the list must become empty.
  Write("game/rules/a/r.cpp", "#include \"game/rules/b/r2.h\"\n");
  fs::remove_all(root_ / "game/stray");
  EXPECT_TRUE(IncludeGraph::UpwardIncludes(Read(libraries), libraries).empty());
}

TEST_F(IncludeGraphTest, AnIncludeUpTheOrderAndAFolderOutsideItBreakTheOrder) {
  Write("game/rules/low/l.cpp", "#include \"game/rules/high/h.h\"\n#include \"game/rules/low/l.h\"\n");
  Write("game/rules/high/h.cpp", "#include \"game/rules/low/l.h\"\n#include \"game/rules/mid/m.h\"\n");
  Write("game/rules/mid/m.h", "");
  Write("game/rules/stray/s.h", "#include \"game/rules/low/l.h\"\n");
  const std::vector<std::string> libraries = {"game/rules"};
  // The order runs from lowest to highest. Including one's own folder is no break, and the stray
  // folder gets one line for itself, with none for its include of low.
  EXPECT_EQ(IncludeGraph::OrderBreaks(Read(libraries), "game/rules", {"low", "mid", "high"}),
            (std::vector<std::string>{"game/rules/stray: not in the order",
                                      "game/rules/low/l.cpp -> game/rules/high/h.h"}));
  // The same graph read in the other order breaks it at both of high's includes instead.
  EXPECT_EQ(IncludeGraph::OrderBreaks(Read(libraries), "game/rules", {"high", "mid", "low", "stray"}),
            (std::vector<std::string>{"game/rules/high/h.cpp -> game/rules/low/l.h",
                                      "game/rules/high/h.cpp -> game/rules/mid/m.h"}));
}

TEST_F(IncludeGraphTest, OnlyAnIncludeOfALayerAboveIsReportedBetweenLayers) {
  // The second include goes to another folder of the same layer, which must not be reported.
  Write("engine/core/a.h", "#include \"game/x/x.h\"\n#include \"engine/storage/s.h\"\n");
  Write("game/x/x.cpp", "#include \"engine/core/a.h\"\n");
  EXPECT_EQ(IncludeGraph::LayerUpwardIncludes(Read(), {"engine", "game"}),
            (std::vector<std::string>{"engine/core/a.h -> game/x/x.h (engine into game)"}));
}

}  // namespace
