/*
 * Checks the drawer base's look tables, font sets, held resources, instance pointer, banner
 * sprites and, above all, the order in which widget layers are drawn. For the order tests a
 * subclass replaces the layer methods with ones that append a line to a shared event list, while
 * the base class still decides what is drawn at once and what waits in its queue. Tests that let
 * widgets render themselves must first register the drawer and make it current. Fonts and the
 * atlas have to be in their managers before a drawer is constructed, because its constructor looks
 * them up. The fixture's teardown undoes these global registrations.
 */
#include "dungeon/gui/gui_drawer_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/gui_widget_param.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/text/recording_font.h"

namespace {

using Events = std::vector<std::string>;
using Vyr::StrongRef;

// Cuts the fraction off, which loses nothing here because the tests place widgets at whole
// numbers.
std::string Where(Vyr::Point3D<float> at) {
  return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

// Notes which layer of which widget is drawn, and where.
class LayerDrawer : public EmwGUIDrawerBase {
 public:
  // Holds a reference to the caller's list, so the list must outlive the drawer. A test can clear
  // it between two phases and the drawer goes on writing to the same one.
  explicit LayerDrawer(Events& events) : events_(events) {}
  // Overrides just the single layers. DrawButton and its siblings stay those of the base class, as
  // their choice between drawing and deferring is what is being tested.
  int DrawButtonBackground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("button back ", w, at);
  }
  int DrawButtonForeground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("button top ", w, at);
  }
  int DrawSpriteWidgetBackground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("sprite back ", w, at);
  }
  int DrawSpriteWidgetForeground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("sprite top ", w, at);
  }
  int DrawCheckboxBackground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("check back ", w, at);
  }
  int DrawCheckboxForeground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("check top ", w, at);
  }
  int DrawScrollbarTrack(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("track ", w, at);
  }
  int DrawScrollbarThumb(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float> at, int) override {
    return Note("thumb ", w, at);
  }

 private:
  int Note(const char* what, Vyr::GUIWidget* w, Vyr::Point3D<float> at) {
    // Builds one line per layer: "button back " for widget "b" at (1, 2) gives "button back b
    // @1,2". The position is the one handed in, not the widget's own.
    events_.push_back(what + w->GetName() + " @" + Where(at));
    return 1;
  }
  Events& events_;
};

// Holds what the tests put into global managers, so that it can be taken out again even when a
// test stops early.
class DrawerBaseTest : public TextureTest::RenderFixture {
 protected:
  void TearDown() override {
    // The current drawer is cleared before the registrations are dropped, so no drawer stays
    // current for the next test.
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    Vyr::IGUIDrawer::UnregisterAll();
    // The font manager is global: a font left in it would be found by later tests under the same
    // name. The list holds a reference, so each font is alive while it is removed.
    for (const StrongRef<Vyr::Font>& font : fonts) Vyr::FontManager::Get()->RemoveObject(font.Get());
    fonts.clear();
    RenderFixture::TearDown();
  }

  // Every font of both sets as a font object of that name, held by the test.
  void RegisterFonts() {
    for (bool big : {false, true})
      for (int i = 0; i < EmwGUIDrawerBase::kFontCount; ++i) {
        std::string name = EmwGUIDrawerBase::FontFileOf(i, big);
        // The two sets share files, so a name can come up twice. The check also keeps a font that
        // a test inserted earlier under one of these names, as the recording font is.
        if (Vyr::FontManager::Get()->FindObject(name.c_str())) continue;
        fonts.emplace_back(new Vyr::Font(name));
        Vyr::FontManager::Get()->InsertObject(fonts.back().Get());
      }
  }

