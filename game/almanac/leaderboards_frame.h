#pragma once
// The leaderboards frame: one board of the game's leaderboards as a table of rank, player, class,
// the board's detail columns and score, chosen by four combos (board, mode, class, range). A new
// board is downloaded and shown once its download has ended; the other filters re-read what the
// last download brought.
#include "game/almanac/leaderboards_frame/leaderboard_header.h"
#include "game/almanac/leaderboards_frame/leaderboard_entry_widget.h"
#include "game/almanac/leaderboards_frame/leaderboards_frame.h"
