/*
 * Defines kKind once, giving the event type one address program-wide.
 */
#include "game/rules/coop_net/communication_events.h"

const char DskEventCommunication::kKind = 0;
