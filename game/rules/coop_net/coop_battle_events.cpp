/*
 * Defines each event type's kKind once; the constructors pass its address on as the event's
 * identity.
 */
#include "game/rules/coop_net/coop_battle_events.h"

const char DskEventDisconnectResolved::kKind = 0;
const char DskEventVictoryDecided::kKind = 0;
const char DskEventDefeatDecided::kKind = 0;
const char DskEventBroadcast::kKind = 0;
const char DskEventConnectionQuality::kKind = 0;
const char DskEventRemotePresence::kKind = 0;
