/*
 * Registers the button with the engine's class system, giving it a by-name and a default factory,
 * and takes its child group property from the registration function shared through list_box.h.
 */
#include "dungeon/gui/widgets/gui_list_box_button.h"

#include <utility>

#include "dungeon/gui/widgets/list_box.h"
#include "engine/core/property.h"

using namespace EmwListBoxShared;

VYR_IMPLEMENT_CLASS(EmwGUIListBoxButton, "EmwGUIListBoxButton", &Vyr::NamedFactoryOf<EmwGUIListBoxButton>,
                    &Vyr::DefaultFactoryOf<EmwGUIListBoxButton>, nullptr, &RegisterChildrenProperty,
                    VYR_BASE(EmwGUIListBoxButton, Vyr::GUIButton))
VYR_BUILDABLE_FROM_STREAMS(EmwGUIListBoxButton)

EmwGUIListBoxButton::EmwGUIListBoxButton(std::string name) : Vyr::GUIButton(std::move(name)) {}
