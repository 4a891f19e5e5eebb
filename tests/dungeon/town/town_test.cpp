/*
 * Drives a town through saving and loading, linking, camera moves and its timers, and checks the
 * state it reports. Tests build a town by hand, adding camera frames and billboards, and link it
 * where frames have to be resolved. A camera move is queued, started, and then carried on by
 * updates: the target runs along the move while the camera position glides after it. Each test
 * starts on a fresh root, and the camera move tests share a town with thirteen named frames.
 */
#include "dungeon/town/town.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/town/town_fixture.h"
#include "tests/support/fresh_root.h"

// Registers the test class with EmwTown as its base and makes it buildable from a stream, which
// reloading a saved TestTown depends on.
VYR_IMPLEMENT_CLASS(TownTest::TestTown, "TestTown", &Vyr::NamedFactoryOf<TownTest::TestTown>,
                    &Vyr::DefaultFactoryOf<TownTest::TestTown>, nullptr, nullptr,
                    VYR_BASE(TownTest::TestTown, EmwTown))
VYR_BUILDABLE_FROM_STREAMS(TownTest::TestTown)

namespace {

using Vyr::StrongRef;
using namespace TownTest;

class EmwTownTest : public VyrTest::FreshRootTest {
 protected:
  // The size goes to the root, so it has to be set before the town under test is linked and shifts
  // its close-up frames.
  void SetAspect(int width, int height) {
    Vyr::GraphicsSettings settings;
    settings.width = width;
    settings.height = height;
    root->VyrInit(settings);
  }
};

TEST_F(EmwTownTest, ATownWithoutCameraFramesLoadsAndItsCameraStays) {
  StrongRef<TestTown> saved(new TestTown("town"));
  AddBillboard(saved.Get(), "lonely");
  StrongRef<TestTown> town = Reload<TestTown>(saved.Get());
  ASSERT_NE(town.Get(), nullptr);
  EXPECT_EQ(town->GetSourceFrame(), nullptr);
  // A whole second of updates has to pass without any frame to aim at, and the camera must not
  // drift from the origin.
  for (int i = 0; i < 30; ++i) town->Update(1.0f / 30);
  EXPECT_EQ(town->cameraPosition, (Vyr::Point3D<float>{0, 0, 0}));
  EXPECT_EQ(town->GetBlendFactor(), 0.0f);
  EXPECT_FALSE(town->IsAtTownMid());
  EXPECT_FALSE(town->StartNextCameraMove(false));
}

TEST_F(EmwTownTest, CloseUpFramesShiftByTheScreenShape) {
  struct Case {
    int width, height;
    Vyr::Point2D<float> healer, gypsy;
  };
  // 1.7 and 1.5 take the 16:10 offsets, 1.4999 the narrow ones.
  const Case cases[] = {{1920, 1080, {0, 0}, {0, 0}},
                        {1700, 1000, {-12, -14}, {-34, 14}},
                        {1500, 1000, {-12, -14}, {-34, 14}},
                        {14999, 10000, {-74, -12}, {-54, 4}}};
  for (const Case& c : cases) {
    SetAspect(c.width, c.height);
    StrongRef<TestTown> town(new TestTown("town"));
    AddCamera(town.Get(), "Healer", {100, 200, 300});
    AddCamera(town.Get(), "Gypsy", {-100, -200, 300});
    Link(town.Get());
    EXPECT_EQ(town->GetCloseUpFrame(EmwTown::HEALER)->position,
              (Vyr::Point3D<float>{100 + c.healer.x, 200 + c.healer.y, 300}))
        << c.width << "x" << c.height;
    EXPECT_EQ(town->GetCloseUpFrame(EmwTown::GYPSY)->position,
              (Vyr::Point3D<float>{-100 + c.gypsy.x, -200 + c.gypsy.y, 300}));
    // The unshifted position is kept beside the shifted one.
    EXPECT_EQ(town->GetCloseUpBase(EmwTown::HEALER), (Vyr::Point3D<float>{100, 200, 300}));
    EXPECT_EQ(town->GetCloseUpFrame(EmwTown::BARMAID), nullptr);  // missing frames are skipped
  }
}

TEST_F(EmwTownTest, TownsSeededAlikeDrawAlikeButKeepTheirConstructionDraws) {
  StrongRef<TestTown> first(new TestTown("a"));
  StrongRef<TestTown> second(new TestTown("b"));
  EXPECT_LT(first->GetTownSeed(), 10000u);
  EXPECT_LT(first->missingCrow, 6);
  // The wind timer is drawn during construction. It is remembered here to show that a later seed
  // restarts the draws to come and leaves values already drawn alone.
  const float firstWind = first->windPhaseTimer;
  EXPECT_GE(firstWind, 15.0f);
  EXPECT_LT(firstWind, 30.0f);
  Vyr::ValueProperty* seed = first->GetClass()->FindValueProperty("Town Seed");
  ASSERT_NE(seed, nullptr);
  // One town is seeded by text through its property and the other by the setter, and both ways
  // must lead to the same sequence.
  EXPECT_TRUE(seed->SetText(first.Get(), "42"));
  second->SetTownSeed(42);
  EXPECT_EQ(first->GetTownSeed(), 42u);
  EXPECT_EQ(first->windPhaseTimer, firstWind);
  for (int i = 0; i < 5; ++i) {
    const float a = first->NextUniform();
    EXPECT_EQ(a, second->NextUniform());
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 1.0f);
  }
}

