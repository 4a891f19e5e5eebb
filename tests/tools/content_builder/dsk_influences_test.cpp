// The sample influences as the game's loader reads them: on the loading layer's worker thread,
// without a warning, with their behaviours' names, tags and parameters as written.
#include "tools/content_builder/dsk_influences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app_loader_layer.h"
#include "game/content/influence_class.h"
#include "game/content/manager_helper.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace fs = std::filesystem;

namespace {

// Builds the sample package in a scratch folder and loads its influences through one manager and
// one loader layer, then compares the loaded classes with a table of expected behaviour names,
// tags and parameters. SetUp switches the working directory to the built folder and clears the
// log, so the lines the test scans come from its own loading. TearDown restores the directory
// after the base has cleaned up.
class DskInfluencesTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    // Read before the build can fail, since TearDown returns to this path in any case.
    previous_ = fs::current_path();
    FreshRootTest::SetUp();
    folder_ = VyrTest::MakeScratchFolder("dsk_influences");
    fs::create_directories(folder_ / "lang_en");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder_.string(), error)) << error;
    fs::current_path(folder_);
    log->lines.clear();
  }
  void TearDown() override {
    FreshRootTest::TearDown();
    fs::current_path(previous_);
  }

  fs::path folder_;
  fs::path previous_;
};

TEST_F(DskInfluencesTest, TheLoaderReadsTheThreeSampleInfluencesWithoutAWarning) {
  Vyr::StrongRef<DskInfluenceManager> manager(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(manager.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  layer->Start();
  layer->Join();
  // Three tasks for three influences. A new sample changes this number, the size check below and
  // the table together.
  EXPECT_EQ(layer->GetTaskCount(), 3);
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // Checked line by line so that a failure prints the offending line itself.
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find(" W. "), std::string::npos) << line;
    EXPECT_EQ(line.find(" E. "), std::string::npos) << line;
  }

  struct Expected {
    const char* name;
    const char* behaviour;
    const char* tags;
    // Pairs of parameter name and parameter class. They are compared as a vector, so their order
    // in the influence counts as well.
    std::vector<std::pair<std::string, std::string>> params;
  };
  const Expected expected[] = {
      {Vyr::Content::kWickBurnInfluence,
       "DskBleedInfluence",
       "burn,dot",
       {{"Damage", "ParamObjectInt"}, {"Piercing", "ParamObjectBool"}}},
      {Vyr::Content::kPaddedShieldInfluence, "DskPaddedShieldInfluence", "block", {}},
      {Vyr::Content::kCinderStuporInfluence,
       "DskArcaneStuporInfluence",
       "curse",
       {{"Stupor card id", "ParamObjectString"}, {"Card type", "ParamObjectCardType"}}},
  };
  // The loop looks up listed names and would not notice an extra influence; this size check does.
  ASSERT_EQ(manager->Influences().Size(), 3u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    DskInfluenceClass* cls = manager->FindByName(e.name);
    // Ends the whole test, not just this row, because the lines below use the pointer. The trace
    // above names the row in the message.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetInfluenceInstanceClassName(), e.behaviour);
    EXPECT_EQ(cls->GetTags(), e.tags);
    // The prefix is "inf_" followed by the influence's name. The std::string is needed because two
    // character pointers cannot be added.
    EXPECT_EQ(cls->GetUTFPrefix(), std::string("inf_") + e.name);
    std::vector<std::pair<std::string, std::string>> params;
    for (ParamObject* param : cls->Params().Members()) params.emplace_back(param->GetName(), param->GetClassName());
    EXPECT_EQ(params, e.params);
  }
  // The table covers parameter names and classes but no values; this reads one value back as
  // written.
  EXPECT_EQ(
      manager->FindByName(Vyr::Content::kCinderStuporInfluence)->GetParamValue<ParamObjectString>("Stupor card id", ""),
      "common_cinder");
  // The list was handed to the queueing call above and must still be empty: loading these
  // influences asks for no resources.
  EXPECT_TRUE(resources.empty());
}

}  // namespace
