#pragma once
// The text side of the game's tooltips: the shared line styles, the tooltips of the battle's figures,
// influences, torments and run-map locations, the titled tooltip, and the keyword explanations that
// card tooltips show beside their pictures.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/tooltip_system.h"
#include "engine/gui/widget.h"

class DskArtifactWidget;
class DskCardInstance;
class DskCharacterInstanceBase;
class DskCharacterObj;
class DskDungeon;
class DskInfluenceWidget;
class DskLocationClass;
class DskMonsterClass;
class DskMonsterObj;
class DskTormentClass;
class DskTormentInstance;
class DskTormentWidget;
struct DskRunMapPath;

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
// A figure's request gives way to any tooltip already asked for in the frame.
inline constexpr uint8_t kFigurePriority = 64;
// Placement flags: automatic placement near the point.
inline constexpr uint8_t kNearPoint = 0x80;
// The longest torment line of a torment grid tooltip, in bytes.
inline constexpr size_t kTormentLineLimit = 1023;

// The standard tooltip width: 300, or 400 with the large text interface.
int StandardWidth();
// The game's inline icon table, or null.
Vyr::SpriteInfoArray* SpriteTable();
// The root's GUI size: the screen the tooltips are kept on.
Vyr::Point2D<int> ScreenSize();
// The tooltip and, when it is the one shown, the tooltip system take the position.
void MoveTooltip(Vyr::ToolTip* tooltip, int x, int y);
// Appends a text line with the drawer's default margins.
Vyr::ToolTipText* AddLine(Vyr::ToolTip* tooltip, const std::string& text, int font, int flags, uint32_t colour,
                          Vyr::SpriteInfoArray* icons, float scale);

// The monster's name, intent, attack kind, specials, health, block, states and the torments that act
// on it, right of `rightX` at `topY`, or left of `leftX` when it would leave the screen; its top at
// `y`, kept on screen.
void ShowMonsterTooltip(DskMonsterObj* monster, DskDungeon* scene, int leftX, int topY, int rightX, int y);
// The hero's name, class, health, block, mana, hand and incoming damage at (x, y).
void ShowCharacterTooltip(uint8_t flags, DskCharacterObj* hero, int x, int y);
// The influence's name and description centred over (or under) the rectangle, kept 10 from the
// screen's sides.
void ShowInfluenceTooltip(DskInfluenceWidget* widget, const Vyr::GUIRect& rect);
// A torment as a location or a lobby entry names it: its class and parameter value.
struct TormentEntry {
  DskTormentClass* tormentClass = nullptr;
  int32_t value = 0;
  bool hasValue = false;
};
// The entry of a torment instance: its effective parameter, when its class has one.
TormentEntry MakeTormentEntry(const DskTormentInstance* torment);
// The torment icon's name and description, and its torment points unless its display kind is 1.
void ShowTormentTooltip(DskTormentWidget* widget, int x, int y);
void ShowTormentEntryTooltip(const TormentEntry& entry, int x, int y);
// The torments of the icons in columns of 12 lines (10 with the large interface); icons without a
// torment are skipped but counted.
void ShowTormentGridTooltip(const std::vector<DskTormentWidget*>& widgets, int x, int y);
// The run-map text of a path: the final boss's own text on floor 12 outside endless, else the
// regular or boss floor text for a single hero or a companion.
std::string GetLocationText(DskCharacterInstanceBase* hero, const DskRunMapPath& location);
// The path's text and the torments waiting there, kept on screen around (x, y).
void ShowLocationTooltip(uint8_t flags, DskCharacterInstanceBase* hero, const std::vector<TormentEntry>& torments,
                         int x, int y, const DskRunMapPath& location);

// The tooltip of a run-map path (its monster and location) with the torments active on its floor,
// beside a rectangle: side 6 to its left, 4 to its right of (x, y).
void ShowPathTooltip(int x, int y, uint8_t side, DskMonsterClass* monster, DskLocationClass* location,
                     const std::vector<DskTormentInstance*>& torments, DskCharacterInstanceBase* hero);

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
