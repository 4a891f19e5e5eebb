// The drawer-setter widget, the transform widget, the toolkit's class registrations and the
// application's drawer and tooltip services.
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_drawer_setter_widget.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_transform_widget.h"
#include "engine/render/primitives.h"
#include "engine/render/transform.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {

// A drawer that notes which drawer is current whenever it is asked to update or draw.
class WitnessDrawer : public Vyr::GUIProtoDrawer {
  VYR_DECLARE_CLASS(WitnessDrawer)
 public:
  // The name has a default, so the class can be built with or without one; it is not passed on to
  // the base.
  explicit WitnessDrawer(std::string = {}) {}
};

// The quoted name is the one SetCustomDrawer finds the class by, and it differs from the C++ name.
VYR_IMPLEMENT_CLASS(WitnessDrawer, "GuiTestWitnessDrawer", nullptr, &Vyr::DefaultFactoryOf<WitnessDrawer>, nullptr,
                    nullptr, VYR_BASE(WitnessDrawer, Vyr::GUIProtoDrawer))

namespace {

using Vyr::IGUIDrawer;
using Vyr::Point3D;
using Vyr::StrongRef;

// Notes the current drawer during its update and its drawing.
class Witness : public Vyr::GUIWidget {
 public:
  // An answer of 0 plays a child that stops the update; 1 lets it go on.
  explicit Witness(int answer = 1) : GUIWidget("witness"), answer_(answer) {}
  int UpdateWidget(Vyr::VyrTime, Point3D<float>) override {
    updatedWith = IGUIDrawer::PeekCurrent();
    return answer_;
  }
  int RenderWidget(Vyr::VyrTime, Point3D<float> offset, int) override {
    drawnWith = IGUIDrawer::PeekCurrent();
    drawnAt = offset;
    // Draws a ten by ten square, 10 in from the offset both ways, so the transform test has
    // vertices to measure.
    Vyr::DrawRect(offset.x + 10, offset.y + 10, offset.x + 20, offset.y + 20, 0, 0xFFFFFFFFu);
    return 1;
  }
  IGUIDrawer* updatedWith = nullptr;
  IGUIDrawer* drawnWith = nullptr;
  Point3D<float> drawnAt;
  int answer_;
};

class ContainersTest : public GuiFixture {};

TEST_F(ContainersTest, ASetterWithoutACustomDrawerActsLikeAPlainWidget) {
  StrongRef<Vyr::GUIDrawerSetterWidget> setter(new Vyr::GUIDrawerSetterWidget("setter"));
  EXPECT_EQ(setter->GetPosition(), (Point3D<float>{300, 200, 0}));
  EXPECT_EQ(setter->GetEventId(), 1);
  auto* w = new Witness();
  setter->InsertObject(w);
  EXPECT_EQ(setter->UpdateWidget(0.1f, {}), 1);
  // The setter's own position is added to the offset it is given: 300 + 1 and 200 + 2 is where the
  // child draws.
  setter->RenderWidget(0, {1, 2, 0}, 0);
  EXPECT_EQ(w->updatedWith, proto);
  EXPECT_EQ(w->drawnWith, proto);
  EXPECT_EQ(w->drawnAt, (Point3D<float>{301, 202, 0}));
}

TEST_F(ContainersTest, TheCustomDrawerIsCurrentOnlyWhileTheSubtreeIsUpdatedAndDrawn) {
  StrongRef<Vyr::GUIDrawerSetterWidget> setter(new Vyr::GUIDrawerSetterWidget("setter"));
  setter->SetCustomDrawer("GuiTestWitnessDrawer");
  IGUIDrawer* custom = setter->GetCustomDrawerObject();
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(setter->GetCustomDrawer(), "GuiTestWitnessDrawer");
  // The child answers 0, so the setter's update ends early, the path on which putting the old
  // drawer back is easiest to miss.
  auto* stopper = new Witness(0);
  setter->InsertObject(stopper);
  EXPECT_EQ(setter->UpdateWidget(0.1f, {}), 0);
  EXPECT_EQ(stopper->updatedWith, custom);
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto) << "restored also when a child stopped the update";
  setter->RenderWidget(0, {}, 0);
  EXPECT_EQ(stopper->drawnWith, custom);
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto);

  // A name that matches no drawer drops the drawer and keeps the old name.
  setter->SetCustomDrawer("NoSuchDrawer");
  EXPECT_EQ(setter->GetCustomDrawerObject(), nullptr);
  EXPECT_EQ(setter->GetCustomDrawer(), "GuiTestWitnessDrawer");
}

