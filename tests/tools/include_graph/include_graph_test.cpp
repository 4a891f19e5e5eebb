#include "tools/include_graph/include_graph.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class IncludeGraphTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  IncludeGraph::Graph Read() { return IncludeGraph::Read(root_, {"engine", "game"}); }

  fs::path root_ = VyrTest::MakeScratchFolder("include_graph");
};

TEST_F(IncludeGraphTest, FoldersAreALayersFirstSubFolders) {
  EXPECT_EQ(IncludeGraph::FolderOf("game/battle/x/y.cpp"), "game/battle");
  EXPECT_EQ(IncludeGraph::FolderOf("game/battle/y.h"), "game/battle");
  EXPECT_EQ(IncludeGraph::FolderOf("game/main.cpp"), "game/.");
}

TEST_F(IncludeGraphTest, CyclesAreFoundPerLayerAndOnlyQuotedIncludesOfTheLayersCount) {
  Write("game/a/a.h", "#include \"game/b/b.h\"\n#include <game/c/c.h>\n");
  Write("game/b/b.cpp", "  #  include \"game/c/deep/c.h\"\n#include \"other/x.h\"\n");
  Write("game/c/deep/c.h", "#include \"game/a/a.h\" // closes the cycle\n#include \"engine/core/e.h\"\n");
  Write("game/d/d.cpp", "#include \"game/a/a.h\"\n");
  Write("engine/core/e.h", "#include \"engine/core/f.h\"\n");
  Write("game/notes.txt", "#include \"game/d/d.h\"\n");
  const auto graph = Read();
  EXPECT_EQ(IncludeGraph::Cycles(graph, "game"),
            (std::vector<std::vector<std::string>>{{"game/a", "game/b", "game/c"}}));
  EXPECT_TRUE(IncludeGraph::Cycles(graph, "engine").empty());
  const auto counts = IncludeGraph::Count(graph, "game");
  EXPECT_EQ(counts.folders, 4u);
  EXPECT_EQ(counts.edges, 4u);  // a->b, b->c, c->a, d->a; the engine edge and the angle include are out
  EXPECT_EQ(counts.mutualPairs, 0u);
  EXPECT_EQ(counts.cycles, 1u);
  EXPECT_EQ(counts.foldersOnCycles, 3u);
}

TEST_F(IncludeGraphTest, AnIncludeIntoALibraryAboveAndAFolderOfNoLibraryAreReported) {
  Write("game/rules/r.cpp", "#include \"game/screens/s.h\"\n#include \"game/rules2/r2.h\"\n");
  Write("game/rules2/r2.h", "#include \"game/rules/r.h\"\n");
  Write("game/screens/s.cpp", "#include \"game/rules/r.h\"\n");
  Write("game/stray/x.h", "");
  const std::vector<IncludeGraph::Library> libraries = {{"rules", {"rules", "rules2"}}, {"screens", {"screens"}}};
  EXPECT_EQ(IncludeGraph::UpwardIncludes(Read(), "game", libraries),
            (std::vector<std::string>{"game/stray: in no library",
                                      "game/rules/r.cpp -> game/screens/s.h (rules into screens)"}));
  Write("game/rules/r.cpp", "#include \"game/rules2/r2.h\"\n");
  fs::remove_all(root_ / "game/stray");
  EXPECT_TRUE(IncludeGraph::UpwardIncludes(Read(), "game", libraries).empty());
}

TEST_F(IncludeGraphTest, OnlyAnIncludeOfALayerAboveIsReportedBetweenLayers) {
  Write("engine/core/a.h", "#include \"game/x/x.h\"\n#include \"engine/storage/s.h\"\n");
  Write("game/x/x.cpp", "#include \"engine/core/a.h\"\n");
  EXPECT_EQ(IncludeGraph::LayerUpwardIncludes(Read(), {"engine", "game"}),
            (std::vector<std::string>{"engine/core/a.h -> game/x/x.h (engine into game)"}));
}

}  // namespace
