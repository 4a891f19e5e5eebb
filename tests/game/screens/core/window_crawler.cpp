#include "tests/game/screens/core/window_crawler.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/app/app.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/root.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/app/app.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/services/side_button.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/launcher/app/program_run.h"

namespace WindowCrawl {

namespace {

using RoadPlayer::Rect;
using RoadPlayer::WidgetRect;
using VyrTest::Frames;
using Script = VyrTest::FrameScript;

// Frames a second of the stepped clock the road runs on.
int Second() { return static_cast<int>(SteppedClock::rate); }
// Sub-windows deeper than this are opened and closed, not crawled.
constexpr int kMostDepth = 5;
// Rows of one list open windows of one kind: the first of them stand for the rest.
constexpr size_t kRowsTried = 2;
const std::string kSpotMark = "spot:";

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

std::string KeyOf(Vyr::Object* window) { return window->GetClass()->GetName() + ":" + window->GetName(); }

// The objects the screens hang from: the app's active layers and the game's overlay above them.
std::vector<Vyr::Object*> Tops() {
  std::vector<Vyr::Object*> tops;
  if (OrvApp* app = OrvApp::Instance()) app->EnumObjects(Vyr::App::ACTIVE_LAYERS, tops);
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    if (std::find(tops.begin(), tops.end(), common) == tops.end()) tops.push_back(common);
  return tops;
}

std::vector<Vyr::Object*> Children(Vyr::Object* object) {
  std::vector<Vyr::Object*> children;
  object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(object))
    for (Vyr::GUIWidget* child : widget->Widgets().Members())
      if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
  return children;
}

bool HoldsButton(Vyr::Object* object, std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return false;
  if (Vyr::Cast<Vyr::GUIButton>(object)) return true;
  for (Vyr::Object* child : Children(object))
    if (HoldsButton(child, seen)) return true;
  return false;
}

bool Closing(Vyr::GUIFrame* frame) {
  return frame->IsAbandoned() || frame->GetState() == Vyr::GUIFrame::DISAPPEARING ||
         frame->GetState() == Vyr::GUIFrame::SWAPPING_OUT;
}

// `level`: 0 for a top, 1 for what a top holds.
void CollectWindows(Vyr::Object* object, int level, std::vector<Vyr::Object*>& out, std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return;
  if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(object)) {
    if (Closing(frame)) return;
    out.push_back(frame);
  } else if (level == 1 && Vyr::Cast<Vyr::AppObject>(object) && !Vyr::Cast<Vyr::GUIButton>(object)) {
    std::set<Vyr::Object*> looked;
    if (HoldsButton(object, looked)) out.push_back(object);
  }
  for (Vyr::Object* child : Children(object)) CollectWindows(child, level + 1, out, seen);
}

// The windows shown: every frame that is not closing, and each object straight under a top that holds
// buttons (a screen, an overlay).
std::vector<Vyr::Object*> Windows() {
  std::vector<Vyr::Object*> out;
  std::set<Vyr::Object*> seen;
  for (Vyr::Object* top : Tops()) CollectWindows(top, 0, out, seen);
  return out;
}

Vyr::Object* FindWindow(const std::string& key) {
  for (Vyr::Object* window : Windows())
    if (KeyOf(window) == key) return window;
  return nullptr;
}

const std::string kScreenMark = "screen:";

// The game's screen shown, as a window's key; empty outside the game.
std::string ScreenKey() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  return navigator && DuskvaneGame::Instance() ? kScreenMark + std::to_string(int(navigator->GetCurrentScreen()))
                                               : std::string();
}

// Empty: the screen the crawl started on. A screen's key is open while it is shown and no change is
// under way.
bool IsOpen(const std::string& key) {
  if (key.empty()) return true;
  if (key.starts_with(kScreenMark)) return ScreenWatch::NavigatorIdle() && ScreenKey() == key;
  return FindWindow(key) != nullptr;
}

// What a window's buttons are looked for in: null for a whole screen.
Vyr::Object* RootOf(const std::string& key) {
  if (key.empty() || key.starts_with(kScreenMark)) return nullptr;
  return FindWindow(key);
}

