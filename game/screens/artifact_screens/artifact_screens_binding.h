#pragma once
// Binds the edges the rules call up to the artifacts' and locations' screens
// (game/rules/edges/artifact_screen_edges.h).
namespace DskArtifactScreens {

// Safe to call again.
void BindRulesEdges();

}  // namespace DskArtifactScreens
