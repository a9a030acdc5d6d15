#pragma once
// The benchmark program's parts: each registers its benchmarks with Google Benchmark.

#include <optional>
#include <string>
#include <vector>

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

// The real game in a window: for each level, its drawn frame with the HUD (Level/NAME/Frame), drawn in
// turn with the floor on the same renderer (a picture of that frame); it reports the medians of both
// and their ratio. With `shot` (FILE.png) each level's frame is written to FILE-NAME.png.
void RegisterLevelBenchmarks(const std::vector<std::string>& levels, const std::string& shot);
void ShutdownLevelBenchmarks();
// Plays the scripts one after the other in one run of the game and prints how fast the game time went,
// the logic ticks' and frames' times, each level's load and the memory. Offscreen with nothing drawn
// unless asked: `window` draws with the graphics card's renderer, `draw` draws every frame (and then the
// frames that first draw a clip are listed beside the median frame). The user data
// lives in `userData` as it is (an empty folder: a new player, as the campaign starts), else in a
// temporary folder of a player who has every season open.
int RunScripts(const std::vector<std::string>& files, const std::optional<std::string>& userData, bool window,
               bool draw);
// Starts the game as it starts for a new player and ends once a frame has drawn the title.
int RunTitle();
// Opens the game's window, presents one cleared frame and ends: what any program spends to show a window.
int RunBareWindow();
// Run by the two above once their window shows what they start for: tells the program that started them
// and times them (RunStartTimes), else does nothing.
void SignalShown();
// Starts this program with --bare-window and with --title, in turn, `runs` times each, and prints how long
// each took from its launch until its window showed its frame, and until it ended.
int RunStartTimes(int runs);

}  // namespace Brakk::Bench
