#pragma once
// The input the reward windows read: the keyboard, the mouse and the pad of the root's input state.
#include <cstdint>

namespace Vyr {
class InputState;
}  // namespace Vyr

// The root's input state; null without a root.
Vyr::InputState* DskRewardInput();
// Keys count only while no text input holds the keyboard.
bool DskRewardKeysFree();
// Whether an offer is taken this frame: a left click released over it, or its hotkey (0 for none),
// while no text input holds the keyboard.
bool DskRewardOfferTaken(bool over, int32_t hotkey);
