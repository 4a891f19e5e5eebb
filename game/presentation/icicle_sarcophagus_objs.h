#pragma once
// Two hierarchy-drawn props of the battle board and the mover that opens one of them: the icicle,
// which brightens while it may be highlighted, breaks away after a countdown and passes a full
// highlight on to the objects linked to it; the sarcophagus, whose "select" part shows while the
// pointer is over it and whose sliding lid keeps the board shaking.
#include "game/presentation/icicle_sarcophagus_objs/icicle_sarcophagus_objs_shared.h"
#include "game/presentation/icicle_sarcophagus_objs/icicle_obj.h"
#include "game/presentation/icicle_sarcophagus_objs/sarcophagus_obj.h"
#include "game/presentation/icicle_sarcophagus_objs/sarco_klapa_mover.h"
