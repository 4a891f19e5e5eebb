#pragma once
// The battle's card animations: a delay before another animation, the card leaving the screen,
// a call at a set time, the card burning up (in place or after rising), a curved flight, and two
// spins. Each adds only what its Apply writes into the card widget.

namespace DskBattleCardAnimationsShared {

constexpr float kSpinSmoothing = 0.02f;

}  // namespace DskBattleCardAnimationsShared
