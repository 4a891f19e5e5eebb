/*
 * Registers the plain-widget counterpart of the sprite parameter: the same shared property and the
 * same FindParam lookup, but its own class, so a search for one does not ask for the other.
 */
#include "dungeon/gui/widgets/gui_widget_param.h"

using namespace EmwDrawerParamsShared;

VYR_IMPLEMENT_CLASS(EmwGUIWidgetParam, "EmwGUIWidgetParam", &Vyr::NamedFactoryOf<EmwGUIWidgetParam>,
                    &Vyr::DefaultFactoryOf<EmwGUIWidgetParam>, nullptr, &RegisterAboveProperty<EmwGUIWidgetParam>,
                    VYR_BASE(EmwGUIWidgetParam, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(EmwGUIWidgetParam)

EmwGUIWidgetParam* EmwGUIWidgetParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIWidgetParam>(widget, Vyr::GUIWidget::WIDGETS);
}
