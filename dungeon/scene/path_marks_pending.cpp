#include "dungeon/scene/dungeon_scene.h"

// The footsteps come with the path network; until then the pass draws none.
void EmwDungeonBase::DrawPathMarks(float, int, int, int, int, uint32_t, uint32_t, float, float, float, float) {}
