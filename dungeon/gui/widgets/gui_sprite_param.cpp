/*
 * Registers the parameter with the property that RegisterAboveProperty adds, and finds it under a
 * given widget through the shared FindParam. The base named to the engine is GUIWidget, not
 * EmwGUIAboveParamBase.
 */
#include "dungeon/gui/widgets/gui_sprite_param.h"

using namespace EmwDrawerParamsShared;

VYR_IMPLEMENT_CLASS(EmwGUISpriteParam, "EmwGUISpriteParam", &Vyr::NamedFactoryOf<EmwGUISpriteParam>,
                    &Vyr::DefaultFactoryOf<EmwGUISpriteParam>, nullptr, &RegisterAboveProperty<EmwGUISpriteParam>,
                    VYR_BASE(EmwGUISpriteParam, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(EmwGUISpriteParam)

EmwGUISpriteParam* EmwGUISpriteParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUISpriteParam>(widget, Vyr::GUIWidget::WIDGETS);
}
