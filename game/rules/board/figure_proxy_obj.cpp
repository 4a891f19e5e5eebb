/*
 * Registers the proxies' base class by name, without creators or properties.
 */
#include "game/rules/board/figure_proxy_obj.h"

#include "engine/core/class_registry.h"

VYR_IMPLEMENT_CLASS(DskFigureProxyObj, "DskFigureProxyObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskFigureProxyObj, Vyr::Object))
