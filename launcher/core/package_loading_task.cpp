/*
 * Carries one package request to the root as a queued job: the constructor stores the name and
 * lookup order, and Execute mounts the package and keeps the returned pointer.
 */
#include "launcher/core/package_loading_task.h"

#include "engine/app/app_loader_layer.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"

VYR_IMPLEMENT_CLASS(OrvPackageLoadingTask, "OrvPackageLoadingTask", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OrvPackageLoadingTask, Vyr::ITask))

OrvPackageLoadingTask::OrvPackageLoadingTask(std::string packageName, bool packedFirst)
    : packageName_(std::move(packageName)), packedFirst_(packedFirst) {}

OrvPackageLoadingTask::~OrvPackageLoadingTask() = default;

bool OrvPackageLoadingTask::Execute() {
  // A null result is the only sign that nothing was mounted.
  result_ = Vyr::Root::Get()->LoadPackage(packageName_, inMemory_, packedFirst_);
  return true;
}
