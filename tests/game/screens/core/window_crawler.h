#pragma once
// A player who opens every window of the screen shown, inside a program run in a child: each button of
// the screen is clicked by posted mouse input, whatever opened is audited (texts missing or cut, lists
// left empty), its own buttons are clicked in turn down to its sub-windows, and it is closed again by
// one of its own buttons (or its background, where it has none). A window that only Escape closes is
// a finding; so is one that stays. Buttons that leave the screen are denied by the caller (the screen
// after them is crawled from its own start).
// Every step and finding is reported under the crawler's tag.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/screens/core/road_player.h"
#include "tests/support/frame_script.h"

namespace Vyr {
class GUIWidget;
class Object;
}  // namespace Vyr

namespace WindowCrawl {

inline constexpr const char* kTag = "Window crawl: ";

// A place of the screen a player clicks that is drawn by no button (a menu's avatar, a product's logo),
// in design units; `right` clicks it by the right button.
struct Spot {
  std::string name;
  float x = 0, y = 0;
  bool right = false;
};

class Crawler {
 public:
  // `denied`: parts of "<window key>/<button path>" or of the labels' way there never clicked, as they
  // leave the screen or undo what the crawl stands on; the window of the screen itself is "screen". `spots` answers the
  // screen's places that are no button, as they stand when asked.
  explicit Crawler(std::vector<std::string> denied, std::function<std::vector<Spot>()> spots = {})
      : denied_(std::move(denied)), spots_(std::move(spots)) {}

  // Crawls every window reachable from the screen now shown, reported under `screen`; the screen is
  // left as it was found, unless a click left it (LeftTheScreen, and a finding).
  VyrTest::FrameScript Crawl(std::string screen);
  bool LeftTheScreen() const { return left_; }
  // Windows opened over all the screens crawled.
  size_t WindowsOpened() const { return opened_; }

 private:
  struct Step {
    std::string window;  // empty: the screen
    std::string button;
  };
  VyrTest::FrameScript CrawlWindow(std::string key, std::vector<Step> chain, std::string path, int depth);
  VyrTest::FrameScript Settle();
  VyrTest::FrameScript Reopen(std::vector<Step> chain);
  VyrTest::FrameScript ClickButton(Vyr::GUIWidget* button, const std::string& what);
  // A spot's or a button's click, by its key in the window (empty: the screen); false when it is gone.
  VyrTest::FrameScript ClickKey(std::string window, std::string key, std::string what);
  // By the window's key and the button's, or by the labels of the way there ("screen > Menu > Quit").
  bool Denied(const std::string& window, const std::string& button, const std::string& path) const;
  void Finding(const std::string& path, const std::string& text);

  std::vector<std::string> denied_;
  std::function<std::vector<Spot>()> spots_;
  bool clicked_ = false;
  RoadPlayer::Pointer pointer_{kTag};
  bool inGame_ = false, left_ = false;
  size_t opened_ = 0;
  // Window keys crawled whole, with the buttons that closed them.
  std::map<std::string, std::vector<std::string>> wayOuts_;
  std::set<std::string> crawled_;
  std::vector<std::string> ancestors_;
};

}  // namespace WindowCrawl
