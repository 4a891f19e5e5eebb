// Saving and loading a built board: stream versions, the rule-set fallback, references between saved
// objects, object states, the version history and streams that must not load.
#include <gtest/gtest.h>

#include <algorithm>

#include "dungeon/objects/static_objects.h"
#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/scene/i_dung_populator.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hierarchy_manager.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "launcher/gui/version.h"
#include "tests/dungeon/tileset/board_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace {

using BoardTest::Add;
using BoardTest::BoardFixture;
using FramesTest::RecordStream;

// A saved object with a plain and a weak reference to others, and an extra state.
class LinkedObj : public EmwDungObj {
  // The scene finds a saved object's class by its registered name and makes the instance itself,
  // so this test class needs a registration and a factory like a real board object.
  VYR_DECLARE_CLASS(LinkedObj)
 public:
  // FLAG_SAVED puts the object into the stream.
  // UnsavedObjectsAreNotWrittenAndOnlyBoardObjectClassesAreMade clears it and finds the object
  // missing after the load.
  LinkedObj() { flags = FLAG_SAVED | FLAG_NO_FLOOR_TEST; }
  bool Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) override {
    // The one method both writes and reads, so the order of the fields is the format. The base
    // record comes first, and a failure there stops before any field of this class is touched.
    if (!EmwDungObj::Serialize(s, scene)) return false;
    // While reading, a reference can name an object that has not been made yet. The scene then
    // fills it in through a later fix-up, so neither reference may be used before OnLoaded.
    return scene->SerializeObjRef(&other, s, 0) && scene->SerializeObjRef(&weak, s, 2) && s->Serialize32(&tag, 1);
  }
  // The state is not part of Serialize: it travels in the separate pass over the scene's
  // stateObjects. When that pass is skipped, state keeps its initial 0 while tag is still loaded.
  bool SerializeState(Vyr::ObjectSerializator* s) override { return s->Serialize32(&state, 1); }
  void OnLoaded(EmwDungeonBase*) override { ++loadedCalls; }

  // A plain pointer that holds no reference, so two objects can point at each other without
  // keeping each other alive.
  EmwDungObj* other = nullptr;
  Vyr::WeakRef weak;
  uint32_t tag = 0, state = 0;
  // Counts the OnLoaded calls, so a test can tell one call from none or from a repeated one.
  int loadedCalls = 0;
};

// Reached through the class registration when a load meets the saved class name.
Vyr::RefObj* CreateLinked() { return new LinkedObj; }

}  // namespace

// The string is the name written into the stream. Two tests search the saved bytes for it, so a
// change here must be made in them too.
VYR_IMPLEMENT_CLASS(LinkedObj, "BoardSaveTestLinkedObj", nullptr, &CreateLinked, nullptr, nullptr,
                    VYR_BASE(LinkedObj, EmwDungObj))

namespace {

// Builds small generated boards and sends them through Serialize in memory. The usual path is
// Generated, Linked for extra objects, Save, Load into a Fresh scene, then LinkedIn to find the
// loaded copies.
class BoardSaveTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    MakeBoardTileset();
  }
  // A generated row of rooms: start, corridors, dead end.
  Vyr::StrongRef<EmwDungeonBase> Generated() {
    Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("saved"));
    EmwGenerationOptions options;
    // A fixed seed makes repeated calls start from the same options, so the passes of a loop work
    // on comparable boards.
    options.seed = 3;
    options.startFunction = 1;
    options.pathLength = 700;
    EmwDungeonBase* built = RuleSet("corridor")->GenerateRandomDungeon(options, scene.Get());
    EXPECT_EQ(built, scene.Get());
    // The generator hands the scene back with a reference for the caller. It is given up here,
    // which leaves the StrongRef as this method's only hold on the scene.
    if (built) built->Release();
    return scene;
  }
  // The returned pointer is for setting references and states while the scene lives. The position
  // decides the object's cell, and the tag is what identifies its copy after a load.
  LinkedObj* Linked(EmwDungeonBase* scene, float x, float y, uint32_t tag) {
    auto* object = new LinkedObj;
    object->x = x;
    object->y = y;
    object->tag = tag;
    EXPECT_TRUE(scene->InsertDungObj(object, false));
    return object;
  }
  // Saving changes the scene, because each call adds an entry to versionHistory. Two saves of one
  // scene therefore do not give the same bytes.
  static std::vector<uint8_t> Save(EmwDungeonBase* scene) {
    RecordStream out(false);
    EXPECT_TRUE(scene->Serialize(&out));
    return out.bytes;
  }
  // The bytes are taken by value, so a caller can load one stream many times or patch it between
  // loads. The result is returned unchecked because several tests expect a failure.
  static bool Load(EmwDungeonBase* scene, std::vector<uint8_t> bytes) {
    RecordStream in(true, std::move(bytes));
    return scene->Serialize(&in);
  }
  Vyr::StrongRef<EmwDungeonBase> Fresh() { return Vyr::StrongRef<EmwDungeonBase>(new EmwDungeonBase("loaded")); }
  // Walks the object list of each cell and sorts by tag. The order in the cells depends on the
  // positions, so without the sort objects[0] would not reliably be the object with tag 1.
  static std::vector<LinkedObj*> LinkedIn(EmwDungeonBase* scene) {
    std::vector<LinkedObj*> out;
    for (int cy = 0; cy < scene->GetGridHeight(); ++cy)
      for (int cx = 0; cx < scene->GetGridWidth(); ++cx)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* l = Vyr::Cast<LinkedObj>(o)) out.push_back(l);
    std::sort(out.begin(), out.end(), [](LinkedObj* a, LinkedObj* b) { return a->tag < b->tag; });
    return out;
  }
};

