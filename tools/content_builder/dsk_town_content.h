#pragma once
// The sample town: its object tree "data\\town.vyr" with the painted billboards, their frames and
// every camera frame the game names, the polygon textures under "textures\\town_poly\\", the four
// town people's animation objects, the fog effect, the ambience and the town's sounds.
#include <string>
#include <vector>

#include "tools/content_builder/canvas.h"

namespace Vyr::Content {

inline constexpr const char* kTownAmbientMusic = "music\\town_ambient.ogg";
inline constexpr const char* kTownPeopleTexture = "textures\\town_people.tex";
inline constexpr const char* kTownPeopleImage = "textures\\town_people.tga";
inline constexpr const char* kTownPeopleTable = "textures\\town_people.tga_ex";
// The chime of a town person's greeting, played by its "hello" animation.
inline constexpr const char* kPersonGreetingSound = "sound_emw\\town_person_hello.ogg";

// The camera frames the town's presets and the game's screens name, in the order they are written.
const std::vector<std::string>& SampleTownCameraFrames();
// The polygon texture files (below "textures\\town_poly\\") the sample town's billboards draw from.
const std::vector<std::string>& SampleTownPolygonTextures();

// The town's object tree as the game's start reads it.
bool BuildSampleTownTree(std::vector<uint8_t>& bytes, std::string& error);
// Everything of the town but its tree, written below the folder of the "dsk" package.
bool BuildSampleTownContent(const std::string& dskFolder, std::string& error);

// A picture as PNG bytes.
bool EncodePng(const Canvas& canvas, std::vector<uint8_t>& png, std::string& error);

}  // namespace Vyr::Content
