#pragma once
// What a hovered hero shows of the monsters that threaten it: the monsters of its sector marked
// (highlighted) and the dashed links to the monsters that target it. The hero's figure asks through
// the board's edges; the marks and the links are kept on the figure.
class DskCharacterObj;
class DskDungeon;

namespace DskHeroThreats {

// Clears the marks the hero made; with `on`, marks the monsters in the hero's sector (none without an
// arena).
void MarkThreateningMonsters(DskDungeon* arena, DskCharacterObj* hero, bool on);
// Keeps the links to the monsters that target the hero alive for a quarter second more, refilling
// them every half second; makes a renderer when none lives.
void RefreshThreatLinks(DskDungeon* arena, DskCharacterObj* hero, float dt);

}  // namespace DskHeroThreats
