/*
 * Registers UISchemeEditor with two creators, one by name and one without.
 */
#include "game/screens/core/ui_scheme_editor.h"

#include "engine/core/class_registry.h"

namespace {

// A null name is replaced first, since std::string cannot be built from null.
Vyr::Object* CreateNamedSchemeEditor(const char* name) { return new UISchemeEditor(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefaultSchemeEditor() { return new UISchemeEditor("unnamed"); }

}  // namespace

VYR_IMPLEMENT_CLASS(UISchemeEditor, "UISchemeEditor", &CreateNamedSchemeEditor, &CreateDefaultSchemeEditor, nullptr,
                    nullptr, VYR_BASE(UISchemeEditor, Vyr::Object))
