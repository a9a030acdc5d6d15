// brakk-videogen CONTENT TEMPLATE WIDTH HEIGHT FPS SECONDS
//
// Plays a video's shot (a template of the content folder, such as video/intro.yaml) on the virtual clock
// and writes every drawn frame to standard output as raw RGBA pixels, top row first, for the encoder.
// The shot is made of the game's own puppets and pictures; its actors follow their cues:
//
//   - class: Brakk.Video.Cue
//     steps:
//       - {at: 0.0, clip: cast/jasko/anims.yaml#sn1, to: [-1, -2.35], over: 3.5}
//       - {at: 4.0, clip: cast/jasko/anims.yaml#hide}
//
// At its time a step plays its clip (when it names one) and moves the node in a straight line to `to`
// over `over` seconds (when `over` is above 0). On a camera, `size` zooms to that orthographic size.
// The first and the last half second fade from and to black.

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::VideoGen {

using namespace Brakk::Engine;

struct CueStep {
    float at = 0;  // seconds from the start of the shot
    std::string clip;
    Vec2 to{0, 0};
    float over = 0;  // seconds of the move to `to`; 0: no move
    float size = 0;  // a camera's orthographic size to zoom to; 0 keeps it

    template <class F>
    static void Reflect(F& f) {
        f.Field("at", &CueStep::at);
        f.Field("clip", &CueStep::clip);
        f.Field("to", &CueStep::to);
        f.Field("over", &CueStep::over);
        f.Field("size", &CueStep::size);
    }
};

class Cue : public Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("steps", &Cue::mSteps);
    }

  protected:
    void OnFrame() override {
        float now = GetEngine().GetTime().Now();
        while (mNext < mSteps.size() && mSteps[mNext].at <= now) Begin(mSteps[mNext++], now);
        if (mMoving) {
            float t = mOver > 0 ? std::clamp((now - mStart) / mOver, 0.0f, 1.0f) : 1.0f;
            Vec2 at = mFrom + (mTo - mFrom) * t;
            Vec3 position = GetNode().LocalPosition();
            GetNode().SetLocalPosition({at.x, at.y, position.z});
            if (auto* camera = GetNode().GetComponent<Camera>(); camera && mToSize > 0)
                camera->SetOrthographicSize(mFromSize + (mToSize - mFromSize) * t);
            mMoving = t < 1;
        }
    }

  private:
    void Begin(const CueStep& step, float now) {
        if (!step.clip.empty()) {
            auto clip = GetEngine().GetService<AssetDatabase>()->Load<Clip>(step.clip);
            auto* player = GetNode().GetComponent<ClipPlayer>();
            if (!clip || !player) {
                fmt::print(stderr, "brakk-videogen: {0}: clip '{1}' cannot be played\n", GetNode().Name(),
                           step.clip);
            } else {
                player->Play(clip);
            }
        }
        auto* camera = GetNode().GetComponent<Camera>();
        if (step.over > 0 || (camera && step.size > 0)) {
            Vec3 position = GetNode().LocalPosition();
            mFrom = {position.x, position.y};
            mTo = step.over > 0 ? step.to : mFrom;
            mFromSize = camera ? camera->OrthographicSize() : 0;
            mToSize = step.size;
            mStart = now;
            mOver = step.over;
            mMoving = true;
        }
    }

    std::vector<CueStep> mSteps;
    std::size_t mNext = 0;
    bool mMoving = false;
    Vec2 mFrom{0, 0};
    Vec2 mTo{0, 0};
    float mFromSize = 0;
    float mToSize = 0;
    float mStart = 0;
    float mOver = 0;
};

int Run(int argc, char** argv) {
    if (argc != 7) {
        fmt::print(stderr, "usage: brakk-videogen CONTENT TEMPLATE WIDTH HEIGHT FPS SECONDS\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::string shot = argv[2];
    const int width = std::stoi(argv[3]);
    const int height = std::stoi(argv[4]);
    const int fps = std::stoi(argv[5]);
    const float seconds = std::stof(argv[6]);

    auto engine = std::make_unique<Brakk::Engine::Engine>(
        EngineOptions{.paths = Paths(content, {}), .virtualClock = true, .virtualFrameRate = fps});
    engine->GetLog().SetEcho(false);
    int errors = 0;
    engine->GetLog().AddSink([&errors](const LogRecord& record) {
        if (record.level != LogLevel::Error) return;
        ++errors;
        fmt::print(stderr, "brakk-videogen: {0}\n", record.text);
    });
    UseContentScenes(*engine);
    engine->AddService(std::make_unique<SpriteLibrary>(content));
    RegisterRenderClasses(*engine);
    RegisterAnimClasses(*engine);
    engine->GetRegistry().RegisterComponent<Cue>("Brakk.Video.Cue");
    auto created = Renderer::CreateOffscreen(width, height);
    if (!created.renderer) {
        fmt::print(stderr, "brakk-videogen: no renderer: {0}\n", created.error);
        return 1;
    }
    Renderer* renderer = engine->AddService(std::move(created.renderer));
    if (!InstantiateTemplate(*engine, shot)) {
        fmt::print(stderr, "brakk-videogen: the shot '{0}' cannot be read\n", shot);
        return 1;
    }

    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    const int fadeFrames = fps / 2;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int frame = 0; frame < frames; ++frame) {
        engine->RunFrame();
        Image image = renderer->ReadPixels();
        if (image.width != width || image.height != height) {
            fmt::print(stderr, "brakk-videogen: the picture is {0}x{1}, not {2}x{3}\n", image.width,
                       image.height, width, height);
            return 1;
        }
        int fromEdge = std::min(frame, frames - 1 - frame);
        float light =
            fromEdge < fadeFrames ? static_cast<float>(fromEdge) / static_cast<float>(fadeFrames) : 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = image.At(x, y);
                auto channel = [&](int shift) {
                    return static_cast<std::uint8_t>(static_cast<float>((pixel >> shift) & 0xffu) * light);
                };
                std::size_t at = static_cast<std::size_t>(x) * 4;
                row[at] = channel(16);
                row[at + 1] = channel(8);
                row[at + 2] = channel(0);
                row[at + 3] = 255;
            }
            if (std::fwrite(row.data(), 1, row.size(), stdout) != row.size()) return 1;
        }
    }
    std::fflush(stdout);
    return errors == 0 ? 0 : 1;
}

}  // namespace Brakk::VideoGen

int main(int argc, char** argv) {
    return Brakk::VideoGen::Run(argc, argv);
}
