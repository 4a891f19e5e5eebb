#pragma once

namespace Vyr {

// Binds the application's once-per-frame pointer read to the window's mouse position.
void BindInputEdges();

}  // namespace Vyr
