#pragma once
// Pad navigation of mouse screens: the targets a screen offers and the emulator that moves between them.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/singleton.h"

namespace Vyr {

class Object;

// One place the pad can move the pointer to.
struct PadNavigationTarget {
  struct Direction {
    float dx, dy, minimum;
  };
  // Directions the selection may leave this target in; empty allows every direction.
  std::vector<Direction> allowedDirections;
  float centreX = 0, centreY = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  Object* frame = nullptr;  // the GUI frame that owns the target; not read by the emulator
  uint8_t enabled = 1;
};

// The targets of one screen on the emulator's stack.
class PadNavigationList {
 public:
  PadNavigationList() { targets.reserve(64); }
  void AddTarget(const PadNavigationTarget& target) { targets.push_back(target); }
  void Clear() {
    targets.clear();
    selected = -1;
  }

  std::vector<PadNavigationTarget> targets;
  float priority = 0;
  uint8_t park = 0;       // a target-less context parks the cursor at the origin and keeps emulation on
  uint8_t exclusive = 0;  // cancels keep-emulating for a target-less context
  int32_t selected = -1;
};

// Lets a pad drive the pointer on screens built for the mouse: the left stick moves a selection
// between the targets of the top context and the cursor follows it.
class VyrPadEmulator : public Object, public Singleton<VyrPadEmulator> {
  VYR_DECLARE_CLASS(VyrPadEmulator)
 public:
  static constexpr float kRepeatDelay = 0.3f;
  static constexpr float kStickThreshold = 0.5f;

  // The emulator, created on first use.
  static VyrPadEmulator* Get();

  explicit VyrPadEmulator(std::string name = "Unnamed object") : Object(std::move(name)) {}
  ~VyrPadEmulator() override;

  // A new context placed above every context of lower or equal priority.
  PadNavigationList* PushContext(float priority);
  // Removes and frees `context` and clears the handle; a context the stack does not hold is left alone.
  void PopContext(PadNavigationList*& context);
  int Update(VyrTime elapsed) override;
  // Tells the application that pad emulation is on or off.
  void SetEmulation(bool on);
  // Moves the selection of `context` from its selected target in direction (dx, dy), y downwards.
  void Navigate(PadNavigationList& context, float dx, float dy);

  const std::list<PadNavigationList*>& Contexts() const { return stack_; }
  PadNavigationList* Top() const { return stack_.empty() ? nullptr : stack_.back(); }

  float repeatTimer = 0;
  uint8_t announced = 0;
  uint8_t keepEmulating = 0;

 private:
  WeakRef app_;
  std::list<PadNavigationList*> stack_;
};

}  // namespace Vyr
