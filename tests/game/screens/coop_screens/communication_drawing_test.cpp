// The selector, its rows and the balloons as the recording device and a recording font see them:
// the rows' wrap and gutter, the selector's plate, layers and cached background, the balloons' text and
// fade, the open rose's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/text/font_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/emoticon_class.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/common/communication_menu_selector_voiceline.h"
#include "game/screens/common/communication_selector.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/coop_screens/emoticon_selection.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using Vyr::StrongRef;

// Wraps as a font would: a line of 16 for every rectangle width of text, 10 per character.
class WrappingFont : public GuiTest::RecordingFont {
 public:
  using RecordingFont::RecordingFont;
  // Rounds up to whole lines and never goes below one, so empty text still takes 16. Text 300 wide
  // in a rectangle of 188 needs 1.6 lines, which becomes two, or 32.
  float GetTextHeightInRect(const Vyr::TextRect& r, float, uint32_t, const char* text, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    measured.push_back(r.right - r.left);
    return 16 * std::max(1.0f, std::ceil(Width(text) / (r.right - r.left)));
  }
  // The rectangle widths asked for, oldest first; a test clears it and then reads the last one to
  // learn the width a widget wrapped its text at.
  std::vector<float> measured;
};

class CommunicationDrawingTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // Every sprite in a cell of its own, 16 square.
    atlas = new Vyr::Texture(DskCommunicationMenuSelector::kTexture);
    ASSERT_TRUE(atlas->CreateEmpty(1024, 1024));
    // Goes on from however many sprites the texture already has, so that ids up to 669 exist; the
    // rose test looks up 660 and 665. With 64 cells to a row, i = 130 gives column 2 of row 2, a
    // cell starting at (32, 32).
    for (uint32_t i = atlas->GetSpriteCount(); i < 670; ++i)
      atlas->AddSprite(static_cast<int>(i % 64) * 16, static_cast<int>(i / 64) * 16,
                       static_cast<int>(i % 64) * 16 + 16, static_cast<int>(i / 64) * 16 + 16);
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    // The order matters: the selector rows' font becomes fonts[0] and the balloon's fonts[1], and
    // the tests pick them by index.
    for (const char* name : {DskCommunicationMenuSelectorItem::kFont, DskCommunicationVoicelineBalloon::kFont}) {
      StrongRef<WrappingFont> font(new WrappingFont(name));
      Vyr::FontManager::Get()->InsertObject(font.Get());
      fonts.push_back(font);
    }
    // A borrowed pointer, good for as long as the fonts vector holds its reference.
    rowFont = fonts[0].Get();
    // Texts of 10, 30 and 50 characters, which the font makes 100, 300 and 500 wide; the wrap
    // cases are worked out from these widths.
    const std::string strings =
        "vl_ten = \"aaaaaaaaaa\"\nvl_thirty = \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\"\n"
        "vl_fifty = \"cccccccccccccccccccccccccccccccccccccccccccccccccc\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    // One shortcut that can be printed, one of zero and one beyond ASCII, so that the drawing test
    // can tell which of them get a letter.
    const struct {
      const char* name;
      int32_t shortcut;
    } lines[] = {{"vl_ten", 'A'}, {"vl_thirty", 0}, {"vl_fifty", 200}};
    for (const auto& line : lines) {
      StrongRef<DskVoicelineClass> voiceline(new DskVoicelineClass(line.name));
      voiceline->shortcut = line.shortcut;
      voicelines.push_back(voiceline);
    }
    // Drops what the setup itself logged, so a test starts with an empty log.
    log->Clear();
  }
  // The fixture lets go of its fonts, voicelines and atlas before the base class tears down, so
  // that its references do not outlast that step.
  void TearDown() override {
    fonts.clear();
    voicelines.clear();
    atlas.Reset();
    GuiFixture::TearDown();
  }
  // The pointers are borrowed: the voicelines member keeps the objects alive, so the result must
  // not be used after TearDown.
  std::vector<DskVoicelineClass*> Lines() {
    std::vector<DskVoicelineClass*> out;
    for (const auto& line : voicelines) out.push_back(line.Get());
    return out;
  }
  // Placed at (100, 100) with a size of 280 by 250, which puts the right edge at 380 and the
  // bottom at 350, the figures the layer checks use. The voicelines go in before the size is set,
  // so the resize has rows to lay out.
  StrongRef<DskCommunicationMenuSelector> Selector() {
    StrongRef<DskCommunicationMenuSelector> selector(new DskCommunicationMenuSelector("selector"));
    selector->SetPosition({100, 100, 0});
    selector->SetVoicelines(Lines());
    selector->SetSize({280, 250});
    return selector;
  }
  // Copies the pointers in list order, which the tests match against the order of the voicelines.
  std::vector<Vyr::GUIWidget*> Rows(DskCommunicationMenuSelector& selector) {
    return {selector.GetVoicelineList()->Widgets().Members().begin(),
            selector.GetVoicelineList()->Widgets().Members().end()};
  }
  // The quads of one draw, split by where they went: the screen, or a widget's own target.
  struct SplitQuads {
    std::vector<Quad> screen, cached;
    // The source blend factor of each quad in cached, at the same index; the tests use it to tell
    // the multiplied pattern from the pieces beneath it.
    std::vector<d3d9::DWORD> cachedBlends;
    // Whether alpha blending was on for each quad drawn into the target.
    std::vector<d3d9::DWORD> cachedBlending;
  };
  // Quads are batched, so the first flush pushes out earlier drawing before the log is cleared,
  // and the second sends what render left in the batch before the log is read. Without them quads
  // would be missing or would belong to someone else.
  SplitQuads Split(const std::function<void()>& render) {
    DX8::FlushBatch(false);
    device->ClearLog();
    render();
    DX8::FlushBatch(false);
    // A widget's own target is drawn into first and left again: the last draw is the screen's.
    const std::vector<const d3d9::RecordedCall*> draws = device->Draws();
    // Holds only if render finishes with a draw to the screen; with no draws at all the null is
    // never compared, as the loop has nothing to visit.
    const void* screenTarget = draws.empty() ? nullptr : draws.back()->state->renderTarget;
    SplitQuads out;
    for (const d3d9::RecordedCall* call : draws) {
      if (call->kind != d3d9::CallKind::DrawIndexedPrimitive) continue;
      const bool cached = call->state->renderTarget != screenTarget;
      const auto& v = call->vertices;
      // Four vertices make a quad, and corners 0 and 2 lie opposite each other, which gives the
      // rectangle. Vertices left over after the last full four are ignored.
      for (size_t i = 0; i + 3 < v.size(); i += 4) {
        (cached ? out.cached : out.screen).push_back({v[i].x, v[i].y, v[i + 2].x, v[i + 2].y, v[i].color});
        if (!cached) continue;
        out.cachedBlends.push_back(call->state->RenderState(d3d9::D3DRS_SRCBLEND));
        out.cachedBlending.push_back(call->state->RenderState(d3d9::D3DRS_ALPHABLENDENABLE));
      }
    }
    device->ClearLog();
    return out;
  }
  // Checks the left, top and right edges to within one unit. The bottom is left to the caller,
  // since a plate is drawn in several pieces and its bottom edge belongs to another quad.
  static void ExpectQuad(const Quad& q, float x1, float y1, float x2) {
    EXPECT_NEAR(q.x1, x1, 1);
    EXPECT_NEAR(q.y1, y1, 1);
    EXPECT_NEAR(q.x2, x2, 1);
  }

  StrongRef<Vyr::Texture> atlas;
  std::vector<StrongRef<WrappingFont>> fonts;
  WrappingFont* rowFont = nullptr;
  std::vector<StrongRef<DskVoicelineClass>> voicelines;
};

