#pragma once
// The location screen as its actions reach it: the screen whose option opened a window (named in the
// window's notice), told when that window's answer completed the option. Its columns and their
// options as the torment modifiers act on them once an option was used.
#include <cstdint>
#include <vector>

class DskLocationActionInstance;
class DskLocationActionType;
class DskLocationClassInstance;

class IDskLocationScreen {
 public:
  virtual ~IDskLocationScreen() = default;
  // The pending option of that type is done after its window's answer: the screen takes its price
  // out of `gemstonesBefore` (unless it paid on start), marks it used and records it.
  virtual void CompleteOption(DskLocationActionType* type, int32_t gemstonesBefore) = 0;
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
