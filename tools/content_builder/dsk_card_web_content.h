#pragma once
// The spider webs laid over webbed cards: a small sheet of web pieces and the two widget files the
// web overlay loads, each a root widget holding the pieces as sprite widgets "part1", "part2", ...
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kCardWebTexture = "textures\\card_web.tex";
inline constexpr const char* kCardWebImage = "textures\\card_web.tga";
inline constexpr const char* kCardWebTable = "textures\\card_web.tga_ex";
// The pieces: the four corner webs, a round web and a thread with its spider.
enum CardWebSprite : uint32_t {
  kWebTopLeft = 1,
  kWebTopRight,
  kWebBottomRight,
  kWebBottomLeft,
  kWebRound,
  kWebThread,
};
inline constexpr uint32_t kCardWebSpriteCount = 7;

// The widget file of web variant 0 (the attack, influence and skill frames) or 1 (the others).
const char* CardWebFrameName(int32_t variant);
// The object tree of that variant's widget file.
bool BuildCardWebFrame(int32_t variant, std::vector<uint8_t>& out);
// Writes the sheet and both widget files below `dskFolder`.
bool BuildDskCardWebContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