TEST_F(CommunicationDrawingTest, ARowIsMeasuredThirtyFourNarrowerAndIsAsTallAsItsLinesAndTen) {
  // Rows 10 per character; the text wraps at the row's width less 34.
  const struct {
    int line;
    float width;
    float height;
  } cases[] = {
      {0, 222, 16 + 10},      // 100 wide in 188: one line
      {1, 222, 2 * 16 + 10},  // 300 in 188: two
      {2, 222, 3 * 16 + 10},  // 500 in 188: three
      {1, 122, 4 * 16 + 10},  // 300 in 88: four
      {0, 134, 16 + 10},      // exactly 100 in 100: one
      {0, 133, 2 * 16 + 10},  // one unit short: two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " at " + std::to_string(c.width));
    StrongRef<DskCommunicationMenuSelectorVoiceline> row(new DskCommunicationMenuSelectorVoiceline("row"));
    // The text has to be in place before SetSize, which works out the height from it.
    row->SetVoiceline(voicelines[c.line].Get());
    rowFont->measured.clear();
    // A height of 999 matches none of the expected results, so a row that kept the height it was
    // given would fail.
    row->SetSize({c.width, 999});
    EXPECT_FLOAT_EQ(row->GetSize().x, c.width) << "the width stays";
    EXPECT_FLOAT_EQ(row->GetSize().y, c.height);
    ASSERT_FALSE(rowFont->measured.empty());
    // The last width asked for is the one the final height rests on: a row of 222 must wrap at
    // 188.
    EXPECT_FLOAT_EQ(rowFont->measured.back(), c.width - 34);
  }

  // In the selector the rows are the list's width; a taller row moves the ones below it down.
  StrongRef<DskCommunicationMenuSelector> selector = Selector();
  const std::vector<Vyr::GUIWidget*> rows = Rows(*selector);
  ASSERT_EQ(rows.size(), 3u);
  // The list is 58 narrower than the selector, which gives rows of 222, the same width as the
  // first three cases above.
  EXPECT_FLOAT_EQ(selector->GetVoicelineList()->GetSize().x, 280 - 58);
  for (Vyr::GUIWidget* row : rows) EXPECT_FLOAT_EQ(row->GetSize().x, 280 - 58);
  // The first row has one line, 16 + 10 = 26 high, and the second has two, 42 high; a gap of 4
  // follows each.
  EXPECT_FLOAT_EQ(rows[1]->GetPosition().y, rows[0]->GetPosition().y + 26 + 4);
  EXPECT_FLOAT_EQ(rows[2]->GetPosition().y, rows[1]->GetPosition().y + 42 + 4);
}

