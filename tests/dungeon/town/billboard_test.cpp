/*
 * Drives town billboards through a test town and checks them from two sides: the fields they hold
 * after setup, and the Direct3D calls recorded while the town draws. The fixture gives each test a
 * town with two camera frames, and the tests add billboards whose frames each point at a camera as
 * their master. Linking the town resolves those masters and places the billboards; setting the
 * camera frames afterwards picks or blends the placements again. The drawing tests read vertices
 * and device state from the recorded calls, where six vertices stand for one polygon piece.
 */
#include "dungeon/town/billboard.h"
#include "dungeon/town/town_billboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/property.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "launcher/app/app.h"
#include "launcher/core/date_time.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/town/town_fixture.h"

namespace {

using Vyr::StrongRef;
using namespace TownTest;

// The town is held by a counted reference, while hero and mid are plain pointers to cameras added
// to it. They are good only for as long as that town lives.
class BillboardTest : public TownRenderTest {
 protected:
  void SetUp() override {
    TownRenderTest::SetUp();
    town = new TestTown("town");
    hero = AddCamera(town.Get(), "Hero", {0, 0, 0});
    mid = AddCamera(town.Get(), "Town Mid", {100, 0, 0});
  }
  // Only the reference to the town is dropped. The plain pointers hero and mid are not cleared, so
  // nothing may use them after this.
  void Forget() override { town.Reset(); }
  // The x of the first vertex of each draw's triangles, in the order drawn.
  static std::vector<float> FirstXs(const std::vector<const d3d9::RecordedCall*>& draws) {
    std::vector<float> xs;
    // A piece is two triangles, six vertices, and one draw may hold several pieces. Stepping by
    // six therefore gives one x for each piece: a draw of 12 vertices adds those of vertices 0 and
    // 6.
    for (const d3d9::RecordedCall* draw : draws)
      for (size_t i = 0; i < draw->vertices.size(); i += 6) xs.push_back(draw->vertices[i].x);
    return xs;
  }
  StrongRef<TestTown> town;
  EmwTownCameraFrame* hero = nullptr;
  EmwTownCameraFrame* mid = nullptr;
};

TEST_F(BillboardTest, PiecesComeFromTheNameAndTheHalloweenThemeAddsTwo) {
  MakePolygons("town2.ptx", 20);
  EmwTownBillboard* plain = AddBillboard(town.Get(), "town_bill_4");
  plain->SetupPieces();
  ASSERT_EQ(plain->Pieces().size(), 3u);
  EXPECT_EQ(plain->Pieces()[1].polygonIndex, 15);
  EXPECT_EQ(plain->Pieces()[1].light, 1);
  EXPECT_EQ(plain->Pieces()[1].lightGroup, 3);
  EXPECT_EQ(plain->GetPolygonTexture()->GetName(), "textures\\town_poly\\town2.ptx");

  // The launcher's theme is picked from the calendar when its application starts.
  OrvClock::SetSource([] {
    // tm_year counts from 1900 and tm_mon from 0, so these fields mean noon on 31 October 2025.
    // Noon keeps the date the same even if daylight saving moves the result by an hour.
    std::tm day{};
    day.tm_year = 2025 - 1900, day.tm_mon = 9, day.tm_mday = 31, day.tm_hour = 12;
    return std::chrono::system_clock::from_time_t(std::mktime(&day));
  });
  StrongRef<OrvApp> app;
  // The date alone does not settle the theme, so seeds 1 to 49 are tried until one gives
  // Halloween. Each try needs a new application, since the theme is picked when it starts. The
  // null check covers the first pass, before there is one.
  for (uint32_t seed = 1; seed < 50 && !(app && app->IsHalloween()); ++seed) {
    app.Reset();
    Vyr::SharedRandomEngine().seed(seed);
    app = new OrvApp("app");
  }
  // The source is cleared before the ASSERT below. A failing ASSERT returns from the test at once
  // and would leave the October date in place for later tests.
  OrvClock::SetSource(nullptr);
  ASSERT_TRUE(app->IsHalloween());
  // The same name as before, set up while a Halloween application exists: the theme's polygons 17
  // and 19 follow the usual three, at indices 3 and 4.
  EmwTownBillboard* halloween = AddBillboard(town.Get(), "town_bill_4");
  halloween->SetupPieces();
  ASSERT_EQ(halloween->Pieces().size(), 5u);
  EXPECT_EQ(halloween->Pieces()[3].polygonIndex, 17);
  EXPECT_EQ(halloween->Pieces()[4].polygonIndex, 19);
  // The theme adds pieces by name, so this billboard stays empty even at Halloween.
  EmwTownBillboard* other = AddBillboard(town.Get(), "town_bill_1");
  other->SetupPieces();
  EXPECT_TRUE(other->Pieces().empty());
  EmwTownBillboard* tentacle = AddBillboard(town.Get(), "cath_tentacle_front6");
  tentacle->SetupPieces();
  ASSERT_EQ(tentacle->Pieces().size(), 1u);
  EXPECT_EQ(tentacle->Pieces()[0].polygonIndex, 36);
}

TEST_F(BillboardTest, TheHeroFrameGivesTheSizeEvenWhenNotFirst) {
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "b");
  AddFrame(billboard, mid, {5, 6, 7}, 0.5f, 300, 200);
  // The "Hero" frame is added second on purpose. Taking the first frame would give 300 by 200 and
  // the position {5, 6, 7}.
  AddFrame(billboard, hero, {1, 2, 3}, 0.2f, 40, 30);
  billboard->AttachToFrames();
  EXPECT_EQ(billboard->width, 40.0f);
  EXPECT_EQ(billboard->height, 30.0f);
  EXPECT_EQ(billboard->GetPosition(), (Vyr::Point3D<float>{1, 2, 3}));
  // Without one named "Hero" the first frame gives it.
  EmwTownBillboard* other = AddBillboard(town.Get(), "c");
  // The new name differs from "Hero" and from the master's own name, so only the place in the list
  // can give the width of 300.
  AddFrame(other, mid, {5, 6, 7}, 0.5f, 300, 200)->SetName("Elsewhere");
  other->AttachToFrames();
  EXPECT_EQ(other->width, 300.0f);
}

