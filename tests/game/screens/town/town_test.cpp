/*
 * Checks how the game's town is loaded, how its camera moves and how clicks on hero widgets are
 * reported. File tests serialize a town or another object tree, put the bytes into an in-memory
 * package under DskTown::kTownFile and read them back through DskTown::Load. WriteTownFile builds
 * the full scene with cameras, cathedral and heroes, and it must run before Load. Click
 * coordinates come from the billboard's projection, so the click test also draws a frame before it
 * feeds input and updates the town. Two smaller tests skip the files and drive the billboard's
 * reader or the input state directly.
 */
#include "game/screens/town/town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dungeon/town/town_cathedral_billboard.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/animation.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/town/town_char_billboard.h"
#include "tests/dungeon/town/byte_feed.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using VyrTest::SaveObjectTree;

// The town's camera list holds the frame after the insert, so the returned pointer is good only as
// long as the town keeps it.
EmwTownCameraFrame* AddCamera(EmwTown* town, const std::string& name, Vyr::Point3D<float> at) {
  auto* frame = new EmwTownCameraFrame(name);
  frame->position = at;
  town->InsertObject(frame, EmwTown::CAMERA_FRAMES, 1);
  return frame;
}

class DskTownTest : public RenderTest::RendererTest {
 protected:
  // The base class has to run first, because the package is inserted into its root. If Start
  // fails, the assertion leaves this method with package still null; GoogleTest then skips the
  // test body but still runs TearDown, which therefore does not touch package.
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    package = new VyrTest::MemoryPackage("test files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  // The town and the portraits are let go before the base class takes the renderer down, so they
  // are never destroyed after it.
  void TearDown() override {
    town.Reset();
    people_.clear();
    RendererTest::TearDown();
  }
  // The StrongRef takes a reference of its own, so the one that came with the raw pointer is given
  // back and the result is not leaked. A refused file gives null, and then there is nothing to
  // release.
  StrongRef<DskTown> Load() {
    StrongRef<DskTown> loaded(DskTown::Load());
    if (loaded) loaded->Release();  // the reference Load gave us
    return loaded;
  }
  // Only the size differs from the fixture's settings; the root is initialized again with the rest
  // unchanged.
  void SetScreen(int width, int height) {
    Vyr::GraphicsSettings settings = Settings();
    settings.width = width;
    settings.height = height;
    ASSERT_TRUE(root->VyrInit(settings));
  }
  // A town file with the frames the game names, a cathedral and the characters billboard with three
  // hero widgets.
  void WriteTownFile() {
    StrongRef<DskTown> saved(new DskTown("painted town"));
    const char* names[] = {"Hero", "Select Char", "Create Char", "Town Mid", "Town Mid 1610", "Zoom Out",
                           "Intro1", "Intro2", "Intro3", "Intro4", "Intro5", "Intro6"};
    float x = 0;
    // The step is added before use, so Hero stands at x = 1000, Select Char at 2000 and Intro6 at
    // 12000. No two frames share a position, which lets a test tell from cameraPosition alone
    // which frame was reached.
    for (const char* name : names) AddCamera(saved.Get(), name, {x += 1000, 0, 0});
    saved->InsertObject(new EmwTownCathedralBillboard("cath_bill_3"), EmwTown::BILLBOARDS, 1);
    auto* characters = new DskTownCharBillboard(DskTown::kCharactersBillboard);
    // The billboard gets one frame per town camera, tied to it as its master, so it has a
    // placement whichever view the camera is at.
    for (EmwTownCameraFrame* camera : saved->CameraFrames().Members()) {
      auto* frame = new EmwTownBillboardFrame("f");
      frame->SetMasterFrame(camera);
      frame->position = {0, 0, 1000};
      characters->InsertObject(frame, EmwTownBillboard::FRAMES, 1);
    }
    for (int i = 0; i < 3; ++i) {
      auto* widget = new DskCharacterWidget("hero_" + std::to_string(i));
      // The widgets land at x = -1200, 0 and 1200 and are 200 wide, so they cannot overlap and a
      // click at the centre of one hits no other.
      widget->SetPosition({float(i) * 1200 - 1200, -200, 0});
      widget->SetSize({200, 400});
      characters->InsertObject(widget, DskTownCharBillboard::WIDGETS, 1);
    }
    saved->InsertObject(characters, EmwTown::BILLBOARDS, 1);
    package->Put(DskTown::kTownFile, SaveObjectTree(saved.Get()));
  }
  // A portrait the widgets can show.
  void MakePortrait(const std::string& file) {
    // The object is named after the file path that a test later gives to SetAnimObjPath, so the
    // manager already has a portrait under that name and no file is needed.
    StrongRef<Vyr::AnimObj> portrait(new Vyr::AnimObj(file));
    auto* idle = new Vyr::Animation("idle");
    portrait->InsertObject(idle, Vyr::AnimObj::ANIMATIONS, 1);
    Vyr::AnimObjManager::Instance()->InsertObject(portrait.Get());
    people_.push_back(portrait);
  }
  // Draws the town once, so that clicks are projected with its camera.
  void DrawOnce() {
    // A fatal assertion leaves only this helper: if rendering cannot begin the test is marked
    // failed, but its body goes on after the call.
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    town->Render(0);
    DX8::FlushBatch(false);
    DX8::EndRendering();
  }

  // Not owned here; the root's package list holds it after SetUp.
  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<DskTown> town;
  // Keeps the portraits made by MakePortrait alive until TearDown.
  std::vector<StrongRef<Vyr::AnimObj>> people_;
};

// A missing file is no error for the caller: Load still returns a usable town with the default
// name and only logs the failed open. The second half checks which fields belong to the record.
TEST_F(DskTownTest, TheTownFileRoundTripsItsAtmosphereAndAMissingFileGivesAnEmptyTown) {
  StrongRef<DskTown> missing = Load();
  ASSERT_NE(missing.Get(), nullptr);
  EXPECT_EQ(missing->GetName(), "town");
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file data\\town.vyr in any package"));
  EXPECT_EQ(DskTown::FindCharactersObject(), nullptr);
  missing->ResetToCharacterSelect();  // no frames, no billboard: nothing to do
  // The empty town goes away before another is made, so that Instance() at the end can only mean
  // the loaded one.
  missing.Reset();

  StrongRef<DskTown> saved(new DskTown("painted town"));
  // Every atmosphere field gets a different value, so a reader and writer that disagree on the
  // order of two fields would be noticed.
  saved->windSpeed = 4.5f;
  saved->hurricaneSpeed = 9.0f;
  saved->windNoiseScale = 0.25f;
  saved->treeSkewMin = -0.5f;
  saved->treeSkewMax = 0.75f;
  saved->fogColor = 0xFF102030u;
  saved->clipping = true;  // not part of the record
  package->Put(DskTown::kTownFile, SaveObjectTree(saved.Get()));
  saved.Reset();

  town = Load();
  ASSERT_NE(town.Get(), nullptr);
  EXPECT_EQ(town->windSpeed, 4.5f);
  EXPECT_EQ(town->hurricaneSpeed, 9.0f);
  EXPECT_EQ(town->windNoiseScale, 0.25f);
  EXPECT_EQ(town->treeSkewMin, -0.5f);
  EXPECT_EQ(town->treeSkewMax, 0.75f);
  EXPECT_EQ(town->fogColor, 0xFF102030u);
  EXPECT_FALSE(town->clipping);
  // Nothing in this test sets seasonal, so this is the value a town has without help from the
  // file.
  EXPECT_TRUE(town->seasonal);
  EXPECT_EQ(DskTown::Instance(), town.Get());
}

// The class of the root record is checked first, which is why Instance() is still null after the
// refusal. A town record with a wrong version gets further and fails with a different message.
TEST_F(DskTownTest, AFileWhoseRootIsNoTownIsRefusedBeforeATownIsMade) {
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("not a town"));
  package->Put(DskTown::kTownFile, SaveObjectTree(frame.Get()));
  EXPECT_EQ(Load().Get(), nullptr);
  EXPECT_EQ(DskTown::Instance(), nullptr);
  EXPECT_TRUE(log->Contains(" E. ") && log->Contains("DskTown::Load -> data\\town.vyr does not hold a town (GUIFrame)"));

