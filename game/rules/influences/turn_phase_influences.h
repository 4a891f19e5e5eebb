#pragma once
// The parameter names several influences of the turn phases read alike (each of those influences
// has a header of its own in this folder).

namespace DskTurnPhaseInfluencesShared {

constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kChange = "Change";

}  // namespace DskTurnPhaseInfluencesShared
