#pragma once
// Start-up attachment of the graphics device to the application's window.

namespace DX8 {

// Makes the graphics device draw into the application's window when one exists; without one the
// device makes its own hidden window (tests).
void AttachAppWindow();

}  // namespace DX8
