#include "engine/base/Log.h"

int main() {
    Brakk::Engine::Log::Info("Brakk");
    return 0;
}