  // A town record of another version does not load either.
  StrongRef<DskTown> saved(new DskTown("town"));
  std::vector<uint8_t> bytes = SaveObjectTree(saved.Get());
  saved.Reset();
  // The version byte comes right before the wind speed (a town without children).
  float wind = 3.0f;
  // The saved town's wind speed was never set, so the search relies on 3.0 being the value a new
  // town starts with. The bytes are taken in the machine's own order and must match the order in
  // the file.
  std::vector<uint8_t> windBytes(4);
  std::memcpy(windBytes.data(), &wind, 4);
  auto windAt = std::search(bytes.begin(), bytes.end(), windBytes.begin(), windBytes.end());
  ASSERT_NE(windAt, bytes.end());
  // Confirms that the match really is the wind speed behind its version byte, and not the same
  // four bytes elsewhere, before that byte is overwritten.
  ASSERT_EQ(*(windAt - 1), EmwTown::kVersion);
  *(windAt - 1) = 2;
  package->Put(DskTown::kTownFile, bytes);
  EXPECT_EQ(Load().Get(), nullptr);
  EXPECT_TRUE(log->Contains("DskTown::Load -> could not read the town from data\\town.vyr"));
}

TEST_F(DskTownTest, TheLoadedTownOpensTheCathedralAtTheCharacterSelectView) {
  WriteTownFile();
  town = Load();
  ASSERT_NE(town.Get(), nullptr);
  // Nothing moves the camera between Load and this check, so loading itself must have put it at
  // this frame, which WriteTownFile placed at x = 2000.
  EXPECT_EQ(town->GetSourceFrame(), town->FindCameraFrame("Select Char"));
  EXPECT_EQ(town->cameraPosition, town->FindCameraFrame("Select Char")->position);
  ASSERT_NE(EmwTownCathedralBillboard::Instance(), nullptr);
  EXPECT_TRUE(EmwTownCathedralBillboard::Instance()->opened);
  DskTownCharBillboard* characters = DskTown::FindCharactersObject();
  ASSERT_NE(characters, nullptr);
  ASSERT_EQ(characters->Widgets().size(), 3u);
  EXPECT_EQ(characters->Widgets()[0]->GetName(), "hero_0");  // the file keeps their order
}

