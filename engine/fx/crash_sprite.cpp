/*
 * Turns a sprite's rectangle or a crumble sprite's mesh into independent quads and throws them
 * about. One of the two Init methods fills the pieces and takes the texture, Start sets the speeds
 * and rates, Update applies them while time is left, and Render turns and scales the pieces. Start
 * does nothing without a texture, and Update does nothing before Start. After a successful Init,
 * Render already draws the pieces at rest.
 */
#include "engine/fx/crash_sprite.h"

#include <cmath>

#include "engine/fx/crumble_sprite.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace Vyr {

namespace {

Object* NamedCrash(const char* name) { return new CrashSprite(name ? name : ""); }
RefObj* DefaultCrash() { return new CrashSprite("unnamed"); }

// (p, q) turned by the angle whose cosine and sine are given.
Point2D<float> Turned(float p, float q, float c, float s) { return {p * c - q * s, p * s + q * c}; }

// Alpha, red, green, blue.
void Channels(uint32_t argb, float (&out)[4]) {
  // The shift runs 24, 16, 8, 0: 0x80FF4000 gives 128, 255, 64, 0.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((argb >> (24 - 8 * i)) & 255u);
}

}  // namespace

VYR_IMPLEMENT_CLASS(CrashSprite, "CrashSprite", &NamedCrash, &DefaultCrash, nullptr, nullptr,
                    VYR_BASE(CrashSprite, AppObject), VYR_BASE(CrashSprite, IPositionable))

CrashSprite::CrashSprite(std::string name) : AppObject(std::move(name)) {}

CrashSprite::~CrashSprite() = default;

void CrashSprite::ResetPieces(size_t count) {
  // Clearing first matters: resize alone would keep the old angles and velocities of the pieces
  // that remain.
  pieces_.clear();
  pieces_.resize(count);
}

bool CrashSprite::InitFromSprite(Texture* texture, uint32_t id, int32_t columns, int32_t rows, float x, float y,
                                 float turn, float sx, float sy, uint32_t colour, uint32_t flashColour, float speedMin,
                                 float speedMax) {
  // These three are set before the checks, so a refused call still stops a run in progress, while
  // pieces and texture stay as they were.
  flashColor_ = flashColour;
  timeLeft_ = 1.0f;
  running_ = false;
  if (!texture || id >= texture->GetSpriteCount() || columns <= 0 || rows <= 0) return false;
  const auto c = static_cast<size_t>(columns), r = static_cast<size_t>(rows);
  ResetPieces(c * r);
  const SpriteRecord& s = texture->GetSprite(id);
  // The top-left corner of the unturned sprite. The grid points below add the hot spot back, so it
  // ends up at (x, y) whatever the turn and scale.
  position_ = {x - s.hotX, y - s.hotY, 0};
  texture_ = texture;
  color_ = colour;

  const float width = s.width, height = s.height, hotX = s.hotX, hotY = s.hotY;
  const float cosA = std::cos(turn), sinA = std::sin(turn);
  struct GridPoint {
    float x, y, u, v;
  };
  // The points are made before the pieces so that neighbours share their jittered corners and fit
  // together without gaps at the start. A cut into 3 x 2 pieces has 4 x 3 = 12 points.
  std::vector<GridPoint> grid((c + 1) * (r + 1));
  // Runs from -1 to 0.95 in steps of 0.05. Halved below, it shifts a point of a 32 pixel cell by
  // -16 to 15.2 pixels, so two neighbours in a line cannot change places.
  auto jitter = [] { return (static_cast<float>(FxRandomWord() % 40) - 20.0f) / 20.0f; };
  for (size_t j = 0; j <= c; ++j)
    for (size_t k = 0; k <= r; ++k) {
      const float fc = static_cast<float>(columns), fr = static_cast<float>(rows);
      float px = j * (width / fc), u = s.left + j * (s.right - s.left) / fc;
      // The outer points stay put, which keeps the sprite's outline straight and the texture
      // coordinates inside its rectangle.
      if (j != 0 && j != c) {
        // One value shifts both the texture coordinate and the position, so the cut moves but the
        // picture does not distort.
        const float w = jitter();
        u += 0.5f * w * (s.right - s.left) / fc;
        px += 0.5f * w * width / fc;
      }
      float py = k * (height / fr), v = s.top + k * (s.bottom - s.top) / fr;
      if (k != 0 && k != r) {
        const float w = jitter();
        v += 0.5f * w * (s.bottom - s.top) / fr;
        py += 0.5f * w * height / fr;
      }
      const Point2D<float> at = Turned((px - hotX) * sx, (py - hotY) * sy, cosA, sinA);
      grid[j * (r + 1) + k] = {hotX + at.x, hotY + at.y, u, v};
    }

  for (size_t i = 0; i < c; ++i)
    for (size_t l = 0; l < r; ++l) {
      // Pieces are stored column by column with a stride of r. The grid's stride is r + 1, as a
      // column has one more point than it has cells.
      Piece& piece = pieces_[i * r + l];
      const GridPoint* corners[4] = {&grid[i * (r + 1) + l], &grid[(i + 1) * (r + 1) + l],
                                     &grid[(i + 1) * (r + 1) + l + 1], &grid[i * (r + 1) + l + 1]};
      for (int n = 0; n < 4; ++n) {
        piece.x[n] = corners[n]->x;
        piece.y[n] = corners[n]->y;
        piece.u[n] = corners[n]->u;
        piece.v[n] = corners[n]->v;
      }
      const float dx = corners[0]->x - width * sx * 0.5f, dy = corners[0]->y - height * sy * 0.5f;
      const float speed = speedMin + FxUniform() * (speedMax - speedMin);
      const float length = std::sqrt(dx * dx + dy * dy);
      // Normalises and scales in one step: (-3, -4) has length 5, so a speed of 10 gives factor 2
      // and velocity (-6, -8). At length 0 the division would lead to NaN; with the plain speed
      // the velocity is simply 0.
      const float factor = length != 0 ? speed / length : speed;
      piece.velocityX = dx * factor;
      piece.velocityY = dy * factor;
    }
  return true;
}

