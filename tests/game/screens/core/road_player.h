#pragma once
// What a player at the window does and sees, for watchers inside a program run in a child: a pointer
// that clicks widgets by posted mouse input (refusing what a player could not reach), the frame read
// back after the application drew it, and the audit of the widgets shown on the screen. Every step is
// reported under the watcher's tag in the log, which the parent test reads.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/game/screens/core/posted_input.h"
#include "tests/support/frame_script.h"

namespace Vyr {
class GUIWidget;
}
class CardWidget;
class DskBattleCardHand;
class DskBattleGUI;
class DskDungeon;
class DskMonsterObj;

namespace RoadPlayer {

// The child's alarm for a road through many screens: many times what the road takes on a loaded machine
// (under the sanitizers too), and below the suite's limit for the test, so that a hung run ends with
// the test's own report of where it stood.
inline constexpr unsigned kRoadAlarmSeconds = 540;
// The pad road walks every screen the pad drives, the statistics' sections included, and the floor
// road the whole first floor.
inline constexpr unsigned kLongRoadAlarmSeconds = 840;
// A whole run of twelve floors.
inline constexpr unsigned kWholeRunAlarmSeconds = 1440;

// A rectangle in design units (the projection the screens draw in).
struct Rect {
  struct Point {
    float x = 0, y = 0;
  };
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  bool Empty() const { return right <= left || bottom <= top; }
  float CentreX() const { return (left + right) / 2; }
  float CentreY() const { return (top + bottom) / 2; }
  bool Overlaps(const Rect& other, float margin = 0) const {
    return left + margin < other.right && other.left + margin < right && top + margin < other.bottom &&
           other.top + margin < bottom;
  }
  void Add(const Rect& other);
};

Rect WidgetRect(Vyr::GUIWidget* widget);

// A report line under `tag`, as the watchers write them.
void Report(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The player's mouse: a click points at the widget's middle, presses and lets go over the next frames,
// then leaves the screen a few frames to answer. A widget outside the screen, without size or a
// disabled button cannot be clicked: Click reports it and answers false.
class Pointer {
 public:
  explicit Pointer(const char* tag) : tag_(tag) {}
  bool Click(Vyr::GUIWidget* widget, const char* what);
  bool ClickAt(float x, float y);
  void MoveTo(float x, float y) {
    at_ = {x, y};
    input_.MoveTo(x, y);
  }
  // Where the pointer was last moved to, in design units.
  Rect::Point At() const { return at_; }
  void LeftButton(bool down) { input_.LeftButton(down); }
  void RightButton(bool down) { input_.RightButton(down); }
  // A click is under way: Step moves it on by one frame.
  bool Busy() const { return step_ > 0 || wait_ > 0; }
  // With quick clicks the pointer comes, the button goes down and up and the pointer moves on in one
  // go, as a quick click lands inside one slow frame; otherwise the pointer comes a frame ahead and the
  // button goes up the frame after it went down.
  void SetQuickClicks(bool quick) { quick_ = quick; }
  void Step();
  // The click as a script: done once the screen had its frames to answer; ok() tells whether it was made.
  VyrTest::FrameScript Clicked(Vyr::GUIWidget* widget, const char* what);
  // Presses a key and lets go of it after `heldFrames` frames.
  VyrTest::FrameScript Pressed(int scancode, int key, int heldFrames = 2);
  bool ok() const { return ok_; }

 private:
  const char* tag_;
  VyrTest::PostedInput input_;
  int step_ = 0, wait_ = 0;
  float x_ = 0, y_ = 0;
  Rect::Point at_{};
  bool ok_ = false, quick_ = false;
};

// A hand's cards moved by the pointer: hovered until the hand lights them, carried onto a monster (or
// above the hand for a card aimed at nothing). The hand and the board are asked for anew each frame:
// either may go while a card moves. ok() tells whether the last step reached its aim.
class CardMover {
 public:
  CardMover(Pointer& pointer, std::function<DskBattleCardHand*()> hand, std::function<DskDungeon*()> board)
      : pointer_(pointer), hand_(std::move(hand)), board_(std::move(board)) {}
  // The pointer moves over points of the card (the hand fans its cards over one another) until it is lit.
  VyrTest::FrameScript Hover(Vyr::StrongRef<CardWidget> card);
  // The pointer moves up from the monster's feet until the board picks the monster under it. A card
  // carried there is lifted above the hand first, or with `straight` taken along the line from where
  // the pointer is to the monster, as a player drags it straight from the hand. `clicking` leaves out
  // the points where a click would land on the interface over the board.
  VyrTest::FrameScript PointAt(DskMonsterObj* monster, bool straight = false, bool clicking = false);
  // The pointer goes to a floor spot of the monster's subsector within the rings a card placed on
  // the floor reaches (the spot nearest the monster on its way from the arena's centre).
  VyrTest::FrameScript PointAtFloorBy(DskMonsterObj* monster);
  // A held press lifts the card, it is carried onto the target (onto the floor by it, for a card
  // placed on the floor) and let go there.
  VyrTest::FrameScript Drag(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target, bool onTheFloor = false,
                            bool straight = false);
  // The card lifted by a click and played by a second click on the target (on the floor by it, for a
  // card placed on the floor); each click pressed and let go inside one frame, as a quick click is.
  VyrTest::FrameScript ClickThenClick(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target, bool onTheFloor = false);
  bool ok() const { return ok_; }
  // Run once, the next time a carried card hangs over its target before it is let go (a shot of it).
  std::function<VyrTest::FrameScript()> whileAimed;

 private:
  // A lifted card taken to its target (see PointAt), then the shot asked for while it hangs there.
  VyrTest::FrameScript Aim(DskMonsterObj* target, bool onTheFloor, bool straight, bool clicking);

  Pointer& pointer_;
  std::function<DskBattleCardHand*()> hand_;
  std::function<DskDungeon*()> board_;
  bool ok_ = false;
};

// The companion's full hand stands where the hero's was (its toggle switched to it).
bool CompanionHandShown(DskBattleGUI* screen);

// The tutorial shown over the screen, as a player closes it: a tutorial window by its close button,
// a popup by a click inside it.
struct ShownTutorial {
  bool shown = false;
  Vyr::GUIWidget* widget = nullptr;
  const char* what = "";
  std::string name;
};
ShownTutorial FindShownTutorial();
// Closes the shown tutorials, one after another, by mouse; a tutorial that stays after a few clicks
// (a window still opening takes none) is reported and left. Reports each one closed.
VyrTest::FrameScript CloseTutorials(Pointer& pointer, const char* tag);

// What a player would see wrong among the widgets drawn under the app's active layers: a text naming
// a missing string, a text wider (or, wrapped, taller) than its widget, sibling buttons over one another,
// a widget leaving the screen. One line a finding.
std::vector<std::string> AuditScreen();
std::vector<std::string> AuditWidget(Vyr::GUIWidget* root);

// Reads back the frame the application drew, once a frame, when asked: it sits in the root's update
// group after the application. The picture goes to `folder` as "<name>_<width>x<height>.png". In a
// run that skips unseen frames, the frame asked for is drawn whole and read a frame later.
class Camera : public Vyr::Object {
 public:
  Camera(const char* tag, std::filesystem::path folder);
  // The next frame drawn is written under `name`; the result is reported as "shot <name>: 1".
  void Request(std::string name);
  bool Pending() const { return !requested_.empty(); }
  int Update(Vyr::VyrTime dt) override;
  // Inserted into the root once: the application must exist first, to be drawn before this reads.
  static Camera* Ensure(const char* tag, const std::filesystem::path& folder);
  static void Remove();

 private:
  const char* tag_;
  std::filesystem::path folder_;
  std::string requested_;
  uint64_t seenFrom_ = 0;
};

}  // namespace RoadPlayer