TEST_F(DskTownTest, TheTownsMiddleViewDependsOnTheScreenShape) {
  WriteTownFile();
  town = Load();
  ASSERT_NE(town.Get(), nullptr);
  // The width to height ratios are about 1.78, 1.6 and 1.33; only the widest uses the plain frame,
  // the other two share the 1610 one.
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{1920, 1080}, "Town Mid"}, {{1680, 1050}, "Town Mid 1610"}, {{1024, 768}, "Town Mid 1610"}};
  for (const auto& [screen, frame] : cases) {
    // The size has to be set before the move is asked for, because the target frame is already
    // fixed in the queued move.
    SetScreen(screen.first, screen.second);
    EXPECT_TRUE(town->MoveCameraTo(DskTown::TOWN_MID));
    ASSERT_EQ(town->CameraMoves().size(), 1u);
    EXPECT_EQ(town->CameraMoves().front().target->GetName(), frame) << screen.first;
    EXPECT_FLOAT_EQ(town->CameraMoves().front().duration, 0.5f);
    // Forty steps of 1/60 s make about 0.67 s, more than the 0.5 s move, so the queue is empty
    // again for the next case. The last case asks for the frame the camera is already at and still
    // queues one move.
    for (int i = 0; i < 40; ++i) town->Update(1.0f / 60);
    EXPECT_EQ(town->GetSourceFrame()->GetName(), frame);
  }
  // The intro path snaps to its first frame and paces its long legs.
  EXPECT_TRUE(town->MoveCameraTo(DskTown::INTRO));
  // Of the six intro frames the first is taken at once, which leaves five moves between
  // neighbours.
  ASSERT_EQ(town->CameraMoves().size(), 5u);
  EXPECT_EQ(town->cameraPosition, town->FindCameraFrame("Intro1")->position);
  EXPECT_FLOAT_EQ(town->CameraMoves()[0].duration, 1.0f);
  EXPECT_FLOAT_EQ(town->CameraMoves()[2].duration, 1.0f);
  EXPECT_FLOAT_EQ(town->CameraMoves()[4].duration, 0.3f);
  EXPECT_FALSE(town->MoveCameraTo(9));
}

