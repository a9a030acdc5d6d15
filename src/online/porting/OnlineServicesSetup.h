#pragma once
// Joins the online services to the platform: the platform's client start reaches the framework manager,
// its achievement storage is the achievement manager, and the achievement system is built over it.

#include "online/native/ServiceControl.h"

#include <filesystem>
#include <string>

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::Platform::Commons::Vusk {

// The scene components of the online services, for content that places them.
void RegisterOnlineTypes(Engine::Registry& registry);

void InstallOnlineServices();
// The local service's settings for this game: its files in `folder`, the player's name, and the
// achievements' titles for its screen.
OnlineService::ServiceSettings LocalServiceSettings(std::filesystem::path folder, std::string playerName);
// Ends the run's online state: every manager back to its start, the bridge emptied and the service
// library stopped (its files stay). For the application's end and for tests.
void ShutdownOnlineServices();

}  // namespace Brakk::Platform::Commons::Vusk
