/*
 * Defines the static tag that communication events share.
 */
#include "game/rules/edges/communication_events.h"

// The constructor passes its address, not its value, to the base event.
const char DskEventCommunication::kKind = 0;
