/*
 * Registers the layer class under its name and base class.
 */
#include "launcher/core/package_loader.h"

VYR_IMPLEMENT_CLASS(OrvPackageLoader, "OrvPackageLoader", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OrvPackageLoader, Vyr::AppLoaderLayer))