  // The atlas: sprite n is `widths[n]` wide and 4 high with its hot spot at (`hots[n]`, 2).
  StrongRef<Vyr::Texture> Atlas(uint32_t count, const std::vector<std::pair<int, int>>& sizes) {
    // Carries the name under which the drawer looks for its atlas, so a drawer made afterwards
    // picks up this texture.
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(EmwGUIDrawerBase::kGuiTexture));
    EXPECT_TRUE(texture->CreateEmpty(256, 256));
    // Numbering starts at 1, and the highest sprite is count - 1: a count of 120 makes sprites 1
    // to 119.
    for (uint32_t n = 1; n < count; ++n) {
      // A sprite without an entry, or with a width of 0, becomes 2 wide with its hot spot at 1.
      auto [width, hot] = n < sizes.size() && sizes[n].first > 0 ? sizes[n] : std::pair<int, int>{2, 1};
      // All sprites share the place (0, 0) in the texture, since the tests look at sizes and not
      // at pixels. The returned number must equal n, or the sizes would belong to other sprites.
      EXPECT_EQ(texture->AddSpriteEx(0, 0, width, 4, hot, 2), int(n));
    }
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    return texture;
  }

  // The horizontal extent of every quad drawn since the last call, in drawing order.
  std::vector<std::pair<float, float>> QuadSpans() {
    std::vector<d3d9::RecordedVertex> drawn = Drawn();
    std::vector<std::pair<float, float>> spans;
    // Four vertices make a quad; an incomplete group at the end is ignored.
    for (size_t i = 0; i + 3 < drawn.size(); i += 4) {
      float lo = drawn[i].x, hi = drawn[i].x;
      for (size_t k = i; k < i + 4; ++k) {
        // Taking the smallest and largest x makes the result independent of the order of the
        // corners.
        lo = std::min(lo, drawn[k].x);
        hi = std::max(hi, drawn[k].x);
      }
      spans.emplace_back(lo, hi);
    }
    return spans;
  }

  Events events;
  std::vector<StrongRef<Vyr::Font>> fonts;
};

TEST_F(DrawerBaseTest, TheLookTablesAnswerEveryKindAndDefaultOutsideThem) {
  StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  struct ColourCase {
    int kind;
    uint32_t argb;
  };
  const ColourCase colours[] = {{0, 0xFFCDBA92u},  {1, 0xFFFFFFFFu},  {3, 0x80000000u},  {4, 0xFF262729u},
                                {6, 0xFFFF00FFu},  {7, 0xFFFFFFFFu},  {9, 0xFF353631u},  {12, 0xFF32353Eu},
                                {14, 0xFF47272Au}, {18, 0xFF353631u}, {19, 0xFFB6575Du}, {20, 0xFFFCDA92u},
                                {21, 0xFF353631u}, {-1, 0xFF353631u}, {1000, 0xFF353631u}};
  // The kinds -1 and 1000 answer 0xFF353631, the same colour that kinds 9 and 18 give, so a match
  // for those two does not tell a table entry from the default.
  for (const ColourCase& c : colours) EXPECT_EQ(drawer->GetColor(c.kind).argb, c.argb) << "colour kind " << c.kind;

  const std::pair<int, float> metrics[] = {{0, 2.25f}, {1, 3.0f}, {2, 1.5f}, {3, 1.0f}, {4, 0.25f}, {5, 0}, {-1, 0}};
  // Kinds outside the table answer 0. Exact comparison works because values such as 2.25 and 0.25
  // have an exact binary form.
  for (auto [kind, value] : metrics) EXPECT_EQ(drawer->GetScale(kind), value) << "metric kind " << kind;

  const std::pair<int, int> roles[] = {{0, 1}, {1, 8}, {2, 7}, {3, 8}, {-1, 8}};
  // Role 1 and the roles outside the table share index 8.
  for (auto [role, index] : roles) EXPECT_EQ(drawer->GetFontKind(role), index) << "role " << role;

  EXPECT_EQ(drawer->GetTooltipOffsetX(), 8);
  EXPECT_EQ(drawer->GetTooltipOffsetY(), 8);
  EXPECT_EQ(drawer->GetTooltipDelay(), 0.5f);
  // The delay can be changed at run time, so the test reads it both before and after setting it.
  drawer->SetTooltipDelay(1.25f);
  EXPECT_EQ(drawer->GetTooltipDelay(), 1.25f);
  for (int style = 0; style < Vyr::GUIMetrics::kCount; ++style) {
    const Vyr::GUIMetrics::Record& r = drawer->GetMetrics().records[style];
    // Style 6 alone has margins, 10 on each side.
    const int expected = style == 6 ? 10 : 0;
    EXPECT_EQ(r.left, expected) << style;
    EXPECT_EQ(r.right, expected) << style;
    EXPECT_EQ(r.top, expected) << style;
    EXPECT_EQ(r.bottom, expected) << style;
  }
  EXPECT_TRUE(drawer->GetClass()->IsKindOf(Vyr::IGUIDrawer::StaticClass()));
  EXPECT_EQ(drawer->GetClass()->GetName(), "EmwGUIDrawerBase");
  // Abstract is a mark on the class record here and does not stop C++ code from creating the
  // drawer, as this test does with new.
  EXPECT_TRUE(EmwGUIDrawerBase::StaticClass()->IsAbstract());
}