TEST_F(BillboardTest, CrowPointsIndexOnlyExistingCrows) {
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "town_bill_6");
  billboard->SetupCrows();
  ASSERT_EQ(billboard->Crows().size(), 2u);
  billboard->crowNumber = 1;
  EXPECT_EQ(billboard->GetCrowPoint(), (Vyr::Point3D<float>{1555, 70, 0}));
  // With two crows the valid indices are 0 and 1. The value 2 is the first one past the end, 7 is
  // well beyond it and -1 lies below the range.
  for (int number : {7, 2, -1}) {
    billboard->crowNumber = number;
    EXPECT_EQ(billboard->GetCrowPoint(), (Vyr::Point3D<float>{-1, -1, -1}));
    // Setting through a bad index must change nothing. The check of crow 0 after the loop would
    // show a stray write of {9, 9, 9}.
    billboard->SetCrowPoint({9, 9, 9});
  }
  billboard->crowNumber = 0;
  EXPECT_EQ(billboard->GetCrowPoint(), (Vyr::Point3D<float>{1427, 113, 0}));
  // The index within the billboard and the crow's number are separate: the crow at index 0 here
  // carries number 2.
  EXPECT_EQ(billboard->Crows()[0]->number, 2);
  EXPECT_EQ(billboard->Crows()[0]->GetTexturePath(), "textures\\town_poly\\town4.ptx");
}

