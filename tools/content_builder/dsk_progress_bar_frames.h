#pragma once
// The run progress bar's frame and floor widgets and the party screen's buttons, with their English
// texts.
#include <string>

namespace Vyr::Content {

// The string ids the widgets show, with their English texts.
std::string DskProgressBarTexts();
// Writes the bar's layout, the node layouts, markers and stairs, and the party screen's leave
// button below `dskFolder`.
bool BuildDskProgressBarFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