// RestoreDrawer makes proto current again but does not forget it, so the SetCustomDrawer call
// further down can bring it back once more. That call also forgets it, and the last RestoreDrawer
// then changes nothing.
TEST_F(ContainersTest, ClearingTheDrawerNameMakesTheRememberedDrawerCurrentOnce) {
  StrongRef<Vyr::GUIDrawerSetterWidget> setter(new Vyr::GUIDrawerSetterWidget("setter"));
  setter->SetCustomDrawer("GuiTestWitnessDrawer");
  IGUIDrawer* custom = setter->GetCustomDrawerObject();
  setter->ApplyCustomDrawer();
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), custom);
  setter->RestoreDrawer();
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto);
  IGUIDrawer::SetCurrent(custom);
  setter->SetCustomDrawer("");
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), proto) << "the drawer before the last switch";
  EXPECT_EQ(setter->GetCustomDrawer(), "");
  IGUIDrawer::SetCurrent(custom);
  setter->RestoreDrawer();
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), custom) << "nothing is remembered any more";
  // The last check left the custom drawer current, so proto is put back before the setter goes out
  // of scope.
  IGUIDrawer::SetCurrent(proto);
}

TEST_F(ContainersTest, TheTransformWidgetDrawsItsChildrenThroughItsTransform) {
  StrongRef<Vyr::GUITransformWidget> t(new Vyr::GUITransformWidget("t"));
  EXPECT_EQ(t->GetPosition(), (Point3D<float>{100, 100, 0}));
  auto* w = new Witness();
  t->InsertObject(w);
  const d3d9::D3DXMATRIX before = DX8::GetTransform();

  // Gives the place on screen of the first vertex last drawn. Drawing is batched, so without the
  // flush there would be no recorded call to read. The vertex is multiplied as a row vector, which
  // puts the translation in _41 and _42. The log is cleared only after the sums, since draw points
  // into it.
  auto drawnCorner = [&]() {
    DX8::FlushBatch(false);
    const d3d9::RecordedCall* draw = device->Last(d3d9::CallKind::DrawIndexedPrimitive);
    EXPECT_NE(draw, nullptr);
    const d3d9::D3DXMATRIX& view = draw->state->view;
    const auto& v = draw->vertices[0];
    float x = v.x * view._11 + v.y * view._21 + view._41;
    float y = v.x * view._12 + v.y * view._22 + view._42;
    device->ClearLog();
    return std::pair<float, float>(x, y);
  };

  t->RenderWidget(0, {}, 0);
  auto plain = drawnCorner();
  EXPECT_FLOAT_EQ(plain.first, 110);
  EXPECT_FLOAT_EQ(plain.second, 110) << "the defaults change nothing";

  // The corner lies 10 from the widget's origin at 100, so doubling puts it at 100 + 2 * 10 = 120.
  t->scale = {2, 2};
  t->RenderWidget(0, {}, 0);
  auto scaled = drawnCorner();
  EXPECT_FLOAT_EQ(scaled.first, 120);
  EXPECT_FLOAT_EQ(scaled.second, 120) << "doubled around the widget's origin";

  t->scale = {1, 1};
  // The tangent of this angle is 0.5, so a corner 10 to the right moves down by 5, from 110 to
  // 115, and its x stays.
  t->skew = {0, std::atan(0.5f)};
  t->RenderWidget(0, {}, 0);
  auto sheared = drawnCorner();
  EXPECT_FLOAT_EQ(sheared.first, 110);
  EXPECT_NEAR(sheared.second, 115, 1e-4) << "y grows by x tan(skew y) in the widget's space";

  t->skew = {0, 0};
  // The size fixes the centre of the turn: 100 wide from 100 puts it at 150. The corner at 110 is
  // 40 before it and lands 40 past it, at 190.
  t->SetSize({100, 100});
  t->rotation = 3.14159265f;
  t->RenderWidget(0, {}, 0);
  auto turned = drawnCorner();
  EXPECT_NEAR(turned.first, 190, 1e-3) << "half a turn about the centre";
  EXPECT_NEAR(turned.second, 190, 1e-3);

  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  // Compared byte for byte, so the old matrix has to come back exactly; undoing the transform by
  // arithmetic could leave rounding behind.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the transform is restored";

  // Hit tests ignore the transform: the child reacts at its untransformed place only.
  t->scale = {2, 2};
  MoveCursor(150, 150);
  EXPECT_TRUE(w->IsMouseOver(t->GetPosition()));
  MoveCursor(250, 250);
  EXPECT_FALSE(w->IsMouseOver(t->GetPosition()));
}

