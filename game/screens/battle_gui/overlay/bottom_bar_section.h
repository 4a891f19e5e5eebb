#pragma once
// What a hero's bottom-bar section and its heart gauge share: the reflected properties both
// register.
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace DskBottomBarSectionShared {

void RegisterSectionProperties(Vyr::CppClass* cls);

}  // namespace DskBottomBarSectionShared
