#pragma once
// A picture that lives in the renderer (video memory, or the software renderer's own). Made by
// Renderer::CreateTexture or by the sprite cache; only valid while its renderer lives.

#include <memory>

namespace Brakk::Engine {

class Texture {
  public:
    // The renderer's own handle; defined where the drawing library is used.
    struct Native;

    Texture(std::unique_ptr<Native> native, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in pixels.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Native& GetNative() const { return *mNative; }

    // A copy that is white wherever the picture is not transparent, for additive flashes; may be none.
    const Texture* Silhouette() const { return mSilhouette.get(); }
    void SetSilhouette(std::shared_ptr<Texture> silhouette) { mSilhouette = std::move(silhouette); }

    // The bigger texture this picture is part of (a page of the renderer's sprite atlas), which it is
    // drawn from; none when it has a texture of its own. Its pixels start at PageX(), PageY() there.
    const Texture* Page() const { return mPage.get(); }
    int PageX() const { return mPageX; }
    int PageY() const { return mPageY; }
    // The page lives as long as any picture on it.
    void SetPage(std::shared_ptr<const Texture> page, int x, int y) {
        mPage = std::move(page);
        mPageX = x;
        mPageY = y;
    }

  private:
    std::unique_ptr<Native> mNative;
    int mWidth;
    int mHeight;
    std::shared_ptr<Texture> mSilhouette;
    std::shared_ptr<const Texture> mPage;
    int mPageX = 0;
    int mPageY = 0;
};

}  // namespace Brakk::Engine
