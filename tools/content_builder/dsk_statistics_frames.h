#pragma once
// The statistics menu the main menu opens and the three frames of the statistics screen, each for
// the normal and the large text interface, with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// "Buttons" holding "Ranking", "Awards", "History" and "General", and "Bottom/Back".
inline constexpr const char* kStatisticsMenuFrame = "frames\\statistics\\wnd_statistics_menu.proto_frm";
// The statistics screen's frames, each with its close button: "Close" in the general statistics and
// the run history, "bottom/close" in the leaderboards.
inline constexpr const char* kGeneralStatisticsFrame = "frames\\statistics\\wnd_statistics_general.proto_frm";
inline constexpr const char* kRunHistoryFrame = "frames\\statistics\\wnd_statistics_run.proto_frm";
inline constexpr const char* kLeaderboardsFrame = "frames\\statistics\\wnd_statistics_leaderboards.proto_frm";

bool BuildStatisticsMenuFrame(bool large, std::vector<uint8_t>& out);
// The screen's frame `file` (one of the three above) with its title and close button.
bool BuildStatisticsScreenFrame(const char* file, bool large, std::vector<uint8_t>& out);
// The string ids the frames show, with their English texts.
std::string DskStatisticsTexts();
// Writes the frames and their "_big" variants below `dskFolder`.
bool BuildDskStatisticsFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
