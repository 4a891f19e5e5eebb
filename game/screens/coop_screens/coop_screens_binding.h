#pragma once
// Binds the edges the co-op rules and the battle's start call up to the co-op screens
// (game/rules/coop_net/coop_screen_edges.h).
namespace DskCoopScreens {

// Safe to call again.
void BindRulesEdges();

}  // namespace DskCoopScreens