TEST_F(DrawerBaseTest, BigFontsChangeOnlyTheBodyCaptionAndItalicFontsAndStrayIndicesAnswerFontZero) {
  // Has to come before the drawer, whose constructor already looks up the fonts of both sets.
  RegisterFonts();
  StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  EXPECT_EQ(log->Count("Font Resource"), 0u) << "every font of both sets is found";
  // Asks the drawer anew on each call, so the answer follows the font set in use at that moment.
  auto nameOf = [&](int index) { return drawer->GetFont(index)->GetName(); };
  EXPECT_FALSE(drawer->UsesBigFonts());
  std::vector<std::string> normal;
  for (int i = 0; i < EmwGUIDrawerBase::kFontCount; ++i) {
    EXPECT_EQ(nameOf(i), EmwGUIDrawerBase::FontFileOf(i, false)) << i;
    // Kept from the normal set so that the loop after the switch can tell which names changed.
    normal.push_back(nameOf(i));
  }
  drawer->UseBigFonts(true);
  EXPECT_TRUE(drawer->UsesBigFonts());
  for (int i = 0; i < EmwGUIDrawerBase::kFontCount; ++i) {
    // The other indices name the same file in both sets and must not change with the switch.
    const bool grows = i == 0 || i == 2 || i == 7 || i == 8;
    EXPECT_EQ(nameOf(i) != normal[size_t(i)], grows) << i << ": " << nameOf(i);
  }
  EXPECT_EQ(nameOf(0), "fonts\\noto17.vyr_fnt");
  EXPECT_EQ(nameOf(7), "fonts\\noto21.vyr_fnt");
  for (bool big : {true, false}) {
    drawer->UseBigFonts(big);
    // Compared by pointer with font 0 of the set in use, so a stray index has to follow the switch
    // as well.
    for (int stray : {11, -1, 1000}) EXPECT_EQ(drawer->GetFont(stray), drawer->GetFont(0)) << stray << " " << big;
  }
  // The static lookup has no fallback: index 11 gives null here, while GetFont(11) answers font 0.
  EXPECT_EQ(EmwGUIDrawerBase::FontFileOf(11), nullptr);
}

// A control without a font of its own that the game's drawer leaves to the prototype looks writes in
// the game's font 0, not in the debug font (which has no hyphen).
TEST_F(DrawerBaseTest, AWidgetWithoutAFontWritesInTheDrawersFontZero) {
  // Registered under the file name of font 0 and ahead of RegisterFonts(), which skips names that
  // exist, so the drawer takes this font as its font 0.
  auto* body = new TextTest::RecordingFont(EmwGUIDrawerBase::FontFileOf(0, false));
  fonts.emplace_back(body);
  Vyr::FontManager::Get()->InsertObject(body);
  RegisterFonts();
  StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  Vyr::IGUIDrawer::Register(drawer.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("co-op", {10, 10, 0}));
  button->SetLabel("Co-op");
  button->SetFont(nullptr);  // as a button whose own font could not be loaded
  // The button has no frame around it, so its top layer is drawn at once and the label is recorded
  // without draining the queue.
  drawer->DrawButton(button.Get(), 0, {0, 0, 0}, 0);
  ASSERT_EQ(body->texts.size(), 1u);
  EXPECT_EQ(body->texts[0].text, "Co-op");
}

