// The program's real wiring: every edge the program needs is bound by it, and an unbound edge is
// reported, never passed over in silence.
#include "launcher/app/wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/app_hooks.h"
#include "engine/app/entry_hooks.h"
#include "engine/gui/input_box.h"
#include "engine/core/edges.h"
#include "engine/render/app_renderer_dx8.h"
#include "engine/storage/platform_hooks.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/core/game_parts.h"
#include "game/screens/program/program_edges.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "launcher/app/device_edges.h"
#include "launcher/core/game_layer.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/services_hooks.h"
#include "tests/support/fresh_root.h"

namespace {

// Checks the global tables of edges through which lower layers call code above them. Edges::Names
// lists every enrolled edge and Edges::UnboundRequired those still empty, so the tests clear
// bindings, bind again and compare these lists. DskProgramEdges::Bind fills everything the program
// needs, while OrvWiring::Bind covers the launcher's part and leaves the game layer open. The
// tables outlive each test, so TearDown binds them all again before the base fixture finishes.
class WiringTest : public VyrTest::FreshRootTest {
 protected:
  void TearDown() override {
    DskProgramEdges::Bind();
    FreshRootTest::TearDown();
  }
};

TEST_F(WiringTest, EveryRequiredEdgeIsBound) {
  DskProgramEdges::Bind();
  // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
  // names of the edges that were left out.
  EXPECT_EQ(Vyr::Edges::UnboundRequired(), std::vector<std::string>{});
}

// The test main binds the engine's edges of every binary: emptied first, each table is bound again
// by the program's own binding alone.
TEST_F(WiringTest, TheProgramBindsEveryTableFromNothing) {
  // Assigning a fresh table drops its bindings but leaves its edges enrolled, which is why they
  // can be counted as unbound below. A new table of edges needs its own line here; otherwise its
  // earlier bindings survive and the test proves nothing about it.
  Vyr::GetPlatformHooks() = Vyr::PlatformHooks{};
  Vyr::GetAppGuiHooks() = Vyr::AppGuiHooks{};
  Vyr::GetAppFontHooks() = Vyr::AppFontHooks{};
  Vyr::GetEntryHooks() = Vyr::EntryHooks{};
  Vyr::GetGamepadKeyboard() = {};
  Vyr::GetAppRendererEdges() = {};
  GetOrvGuiHooks() = OrvGuiHooks{};
  GetOrvMenuHooks() = OrvMenuHooks{};
  GetOrvLauncherHooks() = OrvLauncherHooks{};
  GetOrvServicesHooks() = OrvServicesHooks{};
  GetOrvDeviceEdges() = {};
  GetOrvGameLayerEdges() = {};
  GetDskGameEdges() = {};
  GetDskBattleEdges() = {};
  GetDskBoardEdges() = {};
  GetDskCoopEdges() = {};
  GetDskArtifactEdges() = {};
  GetDskRulesNotices() = {};
  GetDskMonsterEdges() = {};
  GetDskScreenEdges() = {};
  GetDskGamePartsEdges() = {};
  GetDskRunScreensEdges() = {};
  GetDskMainMenuEdges() = {};
  // Shows that the clearing worked. Without it the final check could pass on bindings left from
  // before. It is a lower bound, so adding an edge does not disturb it.
  EXPECT_GT(Vyr::Edges::UnboundRequired().size(), 80u);
  DskProgramEdges::Bind();
  EXPECT_EQ(Vyr::Edges::UnboundRequired(), std::vector<std::string>{});
  // Checked by itself because the launcher's own wiring does not bind this edge; here the
  // program's binding must have done it.
  EXPECT_TRUE(GetOrvGameLayerEdges().layer.IsBound());
}

// Every edge of the program by name: a new edge is added here, so it is seen and its binding checked.
TEST_F(WiringTest, TheProgramHasExactlyTheseEdges) {
  DskProgramEdges::Bind();
  const std::vector<std::string> names = Vyr::Edges::Names();
  // Puts the full list in the test output, where it can be compared with the expected names when
  // the two differ.
  for (const std::string& name : names) std::printf("edge: %s\n", name.c_str());
  // Order counts in the comparison, so a new name goes in at its sorted place. Sorting is by
  // character code: a space comes before a colon, so "game layer" and "game object: ..." stand
  // ahead of "game: ...", and "co-op" comes before "common".
  const std::vector<std::string> expected = {
      "app gui: create tooltips", "app gui: delete tooltips", "app gui: ensure drawer",
      "app gui: release drawers", "app gui: update and draw tooltips", "app gui: update mouse position",
      "app gui: working set bytes", "app renderer", "artifacts: convert view", "artifacts: deck notices",
      "artifacts: location analytics", "artifacts: transition to lobby", "battle: analytics",
      "battle: fast monster turn setting", "battle: screens around the battle", "battle: the end into the run",
      "battle: the forced starting cards", "battle: the single-player placements",
      "battle: the start's artifact conversion", "board: camera settings", "board: card added to pile",
      "board: common effect", "board: damage number", "board: fade range ring", "board: hero damaged",
      "board: hero died", "board: hit swoosh", "board: local hero", "board: mark threats",
      "board: predicted damage", "board: scale pulse mover", "board: show range ring",
      "board: teleport-in mover", "board: threat links", "board: turn draw", "coop: analytics",
      "coop: close pause window", "coop: game and screens around the party", "coop: leave battle for party",
      "core: application", "core: open run address", "core: play music", "core: return to launcher",
      "core: unload language data package", "entry: main", "entry: pre-initialisation", "game layer",
      "game object: parts from the screens above", "game: card renderers size", "game: common screen",
      "game: event handler", "game: game object", "game: navigator", "game: retired run summary",
      "game: run analytics", "gui: apply display settings", "gui: create survey widget", "gui: cursor hidden",
      "gui: enabled game ids", "gui: hide cursor", "gui: last pad was Steam Input",
      "gui: load supporter strings", "gui: main menu exists", "gui: reload launcher configuration",
      "gui: restart the application", "gui: show above all layers", "lighting devices",
      "main menu: screens it opens", "menu: application holds a message box", "menu: auto start done",
      "menu: feedback button", "menu: insert into application", "menu: newsletter button",
      "menu: open profile management", "menu: pending lobby invite", "menu: set auto start done",
      "menu: set cursor hidden", "menu: set feedback button", "menu: set pending lobby invite",
      "menu: start return loader", "menu: start-up invite consumed", "monsters: influences",
      "monsters: torment spawn modifiers", "notice: battle notice", "notice: battle screen wanted",
      "notice: communication draw", "notice: communication marker", "notice: communication rose",
      "notice: communication selection", "notice: communication step", "notice: communication withdrawn",
      "notice: connecting screen", "notice: connection lost", "notice: disconnect prompt",
      "notice: disconnect prompt withdrawn", "notice: disconnect view", "notice: disconnect widget placed",
      "notice: dungeon draft unsettled", "notice: dungeon join", "notice: dungeon join closed",
      "notice: dungeon join taken to party", "notice: endless remote choice", "notice: endless selection",
      "notice: endless selection close", "notice: endless showcase", "notice: endless showcase closed",
      "notice: endless skip confirmation", "notice: gained cards", "notice: location artifact choice",
      "notice: location card window", "notice: location upgrade window", "notice: party battle started",
      "notice: screen change", "online platform", "pad keyboard: show", "pad keyboard: take text",
      "pad keyboard: uses gamepad text input", "platform: audio activate", "platform: audio init",
      "platform: audio re-init", "platform: audio shut down", "platform: graphics activate",
      "platform: graphics init", "platform: graphics re-init", "platform: graphics shut down",
      "platform: install crash handler", "platform: quit", "platform: register core script interface",
      "platform: window create", "platform: window re-init", "render: draw text in rect", "render: load font",
      "run screens: lobby connection held by", "run screens: open location", "run screens: run details",
      "run screens: upload run scores", "screens: almanac", "screens: co-op hero select",
      "screens: co-op party screen", "screens: co-op popup up", "screens: common screen", "screens: game object",
      "screens: pad controller", "screens: show pile", "screens: single-player party screen",
      "services: hide cursor", "services: survey address",
      "sound device",
  };
  // Exact equality also catches an edge that was removed or renamed, not just one that was added.
  EXPECT_EQ(names, expected);
}

// The edges each layer binds for the program, unbound one at a time: each is listed and its call is an error line.
TEST_F(WiringTest, AnUnboundEdgeOfTheEngineOrTheEntryIsListed) {
  DskProgramEdges::Bind();
  // The name must match the enrolled name letter for letter, since it is compared with the
  // reported list.
  struct Case {
    const char* name;
    std::function<void()> unbind;
  };
  // Edges that hold a function are cleared by assigning null, and those that hold an object by
  // Bind(nullptr). The lambdas capture nothing because the tables are reached through global
  // accessors.
  const Case cases[] = {
      {"platform: graphics init", [] { Vyr::GetPlatformHooks().GraphicsInit = nullptr; }},
      {"platform: audio init", [] { Vyr::GetPlatformHooks().AudioInit = nullptr; }},
      {"platform: window create", [] { Vyr::GetPlatformHooks().WindowCreate = nullptr; }},
      {"app gui: create tooltips", [] { Vyr::GetAppGuiHooks().CreateTooltips = nullptr; }},
      {"app renderer", [] { Vyr::GetAppRendererEdges().Renderer.Bind(nullptr); }},
      {"render: load font", [] { Vyr::GetAppFontHooks().loadFont = nullptr; }},
      {"entry: main", [] { Vyr::GetEntryHooks().Main = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.unbind();
    // Exactly one name is expected, which proves both that this edge is noticed and that clearing
    // it touched no other.
    EXPECT_EQ(Vyr::Edges::UnboundRequired(), std::vector<std::string>{c.name});
    // Restores the edge inside the loop, so the next case again starts with everything bound and
    // can expect a single name.
    DskProgramEdges::Bind();
    EXPECT_TRUE(Vyr::Edges::UnboundRequired().empty());
  }
  Vyr::GetEntryHooks().Main = nullptr;
  // Calling an empty edge must return normally and leave one error line. The cases above are only
  // listed, never called, so this is the one call made in this test.
  Vyr::GetEntryHooks().Main();
  EXPECT_EQ(log->Count("Edge not bound: entry: main"), 1u);
  DskProgramEdges::Bind();
}

TEST_F(WiringTest, TheRegistryHoldsTheEdgesOfEveryFolder) {
  // Each table enrols its edges when the program starts, bound or not, so an edge that the wiring
  // forgets is still seen above.
  std::vector<std::string> names = Vyr::Edges::Names();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "gui: " accepts "gui: cursor hidden" but not "app gui: create tooltips".
  auto has = [&](const std::string& prefix) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
  };
  // Groups are given with their colon and space, which keeps "game: " apart from "game layer".
  // Edges that belong to no group, such as "sound device", are given by their whole name.
  for (const char* prefix : {"gui: ", "menu: ", "core: ", "services: ", "online platform", "sound device",
                             "lighting devices", "game layer", "platform: ", "app gui: ", "app renderer",
                             "render: ", "entry: ", "pad keyboard: ", "game: ", "battle: ", "board: ", "coop: ",
                             "artifacts: ", "notice: ", "monsters: ", "screens: ", "run screens: ",
                             "game object: ", "main menu: "})
    EXPECT_TRUE(has(prefix)) << prefix;
}

TEST_F(WiringTest, AnUnboundEdgeIsListedAndItsCallIsAnErrorLine) {
  DskProgramEdges::Bind();
  // Unlike the cases further up, each one here also carries a call, made while the edge is empty.
  // Where the edge returns something, the call itself checks the fallback value.
  struct Case {
    const char* name;
    std::function<void()> unbind;
    std::function<void()> call;
  };
  // An empty edge answers with the default of its return type: a null pointer for the application
  // and the sound device, an empty string for the survey address. The sound device is asked
  // through OrvDevices, so that accessor has to cope with an empty edge too.
  const Case cases[] = {
      {"gui: load supporter strings", [] { GetOrvGuiHooks().loadSupporterStrings = nullptr; },
       [] { GetOrvGuiHooks().loadSupporterStrings(); }},
      {"menu: start return loader", [] { GetOrvMenuHooks().startReturnLoader = nullptr; },
       [] { GetOrvMenuHooks().startReturnLoader(); }},
      {"core: application", [] { GetOrvLauncherHooks().application = nullptr; },
       [] { EXPECT_EQ(GetOrvLauncherHooks().application(), nullptr); }},
      {"services: survey address", [] { GetOrvServicesHooks().surveyAddress = nullptr; },
       [] { EXPECT_EQ(GetOrvServicesHooks().surveyAddress(true), ""); }},
      {"services: hide cursor", [] { GetOrvServicesHooks().setCursorHidden = nullptr; },
       [] { GetOrvServicesHooks().setCursorHidden(true); }},
      {"sound device", [] { GetOrvDeviceEdges().sound.Bind(nullptr); },
       [] { EXPECT_EQ(OrvDevices::Sound(), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.unbind();
    EXPECT_EQ(Vyr::Edges::UnboundRequired(), std::vector<std::string>{c.name});
    c.call();
    // The log keeps growing over the loop, but each case counts only lines with its own name, so
    // one call gives exactly 1 for every case.
    EXPECT_EQ(log->Count(std::string("Edge not bound: ") + c.name), 1u);
    // Needed before the next case, which again expects its own edge to be the only unbound one.
    DskProgramEdges::Bind();
    EXPECT_TRUE(Vyr::Edges::UnboundRequired().empty());
  }
}

// Stands in for the game and counts how often it is started; the object passed to StartGame is
// ignored.
class RecordingGame : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object*) override { ++starts; }
  int starts = 0;
};

TEST_F(WiringTest, TheGameLayerIsTheOneEdgeLeftForTheGameToBind) {
  // An earlier test's TearDown may have left the game layer bound. Cleared first, it can be bound
  // after the next line only if the launcher's wiring did it.
  GetOrvGameLayerEdges().layer.Bind(nullptr);
  OrvWiring::Bind();
  EXPECT_FALSE(GetOrvGameLayerEdges().layer.IsBound()) << "the game binds it, not the launcher";
  // With no game bound, starting reports false and logs an error instead of calling through a null
  // pointer.
  EXPECT_FALSE(OrvGameLayer::Start());
  EXPECT_TRUE(log->Contains("Edge not bound: game layer"));

  RecordingGame game;
  // The edge keeps the address of a local object, so it has to be cleared before the test ends and
  // that object is gone.
  GetOrvGameLayerEdges().layer.Bind(&game);
  EXPECT_TRUE(OrvGameLayer::Start());
  // One start must reach the game exactly once; the refused attempt above must not be made up for
  // later.
  EXPECT_EQ(game.starts, 1);
  GetOrvGameLayerEdges().layer.Bind(nullptr);
}

// The services' addresses and keys come from the deployment's environment, read when the program binds its
// edges; unset ones stay empty (the service off), and a later start without them clears them again.
TEST_F(WiringTest, TheServicesSettingsComeFromTheEnvironmentAndUnsetOnesStayEmpty) {
  // The last argument replaces a value already set, so the result does not depend on the
  // environment the tests are run from.
  setenv("ORV_FEEDBACK_UPLOAD_URL", "http://127.0.0.1:9/feedback", 1);
  setenv("ORV_NEWSLETTER_KEY", "key-from-the-deployment", 1);
  // Removed explicitly for the same reason: the machine running the tests might have it set.
  unsetenv("ORV_LAUNCHER_CONFIG_URL");
  OrvWiring::Bind();
  // A reference, not a copy: the checks after the second binding read the same object and so see
  // the values as they are by then.
  const OrvServicesSettings& settings = GetOrvServicesSettings();
  EXPECT_EQ(settings.feedbackUploadUrl, "http://127.0.0.1:9/feedback");
  EXPECT_EQ(settings.newsletterKey, "key-from-the-deployment");
  EXPECT_EQ(settings.launcherConfigUrl, "");
  // Binding reads the key, so this covers whatever the wiring logs on the way.
  EXPECT_FALSE(log->Contains("key-from-the-deployment")) << "a key is never logged";

  // Clears the variables for the second half and also for later tests, since the environment
  // belongs to the whole process.
  unsetenv("ORV_FEEDBACK_UPLOAD_URL");
  unsetenv("ORV_NEWSLETTER_KEY");
  OrvWiring::Bind();
  // Binding again must overwrite with empty text. If it merely skipped unset variables, the values
  // from the first binding would still be here.
  EXPECT_EQ(settings.feedbackUploadUrl, "");
  EXPECT_EQ(settings.newsletterKey, "");
}

}  // namespace