TEST_F(CommunicationDrawingTest, RowsDrawTheirTextInsideTheGutterAndOnlyAPrintableShortcutInIt) {
  StrongRef<DskCommunicationMenuSelector> selector = Selector();
  const std::vector<Vyr::GUIWidget*> rows = Rows(*selector);
  rowFont->calls.clear();
  selector->RenderWidget(0, {0, 0, 0}, 0);
  const uint32_t colour = proto->GetColor(13).argb;
  std::vector<GuiTest::RecordingFont::Call> texts, letters;
  // Length is enough to sort the calls: the shortest voiceline has ten characters, a shortcut
  // letter just one.
  for (const auto& call : rowFont->calls) (call.text.size() == 1 ? letters : texts).push_back(call);
  ASSERT_EQ(texts.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Vyr::Point3D<float> at = rows[i]->GetAbsolutePosition();
    const float right = at.x + rows[i]->GetSize().x, bottom = at.y + rows[i]->GetSize().y;
    // The insets of 28 on the left and 6 on the right add up to the 34 taken off when measuring.
    // If the two drifted apart, text would wrap differently from the height reserved for it.
    EXPECT_FLOAT_EQ(texts[i].rect.left, at.x + 28);
    EXPECT_FLOAT_EQ(texts[i].rect.top, at.y + 8);
    EXPECT_FLOAT_EQ(texts[i].rect.right, right - 6);
    EXPECT_FLOAT_EQ(texts[i].rect.bottom, bottom - 2);
    EXPECT_LE(texts[i].rect.right, selector->GetAbsolutePosition().x + 280 - 33) << "clear of the scroll bar";
    EXPECT_EQ(texts[i].colour, colour);
    EXPECT_TRUE(texts[i].flags & Vyr::TEXT_WRAP);
    EXPECT_FLOAT_EQ(texts[i].lineSpacing, 1.0f);
  }
  // Only 'A' (the rows of 0 and 200 have none): black shifted both ways, then white, in the gutter.
  ASSERT_EQ(letters.size(), 3u);
  const Vyr::Point3D<float> first = rows[0]->GetAbsolutePosition();
  // The same letter is drawn three times, up and left by 2, down and right by 2, then in place;
  // white has to come last to lie over its black outline.
  const float shifts[] = {-2, 2, 0};
  const uint32_t colours[] = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(letters[k].text, "A");
    EXPECT_FLOAT_EQ(letters[k].rect.left, first.x + shifts[k]);
    EXPECT_FLOAT_EQ(letters[k].rect.right, first.x + 23 + shifts[k]);
    EXPECT_FLOAT_EQ(letters[k].rect.top, first.y + 8 + shifts[k]);
    EXPECT_EQ(letters[k].colour, colours[k]);
    EXPECT_FLOAT_EQ(letters[k].lineSpacing, 1.2f);
  }
  // With the pad active no letters are drawn.
  Input().padMode = 1;
  // Forgets the first pass, whose letters would otherwise still be found below.
  rowFont->calls.clear();
  selector->RenderWidget(0, {0, 0, 0}, 0);
  for (const auto& call : rowFont->calls) EXPECT_NE(call.text, "A");
  Input().padMode = 0;
}

