/*
 * A stateless lookup in which paired target types share one radius and unlisted types yield 0
 * instead of failing.
 */
#include "game/rules/board/card_target_types.h"

namespace DskCardTargetTypes {

float GetAreaRadius(uint8_t targetType) {
  switch (targetType) {
    case 5:
    case 9: return 160.0f;
    case 6:
    case 10: return 240.0f;
    case 7:
    case 11: return 320.0f;
    default: return 0.0f;
  }
}

}  // namespace DskCardTargetTypes
