#pragma once
// What the battle screen's influence tiles load: the paper-card and counter widget files, the
// tile's frame and highlight sprites of the interface atlas, its four particle effects, and the bar
// of the battle's global influences.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

struct SpriteArt;

inline constexpr const char* kInfluencePaperFrame = "frames\\battle_gui\\influence_paper.vyr";
inline constexpr const char* kInfluenceCounterFrame = "frames\\battle_gui\\influence_counter.vyr";
inline constexpr uint32_t kInfluenceFrameSprite = 443;
inline constexpr uint32_t kInfluenceHighlightSprite = 736;
inline constexpr uint32_t kInfluencePaperHighlightSprite = 737;

// The effects' file names: glow, arrival, end and use.
const std::vector<std::string>& InfluenceWidgetEffectNames();
// The tile's frame and its two highlights, added to the interface atlas's art.
void AddInfluenceTileArt(std::map<uint32_t, SpriteArt>& art);
// Adds the four effects to the package that holds the particle sheet.
bool AddInfluenceWidgetEffects(PacWriter& pac, std::string& error);
// Writes the two widget files and the battle's global influences bar below `dskFolder`.
bool BuildDskInfluenceWidgetContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
