#pragma once
// What the launcher's service windows share: the application object they open in, its side
// buttons, screen rectangles of widgets, colours with a new alpha and the pointer's clicks.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class CppClass;
class GUIFrame;
class PadNavigationList;
}  // namespace Vyr
class OrvSideButton;

namespace OrvServiceWindows {

// Inserts the object into the engine's application object with VYR_GROUP_DEFAULT; false when there
// is no application or it refuses the object.
bool InsertIntoApp(Vyr::Object* object);
// The application's side button of that name ("feedback_button" or "newsletter_button"), or null.
OrvSideButton* FindSideButton(const char* name);

// The launcher windows' property step: the group property "Controls" over the frame's widgets.
void RegisterControls(Vyr::CppClass* cls);

// The colour with its alpha byte replaced, the colour channels kept.
Vyr::Color WithAlpha(Vyr::Color colour, uint32_t alpha);
// The widget's rectangle on screen: its own rectangle placed by the positions of its widget parents.
Vyr::GUIRect ScreenRect(Vyr::GUIWidget* widget);
// The toolkit's click test: the left button pressed in this frame with the input not consumed.
bool Clicked();
// Marks the rest of this frame's input as consumed.
void ConsumeInput();
// Draws a flat panel frame: its rectangle filled with the colour, its children through its custom
// drawer clipped to that rectangle, then the launcher drawer's outline around it; the children's
// drawing result.
int DrawPanel(Vyr::GUIFrame& frame, Vyr::Color background, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
// Appends a target with the rectangle and its anchor point.
void AddPadTarget(Vyr::PadNavigationList& list, Vyr::GUIWidget* widget, const Vyr::GUIRect& rect, float anchorX,
                  float anchorY);

}  // namespace OrvServiceWindows