TEST_F(EmwTownTest, RemovingACameraFrameRemovesTheBillboardFramesNamedAfterIt) {
  StrongRef<TestTown> town(new TestTown("town"));
  EmwTownCameraFrame* hero = AddCamera(town.Get(), "Hero", {0, 0, 0});
  EmwTownCameraFrame* gypsy = AddCamera(town.Get(), "Gypsy", {10, 0, 0});
  for (const char* name : {"a", "b"}) {
    EmwTownBillboard* billboard = AddBillboard(town.Get(), name);
    AddFrame(billboard, hero, {0, 0, 100});
    AddFrame(billboard, gypsy, {5, 0, 100});
  }
  Link(town.Get());
  town->SetCameraFrames(gypsy, gypsy, true, 0);
  // Keeps the frame alive past its removal, so that the null target below comes from the town
  // letting go of it and not from the object being gone.
  StrongRef<EmwTownCameraFrame> held(gypsy);
  // The frame is the current source and target and has billboard frames of the same name. All of
  // these have to go with it, or later updates would work with a frame the town no longer has.
  town->RemoveObject(gypsy, EmwTown::CAMERA_FRAMES);
  EXPECT_EQ(town->FindCameraFrame("Gypsy"), nullptr);
  EXPECT_EQ(town->GetTargetFrame(), nullptr);
  for (EmwTownBillboard* billboard : town->Billboards().Members()) {
    ASSERT_EQ(billboard->Frames().Size(), 1u);
    EXPECT_EQ(billboard->Frames().Members().front()->GetName(), "Hero");
    EXPECT_EQ(billboard->GetTargetFrame(), nullptr);
  }
  // The camera still moves between the frames that are left.
  town->SetCameraFrames(hero, hero, true, 0);
  town->Update(0.1f);
}

TEST_F(EmwTownTest, ADisabledTownDoesNotAdvance) {
  StrongRef<TestTown> town(new TestTown("town"));
  EmwTownCameraFrame* a = AddCamera(town.Get(), "A", {0, 0, 0});
  EmwTownCameraFrame* b = AddCamera(town.Get(), "B", {1000, 0, 0});
  Link(town.Get());
  town->AddCameraMove(a, b, 0, 1.0f);
  town->StartNextCameraMove(true);
  town->SetEnabled(false);
  // These updates add up to the full length of the move, so a town that advanced at all would show
  // it.
  for (int i = 0; i < 10; ++i) town->Update(0.1f);
  EXPECT_EQ(town->GetMoveTime(), 0.0f);
  EXPECT_EQ(town->cameraPosition, (Vyr::Point3D<float>{0, 0, 0}));
  EXPECT_EQ(town->GetSceneTime(), 0.0f);
  town->SetEnabled(true);
  town->Update(0.1f);
  // The move goes on from 0 with this one step; the second spent disabled is not made up for.
  EXPECT_FLOAT_EQ(town->GetMoveTime(), 0.1f);
}

