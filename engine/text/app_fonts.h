#pragma once

namespace Vyr {

// Binds the application renderer's font edges to the font manager.
void BindFontEdges();

}  // namespace Vyr
