#pragma once
// Binds the launcher's start-game edge to the game object's start, and the edges of the game's rules
// to the game object and the screens.
namespace DskGameLayer {

// Safe to call again; the program's main calls it before the launcher starts. Binds the rules' edges
// too.
void Bind();

// The rules' edges (game/rules/edges/game_edges.h) alone, the battle's among them, and those between
// the rules' own folders (game/rules/monsters/monster_edges.h); safe to call again.
void BindRulesEdges();

// The battle's edges (game/rules/edges/battle_edges.h) and the navigator's; BindRulesEdges calls it.
void BindBattleEdges();

// The run screens' edges (game/screens/run_screens/run_screens_edges.h); BindRulesEdges calls it.
void BindRunScreensEdges();

// The main menu's slot (game/screens/common/main_menu.h); BindRulesEdges calls it.
void BindMainMenuEdges();

// The battle board's edges (game/rules/board/board_edges.h); BindRulesEdges calls it.
void BindBoardEdges();

}  // namespace DskGameLayer