TEST_F(DrawerBaseTest, ConstructionMountsTheGamesPackageHoldsItsResourcesAndTeardownLetsThemGo) {
  RegisterFonts();
  // The game's package is mounted behind the test's package; the drawer brings it to the front.
  auto* dsk = new VyrTest::MemoryPackage("dsk.pac");
  // Both packages hold the same file name with different text, so the text read tells which
  // package is searched first.
  dsk->Put("probe.txt", "dsk");
  package->Put("probe.txt", "test");
  // Keeps the package alive while it is out of the root; removing it could otherwise drop its last
  // reference.
  StrongRef<VyrTest::MemoryPackage> held(package);
  root->RemoveObject(package, Vyr::Root::PACKAGES);
  root->InsertObject(dsk, Vyr::Root::PACKAGES);
  root->InsertObject(package, Vyr::Root::PACKAGES);
  auto probe = [&] {
    // A file that cannot be opened yields an empty text, which matches neither package.
    StrongRef<Vyr::File> file(root->OpenFile("probe.txt"));
    std::string text(file ? static_cast<size_t>(file->GetSize()) : 0u, '\0');
    if (file) file->Read(text.data(), static_cast<int>(text.size()));
    return text;
  };
  // Confirms the starting order. If the game's package were in front already, the later check
  // would prove nothing.
  ASSERT_EQ(probe(), "test");

  StrongRef<Vyr::Texture> atlas = Atlas(4, {});
  StrongRef<Vyr::Texture> paper(new Vyr::Texture(EmwGUIDrawerBase::kPaperTexture));
  Vyr::TextureManager::Get()->InsertObject(paper.Get());
  // Counted after the textures are in their manager, so any rise from here on comes from the
  // drawer.
  const int atlasRefs = atlas->GetRefCount(), paperRefs = paper->GetRefCount();
  Vyr::Font* title = Vyr::FontManager::Get()->GetFont(EmwGUIDrawerBase::FontFileOf(1), false);
  const int fontRefs = title->GetRefCount();

  auto* picture = OrvSharedRenderTarget<2>::GetInstance();
  // Set to the opposite of what the constructor should leave, and the old target is dropped, so
  // that a target made earlier cannot be mistaken for the new one.
  picture->alpha = 0;
  picture->ReleaseTarget();
  StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  EXPECT_EQ(probe(), "dsk");
  EXPECT_EQ(drawer->GetGuiTexture(), atlas.Get());
  EXPECT_EQ(drawer->GetPaperTexture(), paper.Get());
  EXPECT_EQ(atlas->GetRefCount(), atlasRefs + 1);
  EXPECT_EQ(paper->GetRefCount(), paperRefs + 1);
  // The title font is the same file in both sets: each set holds its own reference.
  EXPECT_EQ(title->GetRefCount(), fontRefs + 2);

  // The frames' picture now keeps transparency.
  EXPECT_EQ(picture->alpha, 1);
  // The target is created on use, so one short Begin and End makes the texture whose alpha flag is
  // checked next.
  picture->Begin(64, 64, DX8::IntRect{0, 0, 64, 64});
  picture->End();
  // An ASSERT, because the following line reads through the pointer.
  ASSERT_NE(picture->renderTarget, nullptr);
  EXPECT_EQ(picture->renderTarget->withAlpha, 1);

  drawer.Reset();
  EXPECT_EQ(picture->renderTarget, nullptr) << "teardown drops the picture's texture";
  // The counts must be back at their starting values, or the drawer would keep textures and fonts
  // alive after its end.
  EXPECT_EQ(atlas->GetRefCount(), atlasRefs);
  EXPECT_EQ(paper->GetRefCount(), paperRefs);
  EXPECT_EQ(title->GetRefCount(), fontRefs);
  // The picture is shared by the whole program, so the flag the drawer set is put back to 0 for
  // later tests.
  picture->alpha = 0;
}

