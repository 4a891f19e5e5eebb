/*
 * Makes the sprite known to the engine's class system, so it can be created by name or by default,
 * and gives it the same child group property as the list box button.
 */
#include "dungeon/gui/widgets/gui_list_box_sprite.h"

#include <utility>

#include "dungeon/gui/widgets/list_box.h"
#include "engine/core/property.h"

using namespace EmwListBoxShared;

VYR_IMPLEMENT_CLASS(EmwGUIListBoxSprite, "EmwGUIListBoxSprite", &Vyr::NamedFactoryOf<EmwGUIListBoxSprite>,
                    &Vyr::DefaultFactoryOf<EmwGUIListBoxSprite>, nullptr, &RegisterChildrenProperty,
                    VYR_BASE(EmwGUIListBoxSprite, Vyr::GUISpriteWidget))
VYR_BUILDABLE_FROM_STREAMS(EmwGUIListBoxSprite)

EmwGUIListBoxSprite::EmwGUIListBoxSprite(std::string name) : Vyr::GUISpriteWidget(std::move(name)) {}
