#pragma once
// Subscribes the torments' screens to the notices of the rules below them (game/rules/edges/rules_notices.h):
// the endless draft's selection, showcase and skip box.
namespace DskTormentScreens {

// Safe to call again.
void BindRulesEdges();

}  // namespace DskTormentScreens
