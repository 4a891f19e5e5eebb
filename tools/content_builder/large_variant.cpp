/*
 * Derives the large-text layout from a normal one in place: one recursive walk scales each
 * widget's position and size and swaps its font by name. The tree itself is changed, so a second
 * call would enlarge it again.
 */
#include "tools/content_builder/large_variant.h"

#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_widget.h"
#include "engine/text/font.h"
#include "tools/content_builder/content_builder.h"

namespace Vyr::Content {

std::string BigVariantName(const std::string& name) {
  // The suffix goes before the last dot: "menu.a.xml" becomes "menu.a_big.xml".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name + "_big" : name.substr(0, dot) + "_big" + name.substr(dot);
}

namespace {

// The font a widget of type W names, swapped for its larger one.
template <class W>
bool SwapFont(GUIWidget* widget, const std::map<std::string, std::string>& larger) {
  auto* typed = Cast<W>(widget);
  // The result tells whether the type matched, not whether a font changed, so the chain in Scale
  // stops at the first matching type even when its font has no larger one.
  if (!typed) return false;
  if (Font* font = typed->GetFont())
    if (auto it = larger.find(font->GetName()); it != larger.end()) typed->SetFont(new Font(it->second));
  return true;
}

void Scale(GUIWidget* widget, float k, const std::map<std::string, std::string>& larger) {
  const Point3D<float> at = widget->GetPosition();
  // Depth z is kept, as it is no screen distance: at 1.5, (10, 20, 3) becomes (15, 30, 3).
  widget->SetPosition({at.x * k, at.y * k, at.z});
  const Point2D<float> size = widget->GetSize();
  widget->SetSize({size.x * k, size.y * k});
  SwapFont<GUIFrame>(widget, larger) || SwapFont<GUIButton>(widget, larger) ||
      SwapFont<GUICheckbox>(widget, larger) || SwapFont<GUIInputbox>(widget, larger) ||
      SwapFont<GUIListbox>(widget, larger) || SwapFont<GUITextWidget>(widget, larger);
  std::vector<Object*> children;
  widget->EnumObjects(VYR_GROUP_MULTIPLE, children);
  for (Object* child : children)
    if (auto* childWidget = Cast<GUIWidget>(child)) Scale(childWidget, k, larger);
}

}  // namespace

void MakeLargeVariant(GUIWidget* root, float scale, const std::map<std::string, std::string>& larger) {
  if (root) Scale(root, scale, larger);
}

const std::map<std::string, std::string>& LargerLauncherFonts() {
  // Each font is looked up once per walk, so text moved from the first size to the second doesn't
  // go on to the third.
  static const std::map<std::string, std::string> fonts = {{kLauncherFonts[0], kLauncherFonts[1]},
                                                           {kLauncherFonts[1], kLauncherFonts[2]}};
  return fonts;
}

}  // namespace Vyr::Content