TEST_F(EmwTownTest, SortBillboardsOrdersByDepthKeepingEqualDepthsInPlace) {
  StrongRef<TestTown> town(new TestTown("town"));
  // Smaller depths come first in the sorted order. "first" and "second" share a depth and must
  // keep the order in which they were added, or they could swap places from one sort to the next.
  const std::pair<const char*, float> depths[] = {{"far", 300}, {"first", 100}, {"near", 50}, {"second", 100}};
  for (auto [name, z] : depths) AddBillboard(town.Get(), name)->SetPosition({0, 0, z});
  town->SortBillboards();
  std::vector<std::string> order;
  for (EmwTownBillboard* billboard : town->Billboards().Members()) order.push_back(billboard->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"near", "first", "second", "far"}));
}

TEST_F(EmwTownTest, GroupsTakeOnlyTheirMemberClass) {
  StrongRef<TestTown> town(new TestTown("town"));
  // The test holds both objects itself, since a refused insert does not take them over.
  StrongRef<EmwTownCameraFrame> frame(new EmwTownCameraFrame("Hero"));
  StrongRef<EmwTownBillboard> billboard(new EmwTownBillboard("b"));
  EXPECT_LT(town->InsertObject(frame.Get(), EmwTown::BILLBOARDS), 0);
  EXPECT_LT(town->InsertObject(billboard.Get(), EmwTown::CAMERA_FRAMES), 0);
  EXPECT_LT(town->InsertObject(billboard.Get(), EmwTown::EFFECTS_SCREENSPACE), 0);
  EXPECT_EQ(town->Billboards().Size(), 0u);
  EXPECT_EQ(town->CameraFrames().Size(), 0u);
}

// ---- camera moves

class CameraMoveTest : public EmwTownTest {
 protected:
  void SetUp() override {
    EmwTownTest::SetUp();
    town = new TestTown("town");
    for (const char* name : {"Hero", "Forest", "Town Mid", "CrossCut", "CathCloseup1", "CathCloseup2",
                             "CathCloseup3", "Healer", "Barmaid", "Sage", "Gypsy", "Portal", "PreHero"}) {
      // The number of frames already present serves as the index, so every frame gets its own
      // place: "Hero" is at the origin and "Forest" at (100, 10, 1000).
      const float i = float(town->CameraFrames().Size());
      AddCamera(town.Get(), name, {i * 100, i * 10, i * 1000});
    }
    Link(town.Get());
  }
  // Gives null for a name the town does not have.
  EmwTownCameraFrame* Frame(const char* name) { return town->FindCameraFrame(name); }
  StrongRef<TestTown> town;
};

TEST_F(CameraMoveTest, ANegativeDurationIsAPacePerThousandUnits) {
  EmwTownCameraFrame* a = AddCamera(town.Get(), "P1", {0, 0, 0});
  // The frames are 2500 units apart, the square root of 1500² + 2000². At one second per thousand
  // units this takes 2.5 seconds, and at two it takes 5.
  EmwTownCameraFrame* b = AddCamera(town.Get(), "P2", {1500, 2000, 0});
  town->AddCameraMove(a, b, 0, -1.0f);
  town->AddCameraMove(a, b, 0, -2.0f);
  ASSERT_EQ(town->CameraMoves().size(), 2u);
  EXPECT_FLOAT_EQ(town->CameraMoves()[0].duration, 2.5f);
  EXPECT_FLOAT_EQ(town->CameraMoves()[1].duration, 5.0f);
}

TEST_F(CameraMoveTest, AStartTimeStartsTheMovePartWay) {
  town->AddCameraMove(Frame("Hero"), Frame("Forest"), 0.25f, 0.5f);
  EXPECT_TRUE(town->StartNextCameraMove(true));
  // Starting 0.25 seconds into a move of 0.5 gives a factor of 0.5, and half of the way to x = 100
  // is 50. The camera is there as well because the start asks for a snap.
  EXPECT_FLOAT_EQ(town->GetBlendFactor(), 0.5f);
  EXPECT_TRUE(town->IsMoving());
  // The target sits half way already (the factor is the stored one, set before the frames).
  EXPECT_FLOAT_EQ(town->cameraTarget.x, 50.0f);
  EXPECT_FLOAT_EQ(town->cameraPosition.x, 50.0f);
}

