// The dungeon's list-box, break and portal widget classes and the selection layer as the registry
// holds them: bases, frame-file keys, and what their default factories make.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/break_widget.h"
#include "dungeon/gui/widgets/gui_list_box.h"
#include "dungeon/gui/widgets/gui_list_box_button.h"
#include "dungeon/gui/widgets/gui_list_box_section.h"
#include "dungeon/gui/widgets/gui_list_box_sprite.h"
#include "dungeon/gui/widgets/portal_widget.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "tests/support/fresh_root.h"

namespace {

// Compares the registry's view of the widget classes with a table: direct base, property names and
// the size of a default-made instance. Two further tests look at where the list box keeps its
// scrollbar and at the groups of the selection layer. Names turns a property list into strings so
// that it can be compared with the table.
class WidgetClassesTest : public VyrTest::FreshRootTest {};

// Takes a list of any property kind and keeps its order, so the comparisons below check order as
// well as spelling.
std::vector<std::string> Names(const auto& properties) {
  std::vector<std::string> out;
  for (const auto* p : properties) out.push_back(p->GetName());
  return out;
}

TEST_F(WidgetClassesTest, EachClassHasItsBaseKeysAndDefaults) {
  struct Case {
    const char* name;
    Vyr::Class* base;
    std::vector<std::string> groups, values, functions;
    Vyr::Point2D<float> size;
    bool fromStreams;
  };
  // The strings must match exactly, capitals included, as in "GLowScale". An empty list is a check
  // too: the class must have no property of that kind.
  const Case cases[] = {
      {"EmwGUIListBox",
       Vyr::GUIWidget::StaticClass(),
       {"Sections"},
       {"Section Header Height", "Fading Area Height", "Section Header Right Margin", "Scrollbar top margin",
        "Scrollbar bottom margin"},
       {},
       {250, 250},
       true},
      {"EmwGUIListBoxSection", Vyr::GUIWidget::StaticClass(), {"Contents"}, {}, {}, {250, 250}, true},
      {"EmwGUIListBoxButton", Vyr::GUIButton::StaticClass(), {"Children"}, {}, {}, {200, 40}, true},
      {"EmwGUIListBoxSprite", Vyr::GUISpriteWidget::StaticClass(), {"Children"}, {}, {}, {1, 1}, true},
      {"EmwBreakWidget",
       Vyr::GUIWidget::StaticClass(),
       {"Children"},
       {"Texture", "Sprite ID", "GlowTexture", "GlowSprite", "GLowScale", "AutoRelease", "Color", "Rotation"},
       {"Break!", "Reset!"},
       {1, 1},
       true},
      {"EmwPortalWidget", Vyr::GUIWidget::StaticClass(), {}, {}, {}, {129, 159}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    std::list<Vyr::Class*> bases;
    cls->EnumBases(bases, false);
    EXPECT_EQ(bases, std::list<Vyr::Class*>{c.base});
    EXPECT_EQ(cls->IsBuildableFromStreams(), c.fromStreams);
    // An unchecked cast, needed to reach the property lists; it relies on each class in the table
    // being a CppClass.
    auto* cpp = static_cast<Vyr::CppClass*>(cls);
    EXPECT_EQ(Names(cpp->GroupProperties()), c.groups);
    EXPECT_EQ(Names(cpp->ValueProperties()), c.values);
    EXPECT_EQ(Names(cpp->FunctionProperties()), c.functions);
    Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    // The inner cast is unchecked and relies on the made object being a Vyr::Object; the outer
    // Cast then tests for a widget.
    auto* widget = Vyr::Cast<Vyr::GUIWidget>(static_cast<Vyr::Object*>(made.Get()));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetName(), "unnamed");
    EXPECT_EQ(widget->GetSize().x, c.size.x);
    EXPECT_EQ(widget->GetSize().y, c.size.y);
  }
}

TEST_F(WidgetClassesTest, TheListBoxKeepsItsBarOutsideItsSections) {
  Vyr::StrongRef<EmwGUIListBox> list(new EmwGUIListBox);
  EXPECT_EQ(list->GetPosition().x, 10.0f);
  ASSERT_NE(list->GetScrollbar(), nullptr);
  EXPECT_EQ(list->GetScrollbar()->GetName(), "sb");
  EXPECT_TRUE(list->Widgets().Members().empty()) << "the bar is no section";
  // The bar has exactly one parent although the section group is empty, so it is attached outside
  // that group and only once.
  EXPECT_EQ(list->GetScrollbar()->GetParentCount(), 1u);
}

TEST_F(WidgetClassesTest, TheSelectionLayerIsAnAppObjectWithTwoGroups) {
  // Found by name alone, as this test uses no declaration of the layer class.
  Vyr::Class* cls = Vyr::Class::FindClass("EmwSelectScreenGUIBase");
  ASSERT_NE(cls, nullptr);
  // IsKindOf accepts an ancestor at any distance, unlike the direct-base check in the table test.
  EXPECT_TRUE(cls->IsKindOf(Vyr::AppObject::StaticClass()));
  // The parentheses around the vector keep the macro from splitting its argument at the comma.
  EXPECT_EQ(Names(static_cast<Vyr::CppClass*>(cls)->GroupProperties()), (std::vector<std::string>{"top", "bottom"}));
}

}  // namespace