TEST_F(BoardSaveTest, OnlyStreamVersionsOneToTenLoad) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  std::vector<uint8_t> bytes = Save(scene.Get());
  // The first byte of the stream is its version, and a save writes 10. The rows below rely on that
  // place when they patch it.
  ASSERT_EQ(bytes[0], 10);
  struct Row {
    uint8_t version;
    bool loads;
  };
  for (Row row : {Row{0, false}, Row{11, false}, Row{10, true}, Row{1, true}}) {
    // Only the version byte changes and the body stays as version 10 wrote it. The row for 1
    // therefore shows that the version is accepted, not that an old body is read correctly.
    bytes[0] = row.version;
    EXPECT_EQ(Load(Fresh().Get(), bytes), row.loads) << int(row.version);
  }
}

TEST_F(BoardSaveTest, ALoadedBoardHasTheSameGridPathAndObjects) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  // These values are set by hand after the build, so finding them in the loaded scene shows that
  // they came from the stream and not from building the board again.
  scene->pathNodes[0].links[0].SetProgress(1000);
  scene->pathNodes[0].links[0].flag |= 1;
  scene->pathNodes[0].flag = 7;
  scene->sceneTime = 12.5f;
  Linked(scene.Get(), 150, 100, 1);
  std::vector<uint8_t> bytes = Save(scene.Get());
  Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
  ASSERT_TRUE(Load(loaded.Get(), bytes));
  EXPECT_EQ(loaded->GetTileset(), board.Get());
  EXPECT_EQ(loaded->GetGridWidth(), scene->GetGridWidth());
  EXPECT_EQ(loaded->GetGridHeight(), scene->GetGridHeight());
  for (int cy = 0; cy < scene->GetGridHeight(); ++cy)
    for (int cx = 0; cx < scene->GetGridWidth(); ++cx) {
      // The geometry is compared by counts per cell, not vertex by vertex.
      EXPECT_EQ(loaded->GetCell(cx, cy)->layerVertices[1].size(), scene->GetCell(cx, cy)->layerVertices[1].size());
      EXPECT_EQ(loaded->GetCell(cx, cy)->edges.size(), scene->GetCell(cx, cy)->edges.size());
      EXPECT_EQ(loaded->GetCell(cx, cy)->floor, scene->GetCell(cx, cy)->floor);
    }
  ASSERT_EQ(loaded->pathNodes.size(), scene->pathNodes.size());
  EXPECT_EQ(loaded->pathNodes[0].flag, 7);
  const EmwPathLink& link = loaded->pathNodes[0].links[0];
  EXPECT_EQ(link.Progress(), 1000);
  EXPECT_TRUE(link.Visited());
  ASSERT_NE(link.firstMark, nullptr);  // marks laid again, at full opacity and revealed
  EXPECT_EQ(link.firstMark->opacity, 255);
  EXPECT_EQ(link.firstMark->highlight, 0.0f);
  EXPECT_FLOAT_EQ(loaded->sceneTime, 12.5f);
  EXPECT_EQ(loaded->placedTiles.size(), scene->placedTiles.size());
  ASSERT_EQ(LinkedIn(loaded.Get()).size(), 1u);
  // The object is announced exactly once per load.
  EXPECT_EQ(LinkedIn(loaded.Get())[0]->loadedCalls, 1);
}

