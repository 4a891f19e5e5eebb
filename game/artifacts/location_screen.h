#pragma once
// The location screen as its actions reach it: a window an option opened is shown above the columns,
// or only heard, and its result goes back to the action. Its columns and their options as the torment
// modifiers act on them once an option was used.
#include <cstdint>
#include <vector>

class DskCardUpgradeFrame;
class DskLocationActionInstance;
class DskLocationClassInstance;

namespace Vyr {
class Object;
}

class IDskLocationScreen {
 public:
  virtual ~IDskLocationScreen() = default;
  // A window the location windows made (IDskLocationWindows), shown above the columns; the screen
  // hears a card list window's result.
  virtual void ShowCardWindow(Vyr::Object* window) = 0;
  virtual void ShowRewardWindow(Vyr::Object* window) = 0;
  // The upgrade window lives in the overlay; the screen only hears its result.
  virtual void ObserveUpgradeWindow(DskCardUpgradeFrame* window) = 0;
};

// One option of a location column.
class IDskLocationOption {
 public:
  enum State : uint8_t { STATE_AVAILABLE = 0, STATE_UNAVAILABLE = 1, STATE_CLOSED = 2, STATE_USED = 3 };

  virtual ~IDskLocationOption() = default;
  virtual DskLocationActionInstance* GetAction() const = 0;
  virtual uint8_t GetState() const = 0;
  // The action's title, followed by its price when it costs something.
  virtual void RefreshTitle() = 0;
};

// One location column of the screen.
class IDskLocationColumn {
 public:
  virtual ~IDskLocationColumn() = default;
  virtual DskLocationClassInstance* GetLocation() const = 0;
  // The live options in action order.
  virtual std::vector<IDskLocationOption*> GetOptions() const = 0;
  virtual int32_t GetRemainingUses() const = 0;
  virtual int32_t GetUsableOptionCount() const = 0;
  // Marks the options of that action used (none for null) and spends one use.
  virtual void MarkOptionUsed(DskLocationActionInstance* action) = 0;
};