// Some frame still appearing, going or swapping.
bool FramesMoving(Vyr::Object* object, std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return false;
  if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(object); frame && !frame->IsAbandoned()) {
    const int32_t state = frame->GetState();
    if (state == Vyr::GUIFrame::APPEARING || state == Vyr::GUIFrame::DISAPPEARING ||
        state == Vyr::GUIFrame::SWAPPING_OUT)
      return true;
  }
  for (Vyr::Object* child : Children(object))
    if (FramesMoving(child, seen)) return true;
  return false;
}

bool Settled() {
  if (DskGUINavigator::Instance() && !ScreenWatch::NavigatorIdle()) return false;
  std::set<Vyr::Object*> seen;
  for (Vyr::Object* top : Tops())
    if (FramesMoving(top, seen)) return false;
  return true;
}

bool OnScreen(const Rect& r) {
  const Vyr::GraphicsSettings& s = Vyr::Root::Get()->GetSettings();
  return !r.Empty() && r.left >= 0 && r.top >= 0 && r.right <= s.DesignWidth() && r.bottom <= s.DesignHeight();
}

struct Found {
  std::string key;
  std::string label;
  Vyr::GUIWidget* button = nullptr;
};

std::string Stripped(const std::string& name) {
  std::string out;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

void CollectButtons(Vyr::Object* object, const std::string& path, std::vector<Found>& out,
                    std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return;
  // The feedback tab draws turned a quarter round at the screen's edge: its rectangle is not where it shows.
  if (Vyr::Cast<OrvSideButton>(object)) return;
  if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(object); frame && Closing(frame)) return;
  auto* button = Vyr::Cast<Vyr::GUIButton>(object);
  auto* avatar = Vyr::Cast<OrvAvatarButton>(object);
  if ((button && button->IsEnabled()) || (avatar && avatar->enabled)) {
    auto* widget = static_cast<Vyr::GUIWidget*>(button ? static_cast<Vyr::GUIWidget*>(button) : avatar);
    if (OnScreen(WidgetRect(widget))) {
      std::string label = widget->GetDisplayLabel();
      if (label.empty() || label == widget->GetName()) label = widget->GetName();
      out.push_back({path, label, widget});
    }
  }
  for (Vyr::Object* child : Children(object)) CollectButtons(child, path + "/" + child->GetName(), out, seen);
}

// The buttons a player can click in the window (null: the whole screen), each by its path of names
// and its place among buttons of the same path. Of the rows of one list only the first are kept.
std::vector<Found> ButtonsOf(Vyr::Object* window) {
  std::vector<Found> found;
  std::set<Vyr::Object*> seen;
  if (window) {
    for (Vyr::Object* child : Children(window)) CollectButtons(child, child->GetName(), found, seen);
  } else {
    for (Vyr::Object* top : Tops()) seen.insert(top);
    for (Vyr::Object* top : Tops())
      for (Vyr::Object* child : Children(top)) CollectButtons(child, child->GetName(), found, seen);
  }
  std::map<std::string, size_t> same, rows;
  std::vector<Found> kept;
  for (Found& f : found) {
    const size_t slash = f.key.rfind('/');
    const std::string row = (slash == std::string::npos ? "" : f.key.substr(0, slash)) + "/" +
                            Stripped(slash == std::string::npos ? f.key : f.key.substr(slash + 1));
    const size_t place = same[f.key]++;
    f.key += "#" + std::to_string(place);
    if (rows[row]++ < kRowsTried) kept.push_back(f);
  }
  return kept;
}

Vyr::GUIWidget* FindButton(Vyr::Object* window, const std::string& key) {
  for (const Found& f : ButtonsOf(window))
    if (f.key == key) return f.button;
  return nullptr;
}

void CollectRects(Vyr::GUIWidget* widget, std::vector<Rect>& out, std::set<Vyr::Object*>& seen) {
  if (!widget || !seen.insert(widget).second) return;
  for (Vyr::GUIWidget* child : widget->Widgets().Members()) {
    if (const Rect r = WidgetRect(child); !r.Empty()) out.push_back(r);
    CollectRects(child, out, seen);
  }
}

