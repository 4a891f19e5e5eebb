#pragma once
// Keyboard bindings that a screen embeds by value: it registers its shortcuts when built and asks
// the list once per frame whether one of them fires.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vyr {
struct InputState;
}

struct OrvKeyShortcut {
  enum Modifier : uint32_t { ALT = 1, CTRL = 2, SHIFT = 4, ANY_MODIFIERS = 8 };
  static constexpr int32_t kDisabled = -1;

  // Action and label start empty.
  OrvKeyShortcut(std::string name_, int32_t key_, uint32_t modifiers_, int32_t onRelease_)
      : name(std::move(name_)), key(key_), modifiers(modifiers_), onRelease(onRelease_) {}

  std::string name;
  int32_t key = kDisabled;  // a virtual-key code; -1 never fires
  uint32_t modifiers = 0;
  int32_t onRelease = 0;  // 0 fires when the key goes down, else when it goes up
  std::function<void()> action;
  std::string label;
};

class OrvKeyShortcutList {
 public:
  static constexpr size_t kReserved = 16;

  OrvKeyShortcutList() { entries_.reserve(kReserved); }

  // The shortcut's action is set by the caller beforehand.
  void Add(std::string identifier, OrvKeyShortcut shortcut);
  // Runs the action of the first binding that fires this frame, with the root's input.
  void Process();
  // The same over a given input state.
  void Process(const Vyr::InputState& input);

  bool IsNew() const { return isNew_; }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    OrvKeyShortcut shortcut;
    std::string identifier;
  };
  std::vector<Entry> entries_;
  bool isNew_ = true;
};
