#pragma once
// The texts of the location options: an offered item as a coloured name, and a description with the
// names of its items filled into its placeholders.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/run/location_action_type.h"

namespace Vyr {
class Object;
}

// The colour an artifact's type is named in on the location options; 0 for an unknown type.
uint32_t DskArtifactRarityColor(int32_t type);

namespace DskLocationTextHelpers {

// A card's title in its rarity's colour, an artifact's name in its type's colour, a number, a
// localized text, or any other object's name in grey; none for no object.
std::optional<std::string> ObjectDisplayName(Vyr::Object* object);
// The text with the names of the items shown in the description in its placeholders \1 to \4 (the
// first four names); the text unchanged when none is shown; none when one of them has no name.
std::optional<std::string> FormatWithObjects(const std::string& text, const DskLocationItemList& items);

}  // namespace DskLocationTextHelpers
