/*
 * Turns the drawing of a card into lines of text that a test can compare. A widget has a text
 * painted into its render cache through a Render...Text method and then put on the card through
 * the matching Draw...Text method; both add a line, so the journal shows what was done and in
 * which order. The fixture owns the journal and hands out a plain pointer to it, which renderers
 * and effects write through. A test makes a widget, calls Render and reads the journal or the list
 * of paints.
 */
#pragma once
// Card widgets on the recording device with renderers that write down what they are asked to draw
// and paint, and effects that write down when they are drawn, all into one journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/effect_inst_obj.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "game/screens/battle_gui/cards/card_renderer.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "tests/engine/render/texture_fixture.h"

namespace CardWidgetTest {

// A renderer of a 100 x 200 card that journals "<name> <operation>[ <detail>]".
class JournalRenderer : public CardRenderer {
 public:
  // The name starts each line, which tells the front from the back in the shared journal. The
  // journal is not owned and must outlive the renderer.
  JournalRenderer(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}

  void DrawArt(int32_t, const CardImage&, CardPartTransform&) override { Note("art"); }
  void DrawIcon(int32_t, Vyr::Texture*, int32_t sprite, int32_t code, CardPartTransform&) override {
    Note("icon " + std::to_string(sprite) + " " + Code(code));
  }
  void DrawFrame(int32_t kind, CardPartTransform&) override { Note("frame " + std::to_string(kind)); }
  void DrawRarityGem(int32_t, const CardImage&, CardPartTransform&) override { Note("gem"); }
  void DrawTitleBanner(int32_t, CardPartTransform&) override { Note("banner"); }
  void DrawMarker(int32_t, const CardImage&, CardPartTransform&) override { Note("marker"); }
  void DrawCostGem(int32_t, CardPartTransform&) override { Note("cost gem"); }
  void DrawCostText(int32_t, const CardImage& image, CardPartTransform&) override { Note("cost" + Slot(image)); }
  void RenderCostText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) override {
    Paint("cost", text, colour);
  }
  void DrawStatBadge(int32_t code, int32_t, CardPartTransform&) override { Note("badge " + Code(code)); }
  void DrawStatBadgeText(int32_t code, int32_t, const CardImage& image, CardPartTransform&) override {
    Note("badge text " + Code(code) + Slot(image));
  }
  void RenderStatBadgeText(int32_t code, int32_t, const std::string& text, uint32_t colour,
                           CardInlineSprites) override {
    Paint("badge " + Code(code), text, colour);
  }
  void DrawCorners(int32_t, CardPartTransform&) override { Note("corners"); }
  void DrawTitleText(int32_t, const CardImage& image, CardPartTransform&) override { Note("title" + Slot(image)); }
  void RenderTitleText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) override {
    Paint("title", text, colour);
  }
  void DrawDescriptionText(int32_t, const CardImage& image, CardPartTransform&) override {
    Note("description" + Slot(image));
  }
  void RenderDescriptionText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) override {
    Paint("description", text, colour);
  }
  void DrawPlaqueText(int32_t, const CardImage& image, CardPartTransform&) override { Note("plaque" + Slot(image)); }
  void RenderPlaqueText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) override {
    Paint("plaque", text, colour);
  }

  CardPoint GetCardSize() override { return size; }
  CardPoint GetArtPosition(int32_t, CardPartTransform&) override { return {0, 0}; }
  CardPoint GetIconPosition(int32_t, int32_t, int32_t, CardPartTransform&) override { return {0, 0}; }
  CardPoint GetRarityGemPosition(int32_t, CardPartTransform&) override { return {0, 0}; }
  CardPoint GetMarkerPosition(int32_t, CardPartTransform&) override { return {0, 0}; }
  // Rectangles are relative to the card's centre, so this 100 x 200 card spans -50 to 50 across
  // and -100 to 100 down. Their sizes also decide how much room a text takes in the cache.
  CardRect GetCostRect(int32_t, CardPartTransform&) override { return {-40, -90, -20, -70}; }
  CardRect GetStatBadgeRect(int32_t code, int32_t, CardPartTransform&) override {
    // The place depends on the number of badges shown before this one, not on its index: with
    // badge 1 hidden, badge 2 has ordinal 1 and spans 20 to 36.
    const float x = 20.0f * static_cast<float>(CardCodeCount(code));
    return {x, 60, x + 16, 76};
  }
  CardRect GetTitleRect(int32_t, CardPartTransform&) override { return {-40, -60, 40, -40}; }
  CardRect GetDescriptionRect(int32_t, CardPartTransform&) override { return {-40, 0, 40, 50}; }
  CardRect GetPlaqueRect(int32_t, CardPartTransform&) override { return {-30, 80, 30, 95}; }
  float GetTextScale() override { return textScale; }
  void SetTextScale(float scale) override { textScale = scale; }
  bool IsLargeText() override { return false; }
  void SetLargeText(bool) override {}

  CardPoint size{100, 200};
  // Open to the tests, which change it behind the widget's back to see whether the next update
  // notices.
  float textScale = 1.0f;
  std::vector<std::string> paints;  // "<text kind>=<text>" as painted into the cache

 private:
  // Unpacks the two numbers packed into a code. A badge prints its index and its ordinal among
  // those shown, such as 2/1; an icon prints its index and the number of icons, such as 0/2.
  static std::string Code(int32_t code) {
    return std::to_string(CardCodeIndex(code)) + "/" + std::to_string(CardCodeCount(code));
  }
  // A text drawn from an entry that was never painted has no cache.
  static std::string Slot(const CardImage& image) {
    // An image that holds something other than a cached entry gives a null pointer here and is
    // reported like an entry without a cache.
    const auto* cached = std::get_if<CardCachedImage>(&image);
    return cached && cached->cache ? "" : " (no cache)";
  }
  void Note(const std::string& what) { journal_->push_back(name_ + " " + what); }
  // The colour is dropped, so tests read it from the widget. The text goes into paints alone; the
  // journal gets the word paint, by which tests can filter these lines out.
  void Paint(const std::string& what, const std::string& text, uint32_t) {
    paints.push_back(what + "=" + text);
    Note("paint " + what);
  }
  std::string name_;
  std::vector<std::string>* journal_;
};