TEST_F(BillboardTest, NumberedCrowsFillTheTownSlotsAroundTheMissingOne) {
  for (const char* name : {"town_bill_1_tree_0", "town_bill_6", "town_bill_7", "town_bill_1_tree_1"})
    AddBillboard(town.Get(), name)->SetupCrows();
  // Linking fills the town's slots from the crows that the billboards already hold, so SetupCrows
  // has to run on each of them first.
  Link(town.Get());
  std::set<int> singing;
  for (EmwTownCrow* slot : town->crowSlots) {
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->number, town->missingCrow);
    singing.insert(slot->number);
  }
  // The set merges equal numbers, so a size of five proves that the slots hold five different
  // crows and none sits in two of them.
  EXPECT_EQ(singing.size(), 5u);
  for (EmwTownBillboard* billboard : town->Billboards().Members())
    for (const auto& crow : billboard->Crows()) {
      EXPECT_EQ(crow->shown, crow->number != town->missingCrow);
      EXPECT_GE(crow->lookTimer, 0.1f);
      EXPECT_LT(crow->blinkTimer, 6.0f);
    }
}

TEST_F(BillboardTest, AFramesPlacementBlendsAndTheLastMatchingFrameWins) {
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "b");
  AddFrame(billboard, hero, {0, 0, 100}, 0.0f);
  AddFrame(billboard, mid, {50, 0, 100}, 0.4f);
  AddFrame(billboard, mid, {100, 20, 200}, 1.0f);  // the later one of the same master
  Link(town.Get());
  town->SetCameraFrames(hero, mid, false, 0.5f);
  // Halfway between {0, 0, 100} and {100, 20, 200}. Had the earlier "Town Mid" frame been used, x
  // would be 25 and the fog power 0.2.
  EXPECT_EQ(billboard->GetPosition(), (Vyr::Point3D<float>{50, 10, 150}));
  EXPECT_FLOAT_EQ(billboard->GetFogPower(), 0.5f);
  // A frame whose master is missing never matches: the billboard keeps the frames it had.
  EmwTownCameraFrame* nowhere = AddCamera(town.Get(), "Nowhere", {0, 0, 0});
  town->SetCameraFrames(nowhere, nowhere, true, 0);
  // The billboard has no frame for the new camera, so the call finds no match and the source stays
  // the one chosen before.
  EXPECT_EQ(billboard->GetSourceFrame()->GetMasterFrame(), hero);
}

TEST_F(BillboardTest, ClipPointsAreClampedWhenSetButKeptAsLoaded) {
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "b");
  EmwTownBillboardFrame* frame = AddFrame(billboard, hero, {0, 0, 100});
  // The setter limits both coordinates to the range 0 to 100, so -5 becomes 0 and 130 becomes 100.
  frame->SetClipPoint(1, {-5, 130});
  EXPECT_EQ(frame->clipPoints[1], (Vyr::Point2D<float>{0, 100}));
  frame->clipPoints[1] = {-5, 130};  // as a file holds them
  StrongRef<TestTown> loaded = Reload<TestTown>(town.Get());
  ASSERT_NE(loaded.Get(), nullptr);
  EmwTownBillboardFrame* read = loaded->FindBillboard("b")->Frames().Members().front();
  EXPECT_EQ(read->clipPoints[1], (Vyr::Point2D<float>{-5, 130}));
  // The master must be the camera of the loaded town. A pointer to the first town's camera would
  // have the same name but fail this comparison.
  EXPECT_EQ(read->GetMasterFrame(), loaded->FindCameraFrame("Hero"));
  EXPECT_EQ(read->GetName(), "Hero");
  // New frames.
  StrongRef<EmwTownBillboardFrame> fresh(new EmwTownBillboardFrame("f"));
  EXPECT_EQ(fresh->width, 1.0f);
  EXPECT_EQ(fresh->height, 1.0f);
  EXPECT_EQ(fresh->fogPower, -1.0f);
  EXPECT_EQ(StrongRef<EmwTownCameraFrame>(new EmwTownCameraFrame("c"))->position, (Vyr::Point3D<float>{0, 0, 0}));
}

