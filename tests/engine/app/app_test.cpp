/*
 * Drives an App and its transitions through Update with chosen time steps and checks the order of
 * what they do. The layers and the recording renderer append plain strings to one shared event
 * list, so the position of an entry shows when an update, a clear or a draw took place. Tests
 * clear that list between frames when only the later frame matters. The app also sits in the
 * root's update group, which keeps it alive, but the tests call its Update directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/simple_group_object.h"
#include "engine/app/fade_transition.h"
#include "engine/app/transition.h"
#include "tests/engine/app/recording_renderer.h"
#include "tests/support/fresh_root.h"

namespace {

using Events = std::vector<std::string>;

// A layer that records its updates and draws, and can act during its update.
class Layer : public Vyr::AppObject {
 public:
  // Keeps a reference to the list, so the list must outlive the layer. The fixture's TearDown
  // releases the root's objects while its members still exist.
  Layer(const std::string& name, Events& events) : AppObject(name), events_(events) {}
  int Update(Vyr::VyrTime) override {
    events_.push_back("update " + GetName());
    // Sampled during the update, because a transition may block input just for that time.
    sawKey = Vyr::Root::Get()->GetInputState().IsKeyPressed('K');
    // Runs after the event is recorded, so a callback that changes the layer list cannot hide this
    // layer's own update.
    if (onUpdate) onUpdate();
    return 1;
  }
  int Render(Vyr::VyrTime) override {
    events_.push_back("render " + GetName());
    return 1;
  }
  std::function<void()> onUpdate;
  bool sawKey = false;

 private:
  Events& events_;
};

class AppTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    settings.width = 1280;
    settings.height = 720;
    // The design size differs from the screen size, so 800 and 600 in the expected events show
    // that the app draws in design coordinates.
    settings.designWidth = 800;
    settings.designHeight = 600;
    root->VyrInit(settings);
    Vyr::SetAppRenderer(&renderer);
    app = new Vyr::App("app");
    root->InsertObject(app, Vyr::Root::UPDATE, 1);
  }
  void TearDown() override {
    // The root goes first, so that its objects are released while the renderer and the GUI hooks
    // are still bound.
    FreshRootTest::TearDown();
    Vyr::SetAppRenderer(nullptr);
    Vyr::GetAppGuiHooks() = Vyr::AppGuiHooks{};
  }
  // With flags 1 the layer goes to the end of the list, with 0 to the front. Updates run from the
  // front and drawing from the end, so the first layer in the list is drawn on top.
  Layer* AddLayer(const std::string& name, uint32_t flags = 1) {
    auto* layer = new Layer(name, events);
    app->InsertObject(layer, Vyr::App::ACTIVE_LAYERS, flags);
    return layer;
  }
  // A missing event gives events.size(). EXPECT_LT(a, b) therefore fails when a is missing, but
  // passes when only b is.
  size_t IndexOf(const std::string& event) const {
    return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
  }
  // Compares only the start of each event, so "quad" finds a quad with whatever coordinates.
  bool Has(const std::string& prefix) const {
    return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  // Writes the key state directly. It stays freshly pressed until the input state is updated.
  void PressKey(int key) {
    auto& k = root->GetInputState().keys[key];
    k = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  }

  Events events;
  // Declared after events, because it is constructed with that list.
  VyrTest::RecordingAppRenderer renderer{events};
  Vyr::App* app = nullptr;
};

TEST_F(AppTest, AFrameUpdatesThenPresentsThePreviousFrameThenDrawsBackToFront) {
  AddLayer("back");
  AddLayer("front", 0);  // inserted at the front: updated first, drawn last
  app->Update(0.02f);
  Events first = events;
  EXPECT_EQ(IndexOf("end"), events.size());  // nothing open yet, nothing to present
  EXPECT_LT(IndexOf("update front"), IndexOf("update back"));
  EXPECT_LT(IndexOf("update back"), IndexOf("postprocess"));
  EXPECT_LT(IndexOf("postprocess"), IndexOf("begin"));
  EXPECT_LT(IndexOf("begin"), IndexOf("mode 1"));
  EXPECT_LT(IndexOf("mode 1"), IndexOf("projection 0 0 800 600 0.5"));
  EXPECT_LT(IndexOf("render back"), IndexOf("render front"));
  EXPECT_LT(IndexOf("clear ff000000"), IndexOf("render back")) << "nothing of the last frame shows through";
  EXPECT_TRUE(app->IsFrameOpen());

  // The first frame was left open. The next Update ends it after the layer updates and before it
  // begins a new one.
  events.clear();
  app->Update(0.02f);
  EXPECT_LT(IndexOf("update back"), IndexOf("end"));
  EXPECT_LT(IndexOf("end"), IndexOf("begin"));
}

TEST_F(AppTest, WithoutLayersTheFrameIsStillClearedToBlack) {
  app->Update(0.02f);
  EXPECT_TRUE(Has("clear ff000000"));
}

TEST_F(AppTest, ALostDeviceSkipsTheDrawingButNotTheUpdate) {
  AddLayer("layer");
  renderer.deviceLost = true;
  app->Update(0.02f);
  EXPECT_TRUE(Has("update layer"));
  EXPECT_FALSE(Has("render layer"));
  EXPECT_FALSE(app->IsFrameOpen());
  events.clear();
  app->Update(0.02f);
  EXPECT_FALSE(Has("end"));  // no frame was opened to present
}

TEST_F(AppTest, RemovingALayerDuringTheUpdateEndsTheUpdatesButNotTheDrawing) {
  Layer* first = AddLayer("first");
  Layer* second = AddLayer("second");
  Layer* third = AddLayer("third");
  // The removal happens while the app walks its layers. The walk stops there, so second misses
  // this update although it is still in the list, and drawing then uses the list as it now stands.
  first->onUpdate = [&] { app->RemoveObject(third); };
  app->Update(0.02f);
  EXPECT_TRUE(Has("update first"));
  EXPECT_FALSE(Has("update second"));
  EXPECT_TRUE(Has("render second"));
  EXPECT_TRUE(Has("render first"));
  (void)second;
}

TEST_F(AppTest, IdleLayersAreNeitherUpdatedNorDrawn) {
  auto* idle = new Layer("idle", events);
  app->InsertObject(idle, Vyr::App::IDLE_LAYERS);
  app->Update(0.02f);
  EXPECT_FALSE(Has("update idle"));
  EXPECT_FALSE(Has("render idle"));
}

TEST_F(AppTest, TheSoftwareCursorIsDrawnOverTheWindowUnlessThePadAloneIsUsed) {
  auto& input = root->GetInputState();
  input.cursorX = 100;
  input.cursorY = 50;
  app->Update(0.02f);
  EXPECT_FALSE(Has("quad"));  // the cursor is not over the window
  root->OnAppEvent(5, 1, 0);
  ASSERT_TRUE(root->IsCursorOverWindow()) << "the root takes the cursor-over-window event";
  events.clear();
  int mouseUpdates = 0;
  // A lambda without captures can reach only static data, so the local count is passed through a
  // static pointer that is set on each run.
  static int* counter = nullptr;
  counter = &mouseUpdates;
  Vyr::GetAppGuiHooks().UpdateMousePosition = [] { ++*counter; };
  app->Update(0.02f);
  EXPECT_EQ(mouseUpdates, 1);
  // The first quad is the shadow: the arrow moved by -1 and +2, so 100,50 becomes 99,52, in
  // half-transparent black. It must be drawn first or it would cover the arrow.
  EXPECT_TRUE(Has("quad 99,52 109,72 104,72 99,77 80000000 80000000"));
  EXPECT_TRUE(Has("quad 100,50 110,70 105,70 100,75 ffffffff ff00ff00"));
  EXPECT_LT(IndexOf("quad 99,52 109,72 104,72 99,77 80000000 80000000"),
            IndexOf("quad 100,50 110,70 105,70 100,75 ffffffff ff00ff00"));
  events.clear();
  input.padMode = 1;
  app->Update(0.02f);
  EXPECT_FALSE(Has("quad"));
  // One cursor user brings the cursor back although the pad mode is still on. The list is not
  // cleared here, but the check above proved that it held no quad yet.
  input.cursorUsers = 1;
  app->Update(0.02f);
  EXPECT_TRUE(Has("quad"));
}

TEST_F(AppTest, TheStatsOverlayTogglesOnF11AndColoursTheFrameRate) {
  // The cases sit on both sides of each limit: 55 and above is plain, 30 to 54 is yellow and 29 or
  // less is red.
  struct Case {
    int frames;
    const char* text;
  } cases[] = {{60, "fps 60"}, {55, "fps 55"}, {54, "fps \\^FFFF00" "54\\^^"}, {30, "fps \\^FFFF00" "30\\^^"},
               {29, "fps \\^FF0000" "29\\^^"}};
  PressKey(Vyr::App::kStatsKey);
  app->Update(0.0f);
  EXPECT_TRUE(app->IsStatsOn());
  // Ends the fresh press. Otherwise F11 would still count as pressed in the next frame and toggle
  // the overlay off again.
  root->GetInputState().Update(0);
  for (const Case& c : cases) {
    app->Update(1.0f);  // closes the running second
    // For 60 frames this runs 59 updates of no length, and the one-second update after them is the
    // sixtieth.
    for (int i = 0; i < c.frames - 1; ++i) app->Update(0.0f);
    app->Update(1.0f);  // the frame that completes this second
    EXPECT_EQ(app->GetFps(), c.frames);
    // Only the first line is compared, because the memory figure after it varies between runs.
    EXPECT_EQ(Vyr::App::StatsText().substr(0, Vyr::App::StatsText().find('\n')), c.text) << c.frames;
    EXPECT_NE(Vyr::App::StatsText().find("\nmem "), std::string::npos);
  }
  events.clear();
  app->Update(0.0f);
  // Has compares a prefix, so the text that follows these values is left open.
  EXPECT_TRUE(Has("text 600 5 795 200 1 ffffffff 1.2 "));
  PressKey(Vyr::App::kStatsKey);
  app->Update(0.0f);
  EXPECT_FALSE(app->IsStatsOn());
}

TEST_F(AppTest, TooltipsAreCreatedDrawnAfterTheLayersAndDeleted) {
  // Hides the fixture's own log inside this test; here it is the event list, reachable from the
  // hooks.
  static Events* log = nullptr;
  log = &events;
  static int tooltips = 0;
  auto& gui = Vyr::GetAppGuiHooks();
  gui.EnsureDrawer = [] { log->push_back("drawer"); };
  gui.ReleaseDrawers = [] { log->push_back("release drawers"); };
  // The address of a static serves as the handle, so the draw and delete hooks can tell whether
  // they get the same pointer back.
  gui.CreateTooltips = []() -> void* { return &tooltips; };
  gui.UpdateAndDrawTooltips = [](void* t) { log->push_back(t == &tooltips ? "tooltips" : "wrong tooltips"); };
  gui.DeleteTooltips = [](void* t) { log->push_back(t == &tooltips ? "delete tooltips" : "wrong delete"); };
  // The fixture's app was built before these hooks were bound, so a second one is needed to see
  // the calls made on construction.
  Vyr::StrongRef<Vyr::App> second(new Vyr::App("second"));
  EXPECT_TRUE(Has("drawer"));
  auto* layer = new Layer("layer", events);
  second->InsertObject(layer, Vyr::App::ACTIVE_LAYERS);
  second->Update(0.02f);
  EXPECT_LT(IndexOf("render layer"), IndexOf("tooltips"));
  // Drops the reference that kept this app alive, so its clean-up runs here and can be checked.
  second.Reset();
  EXPECT_TRUE(Has("release drawers"));
  EXPECT_TRUE(Has("delete tooltips"));
}

TEST_F(AppTest, ABackgroundWithAlphaFillsTheWholeScreenUnderTheObjects) {
  Vyr::StrongRef<Vyr::SimpleGroupObject> group(new Vyr::SimpleGroupObject("group"));
  auto* child = new Layer("child", events);
  group->InsertObject(child);
  group->Render(0);
  EXPECT_FALSE(Has("fill"));  // alpha 0 by default
  EXPECT_EQ(group->background, Vyr::Color(0x80, 0x80, 0x80, 0));
  // Color takes alpha last while the event prints it first: (1, 2, 3, 4) becomes 04010203.
  group->background = Vyr::Color(1, 2, 3, 4);
  events.clear();
  group->Render(0);
  EXPECT_EQ(events, (Events{"fill 1 04010203", "render child"}));
  group->Update(0);
  EXPECT_TRUE(Has("update child"));
  ASSERT_NE(Vyr::Class::FindClass("SimpleGroupObject"), nullptr);
  EXPECT_NE(Vyr::SimpleGroupObject::StaticClass()->FindValueProperty("Background"), nullptr);
  EXPECT_NE(Vyr::Cast<Vyr::IDuplicatable>(group.Get()), nullptr);
}

class TransitionTest : public AppTest {};

TEST_F(TransitionTest, ASlideOfOneSecondInStepsOfPointFourHandsOverOnTheThirdUpdate) {
  auto* transition = new Vyr::Transition(1.0f, "slide");
  auto* from = new Layer("from", events);
  auto* to = new Layer("to", events);
  transition->InsertObject(from, Vyr::Transition::FROM);
  transition->InsertObject(to, Vyr::Transition::TO);
  // Holds the layer after the transition drops it, so that its parent count can still be read.
  Vyr::StrongRef<Layer> keepFrom(from);
  app->InsertObject(transition, Vyr::App::ACTIVE_LAYERS);

  app->Update(0.4f);
  EXPECT_LT(IndexOf("update to"), IndexOf("update from"));
  // e = EaseInOutQuad(0.4) = 0.32: "To" comes in from the left, "From" goes out to the right.
  EXPECT_LT(IndexOf("translate -544 0"), IndexOf("render to"));
  // Both offsets use the design width: "To" stands at 800 * (0.32 - 1) = -544 and "From" at 800 *
  // 0.32 = 256.
  EXPECT_LT(IndexOf("translate 256 0"), IndexOf("render from"));
  EXPECT_TRUE(Has("clip 0 0 800 600"));
  // That makes 0.8 s, short of the full second. The third step reaches 1.2 s, and "To" is moved
  // into the app in time to be drawn in that same frame.
  app->Update(0.4f);
  EXPECT_NE(app->FindObject("slide"), nullptr);
  events.clear();
  app->Update(0.4f);
  EXPECT_EQ(app->FindObject("slide"), nullptr);
  EXPECT_EQ(app->FindObject("to"), to);
  EXPECT_EQ(from->GetParentCount(), 0u);  // without a source target the "From" children are dropped
  EXPECT_TRUE(Has("render to"));
}

TEST_F(TransitionTest, ChildrenSeeNoInputWhileTheTransitionRuns) {
  auto* transition = new Vyr::Transition(1.0f, "slide");
  auto* to = new Layer("to", events);
  transition->InsertObject(to, Vyr::Transition::TO);
  auto* outside = AddLayer("outside");
  // Inserted at the front, so it updates before outside. That outside sees the key shows that the
  // block is lifted again within the frame.
  app->InsertObject(transition, Vyr::App::ACTIVE_LAYERS, 0);
  PressKey('K');
  app->Update(0.1f);
  EXPECT_FALSE(to->sawKey);
  EXPECT_TRUE(outside->sawKey);
  auto& input = root->GetInputState();
  EXPECT_EQ(input.blocked, 0);
  EXPECT_EQ(input.autoUnblock, 1);
}

TEST_F(TransitionTest, WithNowhereToGoTheChildrenStayAndAWarningIsLogged) {
  Vyr::StrongRef<Vyr::Transition> transition(new Vyr::Transition(0.5f, "orphan"));
  auto* to = new Layer("to", events);
  transition->InsertObject(to, Vyr::Transition::TO);
  // One step passes the whole 0.5 s. The transition has no parent and no target, so the children
  // stay where they are instead of being lost.
  transition->Update(1.0f);
  EXPECT_TRUE(log->Contains("Transition::Finish -> Can not find object to insert TRANS_TO children..."));
  EXPECT_EQ(transition->FindObject("to"), to);
}

TEST_F(TransitionTest, AFadeCoversFromThenUncoversToWithAMidpointBetween) {
  struct Fade : Vyr::FadeTransition {
    using FadeTransition::FadeTransition;
    void OnMidpoint() override { ++midpoints; }
    int midpoints = 0;
  };
  auto* fade = new Fade("fade");
  auto* from = new Layer("from", events);
  auto* to = new Layer("to", events);
  fade->InsertObject(from, Vyr::Transition::FROM);
  fade->InsertObject(to, Vyr::Transition::TO);
  // Stands in the idle list, so "From" is neither updated nor drawn once it has been handed back
  // to it.
  auto* source = new Vyr::SimpleGroupObject("source");
  app->InsertObject(source, Vyr::App::IDLE_LAYERS);
  fade->sourceTarget = source;
  app->InsertObject(fade, Vyr::App::ACTIVE_LAYERS);
  // Half of this covers "From" and half uncovers "To". The steps below reach 0.25, 1.0, 1.5 and
  // 2.0 s.
  EXPECT_FLOAT_EQ(fade->duration, 2.0f);

  app->Update(0.25f);  // E(0.25) = 0.125: cover alpha 31
  EXPECT_TRUE(Has("update from"));
  // 0.125 * 255 = 31.875 is cut to 31, which is the 1f in front of the black.
  EXPECT_TRUE(Has("fill 0 1f000000"));
  EXPECT_LT(IndexOf("render from"), IndexOf("fill 0 1f000000"));
  EXPECT_FALSE(Has("render to"));
  events.clear();
  // At 1.0 s the second half begins: only "To" is updated and drawn, still under a full cover, so
  // the swap itself cannot be seen.
  app->Update(0.75f);  // crosses the fade-out time
  EXPECT_EQ(fade->midpoints, 1);
  EXPECT_FALSE(Has("update from"));
  EXPECT_TRUE(Has("update to"));
  EXPECT_TRUE(Has("fill 0 ff000000"));
  EXPECT_TRUE(Has("render to"));
  events.clear();
  app->Update(0.5f);  // E(0.5) = 0.5: alpha 127
  EXPECT_TRUE(Has("fill 0 7f000000"));
  EXPECT_EQ(fade->midpoints, 1);
  app->Update(0.5f);
  EXPECT_EQ(app->FindObject("fade"), nullptr);
  EXPECT_EQ(app->FindObject("to"), to);
  EXPECT_EQ(source->FindObject("from"), from);
}

}  // namespace