TEST_F(BoardSaveTest, AMissingRuleSetFallsBackToDefaultButAMissingTemplateOrTilesetFails) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  // One change to a good board and what its load must do. A null line means that no log text is
  // checked for that row.
  struct Row {
    std::function<void(EmwDungeonBase&)> change;
    bool loads;
    const char* line;
  };
  // A single tile far from the others makes the board too large, while moving all tiles together
  // does not: the extent counts, not the coordinates themselves.
  const Row rows[] = {
      {[](EmwDungeonBase& s) { s.generationOptions.ruleSetName = "gone"; }, true, nullptr},
      {[](EmwDungeonBase& s) { s.placedTiles[1].templateName = "missing"; }, false,
       "Could not find missing template in tilesets\\board.vyr"},
      {[](EmwDungeonBase& s) { s.placedTiles[0].templateName = "corridor"; }, true, nullptr},
      {[](EmwDungeonBase& s) { s.generationOptions.tilesetName = "tilesets\\none.vyr"; }, false, nullptr},
      {[](EmwDungeonBase& s) { s.placedTiles.clear(); }, false, nullptr},
      {[](EmwDungeonBase& s) { s.placedTiles[1].x = 2000000000; }, false, "the saved board is too large"},
      // The whole board moved to the edge of the integer range: it still fits the grid, and the build's
      // move to the grid's origin must not wrap.
      {[](EmwDungeonBase& s) {
         // The leftmost tile is found first so that the shift keeps the distances between the
         // tiles.
         int32_t least = INT32_MAX;
         for (const EmwPlacedTileRecord& tile : s.placedTiles) least = std::min(least, tile.x);
         // The order of the terms keeps each step in range. With least = -3 and x = 7 the steps
         // give 10, then -2147483638, then -2147483633; the leftmost tile ends at INT32_MIN + 5.
         for (EmwPlacedTileRecord& tile : s.placedTiles) tile.x = tile.x - least + INT32_MIN + 5;
       },
       true, nullptr},
      {[](EmwDungeonBase& s) { s.placedTiles[0].y = INT32_MAX; }, false, "the saved board is too large"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    Vyr::StrongRef<EmwDungeonBase> copy = Fresh();
    // Each row changes a copy made by a save and a load, so the changes of one row do not reach
    // the next.
    ASSERT_TRUE(Load(copy.Get(), Save(scene.Get())));
    rows[i].change(*copy);
    // Two rows expect the same text, so an old line left in the log could pass for a new one.
    log->Clear();
    Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
    EXPECT_EQ(Load(loaded.Get(), Save(copy.Get())), rows[i].loads) << i;
    if (rows[i].line) {
      EXPECT_TRUE(log->Contains(rows[i].line)) << i;
    }
  }
}

TEST_F(BoardSaveTest, ObjectsReferringToEachOtherAreLinkedWhicheverLoadsFirst) {
  // The passes swap the two x positions. As the objects refer to each other, whichever is read
  // first names one that does not exist yet, so each load needs at least one fix-up.
  for (bool firstThenSecond : {true, false}) {
    Vyr::StrongRef<EmwDungeonBase> scene = Generated();
    LinkedObj* a = Linked(scene.Get(), firstThenSecond ? 150 : 160, 100, 1);
    LinkedObj* b = Linked(scene.Get(), firstThenSecond ? 160 : 150, 100, 2);
    a->other = b;
    b->other = a;
    a->weak = b;
    // A weak reference to an object that is gone saves as none.
    {
      Vyr::StrongRef<LinkedObj> gone(new LinkedObj);
      b->weak = gone.Get();
    }
    // Makes sure the target is really gone before the save; otherwise the last check of the loop
    // would not test an expired reference.
    EXPECT_FALSE(b->weak.IsAlive());
    Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
    ASSERT_TRUE(Load(loaded.Get(), Save(scene.Get())));
    std::vector<LinkedObj*> objects = LinkedIn(loaded.Get());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->other, objects[1]) << firstThenSecond;
    EXPECT_EQ(objects[1]->other, objects[0]) << firstThenSecond;
    EXPECT_EQ(objects[0]->weak.Get(), objects[1]) << firstThenSecond;
    EXPECT_FALSE(objects[1]->weak.IsAlive()) << firstThenSecond;
  }
}

