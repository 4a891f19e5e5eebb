#pragma once
// The unlock popups' frame files, one per unlock kind, and their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The popup of an unlock kind (1 card ... 11 hero class, as the unlock items number them).
bool BuildUnlockFrame(uint8_t kind, std::vector<uint8_t>& out);
// The frame file the popup of that kind imports.
const char* UnlockFrameFile(uint8_t kind);

std::string DskUnlockTexts();
// Writes the popups below `dskFolder`.
bool BuildDskUnlockContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
