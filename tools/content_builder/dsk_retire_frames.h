#pragma once
// The retire and abandon prompts in both interface sizes, with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// `abandon` for the prompt over a defeated hero; `large` for the large text interface.
bool BuildRetirePromptFrame(bool abandon, bool large, std::vector<uint8_t>& out);
std::string DskRetireFrameTexts();
// Writes both prompts in both sizes below `dskFolder`.
bool BuildDskRetireFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
