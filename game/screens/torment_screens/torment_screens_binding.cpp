/*
 * Forwards the binding call to the endless draft screens, which do the subscribing.
 */
#include "game/screens/torment_screens/torment_screens_binding.h"

#include "game/screens/torment_screens/endless_draft_screens.h"

namespace DskTormentScreens {

void BindRulesEdges() { DskEndlessDraftScreens::Subscribe(); }

}  // namespace DskTormentScreens
