#pragma once
// What the details panels of the character select screens share: the events their Cards and Retire
// buttons send, the panels' property registration and the lookup of their widgets by path.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "launcher/gui/gui_utils.h"

// The panel's Cards button asks its screen for the full details of the hero (no payload).
extern const char DskShowCharacterDetailsEvent;
// The panel's Retire button asks its screen to retire the hero (no payload).
extern const char DskRetireCharacterRequestedEvent;

namespace DskCharacterDetailsFrameShared {

void RegisterCharacterDetailsFrameProperties(Vyr::CppClass* cls);
template <class T>
Vyr::StrongRef<T> Find(Vyr::Object* root, const std::string& path) {
  return Vyr::StrongRef<T>(Vyr::Cast<T>(GUIUtils::FindByPath(root, path)));
}

}  // namespace DskCharacterDetailsFrameShared
