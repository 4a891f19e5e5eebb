#pragma once
// The sample battle's card-side influences: stamina and its bursts, a cost curse, a replay charm and
// a boss's limit on card use.
class DskInfluenceManager;

namespace Vyr::Content {

// Adds the card-side influence classes to the manager that the influences writer saves.
void AddCardSideInfluences(DskInfluenceManager* manager);

}  // namespace Vyr::Content
