#pragma once
// Joins the online services to the platform: the platform's client start reaches the framework manager,
// its achievement storage is the achievement manager, and the achievement system is built over it.

namespace Brakk::Platform::Commons::Vusk {

void InstallOnlineServices();
// Ends the run's online state: every manager back to its start, the bridge emptied and the service
// library stopped (its files stay). For the application's end and for tests.
void ShutdownOnlineServices();

}  // namespace Brakk::Platform::Commons::Vusk
