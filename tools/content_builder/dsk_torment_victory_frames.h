#pragma once
// The torment level selector's layout and the final-torment victory frame with its prompt row, and
// their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The stepper: "Decrease" and "Increase" buttons, each with its "HoverSprite", and the "Value"
// label between them.
bool BuildTormentSelectorLayout(std::vector<uint8_t>& out);
// The victory frame: the "Description" label, the "widget_list" the prompts stack in and
// "Bottom/Close"; the large variant has larger texts.
bool BuildFinalTormentVictoryFrame(bool large, std::vector<uint8_t>& out);
// One prompt: a mark and its "text", one prompt's height tall.
bool BuildToDoPromptWidget(bool large, std::vector<uint8_t>& out);

// The string ids the layouts and the widgets show, with their English texts.
std::string DskTormentVictoryTexts();
// Writes the layouts below `dskFolder`.
bool BuildDskTormentVictoryFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