TEST_F(CommunicationDrawingTest, TheSelectorDrawsItsPlateOutsideAndItsLayersInsideItsRectangle) {
  StrongRef<DskCommunicationMenuSelector> selector = Selector();
  // Captures the selector by reference, so the same lambda shows the effect of a later resize.
  auto draw = [&] { return Split([&] { selector->RenderWidget(0, {0, 0, 0}, 0); }); };
  const SplitQuads first = draw();
  // On screen: plate (3 pieces), the cached background, inner layer (4), outer layer (4); no row is hovered.
  ASSERT_EQ(first.screen.size(), 12u);
  // The plate's margin grows with the size: 11.2 + 5 = 16.2 at the sides and 5 + 10 = 15 above and
  // below. It therefore spans 83.8 to 396.2 across and 85 to 365 down.
  const float mx = 0.04f * 280 + 5, my = 0.02f * 250 + 10;
  ExpectQuad(first.screen[0], 100 - mx, 100 - my, 380 + mx);
  EXPECT_NEAR(first.screen[1].y2, 350 + my, 1) << "the plate's bottom piece";
  ExpectQuad(first.screen[3], 100, 100, 380);
  EXPECT_NEAR(first.screen[3].y2, 350, 1) << "the cached background covers the rectangle";
  ExpectQuad(first.screen[4], 105, 105, 375);
  EXPECT_NEAR(first.screen[5].y2, 345, 1);
  // The last two pieces of a layer start one sprite height, 16, below its top, leaving room for
  // the top piece.
  for (int k : {6, 7}) ExpectQuad(first.screen[k], 105, 105 + 16, 375);
  ExpectQuad(first.screen[8], 100, 100, 380);
  for (int k : {10, 11}) {
    ExpectQuad(first.screen[k], 100, 100 + 16, 380);
    EXPECT_NEAR(first.screen[k].y2, 350 - 16, 1);
  }
  // Into the target, at its own origin: the three background pieces, then the pattern multiplied
  // over the whole area.
  ASSERT_GT(first.cached.size(), 3u);
  // Positions in the target leave out the selector's own place on screen, so the background starts
  // at 0 and not at 100.
  ExpectQuad(first.cached[0], 0, 0, 280);
  EXPECT_NEAR(first.cached[1].y2, 250, 1);
  float right = 0, bottom = 0;
  // The number of pattern quads is not fixed, so the furthest right and bottom edges are gathered
  // to show that together they reach across the area.
  for (size_t i = 3; i < first.cached.size(); ++i) {
    EXPECT_EQ(first.cachedBlends[i], static_cast<d3d9::DWORD>(d3d9::D3DBLEND_DESTCOLOR));
    right = std::max(right, first.cached[i].x2);
    bottom = std::max(bottom, first.cached[i].y2);
  }
  EXPECT_GE(right, 280 - 1);
  EXPECT_GE(bottom, 250 - 1);
  for (d3d9::DWORD blending : first.cachedBlending) EXPECT_EQ(blending, 1u) << "the plate's pieces are blended";
  EXPECT_EQ(selector->GetBackgroundBuilds(), 1);

  EXPECT_TRUE(draw().cached.empty()) << "drawn once, then taken from the cache";
  // The width stays and the height alone changes, which must be enough to make the cached
  // background invalid. That shows at once, while the rebuilding waits for the next draw.
  selector->SetSize({280, 200});
  EXPECT_FALSE(selector->IsBackgroundValid());
  const SplitQuads resized = draw();
  EXPECT_FALSE(resized.cached.empty());
  EXPECT_NEAR(resized.cached[1].y2, 200, 1) << "built again at the new size";
  EXPECT_TRUE(draw().cached.empty());
  // Four draws in all, but just two builds: the first draw and the one after the resize.
  EXPECT_EQ(selector->GetBackgroundBuilds(), 2) << "once per size";
}

