#pragma once
// The application library's edges bound as the program binds them: the window, the crash handler,
// the core script interface and the pointer read. The test main binds them in every binary that
// links the library (tests/support/linked_edges.inc); a test that empties the tables binds them again.
#include "engine/app/app_window.h"
#include "engine/app/crash_handler.h"
#include "engine/app/input_bridge.h"
#include "engine/app/script_interface.h"

namespace VyrTest {

inline void BindShellEdges() {
  Vyr::BindWindowEdges();
  Vyr::BindCrashHandlerEdge();
  Vyr::BindScriptInterfaceEdge();
  Vyr::BindInputEdges();
}

}  // namespace VyrTest