// A reference to a figure's mover is written under the number the figure's instance saves the mover
// with, and the mover made again on load takes its place, whichever of the two loads first.
TEST_F(BoardSaveTest, ReferencesToAFiguresMoversFindTheLoadedMovers) {
  for (bool figureFirst : {true, false}) {
    SCOPED_TRACE(figureFirst ? "figure first" : "reference first");
    // The manager lets a hierarchy go with its last instance.
    Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("figures\\saved.hier"));
    Vyr::StrongRef<EmwDungeonBase> scene = Generated();
    // The test keeps its own reference to the figure, so the saved object is still alive when the
    // loaded one is compared with it.
    Vyr::StrongRef<EmwHierPropObj> figure(new EmwHierPropObj);
    ASSERT_TRUE(figure->SetHierarchy("figures\\saved.hier", 0));
    figure->flags |= EmwDungObj::FLAG_SAVED | EmwDungObj::FLAG_NO_FLOOR_TEST;
    figure->SetPos(figureFirst ? 150 : 160, 100);
    auto* tint = new Vyr::HierMoverColorizer(50.0f);
    figure->GetInstance()->InsertMover(tint);
    ASSERT_TRUE(scene->InsertDungObj(figure.Get(), false));
    LinkedObj* linked = Linked(scene.Get(), figureFirst ? 160 : 150, 100, 1);
    // The target is a mover inside the figure's instance, not an object in a cell, so the scene
    // cannot find it by walking the board's objects.
    linked->weak = tint;
    linked->other = figure.Get();

    Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
    // The first figure and its instance are still alive here, which keeps the hierarchy in the
    // manager for the figure that the load makes.
    ASSERT_TRUE(Load(loaded.Get(), Save(scene.Get())));
    std::vector<LinkedObj*> objects = LinkedIn(loaded.Get());
    ASSERT_EQ(objects.size(), 1u);
    auto* loadedFigure = Vyr::Cast<EmwHierPropObj>(objects[0]->other);
    ASSERT_NE(loadedFigure, nullptr);
    // The reference must lead to the figure made by the load and not back to the one that was
    // saved.
    ASSERT_NE(loadedFigure, figure.Get());
    ASSERT_NE(loadedFigure->GetInstance(), nullptr);
    // One mover was inserted before the save, so the first mover of the loaded instance is its
    // counterpart.
    Vyr::HierMover* mover = loadedFigure->GetInstance()->GetFirstMover();
    ASSERT_NE(Vyr::Cast<Vyr::HierMoverColorizer>(mover), nullptr);
    EXPECT_EQ(objects[0]->weak.Get(), mover);
  }
}

TEST_F(BoardSaveTest, ObjectStatesLoadWhenTheListsAgreeAndAreSkippedWhenTheyDoNot) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  LinkedObj* a = Linked(scene.Get(), 150, 100, 1);
  LinkedObj* b = Linked(scene.Get(), 160, 100, 2);
  a->other = b;
  a->state = 41;
  b->state = 42;
  // The list is filled by hand, and its order is the order in which the states are written: 41,
  // then 42.
  scene->stateObjects = {Vyr::WeakRef(a), Vyr::WeakRef(b)};
  std::vector<uint8_t> bytes = Save(scene.Get());

  // The battle board rebuilds its list the same way before the states are read; here the test does.
  class StateScene : public EmwDungeonBase {
   public:
    StateScene() : EmwDungeonBase("states") {}
    // The list has to be complete before the base method runs, because that compares its length
    // with the saved count and then reads the states into its entries.
    bool SerializeObjStates(Vyr::ObjectSerializator* s) override {
      for (int cy = 0; cy < GetGridHeight(); ++cy)
        for (int cx = 0; cx < GetGridWidth(); ++cx)
          for (EmwDungObj* o = GetCell(cx, cy)->objects; o; o = o->nextInCell)
            if (auto* l = Vyr::Cast<LinkedObj>(o); l && l->tag <= wanted) stateObjects.push_back(Vyr::WeakRef(l));
      // States carry no tag and are matched by position. The list must be in the order used for
      // the save, whatever cells the objects are in.
      std::sort(stateObjects.begin(), stateObjects.end(), [](const Vyr::WeakRef& x, const Vyr::WeakRef& y) {
        return x.GetAs<LinkedObj>()->tag < y.GetAs<LinkedObj>()->tag;
      });
      return EmwDungeonBase::SerializeObjStates(s);
    }
    // The highest tag taken into the list. With 2 both objects are listed; with 1 the list is one
    // short of the saved two.
    uint32_t wanted = 2;
  };
  for (uint32_t wanted : {2u, 1u}) {
    Vyr::StrongRef<StateScene> loaded(new StateScene);
    loaded->wanted = wanted;
    log->Clear();
    // A count that does not match is no failed load: the states are passed over and the rest is
    // kept.
    ASSERT_TRUE(Load(loaded.Get(), bytes)) << wanted;
    std::vector<LinkedObj*> objects = LinkedIn(loaded.Get());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->other, objects[1]);  // fix-ups run either way
    EXPECT_EQ(objects[0]->loadedCalls, 1);
    if (wanted == 2) {
      EXPECT_EQ(objects[0]->state, 41u);
      EXPECT_EQ(objects[1]->state, 42u);
    } else {
      EXPECT_TRUE(log->Contains("DungObj serialize state count mismatch (2, 1). Skipping this part."));
      // The object with tag 1 is in the shorter list, yet it gets no state either: the part is
      // skipped as a whole.
      EXPECT_EQ(objects[0]->state, 0u);
    }
  }
}

