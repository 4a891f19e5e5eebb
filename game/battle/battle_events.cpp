/*
 * Gives the battle event classes the definitions of their static kKind members, which the program
 * needs exactly once.
 */
#include "game/battle/battle_events.h"

// Each kKind holds 0, so the value tells no two events apart; what differs is the address, since
// separate objects never share one. Keep one object per event class and don't fold them into a
// shared constant. A new event with such a member needs its line here, or uses of its address fail
// to link.
const char DskEventCardMoved::kKind = 0;
const char DskEventCardAdded::kKind = 0;
const char DskEventDeckShuffled::kKind = 0;
const char DskEventCharacterParamChanged::kKind = 0;
const char DskEventCharacterDied::kKind = 0;
const char DskEventMonsterDied::kKind = 0;
const char DskEventCardPlayed::kKind = 0;
const char DskEventPlayCard::kKind = 0;
const char DskEventShowCard::kKind = 0;
const char DskEventEndCardShow::kKind = 0;
const char DskEventObjControllerStarted::kKind = 0;
const char DskEventObjControllerFinished::kKind = 0;
const char DskEventInfluenceDelayElapsed::kKind = 0;
const char DskEventInfluenceGroupCleared::kKind = 0;
const char DskEventTimeScale::kKind = 0;
const char DskEventPushInfluence::kKind = 0;
const char DskEventCardMoveRequest::kKind = 0;
const char DskEventApplyCardMoves::kKind = 0;
const char DskEventDrawCards::kKind = 0;
const char DskEventEndTurnToggled::kKind = 0;
const char DskEventForceEndTurn::kKind = 0;
const char DskEventPlayerTurnOver::kKind = 0;
const char DskEventCommunicationSent::kKind = 0;
const char DskEventCompanionPairChanged::kKind = 0;
const char DskEventGameNotify::kKind = 0;
const char DskBattleAchievementEvent::kKind = 0;
