#pragma once
// The base of the editor's stand-ins for the board's figures: the board's "Proxies" group holds
// objects of this class, whichever folder defines the figure they stand for.
#include <string>
#include <utility>

#include "engine/core/object.h"

class DskFigureProxyObj : public Vyr::Object {
  VYR_DECLARE_CLASS(DskFigureProxyObj)
 public:
  explicit DskFigureProxyObj(std::string name) : Vyr::Object(std::move(name)) {}
};
