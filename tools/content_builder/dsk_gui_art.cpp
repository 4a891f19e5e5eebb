// The game's small interface sprites on the board ("textures\\dsk_gui.tex"): the monsters' status
// bar heart, the block indicator's shield frames and its stun and frost marks, and the intent icons
// of the monster actions. Every other id shows a small neutral badge.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_gui_art.h"
#include "tools/content_builder/dsk_round_widgets.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_communication_content.h"
#include "tools/content_builder/dsk_influence_widget_content.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"
#include "tools/content_builder/dsk_endless_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"
#include "tools/content_builder/dsk_menu_frames.h"
#include "tools/content_builder/dsk_options_frames.h"
#include "tools/content_builder/dsk_party_screen_frames.h"
#include "tools/content_builder/dsk_reward_frames.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kPlaceholder = kGuiPlaceholderSprite;
// Through the highest ids drawn: the upgrade window's pictures lie above the top bars', and those
// above the bottom bar's hearts.
constexpr uint32_t kSpriteCount =
    std::max({kOverlayBarSpriteEnd, kBottomBarLastSprite + 1, kCardUpgradeArrowSprite + 1,
              DskEndlessModifierLobbyWidget::kNotSelectedSprite + 1, kBannerColorGlowSprite + 1});

void Badge(Canvas& c, uint32_t fill) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillRoundRectGradient(1, 1, w - 1, h - 1, w * 0.3f, Mix(fill, 0xFFFFFFFFu, 0.25f), fill);
  c.StrokeRoundRect(1, 1, w - 1, h - 1, w * 0.3f, 1.2f, 0xFF141414u);
}

void Heart(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillCircle(w * 0.3f, h * 0.35f, w * 0.24f, 0xFFC02828u);
  c.FillCircle(w * 0.7f, h * 0.35f, w * 0.24f, 0xFFC02828u);
  c.FillPolygon({{w * 0.08f, h * 0.42f}, {w * 0.92f, h * 0.42f}, {w * 0.5f, h * 0.95f}}, 0xFFC02828u);
  c.FillCircle(w * 0.3f, h * 0.3f, w * 0.08f, 0xFFF08080u);
}

void Shield(Canvas& c, uint32_t fill, uint32_t rim) {
  const float w = float(c.Width()), h = float(c.Height());
  const std::vector<std::pair<float, float>> outline = {
      {w * 0.08f, h * 0.08f}, {w * 0.92f, h * 0.08f}, {w * 0.92f, h * 0.5f}, {w * 0.5f, h * 0.95f}, {w * 0.08f, h * 0.5f}};
  c.FillPolygon(outline, rim);
  const std::vector<std::pair<float, float>> inner = {
      {w * 0.16f, h * 0.14f}, {w * 0.84f, h * 0.14f}, {w * 0.84f, h * 0.48f}, {w * 0.5f, h * 0.86f}, {w * 0.16f, h * 0.48f}};
  c.FillPolygon(inner, fill);
}

// The stun mark: three stars; the frost mark: a snowflake; both: the flake with a star.
void Star(Canvas& c, float cx, float cy, float r, uint32_t colour) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    const float a = float(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
    const float radius = i % 2 ? r * 0.45f : r;
    points.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
  }
  c.FillPolygon(points, colour);
}

void Flake(Canvas& c, float cx, float cy, float r) {
  for (int i = 0; i < 3; ++i) {
    const float a = float(i) * 3.14159265f / 3.0f;
    c.StrokeLine(cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.0f,
                 0xFFB8E8FFu);
  }
  c.FillCircle(cx, cy, r * 0.2f, 0xFFFFFFFFu);
}

// The sample artifacts' icons: a gem in a gold setting on a short chain, one gem colour each.
void Amulet(Canvas& c, uint32_t gem) {
  const float w = float(c.Width()), h = float(c.Height());
  c.StrokeLine(w * 0.3f, h * 0.06f, w * 0.5f, h * 0.3f, 2.0f, 0xFFC8A040u);
  c.StrokeLine(w * 0.7f, h * 0.06f, w * 0.5f, h * 0.3f, 2.0f, 0xFFC8A040u);
  c.FillCircle(w * 0.5f, h * 0.6f, w * 0.34f, 0xFF6A4A18u);
  c.FillCircle(w * 0.5f, h * 0.6f, w * 0.3f, 0xFFD8B050u);
  c.FillCircle(w * 0.5f, h * 0.6f, w * 0.2f, gem);
  c.FillCircle(w * 0.43f, h * 0.53f, w * 0.06f, Mix(gem, 0xFFFFFFFFu, 0.6f));
}

// A monster's number panel beside its status shield: a dark plate with a coloured rim, open
// toward the shield (`towardRight`: the shield is on the right).
void NumberPanel(Canvas& c, uint32_t rim, bool towardRight) {
  const float w = float(c.Width()), h = float(c.Height());
  const float inner = towardRight ? w + 6 : -6;  // the end under the shield runs past the edge
  const float x0 = towardRight ? 1 : inner, x1 = towardRight ? inner : w - 1;
  c.FillRoundRect(x0, 1, x1, h - 1, 6, rim);
  c.FillRoundRect(x0 + 2, 3, x1 - 2, h - 3, 5, 0xE0202028u);
}

}  // namespace

