#pragma once
// What the sample cards' tooltips explain: the texts of the keywords they carry (and of the one a
// webbed card adds), and the cards they talk about.
#include <string>

class DskCardManager;

namespace Vyr::Content {

// The English titles and descriptions of the keywords.
std::string DskKeywordTexts();
// Names, for the sample cards that talk about other cards, those cards.
void AddSampleRelatedCards(DskCardManager* cards);

}  // namespace Vyr::Content
