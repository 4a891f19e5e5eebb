#pragma once
// The battle's music: the arena's track replaces whatever played (the town's), and its battle layer
// loops beside it in step, silent until the monsters' turn raises it. One arena plays at a time.
class DskDungeon;

// Switches the application's music to the arena's file, at the level of the current turn, and
// starts the battle layer at the same offset with its gain at 0.
void DskStartArenaMusic(DskDungeon* arena);
// Ramps the battle layer toward the arena's ambient level (0.9 while the monsters act, else 0).
void DskUpdateArenaMusic(DskDungeon* arena, float dt);
// Stops the battle layer that the arena started; another arena's is left alone.
void DskStopArenaMusic(const DskDungeon* arena);
