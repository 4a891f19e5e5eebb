#pragma once
// The events of the co-op join popups: a lobby picked from the quick-play list, and the popup's
// Cancel and second buttons, sent to its parents.
// Sent by a lobby entry of the list, with the entry as sender.
extern const char DskLobbyQuickplaySelectedEvent;

// Sent to the popup's parents with the activated button as sender.
extern const char DskJoinPopupCancelEvent;
extern const char DskJoinPopupPlayAndSearchEvent;
