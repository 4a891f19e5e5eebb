#pragma once
// The reward screen's layouts: the rewards summary frame with its rows, icons and lines, and the
// companion offer of the choice window; with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The summary frame: the row container "Rewards" and "Bottom/Skip Rewards".
bool BuildRewardsSummaryFrame(bool large, std::vector<uint8_t>& out);
// One row: the "New Reward" button with its "Text".
bool BuildRewardsSummaryRow(bool large, std::vector<uint8_t>& out);
// One companion on offer: "title", "description" and "hp_group/hp_value" on a paper card.
bool BuildRewardCompanion(bool large, std::vector<uint8_t>& out);

std::string DskRewardScreenTexts();
bool BuildDskRewardScreenContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
