#pragma once
// The unlock popups' frame files, one per unlock kind, and their English texts.
#include <cstdint>
#include <string>
#include <vector>

class DskEmoticonManager;
class DskVoicelineManager;

namespace Vyr::Content {

// The popup of an unlock kind (1 card ... 11 hero class, as the unlock items number them).
bool BuildUnlockFrame(uint8_t kind, std::vector<uint8_t>& out);
// The frame file the popup of that kind imports.
const char* UnlockFrameFile(uint8_t kind);

std::string DskUnlockTexts();

// Cosmetics a run can unlock, one of each rarity 1 to 6 among the emotes and the voicelines (the
// seasonal ones in October), added to the managers the communication items are saved from.
void AddDskLockedCosmetics(DskEmoticonManager& emotes, DskVoicelineManager& voicelines);
// Writes the popups and the unrecorded line's silent sound below `dskFolder`.
bool BuildDskUnlockContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
