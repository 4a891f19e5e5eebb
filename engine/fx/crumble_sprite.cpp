/*
 * Breaks a sprite into a vertex mesh, which Update moves and colours and Draw puts on screen
 * through the global transform. Init builds the unbroken mesh, so it comes first. SetCrumbleMotion
 * and the public settings follow, and PrepareBackwards goes last, because it copies the mesh and
 * reads the settings. Update keeps a smooth clock and one that moves in whole steps, and the
 * effects choose between them. The copied mesh is what switches Update into reverse.
 */
#include "engine/fx/crumble_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/saturate.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

Object* NamedCrumble(const char* name) { return new CrumbleSprite(name ? name : ""); }
RefObj* DefaultCrumble() { return new CrumbleSprite("unnamed"); }

// Where x falls between a and b, held to 0..1.
float Progress(float x, float a, float b) { return std::clamp((x - a) / (b - a), 0.0f, 1.0f); }

// Steps taken one by one before the rest is counted at once: a step rate from a file may put
// millions of steps into one frame.
constexpr int32_t kCountedSteps = 64;

// The cells along one side of the mesh for a sprite side of `pixels` at `scale`: one per 30 pixels,
// at least 2, held to kMaxMeshSide.
uint32_t MeshSide(int32_t pixels, float scale, bool& held) {
  // Worked out in double and saturated, since converting an oversized value straight to an integer
  // is undefined. At scale 1, 120 pixels give 4 cells, while 1200 would give 40 and are held to
  // 32.
  const double wanted = std::max(2.0, pixels * static_cast<double>(scale) / 30.0);
  // Compares with the limit plus 1: 32.5 comes out as 32 cells anyway, so it is not reported as
  // held.
  held = held || wanted >= CrumbleSprite::kMaxMeshSide + 1.0;
  return std::min<uint32_t>(Saturate<uint32_t>(wanted), CrumbleSprite::kMaxMeshSide);
}

}  // namespace

VYR_IMPLEMENT_CLASS(CrumbleSprite, "CrumbleSprite", &NamedCrumble, &DefaultCrumble, nullptr, nullptr,
                    VYR_BASE(CrumbleSprite, AppObject), VYR_BASE(CrumbleSprite, IPositionable))

CrumbleSprite::CrumbleSprite(std::string name) : AppObject(std::move(name)) {}

