// Which binding of a shortcut list fires for a frame's key edges and held modifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/input_state.h"
#include "launcher/gui/key_shortcuts.h"

namespace {

constexpr int kKeyM = 0x4D;
constexpr int kCtrl = 0x11;
constexpr int kShift = 0x10;

// The harness turns firings into a list of names, in the order they happen. Each action holds a
// pointer to this object, so a harness must stay where it was built once Bind has run: a copy's
// actions would still write to the first one.
struct ShortcutHarness {
  OrvKeyShortcutList list;
  std::vector<std::string> fired;

  void Bind(const std::string& name, int32_t key, uint32_t modifiers, int32_t onRelease = 0) {
    OrvKeyShortcut shortcut(name, key, modifiers, onRelease);
    shortcut.action = [this, name] { fired.push_back(name); };
    list.Add(name, std::move(shortcut));
  }
};

Vyr::InputState Frame(std::initializer_list<std::pair<int, uint8_t>> keys, bool blocked = false) {
  Vyr::InputState input;
  for (auto [key, bits] : keys) input.keys[key] = bits;
  input.blocked = blocked ? 1 : 0;
  return input;
}

// A key that goes down in this frame carries both bits; a key kept down from an earlier frame
// carries KEY_HELD alone.
constexpr uint8_t kDownNow = Vyr::KEY_HELD | Vyr::KEY_PRESSED;

TEST(KeyShortcuts, ModifiersMustMatchExactlyAndFirstMatchWins) {
  struct Case {
    const char* what;
    Vyr::InputState input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"key alone", Frame({{kKeyM, kDownNow}}), {"plain"}},
      {"ctrl held", Frame({{kKeyM, kDownNow}, {kCtrl, Vyr::KEY_HELD}}), {"ctrl"}},
      {"shift held matches neither", Frame({{kKeyM, kDownNow}, {kShift, Vyr::KEY_HELD}}), {"any"}},
      {"input blocked", Frame({{kKeyM, kDownNow}, {kCtrl, Vyr::KEY_HELD}}, true), {}},
      {"key only held", Frame({{kKeyM, Vyr::KEY_HELD}}), {}},
  };
  // Every case binds afresh, so fired holds that case's result and nothing older. The binding
  // order matters: with Ctrl held both ctrl and any fit, and ctrl wins because it was added first.
  // With any at the front, it would take the plain and Ctrl presses as well.
  for (const Case& c : cases) {
    ShortcutHarness h;
    h.Bind("ctrl", kKeyM, OrvKeyShortcut::CTRL);
    h.Bind("plain", kKeyM, 0);
    h.Bind("any", kKeyM, OrvKeyShortcut::ANY_MODIFIERS);
    h.Bind("disabled", OrvKeyShortcut::kDisabled, OrvKeyShortcut::ANY_MODIFIERS);
    h.list.Process(c.input);
    EXPECT_EQ(h.fired, c.expected) << c.what;
  }
}

TEST(KeyShortcuts, ReleaseBindingsFireOnTheUpEdgeOnly) {
  ShortcutHarness h;
  // The last argument, 1, makes this a release binding, so the press frame and the hold frame both
  // pass without a firing.
  h.Bind("up", kKeyM, 0, 1);
  h.list.Process(Frame({{kKeyM, kDownNow}}));
  h.list.Process(Frame({{kKeyM, Vyr::KEY_HELD}}));
  EXPECT_TRUE(h.fired.empty());
  h.list.Process(Frame({{kKeyM, Vyr::KEY_RELEASED}}));
  EXPECT_EQ(h.fired, std::vector<std::string>{"up"});
}

TEST(KeyShortcuts, NewListFlagAndEmptyActions) {
  OrvKeyShortcutList list;
  EXPECT_TRUE(list.IsNew());
  list.Add("nothing", OrvKeyShortcut("nothing", kKeyM, 0, 0));
  EXPECT_FALSE(list.IsNew());
  list.Process(Frame({{kKeyM, kDownNow}}));  // a binding without an action fires harmlessly
  EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
