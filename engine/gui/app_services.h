#pragma once

namespace Vyr {

// Binds the application's GUI edges (drawers, tooltips) to this toolkit.
void BindAppGuiEdges();

}  // namespace Vyr
