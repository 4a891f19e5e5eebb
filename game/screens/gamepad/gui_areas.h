#pragma once
// Focus areas shared by the run screens' gamepad states: the GUI area moves over the bars around the
// screens and the controls of the screen shown; the communication area moves over the entries of
// the communication menu and, once an entry opened it, over the emoticon or voiceline selector.
// Both are plain members of their state, which decides when each is active.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"

namespace Vyr {
class GUIWidget;
class VyrController;
}  // namespace Vyr

// The button reading of a state's handler: this frame's consumed flag is set aside so that the
// handler sees the frame's presses, and an action whose widget takes the click (consuming the input)
// stops the later actions of the same frame. The flag comes back when the reader goes.
class GamepadScopedInput {
 public:
  explicit GamepadScopedInput(const Vyr::VyrController& pad);
  ~GamepadScopedInput();
  GamepadScopedInput(const GamepadScopedInput&) = delete;
  GamepadScopedInput& operator=(const GamepadScopedInput&) = delete;

  // Pressed this frame, and nothing consumed the input since the reader began.
  bool Pressed(int button) const;

 private:
  const Vyr::VyrController& pad_;
  uint8_t saved_;
};

class DskGameCommonGUI;

// A button that is disabled; any other widget counts as usable.
bool IsDisabledButton(Vyr::Object* widget);
// A window over the screens takes the pad from the screen's state: any frame (a card upgrade is one),
// the hero's details, the almanac.
bool GamepadWindowOverScreens(DskGameCommonGUI* common);
// The pad's down button opens the deck and its up button the almanac; true when one of them did.
bool OpenDeckOrAlmanac(const GamepadScopedInput& input, DskGameCommonGUI* common);

class GamepadGuiArea {
 public:
  // Layers of the points: bars, entries of the screen, its large controls, the bottom bar's sections.
  enum Layer : uint8_t { LAYER_BARS = 0, LAYER_ENTRIES = 1, LAYER_CONTROLS = 2, LAYER_SECTIONS = 3 };

  GamepadGuiArea();

  // On a change: a current point that died or whose button was disabled is dropped; without one the
  // points of the reward, location or party screen are collected and the first takes the focus.
  void SetActive(bool value);
  // Nothing while inactive. Without a battle screen the shoulder and pad buttons open the
  // communication menu, the deck and the almanac; the stick moves the focus once per push.
  void Update(const Vyr::VyrController& controller);
  void RebuildPoints();

  Vyr::WeakRef battleScreen;
  Vyr::WeakRef rewardScreen;
  Vyr::WeakRef locationScreen;
  Vyr::WeakRef partyScreen;
  bool active = false;
  bool stickHeld = false;
  GamepadAreaOfInterestLayeredComponent points;

 private:
  void MoveByStick(const Vyr::VyrController& controller);
  // Drops the current point when its widget is gone or is a disabled button.
  void DropUnusableCurrent();
  void Add(Vyr::GUIWidget* widget, uint8_t layer, bool priority = false);
  // The torment icons of a grid: its combined icon while it shows one, else every icon.
  void AddTormentGrid(Vyr::Object* grid, uint8_t layer);
  // The points of the reward, location or party screen, the first alive in that order; true when
  // one was alive.
  bool AddScreenPoints();
  void AddPartyPoints(Vyr::Object* screen);
};

class GamepadCommunicationArea {
 public:
  static constexpr float kRepeatDelay = 0.15f;
  static constexpr uint32_t kMarkerColour = 0xFF64FF64u;
  static constexpr float kMarkerSize = 5;

  struct EntryPoint {
    float x = 0, y = 0;
  };

  // On a change both rows empty and the selection returns to the second entry of the first row.
  void SetActive(bool value);
  // Nothing while inactive or while a window is open over the screens.
  void Update(float dt, const Vyr::VyrController& controller);

  // The menu's entries, disabled ones left out: the first three in row 0, the others in row 1.
  void CollectEntries();
  // Keeps the selection inside a non-empty row, else where it was; a change counts as the stick's move.
  void ClampSelection(int oldRow, int oldIndex);

  std::vector<EntryPoint> rows[2];
  int row = 0;
  int index = 1;
  Vyr::WeakRef selector;
  float repeatTimer = 0;
  Vyr::WeakRef debugLayer;
  bool moved = false;
  bool active = false;

 private:
  // Moves the selector's focus, again every 0.15 s while the stick is held.
  void MoveSelector(int direction, float dt);
};

// The left stick as one of four directions: 0 none, 1 left, 2 up, 3 right, 4 down; none while both
// axes are below half a deflection, else the larger axis decides (vertical only when it is larger).
int GetStickDpadDirection(const Vyr::VyrController& controller);