TEST_F(BillboardTest, AddThisFrameToAllBillboardsCopiesEachBillboardsPlacement) {
  EmwTownBillboard* a = AddBillboard(town.Get(), "a");
  EmwTownBillboard* b = AddBillboard(town.Get(), "b");
  AddFrame(a, hero, {1, 2, 3}, 0.25f, 10, 20);
  AddFrame(b, hero, {4, 5, 6}, 0.75f, 30, 40);
  // Linking places each billboard by its "Hero" frame, and that placement is what the action
  // copies.
  Link(town.Get());
  EmwTownCameraFrame* added = AddCamera(town.Get(), "Portal", {9, 9, 9});
  Vyr::FunctionPropertyBase* action = nullptr;
  // The action is reached by its displayed name in the class's property list, so renaming the
  // property breaks this lookup. The ASSERT after the loop stops the test before a null pointer is
  // invoked.
  for (Vyr::FunctionPropertyBase* p : added->GetClass()->FunctionProperties())
    if (p->GetName() == "Add this frame to all billboards") action = p;
  ASSERT_NE(action, nullptr);
  action->Invoke(added);
  for (auto [billboard, fog, x] : {std::tuple{a, 0.25f, 1.0f}, std::tuple{b, 0.75f, 4.0f}}) {
    ASSERT_EQ(billboard->Frames().Size(), 2u);
    EmwTownBillboardFrame* frame = billboard->Frames().Members().back();
    EXPECT_EQ(frame->GetName(), "Portal");
    EXPECT_EQ(frame->GetMasterFrame(), added);
    EXPECT_EQ(frame->fogPower, fog);
    // The x comes from the billboard's own placement, 1 or 4, and not from the new camera, which
    // stands at 9.
    EXPECT_EQ(frame->position.x, x);
    EXPECT_EQ(frame->width, billboard->width);
    for (const auto& clip : frame->clipPoints) EXPECT_EQ(clip, (Vyr::Point2D<float>{0, 0}));
  }
}

TEST_F(BillboardTest, AMasterFrameOutsideTheTownNeverMatches) {
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "b");
  StrongRef<TestTown> stranger(new TestTown("other"));
  // The foreign camera is also called "Hero", so an equal name must not be enough: linking has to
  // check that the camera belongs to this town.
  EmwTownCameraFrame* foreign = AddCamera(stranger.Get(), "Hero", {0, 0, 0});
  AddFrame(billboard, foreign, {1, 1, 1});
  Link(town.Get());
  EXPECT_EQ(billboard->Frames().Members().front()->GetMasterFrame(), nullptr);
  EXPECT_TRUE(log->Contains("is no camera frame of this town"));
  // A frame saved without a master says so and loads without one.
  StrongRef<TestTown> loaded = Reload<TestTown>(town.Get());
  EXPECT_TRUE(log->Contains("No master frame. That's wierd"));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->FindBillboard("b")->Frames().Members().front()->GetMasterFrame(), nullptr);
}

TEST_F(BillboardTest, EveryRecordChecksItsVersion) {
  StrongRef<Vyr::Object> objects[] = {new EmwTownCameraFrame("c"), new EmwTownBillboardFrame("f"),
                                      new EmwTownBillboard("b"), new TestTown("t")};
  for (const StrongRef<Vyr::Object>& object : objects) {
    // Version 1 is the one accepted; 0 and 2 are its direct neighbours and 255 is the largest
    // value a byte can hold.
    for (uint8_t version : {uint8_t(0), uint8_t(2), uint8_t(255)}) {
      StrongRef<ByteFeed> feed(new ByteFeed({version}));
      EXPECT_FALSE(object->Serialize(feed.Get())) << object->GetClassName() << " " << int(version);
    }
    // After the version byte the feed gives zeros, so each record must also load when its numbers
    // are all zero and its strings empty. A feed moves on as it is read, hence a new one for each
    // attempt.
    StrongRef<ByteFeed> feed(new ByteFeed({1}));
    EXPECT_TRUE(object->Serialize(feed.Get())) << object->GetClassName();
  }
}

// ---- drawing

