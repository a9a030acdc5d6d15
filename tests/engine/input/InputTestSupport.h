#pragma once
// A bare input service driven through its event queue, with the helpers a test plays with.

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

#include <gtest/gtest.h>

namespace Brakk::Engine::Testing {

struct InputRig {
    SystemEventQueue queue;
    Input input;
    VirtualInput play{queue, [this] { Frame(); }};

    void Frame() {
        queue.BeginFrame();
        input.Update(queue.Current());
    }
    // Uses the action set written in YAML; fails the test on any problem.
    void UseActions(std::string_view yaml) {
        std::vector<std::string> errors;
        ActionSet set = ActionSet::Parse(yaml, "test.yaml", errors);
        for (auto& e : errors) ADD_FAILURE() << e;
        input.SetActions(std::move(set));
    }
};

}  // namespace Brakk::Engine::Testing
