/*
 * Prints the source rectangles of seven sprites from the mini games' SVG files, looked up in the
 * fixture's sprite library; it asserts nothing, so its result is the printed text.
 */
#include "minigames/MiniGameFixture.h"
#include <gtest/gtest.h>
#include <cstdio>
using namespace Brakk::Game::MiniGames::Testing;
TEST(Debug, Sprites) {
    MiniGameFixture f;
    for (const char* n : {"ui/minigames/search.svg#frame_center", "ui/minigames/search.svg#frame_left", "ui/minigames/search.svg#tail", "ui/minigames/icons.svg#key", "ui/minigames/icons.svg#cup","ui/minigames/trick.svg#close","ui/minigames/trick.svg#cursor_under"}) {
        auto s = f.engine.GetService<Brakk::Engine::SpriteLibrary>()->Get(n);
        auto b = s->SourceBounds();
        std::printf("%s src %.2f %.2f %.2f %.2f\n", n, b.x, b.y, b.width, b.height);
    }
}
