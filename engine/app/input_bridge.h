#pragma once
// Start-up binding of the application's pointer read to the window.

namespace Vyr {

// Binds the application's once-per-frame pointer read to the window's mouse position.
void BindInputEdges();

}  // namespace Vyr