TEST_F(DrawerBaseTest, TheInstanceIsTheNewestDrawerUntilThatOneIsGone) {
  EXPECT_EQ(EmwGUIDrawerBase::GetInstance(), nullptr);
  StrongRef<EmwGUIDrawerBase> first(new EmwGUIDrawerBase);
  EXPECT_EQ(EmwGUIDrawerBase::GetInstance(), first.Get());
  StrongRef<EmwGUIDrawerBase> second(new EmwGUIDrawerBase);
  EXPECT_EQ(EmwGUIDrawerBase::GetInstance(), second.Get());
  // The older drawer goes first: its destruction must leave the instance pointer alone, since that
  // points to the second one by now.
  first.Reset();
  EXPECT_EQ(EmwGUIDrawerBase::GetInstance(), second.Get());
  // The drawer that is the instance clears the pointer when it goes, so no dangling pointer is
  // left.
  second.Reset();
  EXPECT_EQ(EmwGUIDrawerBase::GetInstance(), nullptr);
}

TEST_F(DrawerBaseTest, InsideAFrameTopLayersWaitForTheFrameElsewhereTheyAreDrawnAtOnce) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  StrongRef<Vyr::GUIButton> button(new Vyr::GUIButton("b"));
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("c"));
  StrongRef<Vyr::GUISpriteWidget> sprite(new Vyr::GUISpriteWidget("s"));
  StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("v"));
  std::vector<Vyr::GUIWidget*> widgets = {button.Get(), box.Get(), sprite.Get(), bar.Get()};
  // Calls the drawer directly with a fixed position, so neither a current drawer nor the widgets'
  // own places play a part.
  auto drawAll = [&] {
    drawer->DrawButton(button.Get(), 0, {1, 2, 0}, 0);
    drawer->DrawCheckbox(box.Get(), 0, {1, 2, 0}, 0);
    drawer->DrawSpriteWidget(sprite.Get(), 0, {1, 2, 0}, 0);
    drawer->DrawScrollbar(bar.Get(), 0, {1, 2, 0}, 0);
  };
  drawAll();
  // Without a frame above them, the widgets get both layers in one go, back before top, and
  // nothing enters the queue.
  EXPECT_EQ(events, (Events{"button back b @1,2", "button top b @1,2", "check back c @1,2", "check top c @1,2",
                            "sprite back s @1,2", "sprite top s @1,2", "track v @1,2", "thumb v @1,2"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);

  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
  StrongRef<Vyr::GUIWidget> panel(new Vyr::GUIWidget("panel"));
  frame->InsertObject(panel.Get());
  // The same four widgets now have the chain widget, panel, frame above them, so the search for a
  // frame has to go beyond the direct parent.
  for (Vyr::GUIWidget* w : widgets) panel->InsertObject(w);
  events.clear();
  drawAll();
  EXPECT_EQ(events, (Events{"button back b @1,2", "check back c @1,2", "sprite back s @1,2", "track v @1,2"}))
      << "a frame two levels up still defers";
  EXPECT_EQ(drawer->GetDeferredCount(), 4u);
  events.clear();
  // Drains the queue from its end. The lines still say @1,2 because each entry keeps the position
  // it was deferred with.
  drawer->DrawDeferred(0, 0);
  EXPECT_EQ(events, (Events{"thumb v @1,2", "sprite top s @1,2", "check top c @1,2", "button top b @1,2"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

TEST_F(DrawerBaseTest, TheQueueDrainsLastFirstDispatchesByClassAndSkipsWidgetsThatDied) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  Vyr::IGUIDrawer::Register(drawer.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<Vyr::GUIButton> a(new Vyr::GUIButton("A")), b(new Vyr::GUIButton("B")), c(new Vyr::GUIButton("C"));
  // Entries are put in by hand, which needs no frame and tests the queue by itself.
  drawer->Defer(a.Get(), {});
  drawer->Defer(b.Get(), {});
  drawer->Defer(c.Get(), {});
  drawer->DrawDeferred(0, 0);
  EXPECT_EQ(events, (Events{"button top C @0,0", "button top B @0,0", "button top A @0,0"}));

  // A widget of no listed class has its children drawn, at its own position.
  StrongRef<Vyr::GUIWidget> plain(new Vyr::GUIWidget("plain", {10, 20, 0}));
  plain->InsertObject(new Vyr::GUIButton("inner"));
  StrongRef<Vyr::GUICheckbox> box(new Vyr::GUICheckbox("box"));
  StrongRef<Vyr::GUIScrollbar> bar(new Vyr::GUIScrollbar("bar"));
  // Left as a bare pointer so that the test holds no reference that would keep the widget alive.
  auto* doomed = new Vyr::GUISpriteWidget("doomed");
  StrongRef<Vyr::GUISpriteWidget> sprite(new Vyr::GUISpriteWidget("sprite"));
  for (Vyr::GUIWidget* w : std::vector<Vyr::GUIWidget*>{plain.Get(), box.Get(), doomed, bar.Get(), sprite.Get()})
    drawer->Defer(w, {5, 5, 0});
  // Queued, then destroyed before the frame drained the queue.
  StrongRef<Vyr::GUISpriteWidget>(doomed).Reset();
  events.clear();
  drawer->DrawDeferred(0, 0);
  // The queue held plain, box, doomed, bar, sprite and is read backwards without the dead one. The
  // plain widget adds its own (10, 20) to the (5, 5) it was queued with, so its button is drawn at
  // (15, 25), both layers at once as no frame surrounds it.
  EXPECT_EQ(events, (Events{"sprite top sprite @5,5", "thumb bar @5,5", "check top box @5,5",
                            "button back inner @15,25", "button top inner @15,25"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

TEST_F(DrawerBaseTest, AFrameDrawsItsDeferredTopLayersAfterAllItsWidgets) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  Vyr::IGUIDrawer::Register(drawer.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window", {100, 50, 0}));
  frame->SetSize({300, 200});
  // Group members are drawn last first: the first inserted is drawn first.
  frame->InsertObject(new Vyr::GUIButton("first", {10, 10, 0}));
  frame->InsertObject(new Vyr::GUIScrollbar("bar", {20, 10, 0}));
  frame->InsertObject(new Vyr::GUIButton("last", {30, 10, 0}));
  frame->RenderWidget(0, {}, 0);
  // The buttons sit at (10, 10) and (30, 10), yet all lines say @100,50: a layer method is handed
  // the position of the parent and has to add the widget's own. The top layers come after the last
  // back layer, in reverse order.
  EXPECT_EQ(events, (Events{"button back first @100,50", "track bar @100,50", "button back last @100,50",
                            "button top last @100,50", "thumb bar @100,50", "button top first @100,50"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

TEST_F(DrawerBaseTest, AGenericWidgetDrawsTheWidgetChildrenOfEveryGroupAtItsPosition) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  Vyr::IGUIDrawer::Register(drawer.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<Vyr::GUIWidget> panel(new Vyr::GUIWidget("panel", {10, 20, 0}));
  panel->InsertObject(new Vyr::GUIButton("one"), Vyr::GUIWidget::WIDGETS);
  panel->InsertObject(new Vyr::GUIButton("two"), Vyr::GUIWidget::WIDGETS);
  panel->InsertObject(new Vyr::GUIButton("other"), Vyr::GUIWidget::OBJECTS);
  // Shares a group with a button, so drawing must check each member for being a widget and pass
  // over this one.
  panel->InsertObject(new Vyr::Object("not a widget"), Vyr::GUIWidget::OBJECTS);
  panel->RenderWidget(0, {1, 2, 0}, 0);
  // Sorted because the test fixes which children are drawn and where, (10 + 1, 20 + 2), but not
  // the order between groups.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Events{"button back one @11,22", "button back other @11,22", "button back two @11,22",
                            "button top one @11,22", "button top other @11,22", "button top two @11,22"}));
}

TEST_F(DrawerBaseTest, ForceDrawBelowAndAboveDecideWhatWaitsForTheFrame) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  Vyr::IGUIDrawer::Register(drawer.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window", {100, 50, 0}));
  frame->SetSize({300, 200});
  // Makes a button that carries its setting as a child object, the way the drawer finds it. The
  // caller has to give the returned button an owner.
  auto withButtonParam = [](const char* name, bool below) {
    auto* button = new Vyr::GUIButton(name, {0, 0, 0});
    auto* param = new EmwGUIButtonParam;
    param->forceDrawBelow = below;
    button->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    return button;
  };
  // Makes a widget with the "above" setting and one button inside, so that the test can see when
  // the children are drawn.
  auto withWidgetParam = [](const char* name, bool above, const char* child) {
    auto* widget = new Vyr::GUIWidget(name, {0, 0, 0});
    auto* param = new EmwGUIWidgetParam;
    param->above = above;
    widget->InsertObject(param, Vyr::GUIWidget::WIDGETS);
    widget->InsertObject(new Vyr::GUIButton(child, {0, 0, 0}), Vyr::GUIWidget::WIDGETS);
    return widget;
  };
  // Group members are drawn last first: the first inserted is drawn first.
  frame->InsertObject(new Vyr::GUIButton("queued", {0, 0, 0}));
  frame->InsertObject(withButtonParam("below", true));
  // Has the parameter but with the flag off, which must act like no parameter at all: the flag
  // counts, not the object's presence.
  frame->InsertObject(withButtonParam("param off", false));
  frame->InsertObject(withWidgetParam("lifted", true, "in lifted"));
  frame->InsertObject(withWidgetParam("flat", false, "in flat"));
  frame->RenderWidget(0, {}, 0);
  // The queue is filled with queued, param off, lifted and in flat. Read backwards, lifted comes
  // second and draws its button's back; the button's top joins the end of the queue and is
  // therefore next, ahead of param off. A drain that fixed its length at the start would miss it.
  EXPECT_EQ(events, (Events{"button back queued @100,50", "button back below @100,50", "button top below @100,50",
                            "button back param off @100,50", "button back in flat @100,50",
                            // The frame's top layer, last queued first; the lifted widget's button
                            // queues itself again and is drawn at once.
                            "button top in flat @100,50", "button back in lifted @100,50",
                            "button top in lifted @100,50", "button top param off @100,50",
                            "button top queued @100,50"}));
  // Entries added during the drain have to be gone too, or they would turn up in the next frame.
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);

  // Outside a frame "Above" changes nothing.
  StrongRef<Vyr::GUIWidget> loose(withWidgetParam("loose", true, "in loose"));
  events.clear();
  loose->RenderWidget(0, {}, 0);
  EXPECT_EQ(events, (Events{"button back in loose @0,0", "button top in loose @0,0"}));
}

TEST_F(DrawerBaseTest, BannersStretchTheirMiddleBetweenTheEndsAndNeedEverySpriteTheyMeasure) {
  // Ends 114-117 are 8 wide with the hot spot 2 in; halves 118-121 start at their hot spot.
  std::vector<std::pair<int, int>> sizes(126, {2, 1});
  for (int end = 114; end <= 117; ++end) sizes[size_t(end)] = {8, 2};
  for (int half = 118; half <= 121; ++half) sizes[size_t(half)] = {4, 0};
  sizes[122] = {6, 1};
  sizes[123] = {6, 5};
  sizes[124] = {5, 0};
  sizes[125] = {10, 5};
  StrongRef<Vyr::Texture> atlas = Atlas(126, sizes);
  StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  // Makes sure that the drawer uses the prepared atlas, as each number below follows from its
  // sprite sizes.
  ASSERT_EQ(drawer->GetGuiTexture(), atlas.Get());
  // Throws away whatever was drawn so far, so that the first spans come from the first banner
  // alone.
  Drawn();
  using Spans = std::vector<std::pair<float, float>>;

  // Plain ends at the rectangle's edges; halves meet midway between the ends' inner edges:
  // a = 100 + 2 (8 - 2) = 112, b = 300 - 2 * 2 = 296, m = 204.
  drawer->DrawSpriteEx(100, 10, 300, 30, 0, 2, 0xFFFFFFFFu, 0, 0);
  // The sprites come out at twice their size: the left end starts at 100 - 2 * 2 = 96 and is 16
  // wide, the right one starts at 300 - 4 = 296. Ends are drawn first, then the halves.
  EXPECT_EQ(QuadSpans(), (Spans{{96, 112}, {296, 312}, {112, 204}, {204, 296}}));
  // Extensions move the ends inwards: a = 130 + 12 = 142, b = 280 - 4 = 276, m = 209.
  drawer->DrawSpriteEx(100, 10, 300, 30, 0, 2, 0xFFFFFFFFu, 30, 20);
  // The extensions of 30 and 20 shift the ends to hot spots 130 and 280, so they start at 126 and
  // 276.
  EXPECT_EQ(QuadSpans(), (Spans{{126, 142}, {276, 292}, {142, 209}, {209, 276}}));
  // Shape 3: the middle from 100 + 2 (6 - 1) = 110 to 300 - 2 * 5 = 290.
  drawer->DrawSpriteEx(100, 10, 300, 30, 0, 3, 0xFFFFFFFFu, 0, 0);
  // Has a single middle piece instead of two halves, so the third span runs from end to end.
  EXPECT_EQ(QuadSpans(), (Spans{{98, 110}, {290, 302}, {110, 290}}));
  drawer->DrawSpriteEx(100, 10, 300, 30, 0, 4, 0xFFFFFFFFu, 0, 0);
  // One sprite, not stretched: 10 wide at double size and centred on 200, it covers 190 to 210.
  EXPECT_EQ(QuadSpans(), (Spans{{190, 210}}));
  // Shapes below 2 or above 4, negative ones included, have no banner and must draw nothing.
  for (int shape : {0, 1, 5, -2}) {
    drawer->DrawSpriteEx(100, 10, 300, 30, 0, shape, 0xFFFFFFFFu, 0, 0);
    EXPECT_TRUE(QuadSpans().empty()) << shape;
  }

  // An atlas without the banner's sprites draws none of its pieces.
  drawer.Reset();
  // The first atlas has to leave the manager before the small one enters under the same name, or
  // the new drawer could find the old one.
  Vyr::TextureManager::Get()->RemoveObject(atlas.Get());
  // Ends at sprite 119, so shape 2 still has its four ends and two of its halves but lacks 120 and
  // 121. It must nevertheless draw nothing, not a banner with holes. Shapes 3 and 4 lack their
  // sprites altogether.
  StrongRef<Vyr::Texture> small = Atlas(120, sizes);
  drawer = new EmwGUIDrawerBase;
  ASSERT_EQ(drawer->GetGuiTexture(), small.Get());
  for (int shape : {2, 3, 4}) {
    drawer->DrawSpriteEx(100, 10, 300, 30, 0, shape, 0xFFFFFFFFu, 0, 0);
    EXPECT_TRUE(QuadSpans().empty()) << shape;
  }
}

}  // namespace
