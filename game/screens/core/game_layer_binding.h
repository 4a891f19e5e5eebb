#pragma once
// Binds the launcher's start-game edge to the game object's start, and the edges of the game's rules
// to the game object and the screens.
namespace DskGameLayer {

// Safe to call again; the program's main calls it before the launcher starts. Binds the rules' edges
// too.
void Bind();

// The rules' edges (game/rules/edges/game_edges.h) alone, the battle's among them; safe to call again.
void BindRulesEdges();

// The battle's edges (game/rules/edges/battle_edges.h) and the navigator's; BindRulesEdges calls it.
void BindBattleEdges();

// The battle board's edges (game/rules/board/board_edges.h); BindRulesEdges calls it.
void BindBoardEdges();

}  // namespace DskGameLayer
