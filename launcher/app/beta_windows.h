#pragma once
// What the windows of beta builds share: their controls' property registration and the loading of
// their frames straight from the packages.
#include "engine/gui/gui_frame.h"

namespace OrvBetaWindowsShared {

void RegisterControls(Vyr::CppClass* cls);

// Beta windows read their frame straight from the packages, without the large-interface variant.
void LoadPlainFrame(Vyr::GUIFrame* frame, const char* file);

}  // namespace OrvBetaWindowsShared