// The reported index skips widgets without a portrait. Only widgets 0 and 2 get one here, so a
// click on widget 2 is reported as index 1.
TEST_F(DskTownTest, ClicksOnShownHeroesReportTheirIndexAmongTheShownOnes) {
  WriteTownFile();
  MakePortrait("animations\\hero.anim");
  town = Load();
  ASSERT_NE(town.Get(), nullptr);
  DskTownCharBillboard* characters = DskTown::FindCharactersObject();
  ASSERT_NE(characters, nullptr);
  characters->Widgets()[0]->SetAnimObjPath("animations\\hero.anim");
  characters->Widgets()[2]->SetAnimObjPath("animations\\hero.anim");
  ASSERT_FALSE(characters->Widgets()[2]->GetAnimObjPath().empty());
  DrawOnce();

  struct Observer : Vyr::Object {
    Observer() : Vyr::Object("observer") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // The cast is unchecked, so this observer may only be added to an object that sends it
      // nothing but click events.
      auto* click = static_cast<DskTownCharClickEvent*>(event);
      seen.push_back((click->IsRight() ? "right " : "left ") + std::to_string(click->index));
      return 1;
    }
    std::vector<std::string> seen;
  };
  StrongRef<Observer> observer(new Observer);
  characters->AddObserver(observer.Get());
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  Vyr::InputState& input = root->GetInputState();
  auto clickOn = [&](int widget, bool left, bool right) {
    const Vyr::GUIRect r = characters->ScreenRect(characters->Widgets()[size_t(widget)]);
    input.cursorX = int((r.left + r.right) / 2);
    input.cursorY = int((r.top + r.bottom) / 2);
    // Both buttons are written on every call, so each update sees a fresh press and no release has
    // to be played in between.
    input.keys[1] = left ? Vyr::KEY_PRESSED : 0;
    input.keys[2] = right ? Vyr::KEY_PRESSED : 0;
    town->Update(1.0f / 60);
  };
  clickOn(2, true, false);
  clickOn(0, false, true);
  clickOn(2, true, true);  // both: only the left is reported
  clickOn(1, true, false);  // shows no hero
  input.blocked = 1;
  clickOn(0, true, false);
  input.blocked = 0;
  // Five clicks give three reports: widget 2 is shown hero 1, widget 0 is shown hero 0, and the
  // double press counts once as left. The widget without a portrait and the blocked click add
  // nothing.
  EXPECT_EQ(observer->seen, (std::vector<std::string>{"left 1", "right 0", "left 1"}));

  // Back at the character-select view the shown heroes fade out.
  town->ResetToCharacterSelect();
  EXPECT_EQ(town->GetSourceFrame(), town->FindCameraFrame("Select Char"));
  // A pending swap to an empty path is how a widget goes from its hero to showing none.
  EXPECT_TRUE(characters->Widgets()[0]->IsSwapPending());
  EXPECT_TRUE(characters->Widgets()[0]->GetRequestedPath().empty());
}

TEST_F(DskTownTest, TheCharacterBillboardChecksItsOwnVersionBeforeTheBillboards) {
  StrongRef<DskTownCharBillboard> billboard(new DskTownCharBillboard("dsk_characters"));
  // The first byte is the billboard's own version and the second that of the base billboard. 0 and
  // 2 are refused although the base byte is good, and {1, 2} fails on the base alone. One
  // billboard is used throughout, so a refused read must not spoil a later one.
  for (uint8_t version : {uint8_t(0), uint8_t(2)}) {
    StrongRef<TownTest::ByteFeed> feed(new TownTest::ByteFeed({version, 1}));
    EXPECT_FALSE(billboard->Serialize(feed.Get()));
  }
  StrongRef<TownTest::ByteFeed> wrongBase(new TownTest::ByteFeed({1, 2}));
  EXPECT_FALSE(billboard->Serialize(wrongBase.Get()));
  StrongRef<TownTest::ByteFeed> good(new TownTest::ByteFeed({1, 1}));
  EXPECT_TRUE(billboard->Serialize(good.Get()));
}

TEST_F(DskTownTest, ClicksCountOnlyAsTheLeftButtonGoesDownUnblocked) {
  town = new DskTown("town");
  Vyr::InputState& input = root->GetInputState();
  EXPECT_FALSE(town->IsClickAllowed());
  input.keys[1] = Vyr::KEY_HELD;
  EXPECT_FALSE(town->IsClickAllowed());
  // The two values are separate bits: held alone is an old press and does not count, while pressed
  // together with held is the moment the button goes down.
  input.keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  EXPECT_TRUE(town->IsClickAllowed());
  input.blocked = 1;
  EXPECT_FALSE(town->IsClickAllowed());
}

}  // namespace