bool CrashSprite::InitFromCrumble(Texture* texture, uint32_t colour, CrumbleSprite* crumble, uint32_t flashColour) {
  flashColor_ = flashColour;
  timeLeft_ = 1.0f;
  running_ = false;
  // A crumble sprite without a built mesh has no cell to cut.
  if (!texture || !crumble || crumble->Columns() < 2 || crumble->Rows() < 2) return false;
  // Columns and Rows count vertices, so there is one cell fewer each way: 3 x 4 vertices make 2 x
  // 3 = 6 pieces.
  const int32_t cells = crumble->Rows() - 1;
  ResetPieces(static_cast<size_t>(crumble->Columns() - 1) * static_cast<size_t>(cells));
  texture_ = texture;
  // The corners below already include the crumble sprite's position, so this one must be 0 or it
  // would count twice.
  position_ = {0, 0, 0};
  color_ = colour;

  const Point2D<float> pivot = crumble->Pivot();
  const Point3D<float> at = crumble->GetPosition();
  const float scale = crumble->scale, cosA = std::cos(-crumble->angle), sinA = std::sin(-crumble->angle);
  for (int32_t i = 0; i + 1 < crumble->Columns(); ++i)
    for (int32_t l = 0; l < cells; ++l) {
      Piece& piece = pieces_[static_cast<size_t>(i) * cells + l];
      const CrumbleSprite::Vertex* corners[4] = {&crumble->VertexAt(i, l), &crumble->VertexAt(i + 1, l),
                                                 &crumble->VertexAt(i + 1, l + 1), &crumble->VertexAt(i, l + 1)};
      for (int n = 0; n < 4; ++n) {
        const Point2D<float> turned =
            Turned(scale * (corners[n]->x - pivot.x), scale * (corners[n]->y - pivot.y), cosA, sinA);
        // Repeats on the CPU what CrumbleSprite::Draw does with the transform: scale and turn
        // about the pivot, then move. Unturned, with pivot 30, scale 0.5 and position 100, a
        // corner at 60 lands at 30 + 15 + 100 = 145.
        piece.x[n] = pivot.x + turned.x + at.x;
        piece.y[n] = pivot.y + turned.y + at.y;
        piece.u[n] = corners[n]->u;
        piece.v[n] = corners[n]->v;
      }
    }
  return true;
}

