#pragma once
// The benchmark program's parts: each registers its benchmarks with Google Benchmark.

#include <string>

namespace Brakk::Bench {

struct BenchOptions {
    std::string data = BRAKK_BENCH_DATA;  // the folder of pictures drawn
    std::string shot;                     // write the measured frame here as PNG
    bool software = false;                // draw with the software renderer even when a display is there
};

// A drawn 1280x720 frame of 200 sprites, and the floor: clearing, one full-screen texture, presenting.
void RegisterRenderBenchmarks(const BenchOptions& options);
// Called after the run: frees the window and the renderer before the program ends.
void ShutdownRenderBenchmarks();

}  // namespace Brakk::Bench