TEST_F(CameraMoveTest, PresetSevenJumpsOntoTheHeroAndEndsOnTheNextUpdate) {
  town->PlayCameraPreset(6);  // somewhere else first
  for (int i = 0; i < 60; ++i) town->Update(1.0f / 60);
  town->PlayCameraPreset(7);
  EXPECT_EQ(town->cameraPosition, Frame("Hero")->position);
  EXPECT_TRUE(town->IsMoving());
  // Read after the preset has started, so that the difference counts the end of this one move and
  // nothing played earlier.
  const int done = town->movesDone;
  town->Update(1.0f / 60);
  EXPECT_FALSE(town->IsMoving());
  EXPECT_EQ(town->movesDone, done + 1);
  EXPECT_EQ(town->GetSourceFrame(), Frame("Hero"));
}

TEST_F(CameraMoveTest, PresetFourteenHoldsOneSecondAtTheSecondCloseUp) {
  town->PlayCameraPreset(14);
  ASSERT_EQ(town->CameraMoves().size(), 7u);
  // The hold is an ordinary move from a frame to itself, which keeps the camera in place for as
  // long as it lasts.
  const EmwTown::CameraMove& hold = town->CameraMoves()[2];
  EXPECT_EQ(hold.source, Frame("CathCloseup2"));
  EXPECT_EQ(hold.target, Frame("CathCloseup2"));
  EXPECT_FLOAT_EQ(hold.duration, 1.0f);
  EXPECT_FLOAT_EQ(town->CameraMoves()[6].duration, 3.0f);
  EXPECT_EQ(town->cameraPosition, Frame("CrossCut")->position);  // it snaps to the start
  // Play the queue until the hold is at its head; the camera rests there for a second.
  while (town->CameraMoves().size() > 5) town->Update(1.0f / 60);
  // A running move stays in the queue until it is done. Seven moves less the two before the hold
  // leave five, so the hold is at the head now.
  EXPECT_EQ(town->GetSourceFrame(), Frame("CathCloseup2"));
  EXPECT_EQ(town->GetTargetFrame(), Frame("CathCloseup2"));
  float held = 0;
  while (town->CameraMoves().size() == 5) {
    town->Update(1.0f / 60);
    held += 1.0f / 60;
  }
  // A move can end on an update and not between two, so the measured time may be off by about a
  // frame.
  EXPECT_NEAR(held, 1.0f, 1.5f / 60);
}

TEST_F(CameraMoveTest, AnEmptyQueueSettlesTheSourceOnTheTarget) {
  // Leaves the town part way between two frames with nothing queued, the state that settling has
  // to resolve.
  town->SetCameraFrames(Frame("Hero"), Frame("Forest"), false, 0.3f);
  town->ClearCameraMoves();
  EXPECT_FALSE(town->StartNextCameraMove(false));
  EXPECT_EQ(town->GetSourceFrame(), Frame("Forest"));
  EXPECT_FALSE(town->IsMoving());
  town->PlayCameraPreset(200);  // an unknown preset only settles
  EXPECT_EQ(town->GetSourceFrame(), Frame("Forest"));
}

