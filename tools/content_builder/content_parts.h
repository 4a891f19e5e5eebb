#pragma once
// The builders of the single files; content_builder.cpp puts them into packages.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

// The launcher GUI atlas: sprite ids 0 to kLauncherSpriteCount - 1 with the roles the launcher's
// drawer and application give them. Sprite 0 covers the whole image.
inline constexpr uint32_t kLauncherSpriteCount = 522;
struct AtlasFiles {
  std::vector<uint8_t> descriptor;   // the ".tex" text
  std::vector<uint8_t> image;        // 32-bit TGA
  std::vector<uint8_t> spriteTable;  // binary sprite table
};
bool BuildLauncherAtlas(const std::string& ttfPath, AtlasFiles& out, std::string& error);

// The achievement icons: sprite n (1 to kAchievementCount) is the icon of achievement n.
inline constexpr uint32_t kAchievementCount = 62;
bool BuildAchievementIcons(AtlasFiles& out, std::string& error);

// This game's avatars: the launcher game id they belong to, their ids, the avatar table (CSV) and
// one portrait texture per avatar (descriptor and image). Id 0 is the stand-in picture of avatars
// without one.
inline constexpr int32_t kAvatarGameId = 2;
// The side of every avatar picture, in pixels.
inline constexpr float kAvatarSide = 128;
std::vector<int32_t> AvatarIds();
std::string AvatarTexture(int32_t id);
std::string AvatarImage(int32_t id);
std::string BuildAvatarTable();
bool BuildAvatarPortrait(const std::string& ttfPath, int32_t id, AtlasFiles& out, std::string& error);

// One start-up logo picture (TGA): the maker's emblem over its name, or the game's title over a
// dusk sky with a setting sun.
enum class LogoStyle { kMaker, kGame };
bool BuildLogoPicture(const std::string& ttfPath, LogoStyle style, const std::string& title,
                      const std::string& subtitle, std::vector<uint8_t>& tga, std::string& error);

// Frame files of the launcher windows.
// With `large` the large interface's variant ("_big"), in its fonts.
bool BuildMessageBoxFrame(std::vector<uint8_t>& out, bool large = false);
bool BuildSelectLanguageFrame(std::vector<uint8_t>& out, bool large = false);
// The settings windows' frames and their "_big" variants, by file name.
bool BuildLauncherSettingsFrames(std::map<std::string, std::vector<uint8_t>>& files, std::string& error);
std::vector<std::string> LauncherSettingsFrameNames();

// A short interface sound: a sine whose pitch glides from `startHz` to `endHz`, with a second
// voice an octave and a fifth above, under a fast attack and an exponential decay.
struct Tone {
  float seconds;
  float startHz;
  float endHz;
  float volume;
  float decay;  // per second
};
// The tone as mono 44.1 kHz Ogg Vorbis.
bool BuildTone(const Tone& tone, std::vector<uint8_t>& ogg, std::string& error);
// Mono samples at kSoundRate, in -1 to 1, as Ogg Vorbis.
inline constexpr int kSoundRate = 44100;
bool EncodeVorbis(const std::vector<float>& samples, std::vector<uint8_t>& ogg, std::string& error);

}  // namespace Vyr::Content
