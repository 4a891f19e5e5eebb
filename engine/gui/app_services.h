#pragma once
// Start-up binding of the application's GUI edges to this toolkit.

namespace Vyr {

// Binds the application's GUI edges (drawers, tooltips) to this toolkit.
void BindAppGuiEdges();

}  // namespace Vyr