// An effect instance that journals its draws.
class JournalEffect : public Vyr::EffectInstObj {
 public:
  JournalEffect(std::string name, std::vector<std::string>* journal) : EffectInstObj(std::move(name)), journal_(journal) {}
  int Render(Vyr::VyrTime) override {
    journal_->push_back("effect " + GetName());
    // Copied at the moment of the draw, because the widget puts the caller's transform back before
    // Render returns.
    transformAtDraw = DX8::GetTransform();
    return 1;
  }
  d3d9::D3DXMATRIX transformAtDraw;

 private:
  std::vector<std::string>* journal_;
};

// Owns all that a drawn widget needs. Tests may use the raw pointers it returns until TearDown.
class Fixture : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    front = std::make_shared<JournalRenderer>("front", &journal);
    back = std::make_shared<JournalRenderer>("back", &journal);
    caches = std::make_shared<DskCardWidgetCacheProvider>();
    // The transform is global state, so each test has to begin without what an earlier one left in
    // it.
    DX8::ResetTransform();
  }
  void TearDown() override {
    // Widgets are released while their renderers, their caches and the base fixture's set-up still
    // exist.
    widgets.clear();
    front.reset();
    back.reset();
    caches.reset();
    RenderFixture::TearDown();
  }
  // A widget drawn by the journal renderers; the fixture keeps it.
  CardWidget* MakeWidget(const char* name = "card") {
    Vyr::StrongRef<CardWidget> widget(new CardWidget(name, caches));
    widget->SetFrontRenderer(front);
    widget->SetBackRenderer(back);
    widgets.push_back(widget);
    return widget.Get();
  }
  // Matches at the start of a line only, so "front badge" does not pick up "front paint badge
  // 0/0".
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  // Declared before the renderers, so it is destroyed after them and their pointer stays valid.
  std::vector<std::string> journal;
  std::shared_ptr<JournalRenderer> front, back;
  std::shared_ptr<CardWidgetCacheProvider> caches;
  std::vector<Vyr::StrongRef<CardWidget>> widgets;
};

}  // namespace CardWidgetTest
