#pragma once
// The board's textures that no tileset carries: the columns of the maze, catacomb and hell looks, the
// shockwave's ring, the town portal's people and the second card icon atlas.
#include <string>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {



// Adds each texture's descriptor, image and sprite table to `pac`.
bool AddBoardTextures(PacWriter& pac, std::string& error);

}  // namespace Vyr::Content
