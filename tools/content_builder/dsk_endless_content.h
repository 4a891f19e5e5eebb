#pragma once
// What the endless-mode screens load: the modifier selection screen and its cards, the skip card,
// the teammates' chooser icon, the showcase screen, the permanent-modifier notice, their two
// effects, sounds, marks of the interface atlas and English texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

struct SpriteArt;

// The card's size on the 1920 x 1080 design screen; the bottom part holds the OK button.
inline constexpr float kEndlessCardWidth = 400, kEndlessCardHeight = 600, kEndlessCardOkPart = 130;

// The screen: "endless_modifier_select" with the "Middle window" the cards go into, and a title.
bool BuildEndlessSelectScreen(std::vector<uint8_t>& out);
// The showcase's screen: the same frame with its own title.
bool BuildEndlessShowcaseScreen(std::vector<uint8_t>& out);
// A modifier's card: "Modifier Name", "Description" with "icon", "Details" and "Floor range",
// the "RemoteChoices" grid and the "OK" button.
bool BuildEndlessModifierCard(std::vector<uint8_t>& out);
// The skip card: its mark and texts, "RemoteChoices" and "OK".
bool BuildEndlessSkipCard(std::vector<uint8_t>& out);
// A teammate's avatar: "button/image".
bool BuildEndlessChooserIcon(std::vector<uint8_t>& out);
// The notice's frame (a full-screen veil) and its panel: "Description/icon", "Description/Details", "OK".
bool BuildEndlessPermanentNoticeFrame(std::vector<uint8_t>& out);
bool BuildEndlessPermanentNoticeWidget(std::vector<uint8_t>& out);

// The skip and not-chosen marks of the banner's modifier icon, added to the interface atlas's art.
void AddEndlessScreenArt(std::map<uint32_t, SpriteArt>& art);
// The card's click and showcase effects' file names, and their adding to the package with the particle sheet.
const std::vector<std::string>& EndlessScreenEffectNames();
bool AddEndlessScreenEffects(PacWriter& pac, std::string& error);
// Writes the layouts and the two sounds below `dskFolder`.
bool BuildDskEndlessScreenContent(const std::string& dskFolder, std::string& error);
// The texts the layouts and the screens show, as string-file statements.
std::string DskEndlessScreenTexts();

}  // namespace Vyr::Content
