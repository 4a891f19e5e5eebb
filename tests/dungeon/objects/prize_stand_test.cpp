// The prize stand under the pointer (its "select" part and the hand cursor), its consumed state
// through a save, and reservations read back from a save.
#include "dungeon/objects/prize_stand_view_obj.h"
#include "dungeon/objects/reserved_space_obj.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "launcher/app/app.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

// A stand of two parts, "base" and "select"; "select" is hidden in state "consumed", as is "prize".
Vyr::HierHierarchy* MakeStandFigure(const std::string& name) {
  // The order of building matters: the default state is taken from the list of states, so they go
  // in first, and the direction table is built once the directions are complete. The figure is
  // returned as a raw pointer for the caller to hand to an owner.
  auto* h = new Vyr::HierHierarchy(name);
  h->direction_count = 1;
  auto* direction = new Vyr::HierDirection("dir0");
  h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
  for (const char* partName : {"base", "prize", "select"}) {
    auto* part = new Vyr::HierBodyPart(partName);
    part->m_RenderPass = 1;
    // One entry per state, in the order in which the states are inserted below; 0 shows the part
    // and 1 hides it. For "prize" this gives {0, 1}: shown in "default", hidden in "consumed".
    part->m_StateVisibility = {0, uint8_t(std::string(partName) == "base" ? 0 : 1)};
    h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
    auto* point = new Vyr::HierElementRefPoint(std::string(partName) + ".0");
    // Each element belongs to its part and also to the direction, as one and the same object.
    part->AddElement(point);
    direction->AddElement(point);
  }
  for (const char* stateName : {"default", "consumed"})
    h->InsertObject(new Vyr::HierState(stateName), Vyr::HierHierarchy::STATES, 1);
  h->SetDefaultState(h->States()[0]);
  h->BuildDirectionTable();
  return h;
}

// The visual base's hit test stands apart from this class; here the pointer hits the stand.
class PointedStand : public EmwPrizeStandViewObj {
 public:
  // Each hit test succeeds, so only whether the pointer counts as being over the window decides if
  // the stand is hovered.
  bool HitTest(EmwDungeonBase*, float, float, bool, bool) override { return true; }
};

// Puts the stand's figure where objects look it up by name, both when set up by hand and when read
// from a save, and hangs an app under the root to hold the cursor.
class PrizeStandTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    scene->cameraX = 600;
    scene->cameraY = 600;
    Vyr::HierarchyManager::Get()->InsertObject(MakeStandFigure("props\\prize_stand.vyr"));
    app = new OrvApp("stand app");
    root->InsertObject(app);
  }
  void TearDown() override {
    // The app leaves the root before the base fixture takes its own set-up down.
    app->DetachFromParents();
    DungeonFixture::TearDown();
  }
  OrvApp* app = nullptr;
};

TEST_F(PrizeStandTest, ThePointerOverTheStandShowsItsSelectPartAndKeepsTheHandCursor) {
  Vyr::StrongRef<PointedStand> stand(new PointedStand);
  EXPECT_EQ(stand->radius, 100.0f);
  EXPECT_EQ(stand->flags, 0xD8u);
  ASSERT_TRUE(stand->SetHierarchy("props\\prize_stand.vyr", 0));
  stand->SetPos(600, 600);
  ASSERT_TRUE(scene->InsertDungObj(stand.Get(), false));
  Vyr::HierHierarchyInstance* instance = stand->GetInstance();
  // The part starts hidden, so the first step proves that the update shows it.
  instance->SetBodyPartShow("select", false, 0.0f);
  app->SetCursorSprite(OrvApp::kDefaultCursorSprite);

  struct Step {
    bool over;
    bool selected;
    int cursor;
  };
  // The cursor follows one update behind the selection, as the app resets it every frame.
  const Step steps[] = {{true, true, OrvApp::kDefaultCursorSprite},
                        {true, true, EmwPrizeStandViewObj::kSelectCursorSprite},
                        {false, false, EmwPrizeStandViewObj::kSelectCursorSprite},
                        {false, false, OrvApp::kDefaultCursorSprite}};
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    // Stands in for the app's reset at each frame. Without it the hand cursor set in one step
    // would remain and hide whether the stand asked for it again.
    app->SetCursorSprite(OrvApp::kDefaultCursorSprite);
    PointMouse(s.over ? 500 : 5, s.over ? 250 : 5);
    scene->UpdateHoveredObject();
    // Moving the pointer away is not enough here, as the hit test still succeeds; the window has
    // to report that the cursor left it. Another hover pass follows so that the stand's update
    // already sees the change.
    if (!s.over) root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 0, 0);
    scene->UpdateHoveredObject();
    stand->UpdateObj(0.1f, scene.Get());
    EXPECT_EQ(stand->selected, s.selected);
    EXPECT_EQ(instance->GetBodyPartEnabled("select"), s.selected);
    // The stand acts on the selection of its previous update before it takes the new one. In the
    // first step it is selected but the cursor is still the default, and in the third it is no
    // longer selected but the hand shows once more.
    EXPECT_EQ(app->GetCursorSprite(), s.cursor);
  }
}