TEST_F(BillboardTest, FogTurnsPaintedPiecesIntoTheFogColourAndHidesLights) {
  MakePolygons("town2.ptx", 20);
  town->fogColor = 0xFF204060u;
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "town_bill_2");  // 1 painted, 2 light of group 2
  EmwTownBillboardFrame* frame = AddFrame(billboard, hero, {0, 0, 100}, 1.0f, 4632, 100);
  Link(town.Get());
  // The wagon's light is at full strength here, so the alpha of 0 checked below can only come from
  // the fog.
  town->SetHouseChannel(EmwTown::CHANNEL_GYPSY, 1.0f, 1.0f);
  auto draws = DrawTown(town.Get());
  ASSERT_EQ(draws.size(), 2u);
  // Fully fogged: texture x black + the fog colour; the light's alpha is 0.
  EXPECT_EQ(draws[0]->vertices[0].color, 0xFF000000u);
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_COLOROP), d3d9::DWORD(d3d9::D3DTOP_MULTIPLYADD));
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_CONSTANT), 0xFF204060u);
  EXPECT_EQ(draws[1]->vertices[0].color >> 24, 0u);
  // A destination blend of ONE adds the light to the picture. Its colour stage only multiplies,
  // without the fog colour that the painted piece gets added.
  EXPECT_EQ(draws[1]->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ONE));
  EXPECT_EQ(draws[1]->state->StageState(0, d3d9::D3DTSS_COLOROP), d3d9::DWORD(d3d9::D3DTOP_MODULATE));

  frame->fogPower = 0.0f;
  // The fog power was written straight into the frame. Setting the camera frames again makes the
  // billboard take it over before the next draw.
  town->SetCameraFrames(hero, hero, true, 0);
  draws = DrawTown(town.Get());
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->vertices[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_CONSTANT), 0xFF000000u);
  EXPECT_EQ(draws[1]->vertices[0].color, 0xFFFFFFFFu);  // 170 + 85 at full glow
}

TEST_F(BillboardTest, LightGroupFiveFollowsTheHealersHouse) {
  MakePolygons("town2.ptx", 20);
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "lights");
  billboard->AddPolygonPiece("town2.ptx", 3, 1, 5);
  AddFrame(billboard, hero, {0, 0, 100}, 0.0f, 4632, 100);
  Link(town.Get());
  // The two values weigh 170 and 85 in the light's alpha, so 0.5 and 0 give 170 * 0.5 + 85 * 0 =
  // 85.
  town->SetHouseChannel(EmwTown::CHANNEL_HEALER, 0.5f, 0.0f);
  auto draws = DrawTown(town.Get());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->vertices[0].color >> 24, 85u);
}

TEST_F(BillboardTest, APolygonIndexBeyondTheTextureIsSkipped) {
  MakePolygons("town2.ptx", 3);  // "town_bill_4" names 14, 15 and 16
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "town_bill_4");
  // With three polygons in the texture, 2 is the last valid index. This piece must still be drawn
  // although the three from the name are skipped.
  billboard->AddPolygonPiece("town2.ptx", 2);
  AddFrame(billboard, hero, {0, 0, 100}, 0.0f, 4632, 100);
  Link(town.Get());
  auto draws = DrawTown(town.Get());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->vertices.size(), 6u);
}

TEST_F(BillboardTest, BillboardsDrawFarthestFirstAndEqualDepthsBothDraw) {
  MakePolygons("town2.ptx", 20);
  // Each billboard stands at its own x, so the x values of the drawn vertices tell which one was
  // drawn when.
  const std::pair<const char*, Vyr::Point3D<float>> spots[] = {
      {"near", {-300, 0, 100}}, {"far", {300, 0, 500}}, {"twin_a", {-100, 0, 300}}, {"twin_b", {100, 0, 300}}};
  for (auto [name, at] : spots) {
    EmwTownBillboard* billboard = AddBillboard(town.Get(), name);
    billboard->AddPolygonPiece("town2.ptx", 1);
    AddFrame(billboard, hero, at, 0.0f, 4632, 100);
  }
  Link(town.Get());
  std::vector<float> xs = FirstXs(DrawTown(town.Get()));
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_LT(xs[0], 400);
  EXPECT_GT(xs[0], 200);  // far first
  EXPECT_LT(xs[3], -200);  // near last
  // The order of two billboards at the same depth is left open, so their values are sorted first.
  // The test asks only that neither is lost.
  std::vector<float> twins = {xs[1], xs[2]};
  std::sort(twins.begin(), twins.end());
  EXPECT_LT(twins[0], -50);
  EXPECT_GT(twins[1], 50);
  // The draw list is one buffer: a second frame does not grow it.
  const IEmwTownRenderable* const* data = town->DrawList().data();
  DrawTown(town.Get());
  EXPECT_EQ(town->DrawList().data(), data);
}

