#pragma once
// The text side of the game's tooltips: the shared line styles, the titled tooltip, and the keyword
// explanations that card tooltips show beside their pictures.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/tooltip_system.h"

class DskArtifactWidget;
class DskCardInstance;

namespace Vyr {
class SpriteInfoArray;
}

namespace DskTooltips {

// Indexes in the drawer's font table.
inline constexpr int kTitleFont = 8;
inline constexpr int kBodyFont = 0;
// Text flags: 0x10 wraps, 0x02 centres across, 0x04 centres down.
inline constexpr int kWrapCentred = 22;
inline constexpr int kWrapMiddle = 20;
inline constexpr int kWrapCentredAcross = 18;
inline constexpr int kWrap = 16;
inline constexpr int kOneLineCentred = 2;
inline constexpr uint32_t kGold = 0xFFFCDA92u;
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kExtraKeywordColour = 0xFFFF8080u;
inline constexpr float kLargeScale = 1.2f;
inline constexpr float kNormalScale = 1.0f;
// A request of this priority replaces whatever tooltip was asked for before it.
inline constexpr uint8_t kReplacingPriority = 128;

// The standard tooltip width: 300, or 400 with the large text interface.
int StandardWidth();
// The game's inline icon table, or null.
Vyr::SpriteInfoArray* SpriteTable();
// The localized text of a string id.
std::string Localize(const std::string& id);
// Appends a text line with the drawer's default margins.
Vyr::ToolTipText* AddLine(Vyr::ToolTip* tooltip, const std::string& text, int font, int flags, uint32_t colour,
                          Vyr::SpriteInfoArray* icons, float scale);

// Title, body and extra text at (x, y) with the caller's placement flags; empty texts are left out.
// The texts are shown as given (callers localize them).
void ShowTitledTooltip(const std::string& title, const std::string& body, const std::string& extra, uint8_t flags,
                       int x, int y);

// The artifact's name, description and, unless its type is 4, its type in the type colour; an
// innate artifact (type 0) also its cost, when the manager knows the class.
void AddArtifactText(DskArtifactWidget* widget, Vyr::ToolTip* tooltip);

// The string id "keyword_<keyword>_<part>", cut to 127 characters. The keyword is only ever text in
// the id, never a pattern.
std::string KeywordText(const std::string& keyword, const std::string& part);
// Title and description of every keyword of the set (white) and then of every extra keyword (in the
// extra colour), a separator between two keywords.
void AddKeywordLines(const std::set<std::string>& keywords, Vyr::ToolTip* tooltip,
                     const std::vector<std::string>& extraKeywords);
// The keywords a card instance adds to its class's: "webbed" while it is webbed.
std::vector<std::string> GetExtraKeywords(const DskCardInstance* instance);

}  // namespace DskTooltips