TEST_F(BoardSaveTest, TheVersionHistoryGrowsWithTheBuildAndEverySave) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  const std::string version = OrvVersion::GetVersionString();
  // The build writes its version in brackets, and each save appends a comma and the version
  // without brackets.
  EXPECT_EQ(scene->versionHistory, "(" + version + ")");
  Save(scene.Get());
  std::vector<uint8_t> second = Save(scene.Get());
  EXPECT_EQ(scene->versionHistory, "(" + version + ")," + version + "," + version);
  Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
  ASSERT_TRUE(Load(loaded.Get(), second));
  // The second stream already holds the entry of its own save, so the entry is added before the
  // history is written. Loading adds none.
  EXPECT_EQ(loaded->versionHistory, scene->versionHistory);
}

TEST_F(BoardSaveTest, UnsavedObjectsAreNotWrittenAndOnlyBoardObjectClassesAreMade) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  LinkedObj* kept = Linked(scene.Get(), 150, 100, 1);
  LinkedObj* dropped = Linked(scene.Get(), 170, 100, 2);
  // Cleared after the insertion, so the object stays on the board and is left out only by the
  // save.
  dropped->flags &= ~EmwDungObj::FLAG_SAVED;
  (void)kept;
  std::vector<uint8_t> bytes = Save(scene.Get());
  Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
  ASSERT_TRUE(Load(loaded.Get(), bytes));
  ASSERT_EQ(LinkedIn(loaded.Get()).size(), 1u);
  EXPECT_EQ(LinkedIn(loaded.Get())[0]->tag, 1u);

  // The saved class name of the one object, replaced.
  const std::string saved = "BoardSaveTestLinkedObj";
  // Only one saved object has this class, so the first match is the one to replace.
  auto at = std::search(bytes.begin(), bytes.end(), saved.begin(), saved.end());
  ASSERT_NE(at, bytes.end());
  const size_t name = static_cast<size_t>(at - bytes.begin());
  struct Row {
    const char* replacement;
    const char* line;
  };
  const Row rows[] = {
      {"NoSuchClassAtAllInThisProgram",
       "EmwDungeonBase::LoadDungObj -> Could not find class: NoSuchClassAtAllInThisProgram"},
      {"EmwTileset", "EmwDungeonBase::LoadDungObj -> Could not create class instance: EmwTileset"},
      {"EmwDungObj", "EmwDungeonBase::LoadDungObj -> Could not create class instance: EmwDungObj"},
  };
  for (const Row& row : rows) {
    // The name is stored after a four-byte length, so the copy stops four bytes before it and a
    // new length follows. For EmwTileset the length goes from 22 to 10 and the stream gets 12
    // bytes shorter; the bytes after the name stay the same.
    std::vector<uint8_t> changed(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(name - 4));
    std::string replacement = row.replacement;
    FramesTest::PutWord(changed, static_cast<uint32_t>(replacement.size()));
    changed.insert(changed.end(), replacement.begin(), replacement.end());
    changed.insert(changed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(name + saved.size()), bytes.end());
    log->Clear();
    // An object that cannot be made fails the whole load; it is not dropped from the board.
    EXPECT_FALSE(Load(Fresh().Get(), changed)) << row.replacement;
    EXPECT_TRUE(log->Contains(row.line)) << row.replacement;
  }
}