TEST_F(CommunicationDrawingTest, ABalloonWritesItsTextInsideItsFrameAndFadesIn) {
  StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon("balloon"));
  balloon->SetText(std::string(50, 'x'), 3);
  // 500 in 360: two lines; at least 100 high.
  EXPECT_EQ(balloon->GetSize(), (Vyr::Point2D<float>(400, 100)));
  balloon->SetPosition({300, 200, 0});
  WrappingFont* font = fonts[1].Get();
  font->calls.clear();
  const SplitQuads first = Split([&] { balloon->RenderWidget(0, {0, 0, 0}, 0); });
  std::vector<Quad> quads = first.screen;
  EXPECT_FALSE(first.cached.empty()) << "the grid drawn into the balloon's own target";
  // The grid replaces what the target holds; the pattern then multiplies it, blended again.
  ASSERT_EQ(first.cachedBlending.size(), first.cachedBlends.size());
  size_t grid = 0;
  // Walks up to the first multiplied quad, where the pattern begins. Everything before it belongs
  // to the grid and must be written with blending off, so that nothing left in the target shows
  // through.
  while (grid < first.cachedBlends.size() && first.cachedBlends[grid] != d3d9::D3DBLEND_DESTCOLOR) {
    EXPECT_EQ(first.cachedBlending[grid], 0u) << grid;
    ++grid;
  }
  EXPECT_GE(grid, 9u) << "the grid's nine pieces at least";
  for (size_t i = grid; i < first.cachedBlending.size(); ++i) EXPECT_EQ(first.cachedBlending[i], 1u) << i;
  EXPECT_EQ(balloon->GetBackgroundBuilds(), 1);
  ASSERT_EQ(font->calls.size(), 1u);
  // The balloon spans 300 to 700, and the text keeps 20 clear on either side, which gives the 360
  // it was wrapped in.
  EXPECT_FLOAT_EQ(font->calls[0].rect.left, 320);
  EXPECT_FLOAT_EQ(font->calls[0].rect.top, 210);
  EXPECT_FLOAT_EQ(font->calls[0].rect.right, 680);
  EXPECT_FLOAT_EQ(font->calls[0].rect.bottom, 268);
  EXPECT_EQ(font->calls[0].colour >> 24, 0u) << "not faded in yet";
  ASSERT_FALSE(quads.empty());
  // The top byte is the alpha. Before any update the balloon still issues its quads, but all of
  // them fully transparent.
  for (const Quad& q : quads) EXPECT_EQ(q.colour >> 24, 0u);
  // A quarter of a second is past the fade of a fifth, so text and quads alike must be opaque on
  // the next draw.
  balloon->UpdateWidget(0.25f, {0, 0, 0});
  font->calls.clear();
  const SplitQuads second = Split([&] { balloon->RenderWidget(0, {0, 0, 0}, 0); });
  EXPECT_TRUE(second.cached.empty()) << "taken from the cache";
  quads = second.screen;
  EXPECT_EQ(font->calls[0].colour >> 24, 0xFFu) << "in after a fifth of a second";
  for (const Quad& q : quads) {
    EXPECT_EQ(q.colour >> 24, 0xFFu);
    // The pop may stretch the balloon beyond its 300 to 700 for a moment; 40 on each side is the
    // most the test accepts.
    EXPECT_GE(std::min(q.x1, q.x2), 300 - 40) << "within the pop's overshoot";
    EXPECT_LE(std::max(q.x1, q.x2), 700 + 40);
  }
}