bool CrumbleSprite::Init(Texture* texture, uint32_t id, float x, float y, float turn, float sx, float sy,
                         uint32_t colour, float duration, uint32_t flashColour, float flashTime) {
  currentFlash_ = flashColor_ = flashColour;
  flashLevel_ = 1.0f;
  // Keeps the division below finite; the flash then lasts a hundredth of a second.
  if (flashTime == 0) flashTime = 0.01f;
  flashFadeSpeed_ = 1.0f / flashTime;
  texture_ = texture;
  // A duration that is not a positive number is an instant crumble.
  duration_ = duration > 0 && std::isfinite(duration) ? duration : 0.0f;
  if (!texture) return false;
  if (id >= texture->GetSpriteCount()) {
    // Draw checks the texture and not the mesh, so clearing it is what stops drawing after a
    // refused id.
    texture_ = nullptr;
    return false;
  }
  baseColor = colour;
  spriteId = id;

  const SpriteRecord& s = texture->GetSprite(id);
  const int32_t width = s.width, height = s.height;
  bool held = false;
  const uint32_t n = MeshSide(width, sx, held), m = MeshSide(height, sy, held);
  if (held)
    Log(LOG_WARNING, "CrumbleSprite::Init -> sprite %u at scale %g x %g breaks into %g x %g cells, held to %u x %u", id,
        sx, sy, std::max(2.0, width * static_cast<double>(sx) / 30.0),
        std::max(2.0, height * static_cast<double>(sy) / 30.0), n, m);
  columns_ = static_cast<int32_t>(n + 1);
  rows_ = static_cast<int32_t>(m + 1);
  mesh_.assign(n + 1, std::vector<Vertex>(m + 1));
  // An empty start_ means forwards, so a new Init also cancels an earlier PrepareBackwards.
  start_.clear();
  end_.clear();

  const float c = std::cos(turn), sn = std::sin(turn);
  auto rotate = [c, sn](float p, float q) { return Point2D<float>{p * c - q * sn, p * sn + q * c}; };
  // The way from the hot spot to the mesh's top-left corner. Unturned at scale 2, a hot spot of
  // (16, 10) placed at (100, 100) puts that corner at (68, 80).
  const Point2D<float> corner = rotate(-s.hotX * sx, -s.hotY * sy);
  position_ = {x + corner.x, y + corner.y, 0};
  pivot_ = rotate(width * sx * 0.5f, height * sy * 0.5f);

  // One seed serves the whole mesh: the vertices sample the same slice of noise, so close ones
  // drift in similar directions, while another sprite gets another slice.
  const float seed = FxUniform();
  const int32_t cellW = width / static_cast<int32_t>(n), cellH = height / static_cast<int32_t>(m);
  for (uint32_t col = 0; col <= n; ++col)
    for (uint32_t row = 0; row <= m; ++row) {
      Vertex& v = mesh_[col][row];
      const Point2D<float> at = rotate(static_cast<float>(col * cellW) * sx, static_cast<float>(row * cellH) * sy);
      v.x = at.x;
      v.y = at.y;
      v.u = s.left + col * (s.right - s.left) / n;
      v.v = s.top + row * (s.bottom - s.top) / m;
      float dx = PerlinNoise3D(at.x, at.y, seed) * (width * 0.5f);
      float dy = PerlinNoise3D(at.y, at.x, seed) * (height * 0.5f);
      v.speed = std::sqrt(dx * dx + dy * dy);
      // Splits the displacement into a direction of length 1 and a speed. A zero displacement
      // keeps direction (0, 0) and the vertex never moves.
      if (v.speed != 0) {
        dx /= v.speed;
        dy /= v.speed;
      }
      v.dirX = dx;
      v.dirY = dy;
      largestSpeed_ = std::max(largestSpeed_, v.speed);
      // Spreads the starts over the first 70% of the duration: with 2 seconds, up to 1.4. An
      // instant crumble gets no delay.
      v.delay = FxUniform() * 0.7f * duration_;
      v.color = colour;
    }
  return true;
}

void CrumbleSprite::SetCrumbleMotion(float end, float power, bool stepped) {
  crumbleStepped = stepped;
  crumbleEnd = end;
  // Init leaves directions at length 1 or 0, so there is nothing to scale. Since speed is kept
  // apart, a power of 2 doubles the distance a vertex covers.
  if (power == 1.0f) return;
  for (auto& column : mesh_)
    for (Vertex& v : column) {
      const float length = std::sqrt(v.dirX * v.dirX + v.dirY * v.dirY);
      if (length == 0) continue;
      v.dirX = v.dirX / length * power;
      v.dirY = v.dirY / length * power;
    }
}

void CrumbleSprite::PrepareBackwards() {
  // The mesh as it stands now is the state the reverse run returns to, so this belongs before any
  // forward Update. If no mesh was built the copy is empty, and IsBackwards stays false.
  start_ = mesh_;
  end_.assign(mesh_.size(), std::vector<Vertex>(rows_));
  // Both clocks start at the end and count down to 0.
  time_ = steppedTime_ = duration_;
  currentColor_ = Color::ScaleAlpha(Color(colorRampTarget), fade ? 0.0f : 1.0f).argb;
  for (size_t col = 0; col < mesh_.size(); ++col)
    for (size_t row = 0; row < mesh_[col].size(); ++row) {
      Vertex& v = mesh_[col][row];
      Vertex& e = end_[col][row];
      // The displacement alone: the rest position is not added.
      e.x = v.speed * duration_ * v.dirX;
      e.y = v.speed * duration_ * v.dirY;
      v.x = e.x;
      v.y = e.y;
      v.color = currentColor_;
    }
  // The turn a full forward run would have built up, which Update then takes off again: 1.5
  // radians per second over 2 seconds starts at 3.
  angle = duration_ * rotationSpeed;
  if (scaling) scale = scaleEndValue;
}

