#include "dungeon/objects/coin_flyby_obj.h"

#include <algorithm>

#include "dungeon/scene/shared_random.h"
#include "engine/app/app_hooks.h"

namespace {
Vyr::RefObj* CreateCoinFlyby() { return new EmwCoinFlybyObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwCoinFlybyObj, "EmwCoinFlybyObj", nullptr, &CreateCoinFlyby, nullptr, nullptr,
                    VYR_BASE(EmwCoinFlybyObj, Vyr::AppObject))

EmwCoinFlybyObj::EmwCoinFlybyObj() : Vyr::AppObject("EmwCoinFlybyObj") {}

EmwCoinFlybyObj::~EmwCoinFlybyObj() {
  for (Coin* coin : coins_) delete coin;
  coins_.clear();
}

void EmwCoinFlybyObj::SetGeometry(Vyr::Point2D<float> from, Vyr::Point2D<float> fromSpread, Vyr::Point2D<float> to,
                                  Vyr::Point2D<float> bend, Vyr::Point2D<float> bendSpread) {
  startPoint = from;
  startSpread = fromSpread;
  target = to;
  controlOffset = bend;
  controlSpread = bendSpread;
}

void EmwCoinFlybyObj::ReleaseCoin() {
  auto* coin = new Coin;
  const float v = static_cast<float>(EmwRandom::VisualUniform());
  const float u = static_cast<float>(EmwRandom::VisualUniform());
  const float w = static_cast<float>(EmwRandom::VisualUniform());
  const float z = static_cast<float>(EmwRandom::VisualUniform());
  coin->start = {startPoint.x + u * startSpread.x, startPoint.y + v * startSpread.y};
  coin->pos = coin->start;
  coin->target = target;
  coin->control = {startPoint.x + controlOffset.x + z * controlSpread.x,
                   startPoint.y + controlOffset.y + w * controlSpread.y};
  coins_.push_back(coin);
}

int EmwCoinFlybyObj::Update(Vyr::VyrTime dt) {
  totalTime += dt;
  for (auto it = coins_.begin(); it != coins_.end();) {
    Coin& coin = **it;
    coin.t = std::min(coin.t + dt / kFlightTime, 1.0f);
    const float c = Vyr::EaseInOutQuad(coin.t), f = 1.0f - c;
    coin.pos.x = f * f * coin.start.x + 2 * c * f * (coin.target.x + coin.control.x) + c * c * coin.target.x;
    coin.pos.y = f * f * coin.start.y + 2 * c * f * (coin.target.y + coin.control.y) + c * c * coin.target.y;
    if (coin.t >= 1.0f) {
      delete *it;
      it = coins_.erase(it);
    } else {
      ++it;
    }
  }
  if (coinsLeft > 0) {
    releaseTimer -= dt;
    while (releaseTimer <= 0 && coinsLeft > 0) {
      ReleaseCoin();
      --coinsLeft;
      releaseTimer = static_cast<float>(EmwRandom::VisualUniform()) * 0.2f - 0.15f;
    }
  }
  // The containers hold the only references: leaving them ends the object once its update returns.
  if (coinsLeft <= 0 && coins_.empty()) DetachFromParents();
  return 1;
}

float EmwCoinFlybyObj::CoinScale(const Coin& coin) {
  const float p = coin.t < 0.5f ? 2.0f * coin.t : 2.0f - 2.0f * coin.t;
  return (Vyr::EaseInOutQuad(p) * 0.5f + 1.0f) * coin.size;
}

uint32_t EmwCoinFlybyObj::CoinColour(const Coin& coin) {
  const float k = coin.t <= 0.1f ? 1.0f - 10.0f * coin.t : std::max(coin.t - 0.7f, 0.0f) * 3.3f;
  const int alpha = std::clamp(255 - static_cast<int>(255.0f * k), 0, 255);
  return static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
}

int EmwCoinFlybyObj::Render(Vyr::VyrTime) {
  if (!texture_) return 1;
  for (const Coin* coin : coins_) {
    const float s = CoinScale(*coin);
    texture_->DrawRotatedScaled(coin->sprite, coin->pos.x, coin->pos.y, 0.0f, s, s, 0.0f, CoinColour(*coin));
  }
  return 1;
}
