/*
 * Picks and opens frame files by interface size, finds widgets by path, and builds and assigns
 * inline-icon arrays. The typed lookup functions at the end all go through GetWidgetOrCreateWith,
 * which walks the path with FindByPath; they differ in the class they ask for and in the lambda
 * that builds the placeholder. A placeholder is not inserted below the root, so a second lookup of
 * the same missing path makes another one. Found or made, the widget comes back with a reference
 * that the caller has to release.
 */
#include "launcher/gui/gui_utils.h"

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "launcher/gui/settings.h"

namespace GUIUtils {

std::string GetCurrentUIFilePath(const std::string& name, const std::string& extension, bool large) {
  if (!large) return name;
  // The length test has to come first: the sizes are unsigned, so the subtraction would wrap for a
  // name shorter than the extension.
  if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
    Vyr::Log(Vyr::LOG_ERROR, "GUIUtils::GetCurrentUIFilePath(%s) -> wrong file name extension (expected %s)",
             name.c_str(), extension.c_str());
    return name;
  }
  // For "shop.abc" and ".abc" the first 8 - 4 = 4 characters are kept, which gives "shop_big.abc".
  return name.substr(0, name.size() - extension.size()) + "_big" + extension;
}

Vyr::File* OpenFrameFile(const std::string& name) {
  Vyr::Root* root = Vyr::Root::Get();
  // The setting is read on each call, so a new interface size counts from the next file opened.
  std::string path = GetCurrentUIFilePath(name, Vyr::GUIFrame::kFileExtension, OrvSettings::Instance()->GetBigUI());
  // A frame without a large variant is no error: the plain name is tried next. At the normal size
  // both attempts use the same name.
  if (Vyr::File* file = root->OpenFile(path, true)) return file;
  return root->OpenFile(name, true);
}

namespace {
// Gives access to a member that GUIWidget opens only to derived classes. Named through this
// struct, the member pointer still has the type of a GUIWidget member, so it works on any widget;
// no object of the struct is ever made.
struct TextIconAccess : Vyr::GUIWidget {
  static Vyr::SpriteInfoArray*& Slot(Vyr::GUIWidget* widget) {
    Vyr::SpriteInfoArray* Vyr::GUIWidget::*member = &TextIconAccess::textIcons_;
    return widget->*member;
  }
};
}  // namespace

void SetTextIcons(Vyr::GUIWidget* widget, Vyr::SpriteInfoArray* icons) {
  // Without a widget nothing happens, and icons gets no reference either.
  if (!widget) return;
  Vyr::SpriteInfoArray*& slot = TextIconAccess::Slot(widget);
  // The new reference is taken before the old one is dropped; otherwise setting the same array
  // again could destroy it in between.
  if (icons) icons->AddRef();
  if (slot) slot->Release();
  slot = icons;
}

Vyr::SpriteInfoArray* MakeInlineIcon(Vyr::Texture* texture, int sprite, float spaceBefore, float spaceAfter,
                                     float yOffset, float scale) {
  // Nothing holds the array yet, so the caller should hand it to an owner that takes a reference,
  // as SetTextIcons does.
  auto* array = new Vyr::SpriteInfoArray();
  array->Resize(1);
  Vyr::SpriteInfo& record = (*array)[0];
  record.SetTexture(texture);
  record.sprite = static_cast<uint32_t>(sprite);
  record.colour = 0xFFFFFFFFu;
  record.rotation = 0;
  record.scale = scale;
  record.padBefore = spaceBefore;
  record.padAfter = spaceAfter;
  record.offsetX = 0;
  record.offsetY = yOffset;
  record.alpha = -1.0f;
  return array;
}

Vyr::Object* FindByPath(Vyr::Object* root, const std::string& path) {
  Vyr::Object* current = root;
  size_t start = 0;
  // For "panel/title" the first pass looks up "panel" and moves start to 6; the second finds no
  // further slash, looks up "title" and leaves the loop. A null root or a name that is not found
  // ends the walk with null.
  while (current) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    current = current->FindObject(name.c_str(), nullptr, Vyr::VYR_GROUP_MULTIPLE);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

}  // namespace GUIUtils

