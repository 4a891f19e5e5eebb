#pragma once
// Binds the edge the endless draft calls up to the torments' screens
// (game/torments/torment_screen_edges.h).
namespace DskTormentScreens {

// Safe to call again.
void BindRulesEdges();

}  // namespace DskTormentScreens
