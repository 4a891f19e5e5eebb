#pragma once
// The frames over a running co-op battle: the disconnect widget (the players, what is going on, retreat and
// go on) and the question whether to let a newcomer in, with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// "Bottom/Retreat", "Bottom/Battle", "Description" and "List of players/Player1".."Status3".
inline constexpr const char* kDisconnectWidgetFrame = "frames\\disconnection\\player_disconnected.proto_frm";
// "wnd_btn_cancel" (let in), "wnd_btn_ok" (not now) and "lbl".
inline constexpr const char* kDungeonJoinFrame = "frames\\dungeon\\player_joined.proto_frm";

bool BuildDisconnectWidgetFrame(bool large, std::vector<uint8_t>& out);
bool BuildDungeonJoinFrame(bool large, std::vector<uint8_t>& out);
std::string DskBattleDisconnectTexts();
// Writes both frames and their "_big" variants below `dskFolder`.
bool BuildDskBattleDisconnectFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
