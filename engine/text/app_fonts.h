#pragma once
// Start-up binding of the application renderer's font edges to the font manager.

namespace Vyr {

// Binds the application renderer's font edges to the font manager.
void BindFontEdges();

}  // namespace Vyr