TEST_F(BillboardTest, TheTownDrawsThroughItsOwnProjection) {
  Link(town.Get());
  town->cameraPosition = {10, 20, 30};
  DrawTown(town.Get());
  const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  EXPECT_FLOAT_EQ(g.fieldOfView, EmwTown::kFieldOfView);
  EXPECT_FLOAT_EQ(g.farPlane, 240000.0f);
  EXPECT_FLOAT_EQ(g.nearPlane, 0.01f);
  EXPECT_FLOAT_EQ(g.aspectRatio, 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(g.cameraEye.z, 30.0f);
  // The target lies one unit beyond the eye in z, so the camera looks straight along the positive
  // z axis.
  EXPECT_FLOAT_EQ(g.cameraTarget.z, 31.0f);
  EXPECT_EQ(g.renderMode, DX8::RENDER_2D);  // handed back to the screens
  EXPECT_EQ(g.colorOperation, 1);
}

TEST_F(BillboardTest, ClippingSendsFourPlanesThroughTheCamera) {
  MakePolygons("town2.ptx", 20);
  town->clipping = true;
  EmwTownBillboard* billboard = AddBillboard(town.Get(), "clipped");
  billboard->AddPolygonPiece("town2.ptx", 1);
  EmwTownBillboardFrame* frame = AddFrame(billboard, hero, {0, 0, 100}, 0.0f, 200, 100);
  // Corners up the left side, across the top and down the right.
  const Vyr::Point2D<float> clips[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  for (int i = 0; i < 4; ++i) frame->clipPoints[i] = clips[i];
  Link(town.Get());
  EXPECT_EQ(billboard->corners[2], (Vyr::Point3D<float>{100, 50, 100}));
  auto draws = DrawTown(town.Get());
  ASSERT_EQ(draws.size(), 1u);
  // One bit for each user clip plane, so 0xF turns on planes 0 to 3.
  EXPECT_EQ(draws[0]->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0xFu);
  // Each plane passes through the camera at the origin, and the billboard's centre is inside all four.
  for (int i = 0; i < 4; ++i) {
    const float* plane = draws[0]->state->clipPlanes[i];
    EXPECT_NEAR(plane[3], 0.0f, 1e-4f);
    // A point is kept where a*x + b*y + c*z + d is not negative. For the centre {0, 0, 100} only c
    // * 100 remains, because d was just found to be about 0.
    EXPECT_GT(plane[2] * 100.0f, 0.0f) << i;
  }
}

}  // namespace

// The town takes the pointer as a frame does, and hands the input flags back as the drawers do.
TEST_F(BillboardTest, TheTownCountsAsACursorFrameAndLeavesTheInputFlagsAsTheDrawersDo) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The fixture's own town is already counted, so the test compares with this starting value and
  // not with zero.
  const int32_t users = input.cursorUsers;
  {
    StrongRef<TestTown> second(new TestTown("second"));
    EXPECT_EQ(input.cursorUsers, users + 1);
  }
  EXPECT_EQ(input.cursorUsers, users);

  Link(town.Get());
  // Both values are tried, because a draw that simply cleared or set the flag would pass with one
  // of them.
  for (uint8_t blocked : {uint8_t{0}, uint8_t{1}}) {
    input.blocked = blocked;
    // Cleared before each draw, so that the 1 found afterwards must come from that draw.
    input.autoUnblock = 0;
    DrawTown(town.Get());
    EXPECT_EQ(input.blocked, blocked) << "the blocked flag is restored";
    EXPECT_EQ(input.autoUnblock, 1) << "the companion flag is left set";
  }
}
