#pragma once
// The launcher main menu's pedestal art: the logo texture (books, stone columns, rays, product logos,
// the launcher logo's emblem, letters and glints) and the pedestal texture (highlights, shafts of
// light, beta ribbons), and the pedestals' sounds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kOrvLogoTexture = "textures\\orv_logo.tex";
inline constexpr const char* kOrvLogoImage = "textures\\orv_logo.tga";
inline constexpr const char* kOrvLogoTable = "textures\\orv_logo.tga_ex";
inline constexpr uint32_t kOrvLogoSpriteCount = 65;
inline constexpr const char* kPedestalTexture = "textures\\pedestals.tex";
inline constexpr const char* kPedestalImage = "textures\\pedestals.tga";
inline constexpr const char* kPedestalTable = "textures\\pedestals.tga_ex";
inline constexpr uint32_t kPedestalSpriteCount = 28;
// The twelve letters of the launcher logo's word, in order; the seventh, between the words, is the
// ring around the emblem.
inline constexpr const char* kOrvLogoWord = "ORVENS+TALES";

bool BuildPedestalTextures(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                           std::string& error);
// The descriptors and tables (read at once) and the images (streamed).
std::vector<std::string> PedestalTextureNames();
std::vector<std::string> PedestalTextureImages();
// The books' and the featured pedestal's sounds.
bool BuildPedestalSounds(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
std::vector<std::string> PedestalSoundNames();
// The pedestals' glow, mote, dust, corruption and entrance effects and the logo emblem's dust and pen
// spark, drawn with the logo texture.
bool BuildPedestalEffects(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
std::vector<std::string> PedestalEffectNames();

// The launcher logo's emblem and underscore reveal paths (object trees of an OrvLogoGate).
inline constexpr const char* kLogoGateFile = "data\\orvlogo_gate.vyr";
inline constexpr const char* kLogoUnderscoreGateFile = "data\\orvlogo_gate_underscore.vyr";
// The fumes clips behind the logo, colour and alpha side by side in each frame.
inline constexpr const char* kLogoFumesClip = "movies\\fumes.ogv";
inline constexpr const char* kLogoLoopClip = "movies\\fumes_loop_alpha.ogv";
// The logo places its emblem on the clip's middle and its letters at fixed offsets from the clip's
// left edge: at this width the emblem stands in the space between the two words and the word ends
// inside the picture.
inline constexpr int kLogoClipWidth = 960, kLogoClipHeight = 464;
// The gate files and the two clips.
bool BuildLogoGates(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
std::vector<std::string> LogoGateNames();
std::vector<std::string> LogoClipNames();

}  // namespace Vyr::Content
