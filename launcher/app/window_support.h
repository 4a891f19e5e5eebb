#pragma once
// Small helpers the launcher's own windows share: frame files, controls by name, texts, the GUI
// layer and the input queries every window asks.
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class File;
}

namespace OrvWindowSupport {

// The direct child of that name and class, or null.
template <class T>
T* FindControl(Vyr::GUIFrame* frame, const char* name) {
  return Vyr::Cast<T>(frame->FindObject(name, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
}

// The localized pattern with its "\1" filled by the localized name of this game ("product_dsk").
std::string WithProductName(const std::string& patternId);

// Inserts the window into the launcher GUI layer; false when there is no layer.
bool InsertIntoGuiLayer(Vyr::GUIFrame* window);
bool HasGuiLayer();
// A game object is running (the launcher's windows then leave outside presses alone).
bool GameExists();

// Key presses and the first controller's B button, none while the input is blocked.
bool KeyPressed(int key);
bool PadBackPressed();
void BlockInputForFrame();

// The event as a widget event record, or null when its kind is not one of the GUI's.
const Vyr::Event* AsWidgetEvent(const Vyr::VyrEvent* event);
// Sends the window an activation event with the id, as one of its buttons would.
int SendActivation(Vyr::GUIFrame* window, int32_t id);

}  // namespace OrvWindowSupport
