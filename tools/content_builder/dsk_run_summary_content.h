#pragma once
// The run summary's layouts: the summary frame for single-player and co-op runs, the victory and
// defeat banners, the score row template and the run details frame, and their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The summary frame: "Basic" (torment points, floor, time, "TormentGrid", "Run Details btn"),
// "Score" (the score and the row "List") and "Bottom/Main Menu".
bool BuildRunSummaryFrame(std::vector<uint8_t>& out);
// The banner across the frame's top, for a won or a lost run.
bool BuildRunSummaryTop(bool defeated, std::vector<uint8_t>& out);
// One score row: "Description" and "Value".
bool BuildRunSummaryEntryTemplate(std::vector<uint8_t>& out);

// The run details frame of a won or lost run: its "Details" area and "Close" button.
bool BuildRunDetailsFrame(bool defeated, std::vector<uint8_t>& out);

// The summary's background clip of an outcome: the ball growing in once, or the loop after it.
std::vector<uint8_t> BuildRunSummaryVideo(bool defeated, bool loop);

// The string ids the layouts and the frame show, with their English texts.
std::string DskRunSummaryTexts();
// Writes the layouts below `dskFolder`.
bool BuildDskRunSummaryContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
