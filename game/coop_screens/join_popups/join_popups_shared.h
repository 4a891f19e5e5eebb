#pragma once

// Sent by a lobby entry of the list, with the entry as sender.
extern const char DskLobbyQuickplaySelectedEvent;
