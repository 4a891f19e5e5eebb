#pragma once
// The launcher's package loading layer as the class registry knows it: by name only, for the
// content that names it; no object of it is ever made.
#include "engine/app/app_loader_layer.h"

class OrvPackageLoader : public Vyr::AppLoaderLayer {
  VYR_DECLARE_CLASS(OrvPackageLoader)
};