// A device reset re-creates the balloon's target empty: the next draw builds the background again,
// and a lost device draws the pieces directly rather than an empty target.
TEST_F(CommunicationDrawingTest, ABalloonBuildsItsBackgroundAgainAfterADeviceReset) {
  StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon("balloon"));
  balloon->SetText("aaaa", 3);
  balloon->SetPosition({300, 200, 0});
  auto draw = [&] { return Split([&] { balloon->RenderWidget(0, {0, 0, 0}, 0); }); };
  EXPECT_FALSE(draw().cached.empty());
  EXPECT_TRUE(draw().cached.empty()) << "taken from the cache";
  // The frame is ended before the loss and can't begin again until the device is restored. The
  // render mode is then set afresh before anything is drawn.
  ASSERT_TRUE(DX8::EndRendering());
  device->SimulateLoss();
  EXPECT_FALSE(DX8::BeginRendering());
  device->SimulateRestore();
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(1);
  const SplitQuads after = draw();
  EXPECT_FALSE(after.cached.empty()) << "the emptied target is drawn into again";
  // The size and text have not changed, so the second build can come only from the reset; the draw
  // after it uses the cache again.
  EXPECT_EQ(balloon->GetBackgroundBuilds(), 2);
  EXPECT_TRUE(draw().cached.empty());
  EXPECT_EQ(balloon->GetBackgroundBuilds(), 2);
}

// The open selection centred on the cursor: its icons 40 tall in rows of six, 44 apart, inside the
// panel's grid, and nothing drawn past the paper's edge.
TEST_F(CommunicationDrawingTest, TheEmoticonSelectionDrawsItsIconsInRowsOfSixInsideItsPanel) {
  std::vector<StrongRef<DskEmoticonClass>> held;
  std::vector<DskEmoticonClass*> emoticons;
  // Eight emoticons fill one row of six and put two in a second row, so both the column step and
  // the row step are tested.
  for (int i = 0; i < 8; ++i) {
    held.emplace_back(new DskEmoticonClass("emo_" + std::to_string(i)));
    held.back()->spriteId = 100 + 3 * i;
    emoticons.push_back(held.back().Get());
  }
  StrongRef<DskEmoticonSelection> selection(new DskEmoticonSelection("Emoticons"));
  selection->Load(emoticons);
  // Six icons of 40 at steps of 44 take 5 * 44 + 40 = 260, and 8 on each side makes 276. Two rows
  // take 44 + 40 = 84, and 12 above and below makes 108.
  ASSERT_EQ(selection->GetSize(), (Vyr::Point2D<float>(276, 108)));
  // The cursor sits half the panel's size, 138 by 54, from (300, 200), so centring on it puts the
  // top left corner exactly there.
  MoveCursor(438, 254);
  selection->PlaceAtCursor();
  // Ten steps of a tenth of a second finish the opening; the amount must then be exactly 1, as a
  // partly open panel would not match the positions below.
  for (int i = 0; i < 10; ++i) selection->UpdateWidget(0.1f, {0, 0, 0});
  ASSERT_EQ(selection->GetOpenAmount(), 1.0f);
  // The result is thrown away: the call takes out quads drawn earlier, so the next one returns the
  // selection's alone.
  DrawnQuads();
  selection->RenderWidget(0, {0, 0, 0}, 0);
  const std::vector<Quad> quads = DrawnQuads();
  ASSERT_FALSE(quads.empty());
  // The paper's edge reaches out as far as the margin the selection keeps from the screen's edges.
  const float m = DskEmoticonSelection::kScreenMargin + 0.5f;
  for (const Quad& q : quads) {
    EXPECT_GE(q.x1, 300 - m);
    EXPECT_GE(q.y1, 200 - m);
    EXPECT_LE(q.x2, 300 + 276 + m);
    EXPECT_LE(q.y2, 200 + 108 + m);
  }
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Icon 7 is in column 1 of row 1, so its corner is at 300 + 8 + 44 = 352 and 200 + 12 + 44 =
    // 256.
    const float left = 300 + 8 + 44.0f * static_cast<float>(i % 6), top = 200 + 12 + 44.0f * static_cast<float>(i / 6);
    // Searches all the quads, so the check does not depend on the order in which paper and icons
    // are drawn.
    const bool drawn = std::any_of(quads.begin(), quads.end(), [&](const Quad& q) {
      return std::fabs(q.x1 - left) < 1 && std::fabs(q.y1 - top) < 1 && std::fabs(q.x2 - q.x1 - 40) < 0.5f &&
             std::fabs(q.y2 - q.y1 - 40) < 0.5f;
    });
    EXPECT_TRUE(drawn);
  }
}