int CrumbleSprite::Update(VyrTime dt) {
  const float l = dt * speedMultiplier;
  // Without a positive rate the stepped parts hold: no step is taken and none is divided by.
  int32_t k = 0;
  float step = 0;
  if (stepRate > 0) {
    step = 1.0f / static_cast<float>(stepRate);
    stepAccumulator_ += l;
    // An infinite sum would turn into NaN in fmod below, and as comparisons with NaN are false, no
    // step would ever be taken again.
    if (!std::isfinite(stepAccumulator_)) stepAccumulator_ = 0;
    // At 12 steps per second a frame of 0.2 seconds takes 2 steps and carries about 0.033 seconds
    // over to the next one.
    while (stepAccumulator_ >= step && k < kCountedSteps) {
      stepAccumulator_ -= step;
      ++k;
    }
    if (stepAccumulator_ >= step) {
      k = Saturate<int32_t>(k + std::floor(static_cast<double>(stepAccumulator_) / step));
      stepAccumulator_ = std::fmod(stepAccumulator_, step);
    }
  }
  const float stepped = static_cast<float>(k) * step;
  const bool backwards = IsBackwards();
  if (backwards) {
    steppedTime_ -= stepped;
    time_ -= l;
  } else {
    steppedTime_ += stepped;
    time_ += l;
  }
  // Matters for the reverse run, which must stop at 0. Forwards the clocks run on past the
  // duration, and Fraction holds the result to 1.
  time_ = std::max(time_, 0.0f);
  steppedTime_ = std::max(steppedTime_, 0.0f);
  const float p = Fraction(time_);
  const float q = Fraction(steppedTime_);

  float alphaFactor = 1.0f;
  // p follows the smooth clock and q the stepped one; the colour ramp and the scaling below choose
  // in the same way.
  if (fade) alphaFactor = 1.0f - Progress(fadeStepped ? q : p, fadeStart, fadeEnd);
  colorRampTarget = 0xFFFFFFFFu;
  const Color ramped =
      Color::Lerp(Color(baseColor), Color(colorRampTarget),
                  Progress(colorRampStepped ? q : p, colorRampStart, colorRampEnd));
  currentColor_ = Color::ScaleAlpha(ramped, alphaFactor).argb;
  if (scaling)
    scale = scaleStartValue +
            (scaleEndValue - scaleStartValue) * Progress(scalingStepped ? q : p, scaleStart, scaleEnd);

  // Checking k also keeps a step rate of 0 out of the division, because without a positive rate no
  // step is counted.
  const float turnStep = k > 0 ? static_cast<float>(k) * rotationSpeed / static_cast<float>(stepRate) : 0.0f;
  if (backwards) {
    angle -= rotationStepped ? turnStep : l * rotationSpeed;
    // Drops what rounding has left over, so the whole sprite stands straight.
    if (time_ == 0) angle = 0;
    for (size_t col = 0; col < mesh_.size(); ++col)
      for (size_t row = 0; row < mesh_[col].size(); ++row) {
        Vertex& v = mesh_[col][row];
        const Vertex& a = start_[col][row];
        const Vertex& b = end_[col][row];
        // A vertex whose delay takes the whole duration (an instant crumble's) jumps.
        const float span = duration_ - v.delay;
        // The share of the displacement still left: with duration 2, delay 0.5 and time 1.25 it is
        // 0.75 / 1.5 = 0.5. It reaches 0 when the falling clock meets the delay, so vertices with
        // long delays settle first.
        float h = span > 0 ? std::max(0.0f, time_ - v.delay) / span : (time_ > v.delay ? 1.0f : 0.0f);
        // Cuts to tenths, so 0.57 becomes 0.5 and the vertex moves in at most ten jumps.
        if (crumbleStepped) h = std::trunc(h * 10.0f) / 10.0f;
        v.color = currentColor_;
        v.x = a.x + (b.x - a.x) * h;
        v.y = a.y + (b.y - a.y) * h;
      }
  } else {
    angle += rotationStepped ? turnStep : l * rotationSpeed;
    float e;
    // The time the vertices move for in this update. It is 0 between steps and from crumbleEnd on,
    // so a vertex still waiting by then stays in place.
    if (crumbleStepped) e = q >= crumbleEnd ? 0.0f : stepped;
    else e = p >= crumbleEnd ? 0.0f : l;
    for (auto& column : mesh_)
      for (Vertex& v : column) {
        // Delays run on the smooth clock even when the motion is stepped.
        v.delay -= l;
        v.color = currentColor_;
        if (v.delay > 0) continue;
        // Greys towards (80, 80, 80) within a second of starting to move.
        const float g = std::min(1.0f, -v.delay);
        const Color c(v.color);
        // Half a second after the start g is 0.5, and a channel of 200 becomes 0.5 * 80 + 0.5 *
        // 200 = 140. Alpha is passed through unchanged so that the fade still shows.
        auto grey = [g](uint8_t channel) { return static_cast<uint8_t>(static_cast<int>(g * 80 + (1 - g) * channel)); };
        v.color = Color(grey(c.r()), grey(c.g()), grey(c.b()), c.a()).argb;
        v.x += e * v.speed * v.dirX;
        v.y += e * v.speed * v.dirY;
      }
  }

  if (FlashOn()) {
    flashLevel_ = std::max(0.0f, flashLevel_ - l * flashFadeSpeed_);
    currentFlash_ = Color::Lerp(Color(flashColor_), Color(0xFF000000u), 1.0f - flashLevel_).argb;
    // Ends the flash: -1 makes FlashOn false from now on, and clearing the alpha shows the same to
    // readers of CurrentFlashColor.
    if (flashLevel_ == 0) {
      flashLevel_ = -1.0f;
      currentFlash_ &= 0x00FFFFFFu;
    }
  }
  return 1;
}

