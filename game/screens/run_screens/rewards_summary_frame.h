#pragma once
// What the battle's rewards frame and its rows share: their property registration and the loading
// of their widget files from the packages.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace DskRewardsSummaryFrameShared {

void RegisterRewardsSummaryFrameProperties(Vyr::CppClass* cls);
Vyr::GUIWidget* LoadFromPackages(const std::string& path);

}  // namespace DskRewardsSummaryFrameShared
