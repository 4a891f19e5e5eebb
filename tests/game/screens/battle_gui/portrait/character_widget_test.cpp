/*
 * Drives the portrait widget step by step against small animation objects built in memory, with no
 * portrait file read from disk. Probes inside those objects and a child widget record each draw in
 * place of pixels, and a recording sound output collects what was played. A test sets a path or
 * requests one, advances time with Update, calls Draw, then compares the logs with worked-out
 * positions, tints and fold widths. The draw log is shared by all the probes and the child keeps
 * its own list, so a test clears them before a draw it wants to count. Saving, loading and text
 * properties are checked against the same widget.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/render_component.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/anim/anim_obj_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using Vyr::StrongRef;

// What the probes drew: the component, the colour operation and constant colour in force, and
// where the drawing transform put the component's origin.
struct Drawn {
  std::string name;
  int32_t colorOp;
  uint32_t constant;
  float x, y;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << d.name << " op " << d.colorOp << " c " << std::hex << d.constant << std::dec << " at " << d.x << ","
             << d.y;
}

// One list for the whole process, created on first use, because the probes sit deep inside the
// animation objects and a test has no handle on them. SetUp empties it, and tests empty it again
// before a draw they count.
std::vector<Drawn>& DrawnLog() {
  static std::vector<Drawn> drawn;
  return drawn;
}

// Stands in for a visible component. Only Render has an effect; the time and key overrides are
// empty, so playing or switching animations cannot alter what a probe reports.
class Probe : public Vyr::RenderComponent {
 public:
  explicit Probe(std::string name) : RenderComponent(std::move(name)) {}
  void RescaleTime(float, float, std::set<Vyr::AnimComponent*>&) override {}
  void Render(Vyr::VyrTime, uint16_t, float, float, float, Vyr::RenderComponentInstance*, Vyr::Color) override {
    // In a row-vector matrix the fourth row is the translation, so _41 and _42 are the spot where
    // the component's origin lands.
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    DrawnLog().push_back({GetName(), DX8::GraphicsState.colorOperation, DX8::GraphicsState.constantColor, m._41, m._42});
  }
  void ResetKeys() override {}
  void CopyKeys(float, float, float) override {}
};

// A child that notes each draw with the transform in force.
class ChildProbe : public Vyr::GUIWidget {
 public:
  ChildProbe() : GUIWidget("child") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    // The whole matrix is kept, not just the origin, so that Mapped can push corners through it.
    // The length of the list also counts the draws.
    transforms.push_back(DX8::GetTransform());
    return 1;
  }
  std::vector<d3d9::D3DXMATRIX> transforms;
};

// A portrait object: animations "wave" (the default) and "idle", layers "body" (on), "eyes" (off:
// the closed eyes) and "shadow" (on), each with a probe of its name in both animations.
StrongRef<Vyr::AnimObj> MakePortrait(const std::string& file, bool withLayers = true) {
  // Both animations must be in the object before the layers are built, since each probe joins one
  // animation and one layer. A probe therefore draws when its animation is current and its layer
  // is on.
  StrongRef<Vyr::AnimObj> object(new Vyr::AnimObj(file));
  // The widget has to pick "idle" by name: "wave" goes in first and is the default, so a widget
  // that kept the default would be noticed.
  std::vector<Vyr::Animation*> animations = {new Vyr::Animation("wave"), new Vyr::Animation("idle")};
  for (Vyr::Animation* animation : animations) object->InsertObject(animation, Vyr::AnimObj::ANIMATIONS, 1);
  std::vector<std::string> names = {"body"};
  if (withLayers) names = {"body", "eyes", "shadow"};
  for (const std::string& name : names) {
    auto* layer = new Vyr::AnimObjLayer(name);
    object->InsertObject(layer, Vyr::AnimObj::LAYERS, 1);
    layer->SetEnabledByDefault(name != "eyes");
    for (Vyr::Animation* animation : animations) {
      auto* probe = new Probe(name);
      animation->InsertObject(probe, Vyr::Animation::RENDER_COMPONENTS, 1);
      layer->InsertObject(probe, Vyr::AnimObjLayer::COMPONENTS, 1);
    }
  }
  // The object is registered under its file name, which is how a widget given that path finds it
  // without any file existing.
  Vyr::AnimObjManager::Instance()->InsertObject(object.Get());
  return object;
}

class CharacterWidgetTest : public RenderTest::RendererTest {
 protected:
  // The order matters: the renderer must be running before a frame begins, and the sound and
  // portraits must exist before a test asks for them by name. Both logs are emptied last so that
  // nothing from the preparation is counted.
  void SetUp() override {
    RendererTest::SetUp();
    // A fatal failure here leaves SetUp at once. googletest then skips the test body but still
    // runs TearDown, where the frameBegun check copes with a frame that was not started.
    ASSERT_TRUE(Start());
    BeginFrame2D();
    // With an identity transform in force, the coordinates the probes record are the widget's own
    // coordinates.
    DX8::ResetTransform();
    swapSound = DungeonTest::ManagedSound(DskCharacterWidget::kSwapSound);
    // The output is handed over as a plain pointer to a fixture member, so TearDown has to unset
    // it before the fixture is destroyed.
    EmwSoundOutput::Set(&sounds);
    heroA = MakePortrait("heroes\\a.anim");
    heroB = MakePortrait("heroes\\b.anim");
    heroC = MakePortrait("heroes\\c.anim");
    widget = new DskCharacterWidget("portrait");
    child = new ChildProbe();
    widget->InsertObject(child.Get(), Vyr::GUIWidget::WIDGETS);
    DrawnLog().clear();
    log->Clear();
  }
  // Takes things down from user to used: the widget first, then the child and the portraits, then
  // the sound output and the sound, and the renderer last, once the open frame is closed.
  void TearDown() override {
    widget.Reset();
    child.Reset();
    heroA.Reset();
    heroB.Reset();
    heroC.Reset();
    EmwSoundOutput::Set(nullptr);
    swapSound.Reset();
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    RendererTest::TearDown();
  }
  // The parent position is zero here, so the widget's own position is its place on screen. The
  // placement test calls UpdateWidget directly to add a parent offset.
  void Update(float dt) { widget->UpdateWidget(dt, {}); }
  int Draw() { return widget->RenderWidget(0.0f, {}, 0); }
  // Gives "none" when there is no instance or it has no object, so a failed comparison prints a
  // name and nothing null is followed.
  std::string Shown() const {
    Vyr::AnimObjInstance* instance = widget->GetInstance();
    return instance && instance->GetAnimObj() ? instance->GetAnimObj()->GetName() : std::string("none");
  }
  // Checks that each recorded play is the swap sound at plain volume and pitch, then empties the
  // list. A second call counts only what was played since the first.
  size_t TakeSounds() {
    size_t n = 0;
    for (const DungeonTest::PlayRecord& p : sounds.plays) {
      EXPECT_EQ(p.sound->GetName(), DskCharacterWidget::kSwapSound);
      EXPECT_FLOAT_EQ(p.volume, 1.0f);
      EXPECT_FLOAT_EQ(p.pitch, 1.0f);
      EXPECT_FALSE(p.loop);
      EXPECT_EQ(p.priority, Vyr::SP_MEDIUM);
      ++n;
    }
    sounds.plays.clear();
    return n;
  }
  // Where the child's last drawing transform puts a point of the widget's rectangle.
  Vyr::Point2D<float> Mapped(float x, float y) {
    // ASSERT macros cannot be used in a function that returns a value, so the expectation reports
    // the failure and the early return keeps back() off an empty list.
    EXPECT_FALSE(child->transforms.empty());
    if (child->transforms.empty()) return {};
    d3d9::D3DXVECTOR3 in(x, y, 0), out;
    // This call divides by w, so it also gives the right point when the fold uses a perspective
    // transform.
    d3d9::D3DXVec3TransformCoord(&out, &in, &child->transforms.back());
    return {out.x, out.y};
  }
  // Needs a shown portrait, as the instance is used without a null check. A layer the object lacks
  // counts as off.
  bool LayerOn(const std::string& name) {
    Vyr::AnimObjInstance* instance = widget->GetInstance();
    auto* layer = Vyr::Cast<Vyr::AnimObjLayer>(
        instance->GetAnimObj()->FindObject(name.c_str(), Vyr::AnimObjLayer::StaticClass(), Vyr::AnimObj::LAYERS));
    // The layer's id selects its flag in the instance, which holds the present state. The layer's
    // own default says nothing about later changes.
    return layer && instance->IsLayerEnabled(static_cast<uint8_t>(layer->id));
  }

  StrongRef<Vyr::Sound> swapSound;
  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<Vyr::AnimObj> heroA, heroB, heroC;
  StrongRef<DskCharacterWidget> widget;
  StrongRef<ChildProbe> child;
};

TEST_F(CharacterWidgetTest, APathShowsItsIdleAtOnceAndAMissingOneKeepsTheOldPortrait) {
  // This is the size before the first update. The placement test shows an update giving another
  // one, worked out from the scale.
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{300, 475}));
  // With no portrait the draw still returns 1 but does not reach the children.
  EXPECT_EQ(Draw(), 1);
  EXPECT_TRUE(child->transforms.empty());

  widget->SetAnimObjPath("heroes\\a.anim");
  ASSERT_EQ(Shown(), "heroes\\a.anim");
  Vyr::AnimObjInstance* first = widget->GetInstance();
  EXPECT_EQ(first->GetName(), "Character");
  EXPECT_EQ(first->GetCurrentAnimation()->GetName(), "idle");
  EXPECT_EQ(first->play_mode, Vyr::AnimObjInstance::LOOP);
  EXPECT_TRUE(first->playing);
  EXPECT_EQ(widget->GetEyesLayer()->GetName(), "eyes");
  EXPECT_EQ(widget->GetShadowLayer()->GetName(), "shadow");
  // Setting the shown path again must keep the same instance, which the pointer comparison proves.
  // A rebuilt one would start its animation over.
  widget->SetAnimObjPath("heroes\\a.anim");
  EXPECT_EQ(widget->GetInstance(), first);

  // A failed lookup keeps the old portrait but still stores the new path, so from here the stored
  // path and the shown object differ.
  widget->SetAnimObjPath("heroes\\missing.anim");
  EXPECT_TRUE(log->Contains("DskCharacterWidget::SetAnimObjPath -> heroes\\missing.anim not found"));
  EXPECT_EQ(widget->GetInstance(), first);
  EXPECT_EQ(widget->GetAnimObjPath(), "heroes\\missing.anim");

  log->Clear();
  StrongRef<Vyr::AnimObj> bare = MakePortrait("heroes\\bare.anim", false);
  widget->SetAnimObjPath("heroes\\bare.anim");
  EXPECT_EQ(Shown(), "heroes\\bare.anim");
  EXPECT_TRUE(log->Contains("DskCharacterWidget::SetAnimObjPath -> eyes layer not found"));
  EXPECT_TRUE(log->Contains("DskCharacterWidget::SetAnimObjPath -> shadow layer not found"));
  // Nothing is expected of these three calls except that they get through while the eyes and
  // shadow layers are both null.
  widget->SetBlinking(false);
  widget->SetShadowEnabled(false);
  Update(2.0f);

  // An empty path is a request for no portrait, unlike a missing one: it drops the instance and
  // the layers found in it.
  widget->SetAnimObjPath("");
  EXPECT_EQ(widget->GetInstance(), nullptr);
  EXPECT_EQ(widget->GetEyesLayer(), nullptr);
  // Only the packages are asked for a file: a disk path that no package holds is not found.
  log->Clear();
  widget->SetAnimObjPath("/etc/hostname");
  EXPECT_EQ(widget->GetInstance(), nullptr);
  EXPECT_TRUE(log->Contains("DskCharacterWidget::SetAnimObjPath -> /etc/hostname not found"));
  // No sound was taken earlier in this test, so this covers all the paths set above: setting a
  // path directly is silent, and only a requested swap plays the sound.
  EXPECT_EQ(TakeSounds(), 0u);
}

TEST_F(CharacterWidgetTest, TheUpdatePlacesScalesAndTintsThePortrait) {
  widget->SetAnimObjPath("heroes\\a.anim");
  widget->SetPosition({10, 20, 3});
  widget->scale = 0.5f;
  // With blinking off the eyes layer stays off, so a visible draw logs two entries, the body and
  // the shadow.
  widget->SetBlinking(false);
  widget->UpdateWidget(0.0f, {100, 200, 1});
  Vyr::AnimObjInstance* instance = widget->GetInstance();
  // Position and size both follow the scale. The portrait sits 300 right and down of the widget at
  // full scale, so 150 at 0.5: x is 100 + 10 + 150 = 260 and y is 200 + 20 + 150 = 370. Depth is
  // just added, 1 + 3 = 4.
  EXPECT_EQ(widget->GetSize(), (Vyr::Point2D<float>{250, 500}));
  EXPECT_EQ(instance->scale, (Vyr::Point2D<float>{0.5f, 0.5f}));
  EXPECT_EQ(instance->GetPosition(), (Vyr::Point3D<float>{100 + 10 + 150, 200 + 20 + 150, 4}));

  // State 3 keeps the white tint but is not drawn, so hiding is a matter for the draw and not for
  // the colour. State 7 stands for a value with no case of its own and behaves as state 0.
  struct Case {
    int32_t state;
    uint32_t tint;
    bool drawn;
  } cases[] = {{0, 0xFFFFFFFFu, true}, {1, 0xFF4B4B4Bu, true}, {2, 0xFF000000u, true},
               {3, 0xFFFFFFFFu, false}, {7, 0xFFFFFFFFu, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    widget->currentState = c.state;
    Update(0.0f);
    EXPECT_EQ(instance->color.argb, c.tint);
    // Both logs are emptied so that the counts below belong to this state alone.
    DrawnLog().clear();
    child->transforms.clear();
    EXPECT_EQ(Draw(), 1);
    // Hidden: neither the portrait nor the children.
    EXPECT_EQ(DrawnLog().size(), c.drawn ? 2u : 0u);
    EXPECT_EQ(child->transforms.size(), c.drawn ? 1u : 0u);
  }
}

// A swap takes 0.4 s in all: 0.2 s to fold, the exchange with its sound, then 0.2 s to unfold. The
// steps of 0.1 s stop at the middle and the end of each half.
TEST_F(CharacterWidgetTest, ASwapFoldsTheOldPortraitSwapsWithTheSoundAndUnfoldsTheNewOne) {
  widget->SetAnimObjPath("heroes\\a.anim");
  widget->SetPosition({40, 60, 0});
  // Requesting the path already shown, with no swap running, starts nothing.
  widget->RequestAnimObjPath("heroes\\a.anim");
  EXPECT_FALSE(widget->IsSwapPending());

  widget->RequestAnimObjPath("heroes\\b.anim");
  ASSERT_TRUE(widget->IsSwapPending());
  EXPECT_EQ(widget->GetSwapTimer(), 0.0f);
  Update(0.1f);
  EXPECT_EQ(Shown(), "heroes\\a.anim");
  EXPECT_EQ(TakeSounds(), 0u);
  // Half folded: s = 1 + (0.5 - 1)^3; the left edge stays, the right edge comes in.
  const Vyr::Point2D<float> size = widget->GetSize();
  Draw();
  // The edges are measured at mid-height, where the perspective does not move a point up or down.
  // At half the fold s = 1 - 0.125 = 0.875, the factor expected for the right edge.
  EXPECT_NEAR(Mapped(40, 60 + size.y / 2).x, 40, 1e-3);
  EXPECT_NEAR(Mapped(40 + size.x, 60 + size.y / 2).x, 40 + 0.875f * size.x, 1e-2);
  // The right corner keeps its height while the left one moves towards the middle, which gives the
  // fold its look of depth.
  EXPECT_NEAR(Mapped(40 + size.x, 60).y, 60, 1e-2);
  EXPECT_LT(Mapped(40, 60).y, 60 + size.y / 2);
  EXPECT_GT(Mapped(40, 60).y, 60);

  Update(0.1f);  // 0.2 s: the swap point
  EXPECT_EQ(Shown(), "heroes\\b.anim");
  EXPECT_EQ(TakeSounds(), 1u);
  Update(0.1f);
  Update(0.1f);
  // Once the unfolding ends, the timer goes back to 0 and does not stay at its final value.
  EXPECT_FALSE(widget->IsSwapPending());
  EXPECT_EQ(widget->GetSwapTimer(), 0.0f);
  EXPECT_EQ(TakeSounds(), 0u);
  child->transforms.clear();
  Draw();
  // After the swap the right edge maps onto itself, so no trace of the fold is left in the
  // transform.
  EXPECT_NEAR(Mapped(40 + size.x, 60).x, 40 + size.x, 1e-3);

  // A second request during the fold starts it again and swaps to that path only.
  widget->RequestAnimObjPath("heroes\\c.anim");
  Update(0.1f);
  widget->RequestAnimObjPath("heroes\\a.anim");
  EXPECT_EQ(widget->GetSwapTimer(), 0.0f);
  EXPECT_EQ(widget->GetRequestedPath(), "heroes\\a.anim");
  widget->RequestAnimObjPath("heroes\\a.anim");
  EXPECT_EQ(widget->GetSwapTimer(), 0.0f);
  // This is 0.2 s after the first request but only 0.1 s after the second. Had the fold not
  // started again, the portrait would change here.
  Update(0.1f);
  EXPECT_EQ(Shown(), "heroes\\b.anim");
  Update(0.1f);
  // The swap goes from b straight to a. The single sound confirms that c was not shown in between.
  EXPECT_EQ(Shown(), "heroes\\a.anim");
  EXPECT_EQ(TakeSounds(), 1u);
  // One step may cover the whole unfolding; the swap need not be met at its exact end.
  Update(0.2f);
  EXPECT_FALSE(widget->IsSwapPending());

  // Asking back for the shown path before the swap point folds and unfolds without a swap.
  widget->RequestAnimObjPath("heroes\\b.anim");
  Update(0.1f);
  // The shown portrait is a, yet the swap stays pending because the fold has already begun and
  // must be undone. Four steps of 0.1 s are enough for a full fold and unfold, and the same
  // instance comes through without a sound.
  widget->RequestAnimObjPath("heroes\\a.anim");
  EXPECT_TRUE(widget->IsSwapPending());
  Vyr::AnimObjInstance* kept = widget->GetInstance();
  for (int i = 0; i < 4; ++i) Update(0.1f);
  EXPECT_FALSE(widget->IsSwapPending());
  EXPECT_EQ(widget->GetInstance(), kept);
  EXPECT_EQ(TakeSounds(), 0u);
}

TEST_F(CharacterWidgetTest, TheFirstPortraitOnlyUnfoldsAndAnEmptyRequestHidesTheWidget) {
  widget->RequestAnimObjPath("heroes\\a.anim");
  // There is nothing to fold away, so the timer starts at 1, the swap point, where an ordinary
  // request starts at 0.
  EXPECT_EQ(widget->GetSwapTimer(), 1.0f);
  // The portrait appears in the very first update. As half a side takes 0.1 s, this step of 0.05 s
  // is a quarter of the unfolding: 1 - 0.421875 = 0.578125 of the width.
  Update(0.05f);
  EXPECT_EQ(Shown(), "heroes\\a.anim");
  EXPECT_EQ(TakeSounds(), 1u);
  Draw();
  // s = 1 + (0.25 - 1)^3 on the way back up from zero width.
  EXPECT_NEAR(Mapped(widget->GetSize().x, widget->GetSize().y / 2).x, 0.578125f * widget->GetSize().x, 1e-2);
  // Three more steps make 0.2 s in all, which is the unfolding half alone.
  for (int i = 0; i < 3; ++i) Update(0.05f);
  EXPECT_FALSE(widget->IsSwapPending());

  // An empty request goes through the same fold: the old portrait is still there at 0.1 s and gone
  // at 0.2 s. The sound plays here too, and the widget puts itself into the hidden state.
  widget->RequestAnimObjPath("");
  Update(0.1f);
  EXPECT_NE(widget->GetInstance(), nullptr);
  Update(0.1f);
  EXPECT_EQ(widget->GetInstance(), nullptr);
  EXPECT_EQ(widget->currentState, DskCharacterWidget::STATE_HIDDEN);
  EXPECT_EQ(TakeSounds(), 1u);
  child->transforms.clear();
  EXPECT_EQ(Draw(), 1);
  EXPECT_TRUE(child->transforms.empty());
}

// Runs 5 s in small steps and checks that the eyes layer follows the widget's closed flag in each
// of them.
TEST_F(CharacterWidgetTest, TheEyesBlinkWithinTheirRangesUntilBlinkingIsTurnedOff) {
  widget->SetAnimObjPath("heroes\\a.anim");
  int changes = 0;
  bool closed = widget->AreEyesClosed();
  for (int i = 0; i < 100; ++i) {
    Update(0.05f);
    EXPECT_EQ(LayerOn("eyes"), widget->AreEyesClosed());
    // The timer is compared only in the step where the eyes change, when a new time has just been
    // chosen. The range includes its lower end and excludes its upper end.
    if (widget->AreEyesClosed() == closed) continue;
    closed = widget->AreEyesClosed();
    ++changes;
    const Vyr::Point2D<float> range = closed ? widget->closedEyesTimeRange : widget->openEyesTimeRange;
    EXPECT_GE(widget->GetBlinkTimer(), range.x);
    EXPECT_LT(widget->GetBlinkTimer(), range.y);
  }
  EXPECT_GE(changes, 4);

  while (!widget->AreEyesClosed()) Update(0.05f);
  // Turning blinking off while the eyes are closed must open them at once, without waiting for an
  // update.
  widget->SetBlinking(false);
  EXPECT_FALSE(LayerOn("eyes"));
  for (int i = 0; i < 100; ++i) {
    Update(0.05f);
    ASSERT_FALSE(LayerOn("eyes"));
  }
  // The closed flag stays as it was when blinking stopped. With blinking off it no longer tells
  // whether the layer is on.
  EXPECT_TRUE(widget->AreEyesClosed());
}

TEST_F(CharacterWidgetTest, TheOutlineIsDrawnOnlyDuringASwapAndWithoutTheShadow) {
  widget->SetAnimObjPath("heroes\\a.anim");
  widget->SetBlinking(false);
  widget->outlined = true;
  widget->outlineColor = Vyr::Color(0xFF10E0F0u);
  widget->outlineWidth = 3.0f;
  widget->SetPosition({100, 50, 0});
  // A step of no time is still needed, because the update is what moves the instance to the
  // widget's position.
  Update(0.0f);
  const Vyr::Point3D<float> p = widget->GetInstance()->GetPosition();
  ASSERT_EQ(p, (Vyr::Point3D<float>{400, 350, 0}));
  // An ordinary draw uses colour operation 1 and leaves the constant colour alone, so the expected
  // constant is whatever is in force when this is called.
  auto plain = [&](const char* name) { return Drawn{name, 1, DX8::GraphicsState.constantColor, p.x, p.y}; };
  // The instance draws its layers' records in an order of its own.
  auto byName = [](std::vector<Drawn> drawn, size_t from) {
    // Only the entries after the first `from` are sorted. Passing 4 keeps the four outline draws
    // in their exact order and at the front.
    std::sort(drawn.begin() + std::ptrdiff_t(from), drawn.end(),
              [](const Drawn& a, const Drawn& b) { return a.name < b.name; });
    return drawn;
  };
  Draw();
  EXPECT_EQ(byName(DrawnLog(), 0), (std::vector<Drawn>{plain("body"), plain("shadow")}));

  // At the very start of the swap the fold is still flat.
  widget->RequestAnimObjPath("heroes\\b.anim");
  DrawnLog().clear();
  Draw();
  std::vector<Drawn> expected;
  // The body is drawn four times, moved by the outline width along both diagonals: (403, 353),
  // (397, 347), (403, 347) and (397, 353). The shadow takes no part in these passes.
  for (auto [dx, dy] : {std::pair{3, 3}, std::pair{-3, -3}, std::pair{3, -3}, std::pair{-3, 3}})
    expected.push_back({"body", 2, 0xFF10E0F0u, p.x + float(dx), p.y + float(dy)});
  // The portrait itself comes last, over its outline. The operation is back at 1 while the
  // outline's constant colour is still set.
  expected.push_back({"body", 1, 0xFF10E0F0u, p.x, p.y});
  expected.push_back({"shadow", 1, 0xFF10E0F0u, p.x, p.y});
  EXPECT_EQ(byName(DrawnLog(), 4), expected);
  // The outline moves the instance and switches its shadow off for a while, so both have to be put
  // back before the draw returns.
  EXPECT_EQ(widget->GetInstance()->GetPosition(), p);
  EXPECT_TRUE(LayerOn("shadow"));

  // With the shadow off it stays off after the outline.
  widget->SetShadowEnabled(false);
  DrawnLog().clear();
  Draw();
  // Four outline passes and the body. Restoring the shadow must follow the widget's setting and
  // not simply switch the layer on.
  EXPECT_EQ(DrawnLog().size(), 5u);
  EXPECT_FALSE(LayerOn("shadow"));

  widget->outlined = false;
  DrawnLog().clear();
  Draw();
  // The swap is still pending, as no update has run since the request, so the missing outline is
  // due to the flag alone.
  EXPECT_EQ(DrawnLog().size(), 1u);
}

TEST_F(CharacterWidgetTest, TheDrawLeavesTransformAndClippingAsItFoundThem) {
  widget->SetAnimObjPath("heroes\\a.anim");
  widget->RequestAnimObjPath("heroes\\b.anim");
  // Half-way through the fold the draw really does set a transform of its own, so there is
  // something to restore.
  Update(0.1f);
  // A shifted starting transform tells putting the old matrix back apart from merely resetting to
  // identity.
  DX8::Translate(5, 7);
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  for (bool clipping : {false, true}) {
    DX8::SetClipping(clipping);
    Draw();
    EXPECT_EQ(DX8::GraphicsState.clipInScreenSpace != 0, clipping);
    const d3d9::D3DXMATRIX after = DX8::GetTransform();
    // Elements are compared exactly. Undoing the fold by multiplying with an inverse could leave
    // rounding errors that would show here.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(after.m[r][c], before.m[r][c]);
  }
}

TEST_F(CharacterWidgetTest, TheRecordKeepsTheReferenceWidthAndRefusesLaterVersions) {
  widget->SetAnimObjPath("heroes\\a.anim");
  widget->offset = {12.5f, -3};
  // Only the width survives the round trip: the height of 777 comes back as 1000.
  widget->referenceSize = {640, 777};
  widget->outlineColor = Vyr::Color(0x80112233u);
  widget->outlineWidth = 4;
  widget->SetBlinking(false);
  widget->openEyesTimeRange = {1, 2};
  widget->closedEyesTimeRange = {0.3f, 0.4f};
  widget->scale = 0.75f;
  widget->spareRect[2] = 55;
  widget->SetShadowEnabled(false);
  const std::vector<uint8_t> bytes = AnimTest::SaveObjectTree(widget.Get());
  StrongRef<DskCharacterWidget> back = AnimTest::LoadTree<DskCharacterWidget>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetAnimObjPath(), "heroes\\a.anim");
  // Loading does more than restore the path: it also finds the portrait, and gets the very object
  // registered in SetUp.
  ASSERT_NE(back->GetInstance(), nullptr);
  EXPECT_EQ(back->GetInstance()->GetAnimObj(), heroA.Get());
  EXPECT_EQ(back->offset, (Vyr::Point2D<float>{12.5f, -3}));
  EXPECT_EQ(back->referenceSize, (Vyr::Point2D<float>{640, 1000}));
  EXPECT_EQ(back->outlineColor.argb, 0x80112233u);
  EXPECT_EQ(back->outlineWidth, 4);
  EXPECT_FALSE(back->IsBlinking());
  EXPECT_EQ(back->openEyesTimeRange, (Vyr::Point2D<float>{1, 2}));
  EXPECT_EQ(back->closedEyesTimeRange, (Vyr::Point2D<float>{0.3f, 0.4f}));
  EXPECT_EQ(back->scale, 0.75f);
  EXPECT_EQ(back->spareRect[2], 55);
  EXPECT_FALSE(back->IsShadowEnabled());

  // The record's version byte follows the widget base's record.
  StrongRef<Vyr::VectorFile> base(new Vyr::VectorFile());
  {
    // A plain widget with the same name and size writes the base part alone, so the length of its
    // record is the offset of the portrait's own version byte.
    StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("portrait"));
    plain->SetSize(widget->GetSize());
    Vyr::StreamSerializator out(base.Get(), false);
    ASSERT_TRUE(plain->Serialize(&out));
  }
  StrongRef<Vyr::VectorFile> record(new Vyr::VectorFile());
  {
    Vyr::StreamSerializator out(record.Get(), false);
    ASSERT_TRUE(widget->Serialize(&out));
  }
  const size_t at = base->Bytes().size();
  // Finding the current version 2 here also confirms that the offset is right before the byte is
  // overwritten.
  ASSERT_EQ(record->Bytes()[at], 2);
  for (uint8_t version : {uint8_t(1), uint8_t(3)}) {
    SCOPED_TRACE(int(version));
    record->Bytes()[at] = version;
    // Writing, and reading in the earlier pass, leave the file position elsewhere, so each read
    // has to start from the beginning.
    record->Seek(0, Vyr::File::SEEK_FROM_START);
    StrongRef<DskCharacterWidget> read(new DskCharacterWidget("read"));
    Vyr::StreamSerializator in(record.Get(), true);
    // Version 1 has no shadow flag: the one left over is not read.
    EXPECT_EQ(read->Serialize(&in), version == 1);
  }
}

TEST_F(CharacterWidgetTest, PropertiesRunTheirSetters) {
  widget->SetAnimObjPath("heroes\\a.anim");
  Vyr::Class* cls = widget->GetClass();
  ASSERT_TRUE(cls->FindValueProperty("Anim Obj path")->SetText(widget.Get(), "heroes\\b.anim"));
  EXPECT_EQ(Shown(), "heroes\\b.anim");
  ASSERT_TRUE(cls->FindValueProperty("Shadow enabled")->SetText(widget.Get(), "0"));
  EXPECT_FALSE(LayerOn("shadow"));
  // Moving to "wave" first gives the property something to undo, since the portrait is already
  // playing "idle" at this point.
  widget->GetInstance()->SetAnimationByName("wave", 0.0f, false);
  ASSERT_TRUE(cls->FindValueProperty("Current Animation")->SetText(widget.Get(), "4"));
  EXPECT_EQ(widget->GetCurrentAnimation(), 4);
  EXPECT_EQ(widget->GetInstance()->GetCurrentAnimation()->GetName(), "idle");
  Update(0.5f);  // the eyes close
  ASSERT_TRUE(LayerOn("eyes"));
  ASSERT_TRUE(cls->FindValueProperty("Is blinking")->SetText(widget.Get(), "0"));
  EXPECT_FALSE(LayerOn("eyes"));
  // The set filters out the properties inherited from the base widget. The vector keeps the order
  // in which the class lists its own, so the comparison also catches a moved or doubled entry.
  const std::set<std::string> own = {"Anim Obj path", "Offset", "Reference size", "Scale", "Outline color",
                                     "Outline width", "Is blinking", "Open eyes time range", "Closed eyes time range",
                                     "Shadow enabled", "Current Animation", "Current State", "Outlined"};
  std::vector<std::string> names;
  for (Vyr::ValueProperty* p : cls->ValueProperties())
    if (own.count(p->GetName())) names.push_back(p->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Anim Obj path", "Offset", "Reference size", "Scale", "Outline color",
                                             "Outline width", "Is blinking", "Open eyes time range",
                                             "Closed eyes time range", "Shadow enabled", "Current Animation",
                                             "Current State", "Outlined"}));
}

}  // namespace
