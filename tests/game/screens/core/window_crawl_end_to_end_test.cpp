// Every window of the built program opened by the mouse at both window sizes: on the launcher's menu,
// the game's main menu, hero select and creation, the party screen, the battle, the rewards and the
// location screen of the first floor (and the pause window each run screen opens), each button is
// clicked, whatever opens is audited and crawled in turn, and closed by its own button. The road
// between the screens is the floor road's; buttons that leave a screen are left to that road.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "game/rules/run/location_action_instance.h"
#include "launcher/app/app.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_avatar_button.h"
#include "launcher/menu/pedestal.h"
#include "launcher/services/side_button.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/mouse_road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/window_crawler.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace MouseRoad;

VyrTest::FrameScript Nothing() { co_return; }

// What a player clicks that is no button: the side tabs at the screen's left edge; on the launcher's
// menu the avatar, and the game's logos by the right button (a left click starts the game).
std::vector<WindowCrawl::Spot> Spots() {
  std::vector<WindowCrawl::Spot> spots;
  // The logos first: a click elsewhere closes the game's pedestal, which shows them while open.
  if (OrvPedestal* own = ScreenWatch::LauncherMenu() ? ScreenWatch::OwnPedestal() : nullptr; own && own->open) {
    Vyr::PadNavigationList targets;
    own->AddPadTargets(targets);
    for (size_t i = 0; i < targets.targets.size(); ++i)
      spots.push_back({"logo " + std::to_string(i), targets.targets[i].centreX, targets.targets[i].centreY, true});
  }
  if (OrvApp* app = OrvApp::Instance()) {
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    for (Vyr::Object* layer : layers)
      if (auto* tab = Vyr::Cast<OrvSideButton>(layer)) {
        const Vyr::GUIRect r = tab->GetHoverRect();
        spots.push_back({tab->GetName(), (r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
  }
  if (OrvMainMenu* menu = ScreenWatch::LauncherMenu())
    if (OrvMenuAvatarButton* avatar = menu->GetAvatarButton())
      spots.push_back({"avatar", avatar->position.x + 20, avatar->position.y + 20});
  return spots;
}

struct Crawl {
  const char* name;
  Goal goal;
  // The shots after which the screen is crawled; the road ends after the last.
  std::vector<std::string> screens;
  // Buttons that leave their screen: the road takes them.
  std::vector<std::string> denied;
};

// Buttons every crawl leaves to the road: the main menu's exits and its ways into a run (single player
// leads to the road's own screens, a co-op mode's play to the co-op screens' tests), the pause window's
// quit and way to the main menu.
const std::vector<std::string> kLeaving = {
    "Main Menu Content/Buttons/Exit#", "Main Menu Content/Buttons/Back#", "Main Menu Content/Buttons/Singleplayer#",
    "Co-op > Play", "> Quit Game", "Dsk Pause/Buttons/Leave#", "Menu > Main Menu",
    // The hero the road plays is not retired, nor its run abandoned.
    "Retire > Retire", "Abandon Run > Retire",
    // A display mode changes the program's window itself, under the pointer.
    "Window Mode/btn_borderless#", "Window Mode/btn_fullscreen#", "Window Mode/btn_window#"};

const Crawl kCrawls[] = {
    // Quit ends the program; the website and sharing open the player's browser; the only profile is
    // not deleted; playing with the intro starts the game.
    {"launcher",
     Goal::WHOLE_RUN,
     {"launcher"},
     {"OrvWindowMenu:Menu/exit#", "OrvWindowMenu:Menu/website#", "OrvWindowMenu:Menu/share#", "Profiles > Delete > Yes",
      "OrvWindowGameManagement:Options/btn_replay_intro#"}},
    // A mode's play, a hero's creation and play lead on to the screens the road takes next, and the
    // modes' way back leaves them; the main menu's own buttons under the modes were crawled from it.
    {"menus",
     Goal::FLOOR,
     {"main_menu", "game_mode", "hero_select", "creation", "hero_select_again"},
     {"game_mode > Play", "game_mode > Back", "game_mode > Drops", "game_mode > Options", "game_mode > Almanac",
      "game_mode > Co-op", "game_mode > Statistics", "hero_select > Create New Hero", "hero_select > Play",
      "hero_select > Back", "hero_select_again > Create New Hero", "hero_select_again > Play",
      "hero_select_again > Back", "creation > Create", "creation > Back"}},
    // The party's way back leaves the run's screens; the rewards and the location's options are the
    // road's to take, and the rewards' skip and the descent leave for the next screen.
    {"first_floor",
     Goal::FLOOR,
     {"party", "battle", "rewards", "location", "party_next_floor"},
     {"party > Leave", "party_next_floor > Leave", "rewards > New Reward", "rewards > Skip Rewards",
      "adventure_screen/btn_go_down#", "adventure_location/Options/"}},
};

// Lists a fresh player has nothing for yet.
const char* const kEmptyAtFirst[] = {
    "Run History/Runs/run_history_list/List",      // no run played
    "Background/Background/Leaderboard/entries",  // no score sent
};

struct Case {
  const Crawl* crawl;
  Resolution resolution;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.crawl->name << " at " << SizeOf(c.resolution); }

class WindowCrawlEndToEndTest : public testing::TestWithParam<Case> {};

TEST_P(WindowCrawlEndToEndTest, EveryWindowOpensWholeAndClosesByItsOwnButton) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a battle won on OpenGL takes minutes under the address sanitizer";
#endif
  const Crawl& crawl = *GetParam().crawl;
  const Resolution resolution = GetParam().resolution;
  const fs::path scratch =
      VyrTest::MakeScratchFolder(std::string("window_crawl_") + crawl.name + "_" + SizeOf(resolution));
  const VyrTest::ProgramResult result =
      RunMouseRoad(scratch, resolution, crawl.goal, 0, 0, kSecond, false, [&crawl](MouseRoadPlayer& player) {
        std::vector<std::string> denied = crawl.denied;
        denied.insert(denied.end(), kLeaving.begin(), kLeaving.end());
        auto* crawler = new WindowCrawl::Crawler(denied, Spots);
        const std::vector<std::string> screens = crawl.screens;
        player.endAt = screens.back();
        player.mostFrames = 40 * kMostFrames;
        player.afterShot = [crawler, screens](const std::string& shot) {
          for (const std::string& screen : screens)
            if (shot == screen) return crawler->Crawl(shot);
          return Nothing();
        };
      });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_FALSE(Reports(result, "the road reached its end").empty()) << result.Tail();
  const auto crawled = [&result](const std::string& start) { return result.Reported(WindowCrawl::kTag, start); };
  for (const std::string& screen : crawl.screens) {
    const std::vector<std::string> ends = crawled("crawl of " + screen + " ends");
    ASSERT_EQ(ends.size(), 1u) << screen << "\n" << result.Tail();
    EXPECT_EQ(ends[0], "crawl of " + screen + " ends") << "a click left the screen";
    // Every screen has a window to open (the pause window, the feedback tab's): clicks that reach
    // nothing open none.
    size_t opened = 0;
    for (const std::string& line : crawled(screen + " > ")) opened += line.find(" opens ") != std::string::npos;
    EXPECT_GT(opened, 0u) << screen;
  }
  for (const std::string& finding : crawled("finding ")) {
    bool allowed = false;
    for (const char* list : kEmptyAtFirst)
      allowed = allowed || (finding.find("empty list ") != std::string::npos && finding.ends_with(list));
    if (!allowed) ADD_FAILURE() << finding;
  }
  for (const std::string& finding : Reports(result, "audit ")) ADD_FAILURE() << finding;
  for (const std::string& line : result.Matching("String not found:")) ADD_FAILURE() << line;
  for (const std::string& name : Reports(result, "string not found: ")) ADD_FAILURE() << name;
  for (const std::string& line : result.Matching(" W. ")) std::printf("warning: %s\n", line.c_str());
  for (const std::string& line : crawled("")) std::printf("%s\n", line.c_str());
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Crawl& crawl : kCrawls)
    for (const Resolution& resolution : {Resolution{1920, 1080}, Resolution{1280, 720}})
      cases.push_back({&crawl, resolution});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowCrawlEndToEndTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.crawl->name) + "_" + SizeOf(info.param.resolution);
                         });

}  // namespace
