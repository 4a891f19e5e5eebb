#pragma once
// The interface sounds the dungeon drawer plays for widget events: button, frame, tooltip and card
// sounds below "sound_emw\", each a short generated tone of its kind.
#include <string>
#include <vector>

namespace Vyr::Content {

// The file names of the drawer's event sounds, as the drawer asks for them.
std::vector<std::string> DskInterfaceSoundNames();
// Writes every sound of DskInterfaceSoundNames below `dskFolder`.
bool BuildDskInterfaceSounds(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
