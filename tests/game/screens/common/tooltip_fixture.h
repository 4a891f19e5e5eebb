#pragma once
// Tooltips as a reader sees them: fonts that measure every text 20 high and note where they draw,
// the game's drawer base with its title and body fonts, the built entries of a tooltip as values, and
// a fixture with the tooltip system, the inline icon table and the game's text-interface size.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace TooltipTest {

using Vyr::StrongRef;

// Every text measures 20 high; drawn texts are written down with the transform they were drawn under.
class TipFont : public Vyr::Font {
 public:
  explicit TipFont(std::string name) : Font(std::move(name)) {}
  struct Text {
    std::string text;
    Vyr::TextRect rect;
    uint32_t flags, colour;
    float scale;
    uint32_t iconCount;
    float originX, originY;
  };
  float GetTextHeightInRect(const Vyr::TextRect&, float, uint32_t, const char*, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    return 20;
  }
  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t iconCount, const Vyr::SpriteInfo*) override {
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    drawn.push_back({text, rect, flags, colour, lineSpacing, iconCount, m._41, m._42});
  }
  std::vector<Text> drawn;
};

// The game's drawer base with the title font at index 8 and the body font everywhere else.
class TipDrawer : public EmwGUIDrawerBase {
 public:
  TipDrawer(Vyr::Font* title, Vyr::Font* body) : title_(title), body_(body) {}
  Vyr::Font* GetFont(int index) override { return index == 8 ? title_ : body_; }

 private:
  Vyr::Font* title_;
  Vyr::Font* body_;
};

// An entry of a built tooltip, as the reader of a tooltip sees it.
struct Entry {
  std::string kind;  // "text", "line", "gap", "columns", "card"
  std::string text{};
  int font = -1, flags = -1;
  uint32_t colour = 0;
  float scale = 0;
  bool icons = false;
  int gap = 0;
  bool operator==(const Entry&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.kind << " '" << e.text << "' font " << e.font << " flags " << e.flags << " colour " << std::hex
             << e.colour << std::dec << " scale " << e.scale << " icons " << e.icons << " gap " << e.gap;
}
inline Entry Text(std::string text, int font, int flags, uint32_t colour, float scale, bool icons) {
  return {"text", std::move(text), font, flags, colour, scale, icons, 0};
}
inline Entry Gap(int height) { return {"gap", "", -1, -1, 0, 0, false, height}; }
inline Entry Line() { return {"line"}; }

inline std::vector<Entry> Entries(const Vyr::ToolTip* tooltip) {
  std::vector<Entry> out;
  for (Vyr::ToolTipContainer* container : tooltip->entries) {
    if (auto* text = dynamic_cast<Vyr::ToolTipText*>(container))
      out.push_back(Text(text->text, text->fontKind, text->alignment, text->colour, text->lineSpacing,
                         text->icons != nullptr));
    else if (auto* gap = dynamic_cast<Vyr::ToolTipEmpty*>(container))
      out.push_back(Gap(gap->height));
    else if (dynamic_cast<Vyr::ToolTipDelimiter*>(container))
      out.push_back(Line());
    else if (dynamic_cast<Vyr::ToolTipColumns*>(container))
      out.push_back({"columns"});
    else if (dynamic_cast<DskTooltips::ToolTipCardWidget*>(container))
      out.push_back({"card"});
    else
      out.push_back({"unknown"});
  }
  return out;
}

inline std::vector<DskTooltips::ToolTipCardWidget*> Cards(const Vyr::ToolTip* tooltip) {
  std::vector<DskTooltips::ToolTipCardWidget*> out;
  for (Vyr::ToolTipContainer* container : tooltip->entries)
    if (auto* card = dynamic_cast<DskTooltips::ToolTipCardWidget*>(container)) out.push_back(card);
  return out;
}

inline constexpr uint32_t kWhite = 0xFFFFFFFFu, kGold = 0xFFFCDA92u, kRed = 0xFFFF8080u;

// The tooltip system, the drawer, a 20-icon table and the strings a test loads, on a 1280 x 720 screen.
class TooltipFixture : public CardWidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    title = new TipFont("title");
    body = new TipFont("body");
    drawer = new TipDrawer(title.Get(), body.Get());
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    sprites = new DskSpriteInfoManager("sprites");
    sprites->GetSpriteTable()->Resize(20);
    DX8::ResetTransform();
  }
  void TearDown() override {
    sprites.Reset();
    tooltips.reset();
    game.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    title.Reset();
    body.Reset();
    Fixture::TearDown();
  }
  void LoadStrings(const std::string& text) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes().assign(text.begin(), text.end());
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  void SetTextSize(uint8_t size) {
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size;
  }
  // Draws the current tooltip fully faded in.
  void RenderTooltip() {
    tooltips->visible = true;
    tooltips->fadeTime = tooltips->fadeDuration;
    tooltips->Render();
  }
  Vyr::ToolTip* Shown() const { return tooltips->GetTooltip(); }
  // The application clears the request mark once per frame.
  void NextFrame() { tooltips->requested = false; }

  StrongRef<TipFont> title, body;
  StrongRef<TipDrawer> drawer;
  std::unique_ptr<Vyr::TooltipSystem> tooltips;
  StrongRef<DskSpriteInfoManager> sprites;
  StrongRef<DuskvaneGame> game;
};

}  // namespace TooltipTest