// A point of the window on the screen that none of its widgets covers.
std::optional<Rect::Point> Background(Vyr::GUIWidget* window) {
  const Rect r = WidgetRect(window);
  if (!OnScreen(r)) return std::nullopt;
  std::vector<Rect> covered;
  std::set<Vyr::Object*> seen;
  CollectRects(window, covered, seen);
  constexpr int kSteps = 12;
  for (int j = 1; j < kSteps; ++j)
    for (int i = 1; i < kSteps; ++i) {
      const Rect::Point p{r.left + (r.right - r.left) * float(i) / kSteps,
                          r.top + (r.bottom - r.top) * float(j) / kSteps};
      if (std::none_of(covered.begin(), covered.end(), [&p](const Rect& c) { return c.Contains(p); })) return p;
    }
  return std::nullopt;
}

// Lists shown without a row.
void EmptyLists(Vyr::Object* object, const std::string& path, std::vector<std::string>& out,
                std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return;
  if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(object); widget && OnScreen(WidgetRect(widget))) {
    bool empty = false;
    if (auto* list = Vyr::Cast<Vyr::GUIListbox>(object)) empty = list->Rows().empty();
    if (auto* list = Vyr::Cast<OrvWidgetListbox>(object)) empty = list->GetRowCount() == 0;
    if (auto* list = Vyr::Cast<OrvWidgetList>(object)) empty = list->Widgets().Members().empty();
    if (empty) out.push_back("empty list " + path);
  }
  for (Vyr::Object* child : Children(object)) EmptyLists(child, path + "/" + child->GetName(), out, seen);
}

std::vector<std::string> Audit(Vyr::Object* window) {
  std::vector<std::string> findings;
  std::set<Vyr::Object*> seen;
  if (window) {
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(window))
      findings = RoadPlayer::AuditWidget(widget);
    else
      findings = RoadPlayer::AuditScreen();
    EmptyLists(window, window->GetName(), findings, seen);
  } else {
    findings = RoadPlayer::AuditScreen();
    for (Vyr::Object* top : Tops()) EmptyLists(top, top->GetName(), findings, seen);
  }
  return findings;
}

}  // namespace

void Crawler::Finding(const std::string& path, const std::string& text) {
  Report("finding at %s: %s", path.c_str(), text.c_str());
}

bool Crawler::Denied(const std::string& window, const std::string& button, const std::string& path) const {
  const std::string full = (window.empty() ? std::string("screen") : window) + "/" + button;
  for (const std::string& d : denied_)
    if (full.find(d) != std::string::npos || path.find(d) != std::string::npos) return true;
  return false;
}

// The windows shown and where they stand: a window sliding in or out of its own accord moves.
std::string Layout() {
  std::string text;
  for (Vyr::Object* window : Windows()) {
    text += KeyOf(window);
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(window)) {
      const Rect r = WidgetRect(widget);
      char at[64];
      std::snprintf(at, sizeof at, " %.0f %.0f;", r.left, r.top);
      text += at;
    }
  }
  return text;
}

Script Crawler::Settle() {
  co_await Frames{4};
  // Still for half a second, five seconds at most.
  std::string last;
  for (int i = 0, still = 0; i < 5 * Second() && still < Second() / 2; ++i) {
    const std::string now = Layout();
    still = Settled() && now == last ? still + 1 : 0;
    last = now;
    co_await Frames{1};
  }
  if (RoadPlayer::FindShownTutorial().shown) {
    co_await RoadPlayer::CloseTutorials(pointer_, kTag);
    co_await Frames{4};
  }
}

Script Crawler::ClickButton(Vyr::GUIWidget* button, const std::string& what) {
  co_await pointer_.Clicked(button, what.c_str());
  // The pointer leaves the button, so that no hover stays on what comes next.
  pointer_.MoveTo(2, 2);
  co_await Settle();
}

