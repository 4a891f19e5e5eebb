#pragma once
// What the rows of the achievements list share: the clip stack they draw inside, one level of an
// achievement as a row shows it, and their fonts and child handling.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/gui/widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/gui_widget.h"

namespace Vyr {
class Font;
}  // namespace Vyr

// The launcher's large-interface setting; off while no settings exist (as in the content builder).
bool OrvLargeInterfaceOn();

// Nested clip rectangles: each push clips within the one in force, each pop puts the previous back.
class OrvClipStack {
 public:
  void Push(float left, float top, float right, float bottom);
  void Pop();
  size_t Size() const { return saved_.size(); }

 private:
  std::deque<Vyr::ClipRectScope> saved_;
};

// One level of an achievement row.
struct OrvAchieveLevelInfo {
  int32_t index = 0;  // 0 bronze, 1 silver, 2 gold column
  std::string title;
  std::string description;
  int32_t progress = -1;  // the value shown, -1 for none
  int32_t max = 0;        // 0 or less for none
  uint32_t titleColour = 0xFFFFFFFFu;
  uint32_t descriptionColour = 0xFFFFFFFFu;
  uint32_t barColour = 0xFFFFFFFFu;
  bool Reached() const { return progress == max; }
};

namespace OrvAchieveListWidgetsShared {

Vyr::Font* DebugFont();
template <class T>
void Hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}
void RemoveChildren(Vyr::GUIWidget* widget);

// The child is the parent's from then on; later children draw over earlier ones.
template <class T>
T* Adopt(Vyr::GUIWidget* parent, T* child) {
  parent->InsertObject(child, Vyr::GUIWidget::WIDGETS);
  return child;
}
std::string Number(const char* format, int64_t value);

}  // namespace OrvAchieveListWidgetsShared