// Also reached when the path leads to an object of another class, so "not found" in the log covers
// both cases. A null root is logged with an empty name.
void LogWidgetNotFound(const char* className, Vyr::Object* root, const std::string& path) {
  Vyr::Log(Vyr::LOG_WARNING, "GetWidgetOrCreate<%s>('%s', '%s') -> not found, creating", className,
           root ? root->GetName().c_str() : "", path.c_str());
}

std::string LastPathName(const std::string& path) {
  size_t slash = path.rfind('/');
  // In "panel/title" the slash is at 5, so the name starts at 6; a path without a slash is itself
  // the name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Vyr::GUIButton* GetWidgetOrCreateButton(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUIButton>(root, path, logMissing, "GUIButton", [](const std::string& name) {
    return new Vyr::GUIButton(name, {10, 10, 0}, 0, 1.0f, true, false, {200, 40});
  });
}

// The placeholder carries the literal word "text" until the caller sets something else.
Vyr::GUITextWidget* GetWidgetOrCreateText(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUITextWidget>(
      root, path, logMissing, "GUITextWidget", [](const std::string& name) {
        return new Vyr::GUITextWidget(name, "text", false, nullptr, {0, 0, 0}, Vyr::Color(0xFFFFFFFFu), 16, 200, 200);
      });
}

Vyr::GUIWidget* GetWidgetOrCreateWidget(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUIWidget>(root, path, logMissing, "GUIWidget", [](const std::string& name) {
    return new Vyr::GUIWidget(name, {0, 0, 0}, "");
  });
}

// Frames have no quiet form: a miss is always logged, as it is for separators, scrollbars, rects
// and inner frames.
Vyr::GUIFrame* GetWidgetOrCreateFrame(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreateWith<Vyr::GUIFrame>(root, path, true, "GUIFrame", [](const std::string& name) {
    return new Vyr::GUIFrame(name, {300, 200, 0});
  });
}

Vyr::GUISpriteWidget* GetWidgetOrCreateSprite(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUISpriteWidget>(root, path, logMissing, "GUISpriteWidget",
                                                     [](const std::string& name) { return new Vyr::GUISpriteWidget(name); });
}

Vyr::GUICheckbox* GetWidgetOrCreateCheckbox(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUICheckbox>(root, path, logMissing, "GUICheckbox",
                                                 [](const std::string& name) { return new Vyr::GUICheckbox(name); });
}

Vyr::GUISeparator* GetWidgetOrCreateSeparator(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreateWith<Vyr::GUISeparator>(root, path, true, "GUISeparator",
                                                  [](const std::string& name) { return new Vyr::GUISeparator(name); });
}

Vyr::GUIScrollbar* GetWidgetOrCreateScrollbar(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreateWith<Vyr::GUIScrollbar>(root, path, true, "GUIScrollbar",
                                                  [](const std::string& name) { return new Vyr::GUIScrollbar(name); });
}

Vyr::GUIRectWidget* GetWidgetOrCreateRect(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreateWith<Vyr::GUIRectWidget>(root, path, true, "GUIRectWidget",
                                                   [](const std::string& name) { return new Vyr::GUIRectWidget(name); });
}

Vyr::GUIInnerFrame* GetWidgetOrCreateInnerFrame(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreateWith<Vyr::GUIInnerFrame>(
      root, path, true, "GUIInnerFrame", [](const std::string& name) { return new Vyr::GUIInnerFrame(name); });
}

// With logMissing false a miss leaves no trace in the log; the caller still gets an input box it
// can use, but one that belongs to no frame.
Vyr::GUIInputbox* GetWidgetOrCreateInputbox(Vyr::Object* root, const std::string& path, bool logMissing) {
  return GetWidgetOrCreateWith<Vyr::GUIInputbox>(root, path, logMissing, "GUIInputbox",
                                                 [](const std::string& name) { return new Vyr::GUIInputbox(name); });
}
