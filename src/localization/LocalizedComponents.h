#pragma once
// The localised components: each sets a part of its object (a text element, an image, a sprite, a sound)
// from the current language whenever the language changes.

#include "engine/scene/Handle.h"
#include "engine/text/TextLayout.h"
#include "localization/LocalizedAssets.h"
#include "localization/LocalizedText.h"

#include <string>

namespace Brakk::Engine {
class Node;
namespace UI {
class Text;
}
}  // namespace Brakk::Engine

namespace Brakk::Game::Localization {

class LanguageManager;

// The text element on a node, or none.
Engine::Handle<Engine::UI::Text> FindTextElement(const Engine::Node& node);

// Sets an element's text and tells it whether the text arrives shaped and in drawing order (a text of an
// Arabic-script language) or is to be laid out by the element. Every localised text goes in through here.
void SetLocalizedText(Engine::UI::Text& element, std::string text);
// The same for the text the element already holds.
void UpdateTextDirection(Engine::UI::Text& element);

// A localised component that listens to language changes from its start until it is destroyed and
// refreshes once when it starts.
class LocalizedComponent : public LocalizedBase {
  public:
    virtual void OnChangeLanguage(LanguageManager& manager) = 0;

  protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

// A text element's text, font, direction and alignment in the current language. The key gives the text;
// the secondary key, unless it is "DEFAULT", the font.
class LocalizedGlyphset : public LocalizedComponent {
  public:
    // Refreshes at once; screens call it after changing the key.
    void OnChangeLanguage(LanguageManager& manager) override;

    // The element's font when the component was created.
    const FontAsset& FontAssetAtLaunch() const { return _fontAssetAtLaunch; }
    Engine::TextAlign AlignmentAtLaunch() const { return alignmentAtLaunch; }
    Engine::UI::Text* TextElement() const { return mText.Get(); }

    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Text> mText;
    Engine::TextAlign alignmentAtLaunch = Engine::TextAlign::Center;
    FontAsset _fontAssetAtLaunch;
};

// The font, direction and alignment of a text element whose text is set elsewhere (by a panel's
// resolver, say). Its key is the font entry's: the secondary key; "DEFAULT" changes nothing.
class GlyfFontKeyProvider : public LocalizedComponent {
  public:
    const std::string& LocalizedKey() const override { return SecondaryKey(); }
    const std::string& GlyfFontKey() const { return SecondaryKey(); }
    // Takes the font from the fallback language and keeps the text left to right.
    bool IsFallbackActive() const { return mIsFallbackActive; }
    void SetIsFallbackActive(bool active) { mIsFallbackActive = active; }

    void OnChangeLanguage(LanguageManager& manager) override;

    const FontAsset& FontAssetAtLaunch() const { return _fontAssetAtLaunch; }
    Engine::TextAlign AlignmentAtLaunch() const { return alignmentAtLaunch; }

    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
        f.Field("isFallbackActive", &GlyfFontKeyProvider::mIsFallbackActive);
    }

  protected:
    void OnCreated() override;

  private:
    void RememberTextElement();

    Engine::Handle<Engine::UI::Text> mText;
    Engine::TextAlign alignmentAtLaunch = Engine::TextAlign::Center;
    FontAsset _fontAssetAtLaunch;
    bool mIsFallbackActive = false;
};

// A text element's text only.
class LocalizedText : public LocalizedComponent {
  public:
    void OnChangeLanguage(LanguageManager& manager) override;
    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }
};

// A UI image's picture.
class LocalizedImage : public LocalizedComponent {
  public:
    void OnChangeLanguage(LanguageManager& manager) override;
    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }
};

// A sprite renderer's picture.
class LocalizedSprite : public LocalizedComponent {
  public:
    void OnChangeLanguage(LanguageManager& manager) override;
    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }
};

// An audio source's clip.
class LocalizedAudioSource : public LocalizedComponent {
  public:
    void OnChangeLanguage(LanguageManager& manager) override;
    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }
};

}  // namespace Brakk::Game::Localization
