/*
 * Tests registered bindings against one input state and runs the action of the first that fires.
 * Entries are tried in the order they were added, so an earlier binding hides a later one on the
 * same key. Blocked input fires nothing.
 */
#include "launcher/gui/key_shortcuts.h"

#include "engine/storage/root.h"

namespace {
// Windows virtual-key codes of the modifier keys.
constexpr int kShiftKey = 0x10;
constexpr int kControlKey = 0x11;
constexpr int kAltKey = 0x12;

bool Fires(const OrvKeyShortcut& shortcut, const Vyr::InputState& input) {
  if (shortcut.key == OrvKeyShortcut::kDisabled || input.blocked) return false;
  if (shortcut.key < 0 || shortcut.key >= Vyr::InputState::kKeyCount) return false;
  const uint8_t state = input.keys[shortcut.key];
  const uint8_t edge = shortcut.onRelease ? Vyr::KEY_RELEASED : Vyr::KEY_PRESSED;
  if (!(state & edge)) return false;
  // This bit overrides the others: CTRL with ANY_MODIFIERS fires without Ctrl held.
  if (shortcut.modifiers & OrvKeyShortcut::ANY_MODIFIERS) return true;
  // Each modifier must be held exactly when the binding asks for it.
  const struct {
    uint32_t bit;
    int key;
  } modifiers[] = {{OrvKeyShortcut::ALT, kAltKey}, {OrvKeyShortcut::CTRL, kControlKey}, {OrvKeyShortcut::SHIFT, kShiftKey}};
  // A CTRL binding pressed with Ctrl+Shift fails on the SHIFT row: held, but not asked for.
  for (const auto& modifier : modifiers) {
    if (input.IsKeyDown(modifier.key) != ((shortcut.modifiers & modifier.bit) != 0)) return false;
  }
  return true;
}
}  // namespace

void OrvKeyShortcutList::Add(std::string identifier, OrvKeyShortcut shortcut) {
  entries_.push_back(Entry{std::move(shortcut), std::move(identifier)});
  isNew_ = false;
}

void OrvKeyShortcutList::Process() { Process(Vyr::Root::Get()->GetInputState()); }

void OrvKeyShortcutList::Process(const Vyr::InputState& input) {
  for (Entry& entry : entries_) {
    if (!Fires(entry.shortcut, input)) continue;
    // A firing binding with an empty action still ends the search.
    if (entry.shortcut.action) entry.shortcut.action();
    return;
  }
}
