/*
 * Registers the drops client so that it can be created by name or by default, and defines two
 * answer tags with distinct addresses.
 */
#include "game/services/twitch_drops.h"

const char DskEventTwitchDeviceAnswer = 0;
const char DskEventTwitchDropsAnswer = 0;

VYR_IMPLEMENT_CLASS(DskTwitchDropsAPI, "DskTwitchDropsAPI", &Vyr::NamedFactoryOf<DskTwitchDropsAPI>,
                    &Vyr::DefaultFactoryOf<DskTwitchDropsAPI>, nullptr, nullptr,
                    VYR_BASE(DskTwitchDropsAPI, Vyr::Object))

DskTwitchDropsAPI::DskTwitchDropsAPI(std::string name) : Vyr::Object(std::move(name)) {}

int DskTwitchDropsAPI::Update(Vyr::VyrTime) { return 1; }