// Being consumed has to survive a save in two ways: as the flag that makes the stand unusable, and
// as the figure's state, which hides "prize" again after loading.
TEST_F(PrizeStandTest, AConsumedStandReadsBackConsumedAndIsNoLongerUsable) {
  Vyr::StrongRef<EmwPrizeStandViewObj> stand(new EmwPrizeStandViewObj);
  ASSERT_TRUE(stand->SetHierarchy("props\\prize_stand.vyr", 0));
  EXPECT_TRUE(stand->IsUsable());
  stand->consumed = true;
  stand->valueA = 7;
  // A value with all 32 bits set shows that nothing is narrowed on the way through the stream.
  stand->valueB = 0xFFFFFFFFu;
  EXPECT_FALSE(stand->IsUsable());
  RecordStream out(false);
  ASSERT_TRUE(stand->Serialize(&out, scene.Get()));

  Vyr::StrongRef<EmwPrizeStandViewObj> loaded(new EmwPrizeStandViewObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // The reader has to use up exactly what the writer produced, or the object after this one in a
  // save would be read from the wrong place.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_TRUE(loaded->consumed);
  EXPECT_FALSE(loaded->IsUsable());
  EXPECT_EQ(loaded->valueA, 7u);
  EXPECT_EQ(loaded->valueB, 0xFFFFFFFFu);
  ASSERT_NE(loaded->GetInstance(), nullptr);
  EXPECT_FALSE(loaded->GetInstance()->GetBodyPartEnabled("prize")) << "shown in its consumed state";
  EXPECT_TRUE(loaded->GetInstance()->GetBodyPartEnabled("base"));

  // A record short of its last byte must be reported as a failure instead of giving a half-filled
  // stand.
  std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 1);
  RecordStream shortIn(true, cut);
  EXPECT_FALSE(Vyr::StrongRef<EmwPrizeStandViewObj>(new EmwPrizeStandViewObj)->Serialize(&shortIn, scene.Get()));
  // Other board objects are usable unless they say otherwise.
  EXPECT_TRUE(Vyr::StrongRef<ProbeObj>(new ProbeObj)->IsUsable());
}

// The owner lives through the whole test, so the loaded copy goes because its own link to an owner
// was not saved. An ownerless reservation leaves at once, whatever life it has left.
TEST_F(PrizeStandTest, AReservationReadFromASaveHasNoFootprintAndGoesInItsFirstUpdate) {
  Vyr::StrongRef<ProbeObj> owner(new ProbeObj);
  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj);
  reserved->Init(30.0f, 0, "monster_move", 5.0f, 300, 300);
  reserved->owner = owner.Get();
  reserved->footprint = {0, 0, 80, 20, 30, 5, 1};
  RecordStream out(false);
  ASSERT_TRUE(reserved->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwReservedSpaceObj> loaded(new EmwReservedSpaceObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EmwDeltoidShape shape;
  EXPECT_FALSE(loaded->GetDeltoid(shape));
  ASSERT_TRUE(scene->InsertDungObj(loaded.Get(), false));
  loaded->UpdateObj(0.01f, scene.Get());
  EXPECT_FALSE(loaded->IsInScene()) << "a life of 5 s left, but no owner";
}

}  // namespace
}  // namespace DungeonTest