Script Crawler::ClickKey(std::string window, std::string key, std::string what) {
  clicked_ = false;
  if (key.starts_with(kSpotMark)) {
    if (!window.empty() || !spots_) co_return;
    for (const Spot& spot : spots_()) {
      if (kSpotMark + spot.name != key) continue;
      Report("click %s at %.0f %.0f%s", what.c_str(), spot.x, spot.y, spot.right ? " (right)" : "");
      // A spot may answer the pointer's coming first (a tab slides out under it).
      pointer_.MoveTo(spot.x, spot.y);
      co_await Frames{Second()};
      if (spot.right)
        pointer_.RightButton(true);
      else
        pointer_.LeftButton(true);
      co_await Frames{2};
      if (spot.right)
        pointer_.RightButton(false);
      else
        pointer_.LeftButton(false);
      co_await Frames{3};
      pointer_.MoveTo(2, 2);
      co_await Settle();
      clicked_ = true;
      co_return;
    }
    co_return;
  }
  if (!IsOpen(window)) co_return;
  Vyr::GUIWidget* button = FindButton(RootOf(window), key);
  if (!button) co_return;
  co_await ClickButton(button, what);
  clicked_ = true;
  Report("after the click: %s", ScreenWatch::Describe().c_str());
}

// From the deepest window of the way there that is still open.
Script Crawler::Reopen(std::vector<Step> chain) {
  size_t from = 0;
  for (size_t i = chain.size(); i-- > 0;)
    if (IsOpen(chain[i].window)) {
      from = i;
      break;
    }
  for (size_t i = from; i < chain.size(); ++i) {
    co_await ClickKey(chain[i].window, chain[i].button, "again " + chain[i].button);
    if (!clicked_) co_return;
  }
}

Script Crawler::Crawl(std::string screen) {
  left_ = false;
  inGame_ = DuskvaneGame::Instance() != nullptr;
  co_await Settle();
  Report("crawl of %s starts; %s", screen.c_str(), ScreenWatch::Describe().c_str());
  co_await CrawlWindow("", {}, screen, 0);
  Report("crawl of %s ends%s", screen.c_str(), left_ ? ", the screen was left" : "");
}

