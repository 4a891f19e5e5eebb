// The web pieces are drawn as threads radiating from an anchor with rings of straight segments
// between them, in a pale silk the overlay tints with its fade; the widget files place them in card
// space (origin at the card's centre, the standard card 346 x 512).
#include "tools/content_builder/dsk_card_web_content.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;
constexpr uint32_t kSilk = 0xE8F2F0EAu;
constexpr uint32_t kFaintSilk = 0xA0E8E6E0u;
constexpr int kCornerSize = 150;
constexpr int kRoundSize = 200;
constexpr float kCardHalfWidth = 173, kCardHalfHeight = 256;

// Threads from (ax, ay) at angles a0..a1 out to `reach`, joined by rings of straight segments.
void Web(Canvas& c, float ax, float ay, float a0, float a1, int threads, float reach, int rings) {
  const bool closed = std::fabs(a1 - a0 - 2 * kPi) < 1e-4f;
  const int spokes = closed ? threads : threads + 1;
  auto point = [&](int spoke, float radius) {
    const float a = a0 + (a1 - a0) * float(spoke) / float(threads);
    // Every other thread reaches a little less far: the web is spun by hand.
    const float r = radius * (spoke % 2 ? 0.92f : 1.0f);
    return std::pair{ax + std::cos(a) * r, ay + std::sin(a) * r};
  };
  for (int s = 0; s < spokes; ++s) {
    auto [x, y] = point(s, reach);
    c.StrokeLine(ax, ay, x, y, 1.6f, kSilk);
  }
  for (int ring = 1; ring <= rings; ++ring) {
    const float radius = reach * float(ring) / float(rings + 0.5f);
    for (int s = 0; s + 1 < spokes + (closed ? 1 : 0); ++s) {
      auto [x0, y0] = point(s, radius);
      auto [x1, y1] = point((s + 1) % spokes, radius);
      c.StrokeLine(x0, y0, x1, y1, 1.1f, ring == rings ? kFaintSilk : kSilk);
    }
  }
}

// A corner web anchored in the sprite's corner (right and bottom when set), spun into the card.
void CornerWeb(Canvas& c, bool right, bool bottom) {
  const float size = float(c.Width());
  const float ax = right ? size - 1 : 1, ay = bottom ? size - 1 : 1;
  // The quarter turn that opens into the sprite from that corner.
  const float start = right ? (bottom ? kPi : kPi / 2) : (bottom ? -kPi / 2 : 0);
  // Kept off the card's edges, where a thread would read as a line of the frame.
  Web(c, ax, ay, start + 0.1f, start + kPi / 2 - 0.1f, 5, size * 0.97f, 4);
}

void RoundWeb(Canvas& c) {
  const float half = float(c.Width()) / 2;
  Web(c, half, half, 0, 2 * kPi, 10, half * 0.95f, 6);
  c.FillCircle(half, half, 3, kSilk);
}

// A thread from the top with a small spider at its end.
void Thread(Canvas& c) {
  const float w = float(c.Width()), h = float(c.Height());
  const float cx = w / 2, body = h - 22;
  c.StrokeLine(cx, 0, cx, body - 8, 1.4f, kSilk);
  for (int side : {-1, 1})
    for (int leg = 0; leg < 4; ++leg) {
      const float y = body - 4 + float(leg) * 3.5f;
      const float kneeX = cx + float(side) * 9, kneeY = y - 5 + float(leg) * 2;
      c.StrokeLine(cx, y, kneeX, kneeY, 1.5f, 0xFF2A2622u);
      c.StrokeLine(kneeX, kneeY, cx + float(side) * 14, kneeY + 7, 1.3f, 0xFF2A2622u);
    }
  c.FillCircle(cx, body - 4, 4.5f, 0xFF3A342Eu);
  c.FillCircle(cx, body + 5, 7, 0xFF3A342Eu);
  c.FillCircle(cx - 2, body - 5, 1.2f, 0xFFE0D8C8u);
  c.FillCircle(cx + 2, body - 5, 1.2f, 0xFFE0D8C8u);
}

bool BuildSheet(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  const struct {
    CardWebSprite id;
    bool right, bottom;
  } corners[] = {{kWebTopLeft, false, false},
                 {kWebTopRight, true, false},
                 {kWebBottomRight, true, true},
                 {kWebBottomLeft, false, true}};
  for (const auto& corner : corners)
    art[corner.id] = {kCornerSize, kCornerSize, -1, -1,
                      [corner](Canvas& c) { CornerWeb(c, corner.right, corner.bottom); }};
  art[kWebRound] = {kRoundSize, kRoundSize, -1, -1, RoundWeb};
  art[kWebThread] = {40, 180, -1, -1, Thread};
  return BuildSpriteSheet(art, 512, kCardWebSpriteCount, kWebRound, kCardWebImage, kCardWebTable, out, error);
}

struct Piece {
  CardWebSprite sprite;
  float x, y;
};

// The centre of a corner piece whose outer corner sits on the card's corner.
Piece Corner(CardWebSprite sprite, bool right, bool bottom) {
  const float inset = kCornerSize / 2.0f;
  return {sprite, right ? kCardHalfWidth - inset : inset - kCardHalfWidth,
          bottom ? kCardHalfHeight - inset : inset - kCardHalfHeight};
}

std::vector<Piece> Pieces(int32_t variant) {
  if (variant == 1)
    // The plain frames: a round web over the middle, two corners on the left and a spider hanging
    // down the right.
    return {{kWebRound, 10, -40},
            Corner(kWebTopLeft, false, false),
            Corner(kWebBottomLeft, false, true),
            {kWebThread, 120, -166}};
  // The framed cards: three corners and a round web over the art.
  return {Corner(kWebTopLeft, false, false), Corner(kWebTopRight, true, false),
          Corner(kWebBottomRight, true, true), {kWebRound, -20, -90}};
}

}  // namespace

const char* CardWebFrameName(int32_t variant) {
  return variant == 1 ? DskCardWebWidget::kOtherWebFile : DskCardWebWidget::kWebFile;
}

bool BuildCardWebFrame(int32_t variant, std::vector<uint8_t>& out) {
  StrongRef<GUIWidget> root(new GUIWidget(variant == 1 ? "card_web2" : "card_web1"));
  StrongRef<Texture> sheet(new Texture(kCardWebTexture));
  int n = 0;
  for (const Piece& piece : Pieces(variant)) {
    auto* part = new GUISpriteWidget("part" + std::to_string(++n));
    part->SetTexture(sheet.Get());
    part->SetSpriteId(piece.sprite);
    part->SetPosition({piece.x, piece.y, 0});
    part->SetSize({1, 1});
    root->InsertObject(part, GUIWidget::WIDGETS, 1);
  }
  StrongRef<VectorFile> file(new VectorFile);
  if (!BasicSerializator(file.Get()).SaveHierarchy(root.Get())) return false;
  out = file->Bytes();
  return true;
}

bool BuildDskCardWebContent(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  AtlasFiles sheet;
  if (!BuildSheet(sheet, error) || !WriteNamedFile(folder, kCardWebTexture, sheet.descriptor, error) ||
      !WriteNamedFile(folder, kCardWebImage, sheet.image, error) ||
      !WriteNamedFile(folder, kCardWebTable, sheet.spriteTable, error))
    return false;
  for (int32_t variant : {0, 1}) {
    std::vector<uint8_t> frame;
    if (!BuildCardWebFrame(variant, frame)) {
      error = std::string("cannot build ") + CardWebFrameName(variant);
      return false;
    }
    if (!WriteNamedFile(folder, CardWebFrameName(variant), frame, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
