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

  private:
    std::unique_ptr<Native> mNative;
    int mWidth;
    int mHeight;
    std::shared_ptr<Texture> mSilhouette;
};

}  // namespace Brakk::Engine
