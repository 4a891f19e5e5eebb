#pragma once
// The emotes and voicelines every hero has: their records (written through their managers), the
// emote faces' own texture and the voicelines' English texts.
#include <cstdint>
#include <string>

namespace Vyr::Content {

inline constexpr const char* kEmoticonTexture = "textures\\dsk_emoticons.tex";
inline constexpr const char* kEmoticonImage = "textures\\dsk_emoticons.tga";
inline constexpr const char* kEmoticonTable = "textures\\dsk_emoticons.tga_ex";

// The faces: a universal emote one sprite, a battle emote three (green, blue, red families).
bool BuildDskEmoticonTexture(const std::string& dskFolder, std::string& error);
// The first sprite of a built emote's face; -1 for a name that is not built.
int32_t EmoticonSpriteId(const std::string& name);
// Inside the content folder: the "emoticons" and "voicelines" records.
bool SaveDskCommunicationItems(std::string& error);
std::string DskCommunicationItemTexts();

}  // namespace Vyr::Content
