#pragma once
// The set-up steps both battle starts share: the arena's music and the heroes' battle components.
class DskBattleControllerBase;
class DskDungeon;
class IDskBattleCharacter;

// The ambient and battle music of the hero's floor, stored in the arena.
void DskSelectArenaMusic(DskDungeon* arena, IDskBattleCharacter* hero);
// A "Dungeon Component" for the local hero and for every other hero of the battle; the others are
// driven here only when the controller drives them (single player). Always true.
bool DskCreateHeroDungeonComponents(DskBattleControllerBase* controller);
