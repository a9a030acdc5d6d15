#pragma once
// Where small sprite pictures share big textures on a graphics card's renderer: each change of texture is
// a draw of its own there, so a frame of many sprites from a few pages takes a few draws. Every picture is
// framed by a copy of its own edge pixels, so that filtering at its edge reads what it would read at the
// edge of a texture of its own. A page fills shelf by shelf; the place of a picture that goes is taken by
// the next one that fits it, and a page goes with the last picture on it.

#include "engine/render/Texture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Brakk::Engine {

class SpriteAtlas {
    struct Page;

  public:
    // A page lives as long as any picture on it. A level's small pictures fit on one or two pages of this
    // size, so that its sprites take few draws: on a software driver each costs its state and triangle
    // setup on the drawing thread, a dozen microseconds at 1280x720 (four pages of half the size took
    // twenty draws more a frame, alternating between two of them).
    static constexpr int kPageSize = 1024;
    // Pictures with a longer side keep textures of their own (pixels).
    static constexpr int kMaxPicture = 256;

    // A picture's place on a page, the page's until the place is let go (destroyed).
    class Lease {
      public:
        Lease(std::weak_ptr<Page> page, int shelf, int x, int width)
            : mPage(std::move(page)), mShelf(shelf), mX(x), mWidth(width) {}
        ~Lease() {
            if (auto page = mPage.lock()) page->Free(mShelf, mX, mWidth);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

      private:
        std::weak_ptr<Page> mPage;
        int mShelf, mX, mWidth;
    };

    struct Place {
        std::shared_ptr<Texture> page;
        int x = 0, y = 0;  // the frame's top-left corner on the page
        std::unique_ptr<Lease> lease;
    };

    // A place for a picture of `width` x `height` pixels and its frame; makes a page when none has room.
    template <class MakePage>
    std::optional<Place> Allocate(int width, int height, MakePage&& makePage) {
        int w = width + 2, h = height + 2;
        std::erase_if(mPages, [](const std::shared_ptr<Page>& p) { return p->texture.expired(); });
        for (const auto& page : mPages) {
            if (auto place = Page::Allocate(page, w, h)) return place;
        }
        std::shared_ptr<Texture> texture = makePage(kPageSize, kPageSize);
        if (!texture) return std::nullopt;
        mPages.push_back(std::make_shared<Page>());
        mPages.back()->texture = texture;
        return Page::Allocate(mPages.back(), w, h);
    }

    // Pages that still hold a picture.
    std::size_t PageCount() const {
        return static_cast<std::size_t>(
            std::count_if(mPages.begin(), mPages.end(), [](const auto& p) { return !p->texture.expired(); }));
    }

  private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        int x;                   // the end of what has been placed on it
        std::vector<Span> free;  // places let go before that end, in order
    };
    struct Page {
        std::weak_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int top = 0;  // below the last shelf

        static std::optional<Place> Allocate(const std::shared_ptr<Page>& self, int w, int h) {
            std::shared_ptr<Texture> shared = self->texture.lock();
            if (!shared) return std::nullopt;
            auto place = [&](int shelf, int x) {
                return Place{shared, x, self->shelves[shelf].y, std::make_unique<Lease>(self, shelf, x, w)};
            };
            // The first shelf that is high enough, but not much higher than the picture (an empty shelf
            // takes any picture it holds).
            for (int i = 0; i < static_cast<int>(self->shelves.size()); ++i) {
                Shelf& shelf = self->shelves[i];
                if (h > shelf.height || (shelf.height > h + h / 2 + 8 && shelf.x > 0)) continue;
                for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
                    if (span->width < w) continue;
                    int x = span->x;
                    span->x += w;
                    span->width -= w;
                    if (span->width == 0) shelf.free.erase(span);
                    return place(i, x);
                }
                if (shelf.x + w <= kPageSize) {
                    shelf.x += w;
                    return place(i, shelf.x - w);
                }
            }
            int height = (h + 7) / 8 * 8;  // a little room for the next pictures of about the same height
            if (self->top + height > kPageSize) height = h;
            if (self->top + height > kPageSize) return std::nullopt;
            self->shelves.push_back({self->top, height, w, {}});
            self->top += height;
            return place(static_cast<int>(self->shelves.size()) - 1, 0);
        }

        void Free(int index, int x, int w) {
            if (index < 0 || index >= static_cast<int>(shelves.size())) return;
            Shelf& shelf = shelves[index];
            auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), x,
                                       [](const Span& s, int value) { return s.x < value; });
            at = shelf.free.insert(at, Span{x, w});
            // Joined to its neighbours; what reaches the end gives the end back.
            if (auto next = at + 1; next != shelf.free.end() && at->x + at->width == next->x) {
                at->width += next->width;
                shelf.free.erase(next);
            }
            if (at != shelf.free.begin()) {
                if (auto before = at - 1; before->x + before->width == at->x) {
                    before->width += at->width;
                    at = shelf.free.erase(at) - 1;
                }
            }
            if (at->x + at->width == shelf.x) {
                shelf.x = at->x;
                shelf.free.erase(at);
            }
            // Empty shelves at the bottom give their rows back.
            while (!shelves.empty() && shelves.back().x == 0) {
                top = shelves.back().y;
                shelves.pop_back();
            }
        }
    };
    std::vector<std::shared_ptr<Page>> mPages;
};

}  // namespace Brakk::Engine
