/*
 * Scales both channels and combines them in float, then floors the result in double and narrows it
 * to the range before converting it.
 */
#include "game/rules/blocks/card_block_operation.h"

#include <cmath>

int16_t DskEvaluateCardOperation(const DskCardParams& params, uint8_t channelA, float multiplierA, uint8_t operation,
                                 uint8_t channelB, float multiplierB, Vyr::Point2D<short> range) {
  const float a = static_cast<float>(params.ReadChannel(channelA)) * multiplierA;
  const float b = static_cast<float>(params.ReadChannel(channelB)) * multiplierB;
  float result = a;
  switch (operation) {
    case OPERATION_ADD: result = a + b; break;
    case OPERATION_SUBTRACT: result = a - b; break;
    case OPERATION_MULTIPLY: result = a * b; break;
    case OPERATION_DIVIDE: result = b != 0.0f ? a / b : a; break;
    default: break;
  }
  // Multipliers come from data: the result may be infinite or NaN, so the conversion saturates.
  double floored = std::floor(static_cast<double>(result));
  if (std::isnan(floored)) floored = 0.0;
  // Flooring goes toward minus infinity: 3.5 - 5 = -1.5 becomes -2, and a range of 0 to 10 then
  // turns it into 0. Infinities end at the range's limits.
  const double clamped = floored < range.x ? static_cast<double>(range.x) : std::fmin(floored, static_cast<double>(range.y));
  return DskSaturate<int16_t>(clamped);
}