Script Crawler::CrawlWindow(std::string key, std::vector<Step> chain, std::string path, int depth) {
  if (!IsOpen(key)) co_return;
  Vyr::Object* window = RootOf(key);
  const bool screen = window == nullptr;
  for (const std::string& finding : Audit(window)) Finding(path, finding);
  // A screen shows other sections under one key: it is crawled wherever it opens.
  const bool again = !key.empty() && !screen && crawled_.count(key);
  std::vector<Found> buttons = ButtonsOf(window);
  Report("window %s (%s): %zu buttons%s", path.c_str(), key.empty() ? "screen" : key.c_str(), buttons.size(),
         again ? ", crawled before" : "");
  std::vector<std::string> keys;
  std::map<std::string, std::string> labels;
  for (const Found& f : buttons) {
    keys.push_back(f.key);
    labels[f.key] = f.label;
    Report("button %s > %s: %s", path.c_str(), f.key.c_str(), f.label.c_str());
  }
  if (key.empty() && spots_)
    for (const Spot& spot : spots_()) {
      keys.push_back(kSpotMark + spot.name);
      labels[kSpotMark + spot.name] = spot.name;
      Report("spot %s > %s at %.0f %.0f", path.c_str(), spot.name.c_str(), spot.x, spot.y);
    }
  std::vector<std::string> wayOuts;
  if (again) {
    // Crawled at another place: only its way out is taken.
    keys = wayOuts_[key];
  } else if (!key.empty()) {
    crawled_.insert(key);
  }
  ancestors_.push_back(key.empty() ? ScreenKey() : key);
  std::set<std::string> tried(keys.begin(), keys.end());
  for (size_t i = 0; i < keys.size() && !left_; ++i) {
    const std::string& button = keys[i];
    if (Denied(key, button, path + " > " + labels[button])) {
      Report("denied %s > %s", path.c_str(), button.c_str());
      continue;
    }
    if (!IsOpen(key)) {
      co_await Reopen(chain);
      if (!IsOpen(key)) {
        Finding(path, "cannot be opened again");
        break;
      }
    }
    std::set<std::string> before;
    for (Vyr::Object* w : Windows()) before.insert(KeyOf(w));
    const std::string screenBefore = ScreenKey();
    const std::string what = path + " > " + labels[button];
    co_await ClickKey(key, button, what);
    if (!clicked_) continue;
    if ((DuskvaneGame::Instance() != nullptr) != inGame_) {
      Finding(path, "the button " + button + " left the game");
      left_ = true;
      break;
    }
    if (depth == 0 && ScreenKey() != ancestors_.front()) {
      Finding(path, "the button " + button + " left the screen");
      left_ = true;
      break;
    }
    std::vector<std::string> opened;
    bool back = false;
    const auto ancestor = [this](const std::string& k) {
      return std::find(ancestors_.begin(), ancestors_.end(), k) != ancestors_.end();
    };
    if (const std::string now = ScreenKey(); now != screenBefore) {
      // Another screen: a sub-window of its own, or the way back to one left before.
      if (ancestor(now))
        back = true;
      else
        opened.push_back(now);
    } else {
      for (Vyr::Object* w : Windows()) {
        const std::string k = KeyOf(w);
        if (before.count(k)) continue;
        if (ancestor(k))
          back = true;
        else if (std::find(opened.begin(), opened.end(), k) == opened.end())
          opened.push_back(k);
      }
    }
    const bool open = key.empty() || IsOpen(key);
    if (opened.empty() && (!open || back)) {
      Report("%s closes by %s", path.c_str(), button.c_str());
      wayOuts.push_back(button);
    }
    for (const std::string& sub : opened) {
      if (!IsOpen(sub)) continue;
      ++opened_;
      Report("%s opens %s", what.c_str(), sub.c_str());
      std::vector<Step> deeper = chain;
      deeper.push_back({key, button});
      if (depth + 1 < kMostDepth)
        co_await CrawlWindow(sub, deeper, what, depth + 1);
      else
        Report("%s is too deep to crawl", what.c_str());
      if (left_) break;
      // The crawl closed it by its own button; else Escape, as a last resort.
      if (IsOpen(sub)) {
        co_await pointer_.Pressed(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        co_await Settle();
        if (IsOpen(sub)) Finding(what, "stays open");
      }
    }
    // What the click brought (a tab's page, a new row) is tried after the rest.
    if (!again && !left_ && IsOpen(key))
      for (const Found& f : ButtonsOf(RootOf(key)))
        if (tried.insert(f.key).second) {
          keys.push_back(f.key);
          labels[f.key] = f.label;
          Report("button %s > %s: %s (new)", path.c_str(), f.key.c_str(), f.label.c_str());
        }
  }
  ancestors_.pop_back();
  if (key.empty() || left_) co_return;
  if (!again && !screen) wayOuts_[key] = wayOuts;
  if (!IsOpen(key)) co_return;
  // Closed by its own button, as a player closes it.
  const std::vector<std::string> outs = screen ? wayOuts : wayOuts_[key];
  for (const std::string& out : outs) {
    if (Vyr::GUIWidget* button = FindButton(RootOf(key), out)) {
      co_await ClickButton(button, path + " > close by " + out);
      break;
    }
  }
  // A window without a close button may close on a click on its own background.
  if (outs.empty() && !screen && IsOpen(key))
    if (auto* frame = Vyr::Cast<Vyr::GUIWidget>(RootOf(key)))
      if (const std::optional<Rect::Point> spot = Background(frame)) {
        Report("click %s on its background at %.0f %.0f", path.c_str(), spot->x, spot->y);
        pointer_.ClickAt(spot->x, spot->y);
        while (pointer_.Busy()) {
          co_await Frames{1};
          pointer_.Step();
        }
        pointer_.MoveTo(2, 2);
        co_await Settle();
        if (!IsOpen(key)) {
          Report("%s closes by a click on its background", path.c_str());
          co_return;
        }
      }
  if (outs.empty() && !again) Finding(path, screen ? "no way back but Escape" : "no way out but Escape");
  if (IsOpen(key)) {
    co_await pointer_.Pressed(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    co_await Settle();
  }
}

}  // namespace WindowCrawl