TEST_F(ContainersTest, ClassesThatCannotBeMadeByNameGiveNothing) {
  // These classes are in the registry, so FindClass succeeds, but both ways of making an instance
  // give null. Callers that create by name have to check the result as well as the class.
  for (const char* name : {"GUIInputWidget", "GUIProtoDrawer", "IGUIDrawer", "VyrPadEmulator"}) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->CreateObjInstance("x"), nullptr) << name;
    EXPECT_EQ(cls->CreateRefInstance(), nullptr) << name;
  }
  const char* makeable[] = {"GUIWidget",     "GUISpriteWidget", "GUITextWidget", "GUIDrawerSetterWidget",
                            "GUIInnerFrame", "GUITransformWidget", "GUIButton", "GUICheckbox"};
  for (const char* name : makeable) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->GetName(), "made");
    EXPECT_NE(Vyr::Cast<Vyr::GUIWidget>(made.Get()), nullptr) << name;
    // CreateRefInstance takes no name and its result has to be cast to Object before it can be
    // held here; the object then calls itself "unnamed".
    StrongRef<Vyr::Object> unnamed(Vyr::Cast<Vyr::Object>(cls->CreateRefInstance()));
    ASSERT_TRUE(unnamed) << name;
    EXPECT_EQ(unnamed->GetName(), "unnamed");
  }
}

TEST_F(ContainersTest, InputWidgetsAreCharacterReceiversThroughTheRegistry) {
  Vyr::Class* cls = Vyr::Class::FindClass("GUIInputWidget");
  ASSERT_NE(cls, nullptr);
  // The class has two lines of bases, and both the kind test and the property lookup have to
  // follow them.
  EXPECT_TRUE(cls->IsKindOf(Vyr::ICharEventReceiver::StaticClass()));
  EXPECT_TRUE(cls->IsKindOf(Vyr::GUIWidget::StaticClass()));
  EXPECT_NE(cls->FindValueProperty("Max Label Length"), nullptr);
  EXPECT_NE(cls->FindValueProperty("Label"), nullptr) << "the base's properties through the bases";
  // The temporary reference lives until the end of the whole statement, so the button still exists
  // while its property is read. The text "0" shows that a new button is not a toggle.
  EXPECT_EQ(Vyr::Class::FindClass("GUIButton")->FindValueProperty("Toggle")->GetText(
                StrongRef<Vyr::GUIButton>(new Vyr::GUIButton("b")).Get()),
            "0");
}

TEST_F(ContainersTest, TheApplicationMakesTheProtoDrawerAndTheTooltipsAndReleasesThem) {
  // The fixture's tooltips and drawers are removed first, so what is found below can only come
  // from the application. The pointer is cleared because deleting a null pointer later does
  // nothing.
  delete tooltips;
  tooltips = nullptr;
  IGUIDrawer::UnregisterAll();
  {
    // Held in an inner scope, so the application is released before the last three checks look for
    // anything left behind.
    StrongRef<Vyr::App> app(new Vyr::App("app"));
    IGUIDrawer* current = IGUIDrawer::PeekCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(Vyr::Cast<Vyr::GUIProtoDrawer>(current), nullptr);
    EXPECT_EQ(IGUIDrawer::FirstRegistered(), current);
    EXPECT_FLOAT_EQ(current->GetTooltipDelay(), 0.5f);
    ASSERT_NE(Vyr::TooltipSystem::Instance(), nullptr);
    Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
    EXPECT_FLOAT_EQ(system->lingerDuration, 0.2f);
    EXPECT_FLOAT_EQ(system->fadeDuration, 0.2f);
    EXPECT_EQ(system->gapLeft, 15);
    EXPECT_EQ(system->minimumHeight, -1);
    EXPECT_EQ(system->placement, 0x80);
    EXPECT_TRUE(system->autoHeight);
    // The message would appear if the current drawer had been asked for before one was set, so its
    // absence shows that the drawer was in place in time.
    EXPECT_FALSE(log->Contains("GUIDrawer was requested when none was set as current"));
  }
  EXPECT_EQ(IGUIDrawer::PeekCurrent(), nullptr);
  EXPECT_EQ(IGUIDrawer::FirstRegistered(), nullptr);
  EXPECT_EQ(Vyr::TooltipSystem::Instance(), nullptr);
}

}  // namespace
}  // namespace GuiTest