TEST_F(CommunicationDrawingTest, TheOpenRoseDrawsItsSlotsRoundItsCentreAndItsIconsAtThreeQuarters) {
  StrongRef<DskCommunicationRose> rose(new DskCommunicationRose("Communication Rose"));
  std::vector<StrongRef<DskEmoticonClass>> held;
  for (int i = 0; i < 4; ++i) {
    held.emplace_back(new DskEmoticonClass("emo_" + std::to_string(i)));
    held.back()->spriteId = 100 + 3 * i;
    rose->entries.push_back(held.back().Get());
  }
  rose->centreX = 600;
  rose->centreY = 400;
  rose->colour = 0xFFE03020u;
  // Keeps the cursor far from the rose's centre at (600, 400), so it does not rest on a slot.
  MoveCursor(5, 5);
  // Gives the rose two thirds of a second to open before its slots are looked for.
  for (int i = 0; i < 20; ++i) rose->Update(1.0f / 30);
  DrawnQuads();
  rose->Render(0);
  const std::vector<Quad> quads = DrawnQuads();
  // A sprite is placed by its hot spot, so the expected corner is the centre less that offset.
  // Just the corner is compared, not the size.
  auto centred = [&](float x, float y, uint32_t sprite) {
    const auto& s = atlas->GetSprite(sprite);
    const float left = x - s.hotX, top = y - s.hotY;
    for (const Quad& q : quads)
      if (std::fabs(q.x1 - left) < 1 && std::fabs(q.y1 - top) < 1) return true;
    return false;
  };
  // The slots in the order left, up, right, down, with y growing downwards.
  const float dx[] = {-1, 0, 1, 0}, dy[] = {0, -1, 0, 1};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const float x = 600 + DskCommunicationRose::kSlotOffset * dx[k];
    const float y = 400 + DskCommunicationRose::kSlotOffset * dy[k];
    EXPECT_TRUE(centred(x, y, 660));
  }
  EXPECT_TRUE(centred(600, 400, 665)) << "the centre disc";
  // The first three emotes in the left, up and right slots, three quarters of their size.
  ASSERT_FALSE(quads.empty());
  // Slots and icons come from the same 16 square sprites, so width tells them apart: an icon at
  // 0.75 is 12 wide.
  int icons = 0;
  for (const Quad& q : quads) {
    const float w = q.x2 - q.x1;
    if (std::fabs(w - 12) < 0.5f) ++icons;
  }
  EXPECT_EQ(icons, 4) << "three emotes and the selection's icon at 0.75 of 16";
}

}  // namespace