void CrashSprite::Start(float vxMax, float vxMin, float vyMax, float vyMin, float spinMax, float spinMin,
                        float timeSpeed, float duration, uint32_t startColour, uint32_t endColour, float scaleMax,
                        float scaleMin, bool keepVelocities) {
  if (!texture_) return;
  timeSpeed_ = timeSpeed;
  // Time units, not seconds: speed 2 for 3 seconds gives 6, and Update takes off dt * 2. With a
  // duration of 0 and a positive speed the rates below are not finite, but the first Update finds
  // no time left and does not read them.
  const float span = timeSpeed * duration;
  timeLeft_ = span;
  float from[4], to[4];
  Channels(startColour, from);
  Channels(endColour, to);
  for (int i = 0; i < 4; ++i) {
    colorDelta_[i] = (to[i] - from[i]) / span;
    colorChannels_[i] = from[i];
  }
  color_ = startColour;
  for (Piece& piece : pieces_) {
    // Kept velocities are the radial ones straight after InitFromSprite. Straight after
    // InitFromCrumble they are 0, so gravity alone moves the pieces.
    if (!keepVelocities) {
      piece.velocityX = vxMin + FxUniform() * (vxMax - vxMin);
      piece.velocityY = vyMin + FxUniform() * (vyMax - vyMin);
    }
    piece.angularSpeed = spinMin + FxUniform() * (spinMax - spinMin);
    piece.scale = 1.0f;
    // Reaches the random target when the span is over: a target of 0.4 over 6 units is -0.1 per
    // unit.
    piece.scaleSpeed = (scaleMin + FxUniform() * (scaleMax - scaleMin) - 1.0f) / span;
  }
  running_ = true;
}

int CrashSprite::Update(VyrTime dt) {
  if (!running_) return 1;
  const float x = dt * timeSpeed_;
  timeLeft_ -= x;
  if (timeLeft_ > 0) {
    uint32_t argb = 0;
    for (int i = 0; i < 4; ++i) {
      // The channels are summed as floats; adding to the packed colour would lose the fraction of
      // every step.
      colorChannels_[i] += x * colorDelta_[i];
      argb |= (static_cast<uint32_t>(static_cast<int32_t>(colorChannels_[i])) & 255u) << (24 - 8 * i);
    }
    color_ = argb;
    for (Piece& piece : pieces_) {
      for (int n = 0; n < 4; ++n) {
        // Positions move by the velocity from before this step's gravity, so the path depends
        // slightly on the frame length. Only the corners' translation is stored; turn and scale
        // are applied in Render.
        piece.x[n] += x * piece.velocityX;
        piece.y[n] += x * piece.velocityY;
      }
      piece.scale += x * piece.scaleSpeed;
      piece.velocityX += x * gravity.x;
      piece.velocityY += x * gravity.y;
      piece.angle += x * piece.angularSpeed;
    }
    return 1;
  }
  // The own reference goes once: later updates of a sprite that others still hold drop nothing.
  if (removeWhenDone && !releasedItself_) {
    // Set before Release, since that call may destroy the object. running_ stays true, so later
    // updates come here again.
    releasedItself_ = true;
    Release();
  }
  return 1;
}

int CrashSprite::Render(VyrTime) {
  // Once the time has run below 0 nothing is drawn, even if others keep the sprite.
  if (!texture_ || timeLeft_ < 0) return 1;
  DX8::SetTexture(texture_->GetDeviceTexture());
  DX8::SetBlendMode(blendMode);
  const bool flash = (flashColor_ >> 24) != 0;
  if (flash) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(flashColor_);
  }
  for (const Piece& piece : pieces_) {
    const float cosA = std::cos(piece.angle), sinA = std::sin(piece.angle);
    for (int n = 0; n < 4; ++n) {
      // Corner 0 is the centre of turn and scale, and the others swing around it. With corner 0 at
      // (10, 10), corner 1 at (20, 10), scale 0.5 and a quarter turn, the arm (5, 0) becomes (0,
      // 5) and corner 1 is drawn at (10, 15).
      float x = piece.x[0], y = piece.y[0];
      if (n > 0) {
        const Point2D<float> arm =
            Turned((piece.x[n] - piece.x[0]) * piece.scale, (piece.y[n] - piece.y[0]) * piece.scale, cosA, sinA);
        x += arm.x;
        y += arm.y;
      }
      scratch_.v[n] = {x + position_.x, y + position_.y, 0, color_, piece.u[n], piece.v[n]};
    }
    DX8::AddQuad(scratch_);
  }
  // Put back so that the flash does not carry over to whatever is drawn next.
  if (flash) DX8::SetColorOperation(1);
  return 1;
}

}  // namespace Vyr
