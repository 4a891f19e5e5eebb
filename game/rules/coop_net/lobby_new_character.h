#pragma once
// A new co-op hero made for a lobby that none of the player's heroes fits: a random unlocked class
// the party lacks, a random unlocked outfit and a random set of unlocked torments of the wanted level.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"

class DskCharacterInstanceMultiLocal;

// The hero, playing as `localPeer`, with its run started; null when no class outside `excluded`, no
// outfit or no torment combination of the level (capped by the torment cap, at most 4 below the
// level asked for) can be had. The game's hero counter counts it; it carries the generated-for-lobby flag.
Vyr::StrongRef<DskCharacterInstanceMultiLocal> CreateRandomLobbyCharacter(int32_t tormentLevel, int32_t gameVariant,
                                                                          const std::set<std::string>& excluded,
                                                                          const Vyr::VariantId& localPeer);
