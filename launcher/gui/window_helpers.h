#pragma once
// What the launcher's settings windows share: this frame's keys and clicks, the consumption of the
// frame's input, frame files read into a window, and controls found by name in any child group.
#include <string>

#include "engine/core/object.h"

namespace Vyr {
class File;
class GUIFrame;
class PadNavigationList;
}  // namespace Vyr

namespace OrvWindowInput {

constexpr int kKeyEnter = 13;
constexpr int kKeyAlt = 18;
constexpr int kKeyEscape = 27;

// Pressed this frame while the frame's input is not consumed yet.
bool KeyPressed(int key);
bool KeyDown(int key);
// Nothing below the window sees the rest of this frame's input.
void Consume();
// A launcher window closes on a click outside it only while the launcher runs alone.
bool GameRuns();

}  // namespace OrvWindowInput

// Removes every child widget of the frame.
void OrvRemoveChildWidgets(Vyr::GUIFrame& frame);
// Opens the frame file for the current interface size and imports it into the frame (emptied first
// when `clear`), which keeps its own name; false when no file opens or the import fails, and then
// the window is given up as OrvImportFrameFile says.
bool OrvLoadFrameFile(Vyr::GUIFrame& frame, const std::string& name, bool clear);
// Imports the opened frame file `name` into the window. A window whose file is missing or does not
// import has no controls and often no way out, so it is abandoned (never drawn, leaves at its next
// update) and an error box naming the file takes its place. False then.
bool OrvImportFrameFile(Vyr::GUIFrame& frame, Vyr::File* file, const std::string& name, bool clear);

// The settings windows are laid out for the launcher's drawer. Over the game, whose drawer clips a
// frame's top rows under its title band and tints the title with the frame's dark filter colour,
// they keep the launcher's drawer, which lives on while the game runs; without one, the current
// drawer draws them.
void OrvUseLauncherDrawer(Vyr::GUIFrame& frame);

// The object of the list's selected gamepad target, or null: kept across a rebuild of the list.
Vyr::Object* OrvSelectedPadObject(const Vyr::PadNavigationList& navigation);

// The first object of that name and class in any child group of `parent`, or null.
template <class T>
T* OrvFindChild(Vyr::Object* parent, const char* name) {
  return parent ? Vyr::Cast<T>(parent->FindObject(name, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
}
