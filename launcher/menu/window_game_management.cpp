#include "launcher/menu/window_game_management.h"

#include "engine/core/property.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/settings.h"

namespace {
Vyr::Object* CreateNamed(const char* name) { return new OrvWindowGameManagement(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvWindowGameManagement("unnamed"); }
void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvWindowGameManagement, "OrvWindowGameManagement", &CreateNamed, &CreateDefault, nullptr,
                    &RegisterProperties, VYR_BASE(OrvWindowGameManagement, Vyr::GUIFrame))

OrvWindowGameManagement::OrvWindowGameManagement(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  const char* fontName =
      OrvSettings::Instance()->GetBigUI() ? "fonts\\tiresias17pt.vyr_fnt" : "fonts\\tiresias12pt.vyr_fnt";
  // The frame takes its own reference and releases the font the frame part chose.
  if (Vyr::Font* font = Vyr::FontManager::Get()->GetFont(fontName, false)) SetFont(font);
  SetUseTable(true);
  InitDefaultColors();
}

OrvWindowGameManagement::~OrvWindowGameManagement() = default;