TEST_F(CameraMoveTest, TheCameraTrailsTheTargetAndRestsOnTheFrameAfterIt) {
  // The preset and one update bring the camera to rest on "Hero", so the move below starts from x
  // = 0 and its target is simply the goal times the factor.
  town->PlayCameraPreset(7);
  town->Update(1.0f / 60);
  town->ClearCameraMoves();
  town->AddCameraMove(town->GetTargetFrame(), Frame("Forest"), 0, 0.5f);
  ASSERT_TRUE(town->StartNextCameraMove(false));
  const Vyr::Point3D<float> goal = Frame("Forest")->position;
  float lastTarget = -1;
  int steps = 0;
  while (town->IsMoving()) {
    town->Update(1.0f / 60);
    ++steps;
    // The last update puts the target on the goal and leaves the factor behind, so the relation
    // between them holds during the move alone.
    if (town->IsMoving()) {
      // Linear in time, and the glide lags behind.
      EXPECT_NEAR(town->cameraTarget.x, goal.x * town->GetBlendFactor(), 1e-3f);
      EXPECT_LT(town->cameraPosition.x, town->cameraTarget.x);
      EXPECT_GT(town->cameraTarget.x, lastTarget);
      lastTarget = town->cameraTarget.x;
    }
  }
  // Half a second is 30 steps of a sixtieth; the sum of rounded steps may fall just short and need
  // one more.
  EXPECT_GE(steps, 30);
  EXPECT_LE(steps, 31);
  EXPECT_EQ(town->cameraTarget, goal);
  EXPECT_LT(town->GetBlendFactor(), 1.0f);  // the factor of the last running frame stays
  EXPECT_GT(town->GetBlendFactor(), 0.95f);
  EXPECT_LT(town->cameraPosition.x, goal.x - 1.0f);  // still gliding
  // The move is over, yet the camera still has to catch up. Four more seconds of updates bring it
  // to rest, so the glide must not depend on a running move.
  for (int i = 0; i < 240; ++i) town->Update(1.0f / 60);
  EXPECT_NEAR(town->cameraPosition.x, goal.x, 0.01f);
  EXPECT_NEAR(town->cameraPosition.z, goal.z, 0.1f);
}

TEST_F(CameraMoveTest, AMissingFrameDropsTheMoveWithAWarningAndTheCameraStays) {
  town->PlayCameraPreset(8);  // "Town Mid" is there
  town->Update(1.0f / 60);
  const Vyr::Point3D<float> before = town->cameraTarget;
  // One missing frame is enough to refuse the whole call: the valid target is not taken over
  // either, and source and camera target stay as they were.
  town->SetCameraFrames(nullptr, Frame("Hero"), true, 0);
  EXPECT_TRUE(log->Contains("EmwTown::SetCameraFrames -> missing camera frame, the camera stays"));
  EXPECT_EQ(town->cameraTarget, before);
  EXPECT_EQ(town->GetSourceFrame(), Frame("Town Mid"));
  town->AddCameraMove(Frame("Hero"), town->FindCameraFrame("Nowhere"), 0, 0.5f);
  EXPECT_TRUE(log->Contains("EmwTown::AddCameraMove -> missing camera frame, the move is dropped"));
  EXPECT_TRUE(town->CameraMoves().empty());
  // A preset whose middle frame is missing plays the moves it has.
  town->RemoveObject(Frame("Forest"), EmwTown::CAMERA_FRAMES);
  town->PlayCameraPreset(0);
  EXPECT_TRUE(town->CameraMoves().empty());
  EXPECT_FALSE(town->IsMoving());
}

TEST_F(CameraMoveTest, IsAtTownMidAsksTheSourceFrame) {
  EXPECT_FALSE(town->IsAtTownMid());  // at "Hero"
  // No update is needed for the change, because the preset sets the source frame as it starts.
  town->PlayCameraPreset(8);
  EXPECT_TRUE(town->IsAtTownMid());
}

// ---- people

TEST_F(EmwTownTest, ANodWithoutAnAnimationWaitsOneSecond) {
  StrongRef<TestTown> town(new TestTown("town"));
  // With no animation to take a length from, the idle timer falls back to one second, which the
  // next update counts down: 1.0 - 0.6 = 0.4.
  town->PlayNod(EmwTown::SAGE);
  EXPECT_FLOAT_EQ(town->GetIdleTimer(EmwTown::SAGE), 1.0f);
  town->Update(0.6f);
  EXPECT_FLOAT_EQ(town->GetIdleTimer(EmwTown::SAGE), 0.4f);
  // A number outside the known people must be ignored and must not reach the timers.
  town->PlayNod(9);  // no such person
}

TEST_F(EmwTownTest, HouseFadesRampOnlyWhileOpen) {
  StrongRef<TestTown> town(new TestTown("town"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(town->GetOpenFade(i), 0.0f);
  town->Update(0.5f);
  EXPECT_EQ(town->GetGlowPulse(EmwTown::CHANNEL_CATHEDRAL), 0.0f);
  // The scene time shows that the update did run, so the pulse stayed at 0 because the house is
  // closed and not because nothing advanced.
  EXPECT_FLOAT_EQ(town->GetSceneTime(), 0.5f);
}

}  // namespace
