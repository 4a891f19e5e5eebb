#pragma once
// Frame-file names for the current interface size, the opening of frame files with a fallback to
// the normal size, widget lookup by a path of child names, and one-icon inline-icon arrays.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"

namespace Vyr {
class File;
class GUIWidget;
class SpriteInfoArray;
class Texture;
}  // namespace Vyr

namespace GUIUtils {

// With `large` set, `name` with "_big" in front of `extension`; otherwise `name` unchanged. A name
// not ending in `extension` is logged as an error and returned unchanged.
std::string GetCurrentUIFilePath(const std::string& name, const std::string& extension, bool large);
// The frame file for the current interface size, else the normal one; null when neither opens. No
// reference is held for the caller.
Vyr::File* OpenFrameFile(const std::string& name);
// A new array (reference count 0) with one inline-icon record.
Vyr::SpriteInfoArray* MakeInlineIcon(Vyr::Texture* texture, int sprite, float spaceBefore, float spaceAfter,
                                     float yOffset, float scale);
// Gives a made widget its inline-icon table (the toolkit sets it only at construction); the widget
// holds a reference to `icons`, which may be null.
void SetTextIcons(Vyr::GUIWidget* widget, Vyr::SpriteInfoArray* icons);

// The object at the end of a "/"-separated path of child names below `root`, or null.
Vyr::Object* FindByPath(Vyr::Object* root, const std::string& path);

}  // namespace GUIUtils

// Logs the miss (when asked) and the placeholder's class name.
void LogWidgetNotFound(const char* className, Vyr::Object* root, const std::string& path);
// The last name of a path.
std::string LastPathName(const std::string& path);

// The widget of class T at `path` below `root` with one reference taken; when it is missing or of
// another class, a detached placeholder T named after the path's last name (also referenced), so
// callers never get null. `make` builds the placeholder from the name.
template <class T, class Make>
T* GetWidgetOrCreateWith(Vyr::Object* root, const std::string& path, bool logMissing, const char* className,
                         Make make) {
  if (Vyr::Object* found = GUIUtils::FindByPath(root, path)) {
    if (T* widget = Vyr::Cast<T>(found)) {
      widget->AddRef();
      return widget;
    }
  }
  if (logMissing) LogWidgetNotFound(className, root, path);
  T* created = make(LastPathName(path));
  created->AddRef();
  return created;
}

// The members whose placeholder is the class's own constructor with the name (most of the game's
// widget classes).
template <class T>
T* GetWidgetOrCreate(Vyr::Object* root, const std::string& path, const char* className, bool logMissing = true) {
  return GetWidgetOrCreateWith<T>(root, path, logMissing, className, [](const std::string& n) { return new T(n); });
}

namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIFrame;
class GUISpriteWidget;
class GUICheckbox;
class GUISeparator;
class GUIScrollbar;
class GUIRectWidget;
class GUIInnerFrame;
class GUIInputbox;
}  // namespace Vyr

// The members of the lookup family that the launcher's GUI layer knows; higher folders add theirs
// with GetWidgetOrCreateWith. The caller owns the returned reference.
Vyr::GUIButton* GetWidgetOrCreateButton(Vyr::Object* root, const std::string& path, bool logMissing = true);
Vyr::GUITextWidget* GetWidgetOrCreateText(Vyr::Object* root, const std::string& path, bool logMissing = true);
Vyr::GUIWidget* GetWidgetOrCreateWidget(Vyr::Object* root, const std::string& path, bool logMissing = true);
Vyr::GUIFrame* GetWidgetOrCreateFrame(Vyr::Object* root, const std::string& path);
Vyr::GUISpriteWidget* GetWidgetOrCreateSprite(Vyr::Object* root, const std::string& path, bool logMissing = true);
Vyr::GUICheckbox* GetWidgetOrCreateCheckbox(Vyr::Object* root, const std::string& path, bool logMissing = true);
Vyr::GUISeparator* GetWidgetOrCreateSeparator(Vyr::Object* root, const std::string& path);
Vyr::GUIScrollbar* GetWidgetOrCreateScrollbar(Vyr::Object* root, const std::string& path);
Vyr::GUIRectWidget* GetWidgetOrCreateRect(Vyr::Object* root, const std::string& path);
Vyr::GUIInnerFrame* GetWidgetOrCreateInnerFrame(Vyr::Object* root, const std::string& path);
Vyr::GUIInputbox* GetWidgetOrCreateInputbox(Vyr::Object* root, const std::string& path, bool logMissing = true);