bool BuildGuiTexture(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[kPlaceholder] = {16, 16, -1, -1, [](Canvas& c) { Badge(c, 0xFF707078u); }};
  art[292] = {24, 22, -1, -1, [](Canvas& c) { Heart(c); }};
  const std::pair<uint32_t, uint32_t> amulets[] = {{2, 0xFFC03040u}, {3, 0xFF30A060u}, {4, 0xFF7040C0u}};
  for (const auto& [id, gem] : amulets) art[id] = {40, 40, -1, -1, [gem = gem](Canvas& c) { Amulet(c, gem); }};
  art[312] = {40, 44, -1, -1, [](Canvas& c) { Shield(c, 0xFF4A6A9Au, 0xFFD8D8E0u); }};
  art[446] = {40, 44, -1, -1, [](Canvas& c) { Shield(c, 0xFF3A3A4Au, 0xFF9A9AA8u); }};
  // The monsters' status panels, wider for longer numbers: strength on the left, hit points on the
  // right (violet rims for summoned monsters, gold for bosses), anchored at the shield's side. 246
  // is left out: it is the hero classes' default icon too.
  struct Panel {
    uint32_t id;
    int width;
    uint32_t rim;
    bool left;
  };
  const Panel panels[] = {
      {224, 48, 0xFFC05030u, true},  {237, 56, 0xFFC05030u, true},  {240, 66, 0xFFC05030u, true},
      {419, 48, 0xFFD8B050u, true},  {420, 56, 0xFFD8B050u, true},  {421, 66, 0xFFD8B050u, true},
      {235, 46, 0xFF50A040u, false}, {238, 54, 0xFF50A040u, false}, {241, 62, 0xFF50A040u, false},
      {243, 70, 0xFF50A040u, false}, {245, 78, 0xFF50A040u, false}, {247, 86, 0xFF50A040u, false},
      {236, 46, 0xFF9060D0u, false}, {239, 54, 0xFF9060D0u, false}, {242, 62, 0xFF9060D0u, false},
      {244, 70, 0xFF9060D0u, false}, {248, 86, 0xFF9060D0u, false},
      {422, 46, 0xFFD8B050u, false}, {423, 54, 0xFFD8B050u, false}, {424, 62, 0xFFD8B050u, false},
      {425, 70, 0xFFD8B050u, false}, {426, 78, 0xFFD8B050u, false}, {427, 86, 0xFFD8B050u, false},
  };
  for (const Panel& p : panels)
    art[p.id] = {p.width, 24, p.left ? p.width - 1 : 0, 23,
                 [rim = p.rim, left = p.left](Canvas& c) { NumberPanel(c, rim, left); }};
  // The glow behind a monster's intent icon.
  art[77] = {48, 48, -1, -1, [](Canvas& c) { c.Glow(24, 24, 23, 23, 0xFFFFFFFFu); }};
  art[428] = {24, 24, -1, -1, [](Canvas& c) { Star(c, 12, 12, 10, 0xFFFFD040u); }};
  art[429] = {24, 24, -1, -1, [](Canvas& c) { Star(c, 12, 12, 10, 0xFFE0A020u); }};
  for (uint32_t id : {765u, 767u}) art[id] = {24, 24, -1, -1, [](Canvas& c) { Flake(c, 12, 12, 10); }};
  for (uint32_t id : {766u, 768u})
    art[id] = {24, 24, -1, -1, [](Canvas& c) {
      Flake(c, 12, 12, 10);
      Star(c, 17, 7, 6, 0xFFFFD040u);
    }};
  // The intent icons of the monster actions: a coloured badge each.
  const std::pair<uint32_t, uint32_t> intents[] = {{249, 0xFFB03030u}, {250, 0xFF3060B0u}, {255, 0xFF30A050u},
                                                   {257, 0xFF8040A0u}, {260, 0xFFB08030u}, {264, 0xFF608080u},
                                                   {418, 0xFFA05050u}};
  for (const auto& intent : intents) {
    const uint32_t colour = intent.second;
    art[intent.first] = {28, 28, -1, -1, [colour](Canvas& c) { Badge(c, colour); }};
  }
  // Each widget family draws its own pictures; two drawing one id would silently replace a picture.
  for (void (*add)(std::map<uint32_t, SpriteArt>&) :
       {&AddRoundWidgetArt, &AddCardsWindowArt, &AddInfluenceTileArt, &AddOverlayBarArt, &AddBottomBarArt,
        &AddGameModeArt, &AddCardUpgradeArt, &AddEndlessScreenArt, &AddGameWindowArt, &AddOptionsArt, &AddCommunicationArt,
        &AddPartyBannerArt, &AddRunLostIconArt}) {
    std::map<uint32_t, SpriteArt> family;
    add(family);
    for (auto& [id, picture] : family) {
      if (!art.emplace(id, std::move(picture)).second) {
        error = "sprite " + std::to_string(id) + " of the interface atlas is drawn twice";
        return false;
      }
    }
  }
  return BuildSpriteSheet(art, 256, kSpriteCount, kPlaceholder, kGuiImage, kGuiTable, out, error);
}

}  // namespace Vyr::Content
