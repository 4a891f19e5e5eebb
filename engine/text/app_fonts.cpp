// Lets the application shell load fonts and draw text through the font manager.
#include "engine/text/app_fonts.h"

#include "engine/render/app_renderer_dx8.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
// Gives null when there is no font manager.
Object* LoadAppFont(const std::string& name) {
  FontManager* manager = FontManager::Get();
  return manager ? manager->GetFont(name, true) : nullptr;
}

void DrawAppText(Object* font, float left, float top, float right, float bottom, float z, uint32_t flags,
                 const std::string& text, uint32_t argb, float lineSpacing) {
  // An object that is not a Font draws nothing, so the caller may pass on whatever LoadAppFont
  // returned.
  Font* f = Cast<Font>(font);
  if (!f) return;
  TextRect rect;
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
  f->RenderTextInRect(rect, z, flags, text.c_str(), argb, lineSpacing, 0, nullptr);
}

}  // namespace

// Fills both hooks with plain function pointers; a second call stores the same values again.
void BindFontEdges() {
  AppFontHooks& hooks = GetAppFontHooks();
  hooks.loadFont = &LoadAppFont;
  hooks.drawTextInRect = &DrawAppText;
}

}  // namespace Vyr