TEST_F(BoardSaveTest, AFailedLoadLeavesNothingBehindForTheNextLoad) {
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  LinkedObj* a = Linked(scene.Get(), 150, 100, 1);
  LinkedObj* b = Linked(scene.Get(), 160, 100, 2);
  a->other = b;
  b->other = a;
  std::vector<uint8_t> good = Save(scene.Get());
  // Cut inside the second object: the first one loaded and recorded a fix-up for its reference.
  const std::string saved = "BoardSaveTestLinkedObj";
  // Starting one byte after the first match makes the outer search find the second object's name.
  auto second = std::search(std::search(good.begin(), good.end(), saved.begin(), saved.end()) + 1, good.end(),
                            saved.begin(), saved.end());
  ASSERT_NE(second, good.end());
  // Ten of the name's 22 characters remain, so the stream ends inside the name.
  std::vector<uint8_t> cut(good.begin(), second + 10);
  Vyr::StrongRef<EmwDungeonBase> loaded = Fresh();
  EXPECT_FALSE(Load(loaded.Get(), cut));
  // The same scene loads the good stream afterwards, its references to its own objects.
  ASSERT_TRUE(Load(loaded.Get(), good));
  std::vector<LinkedObj*> objects = LinkedIn(loaded.Get());
  // The first object had already loaded from the cut stream. A count of two shows that it did not
  // stay on the board beside the new pair.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->other, objects[1]);
  EXPECT_EQ(objects[1]->other, objects[0]);
}

TEST_F(BoardSaveTest, PopulatorsRunLastFirstAndFunctionItemsFollowTheCounts) {
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it. It outlives the test, hence the clear before use.
  static std::vector<std::string> order;
  class Named : public EmwIDungPopulator {
   public:
    using EmwIDungPopulator::EmwIDungPopulator;
    void PopulateDungeon(EmwBoard*, Vyr::RandomEngine&, EmwTileset*, float, int count, float factor) override {
      // std::to_string prints a float with six decimals, which is why the expected factor reads
      // 1.000000.
      order.push_back(GetName() + ":" + std::to_string(count) + ":" + std::to_string(factor));
    }
  };
  EmwRandomRuleSet* rules = RuleSet("corridor");
  Add(rules, new Named("A"), EmwRandomRuleSet::POPULATORS);
  Add(rules, new Named("B"), EmwRandomRuleSet::POPULATORS);
  order.clear();
  log->Clear();
  Vyr::StrongRef<EmwDungeonBase> scene = Generated();
  // A was added before B, and B runs first.
  EXPECT_EQ(order, (std::vector<std::string>{"B:-1:1.000000", "A:-1:1.000000"}));
  EXPECT_TRUE(log->Contains("Populating dungeon with objects..."));

  // From here on no board is built: the options are changed on the finished scene and
  // CollectFunctionItems is called directly.
  scene->generationOptions.pathLength = 100;
  scene->generationOptions.endFunction = 9;
  scene->generationOptions.sarcophagusCount = 2;
  scene->generationOptions.shrineCount = 1;
  scene->generationOptions.function14Count = 1;
  std::vector<EmwFunctionItem> items;
  Vyr::RandomEngine random(1);
  scene->CollectFunctionItems(items, random);
  std::vector<int> functions;
  for (const EmwFunctionItem& item : items) functions.push_back(item.function);
  // The end function comes first, then one item per requested count: two sarcophagi give 5 and 5,
  // one shrine gives 7, and the last count gives 14.
  EXPECT_EQ(functions, (std::vector<int>{9, 5, 5, 7, 14}));
  // The path length of 100 makes the bounds read as percentages: the end item is drawn from 50 up
  // to 90, the others from 20 up to 80, with the upper bound left out. Ranges are checked because
  // the exact values depend on the random engine.
  EXPECT_GE(items[0].minPathLength, 50.0f);
  EXPECT_LT(items[0].minPathLength, 90.0f);
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_GE(items[i].minPathLength, 20.0f);
    EXPECT_LT(items[i].minPathLength, 80.0f);
  }
}

}  // namespace