float CrumbleSprite::Fraction(float time) const {
  if (duration_ > 0) return std::min(1.0f, time / duration_);
  return time > 0 ? 1.0f : 0.0f;
}

bool CrumbleSprite::FlashOn() const { return (currentFlash_ >> 24) != 0 && flashLevel_ > -1.0f; }

int CrumbleSprite::Draw(uint32_t colour) {
  if (!texture_) return 1;
  // The transform is shared state, so it is saved here and restored after the last quad.
  const d3d9::D3DXMATRIX kept = DX8::GetTransform();
  DX8::Translate(position_.x, position_.y);
  // The last call acts on the vertices first: the pivot moves to the origin, the mesh is scaled
  // and turned there, then moved back and to its position.
  DX8::Translate(pivot_.x, pivot_.y);
  DX8::Rotate(0, 0, angle);
  DX8::Scale(scale, scale);
  DX8::Translate(-pivot_.x, -pivot_.y);
  DX8::SetTexture(texture_->GetDeviceTexture());
  DX8::SetBlendMode(1);
  const bool flash = FlashOn();
  if (flash) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(currentFlash_);
  }
  const Color tint(colour);
  auto corner = [&](DX8::Vertex& out, const Vertex& v) {
    // The tint is applied to the copy sent out; the stored colours stay as Update left them, so
    // tints do not pile up over repeated draws.
    out = {v.x, v.y, 0, Color::Modulate(Color(v.color), tint).argb, v.u, v.v};
  };
  for (int32_t c = 0; c + 1 < columns_; ++c)
    for (int32_t r = 0; r + 1 < rows_; ++r) {
      corner(scratch_.v[0], mesh_[c][r]);
      corner(scratch_.v[1], mesh_[c + 1][r]);
      corner(scratch_.v[2], mesh_[c + 1][r + 1]);
      corner(scratch_.v[3], mesh_[c][r + 1]);
      DX8::AddQuad(scratch_);
    }
  DX8::SetTransform(kept);
  if (flash) DX8::SetColorOperation(1);
  return 1;
}

}  // namespace Vyr
