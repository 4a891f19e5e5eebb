#pragma once
// A burst of coins thrown from a start area to a target point: released one after another at short
// random intervals, each eased along a curve for one second while it swells and fades in and out.
// The object leaves its containers once every coin has arrived.
#include <cstdint>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/allocator.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

class EmwCoinFlybyObj : public Vyr::AppObject, public Vyr::Allocator<EmwCoinFlybyObj, 4, 4, EmwCoinFlybyObj> {
  VYR_DECLARE_CLASS(EmwCoinFlybyObj)
 public:
  static constexpr int16_t kDefaultCoins = 10;
  static constexpr uint32_t kCoinSprite = 376;
  static constexpr float kFlightTime = 1.0f;

  struct Coin : Vyr::Allocator<Coin, 32, 4, Coin> {
    Vyr::Point2D<float> pos, start, target, control;
    uint32_t sprite = kCoinSprite;
    float size = 1.0f;
    float t = 0;  // share of the flight done, 0 to 1
  };

  EmwCoinFlybyObj();
  ~EmwCoinFlybyObj() override;

  // The coins' texture (referenced); without one nothing is drawn.
  void SetTexture(Vyr::Texture* coinTexture) { texture_ = coinTexture; }
  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  // Coins start at the start point plus up to the spread and curve through the target plus the
  // control offset plus up to the control spread.
  void SetGeometry(Vyr::Point2D<float> from, Vyr::Point2D<float> fromSpread, Vyr::Point2D<float> to,
                   Vyr::Point2D<float> bend, Vyr::Point2D<float> bendSpread);

  // Flies the coins, releases the next ones when their time comes and leaves once all have landed.
  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime elapsed) override;

  const std::vector<Coin*>& GetCoins() const { return coins_; }
  // The scale and colour a coin is drawn with.
  static float CoinScale(const Coin& coin);
  static uint32_t CoinColour(const Coin& coin);

  Vyr::Point2D<float> startSpread, target, controlOffset, controlSpread, startPoint;
  int16_t coinsLeft = kDefaultCoins;
  float totalTime = 0;
  float releaseTimer = 0;

 private:
  void ReleaseCoin();

  Vyr::StrongRef<Vyr::Texture> texture_;
  std::vector<Coin*> coins_;  // in flight, each owned
};
