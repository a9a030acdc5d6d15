/*
 * Puts the current language's text, fonts, sprites and sound clips onto the engine components of a
 * node. LocalizedComponent subscribes to the manager's OnChangeLanguage event at start and then
 * calls the same handler itself, so first display and later language changes take one path. The
 * handlers check their key with HasKey before they look a value up, and can turn to a fallback
 * table when the current one has nothing. The two font-setting classes derive alignment from the
 * value read off the element beforehand, so that value must be read before they restyle it.
 */
#include "localization/LocalizedComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

namespace Brakk::Game::Localization {

using Engine::Log;
using Engine::TextAlign;

Engine::Handle<Engine::UI::Text> FindTextElement(const Engine::Node& node) {
    auto* text = node.GetComponent<Engine::UI::Text>();
    return text ? text->GetHandle<Engine::UI::Text>() : Engine::Handle<Engine::UI::Text>();
}

void SetLocalizedText(Engine::UI::Text& element, std::string text) {
    element.SetText(std::move(text));
    // Must follow SetText, because the direction is worked out from the text read back from the
    // element. In the other order the flag would describe the previous text.
    UpdateTextDirection(element);
}

void UpdateTextDirection(Engine::UI::Text& element) {
    // The manager is asked about the text the element holds now, so this has to run again after a
    // text or language change. Without a manager the flag is false.
    bool drawingOrder =
        LanguageManager::HasInstance() && LanguageManager::Instance()->IsInDrawingOrder(element.GetText());
    element.SetRightToLeft(drawingOrder);
}

void LocalizedComponent::OnStarted() {
    LanguageManager* manager = LanguageManager::Instance();
    // A manager must exist before the component starts: without one it neither subscribes nor
    // refreshes, and OnStarted does not try again later.
    if (!manager) return;
    manager->OnChangeLanguage.Add(this, &LocalizedComponent::OnChangeLanguage);
    OnChangeLanguage(*manager);
}

void LocalizedComponent::OnDestroyed() {
    // The subscription refers to this object by pointer, so it has to be taken off before the
    // object is gone. Without a manager there is no event to leave.
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this, &LocalizedComponent::OnChangeLanguage);
}

namespace {
FontAsset FontOf(const Engine::UI::Text& text) {
    FontAsset font;
    font.family = text.Font();
    font.size = text.FontSize();
    return font;
}

// Right-aligned when the language runs right to left and the element was left-aligned; else as authored.
TextAlign AlignmentFor(bool rightToLeft, TextAlign atLaunch) {
    // Starting from the launch value, not the present one, makes a switch reversible: Left becomes
    // Right in a right-to-left language and is Left again in the next left-to-right one, while
    // Center stays Center throughout.
    return rightToLeft && atLaunch == TextAlign::Left ? TextAlign::Right : atLaunch;
}
}  // namespace

// --- LocalizedGlyphset

void LocalizedGlyphset::OnCreated() {
    mText = FindTextElement(GetNode());
    if (!mText) return;
    alignmentAtLaunch = mText->Alignment();
    _fontAssetAtLaunch = FontOf(*mText.Get());
}

void LocalizedGlyphset::OnChangeLanguage(LanguageManager& manager) {
    if (!mText) mText = FindTextElement(GetNode());
    if (!mText) return;
    // Ties the font to the text. Once the fallback table has been consulted, the font comes from
    // that table too and the launch alignment is kept, so the letters and their font belong to the
    // same language.
    bool fallbackUsed = false;
    const std::string& key = LocalizedKey();
    if (manager.HasKey(key)) {
        std::string text = manager.GetTextValue(key).value_or(std::string());
        // An empty translation counts as missing only with enableFallback on. With it off, the
        // element is simply given the empty text.
        if (enableFallback && text.empty()) {
            text = manager.GetFallbackTextValue(key).value_or(std::string());
            fallbackUsed = true;
            Log::Warning(
                "WARNING: fallback text used for localizedKey '{0}' on GameObject [{1}], missing '{2}' "
                "translation",
                key, GetNode().Name(), manager.LoadedLanguage());
        }
        SetLocalizedText(*mText.Get(), std::move(text));
    } else {
        PrintKeyNotFoundError();
        // The old text stays, but its direction is worked out again because the loaded language
        // may differ. The font step below still runs, since its key is a separate one.
        UpdateTextDirection(*mText.Get());
    }

    const std::string& fontKey = SecondaryKey();
    // Alignment changes only together with a font. With "DEFAULT", a font key the manager does not
    // have, or no font found, the method ends before touching either.
    if (fontKey == DefaultKey || !manager.HasKey(fontKey)) return;
    std::shared_ptr<FontAsset> font =
        fallbackUsed ? manager.GetFallbackGlyfFontAsset(fontKey) : manager.GetGlyfFontAsset(fontKey);
    if (!font) {
        Log::Warning("WARNING: no Glyf_FontAsset found for Key '{0}', GameObject [{1}]", fontKey,
                     GetNode().Name());
        return;
    }
    font->ApplyTo(*mText.Get());
    const LexivoCultureInfo* culture = manager.CurrentlyLoadedCulture();
    // With fallback text shown, the culture's direction is ignored: a Left element stays Left even
    // if the loaded culture runs right to left. Having no culture also counts as left to right.
    bool rightToLeft = !fallbackUsed && culture && culture->isRightToLeft;
    mText->SetAlignment(AlignmentFor(rightToLeft, alignmentAtLaunch));
}

// --- GlyfFontKeyProvider

void GlyfFontKeyProvider::RememberTextElement() {
    // Has to read alignment and font before this class changes them. OnChangeLanguage calls it
    // again while mText is empty, so an element that appears after creation is also recorded
    // before it is restyled.
    mText = FindTextElement(GetNode());
    if (!mText) return;
    alignmentAtLaunch = mText->Alignment();
    _fontAssetAtLaunch = FontOf(*mText.Get());
}

void GlyfFontKeyProvider::OnCreated() {
    RememberTextElement();
}

void GlyfFontKeyProvider::OnChangeLanguage(LanguageManager& manager) {
    if (!mText) RememberTextElement();
    if (!mText) return;
    // Done ahead of the font checks, because the text is set elsewhere and its direction must be
    // right even when the key names no font.
    UpdateTextDirection(*mText.Get());
    const std::string& fontKey = SecondaryKey();
    if (fontKey == DefaultKey || !manager.HasKey(fontKey)) return;
    // An active fallback skips the current table altogether. Otherwise the fallback table is the
    // second try, whatever enableFallback says.
    std::shared_ptr<FontAsset> font = mIsFallbackActive ? nullptr : manager.GetGlyfFontAsset(fontKey);
    if (!font) font = manager.GetFallbackGlyfFontAsset(fontKey);
    if (!font) {
        Log::Warning("WARNING: no Glyf_FontAsset found for Key '{0}', GameObject [{1}]", fontKey,
                     GetNode().Name());
        return;
    }
    font->ApplyTo(*mText.Get());
    const LexivoCultureInfo* culture = manager.CurrentlyLoadedCulture();
    bool rightToLeft = !mIsFallbackActive && culture && culture->isRightToLeft;
    // A fallback font comes with text kept left to right.
    if (mIsFallbackActive) mText->SetRightToLeft(false);
    mText->SetAlignment(AlignmentFor(rightToLeft, alignmentAtLaunch));
}

// --- the plain targets

namespace {
// The key's text from the current table, else (with fallback on) from the fallback table.
std::optional<std::string> TextWithFallback(const LanguageManager& manager, const LocalizedBase& component) {
    std::optional<std::string> text = manager.GetTextValue(component.LocalizedKey());
    // The fallback's answer replaces the first one even when it is none, so an empty text can turn
    // into no text. LocalizedText treats both as an empty string.
    if (component.enableFallback && (!text || text->empty()))
        text = manager.GetFallbackTextValue(component.LocalizedKey());
    return text;
}

// Both callables take the key and must return the same kind of result, one that tests false when
// nothing was found. The fallback is called only after a failed lookup with enableFallback on.
template <class Lookup, class Fallback>
auto AssetWithFallback(const LocalizedBase& component, Lookup lookup, Fallback fallback) {
    auto asset = lookup(component.LocalizedKey());
    if (!asset && component.enableFallback) asset = fallback(component.LocalizedKey());
    return asset;
}

std::shared_ptr<Engine::Sprite> SpriteWithFallback(const LanguageManager& manager,
                                                   const LocalizedBase& component) {
    // Capturing the manager by reference is enough, since both lambdas are called before this
    // returns.
    return AssetWithFallback(
        component, [&](std::string_view k) { return manager.GetSprite(k); },
        [&](std::string_view k) { return manager.GetFallbackSprite(k); });
}
}  // namespace

void LocalizedText::OnChangeLanguage(LanguageManager& manager) {
    auto* element = GetNode().GetComponent<Engine::UI::Text>();
    // The key is checked before the element, so a wrong key is reported even on a node that has no
    // text element.
    if (!manager.HasKey(LocalizedKey())) {
        PrintKeyNotFoundError();
        return;
    }
    if (element) SetLocalizedText(*element, TextWithFallback(manager, *this).value_or(std::string()));
}

void LocalizedImage::OnChangeLanguage(LanguageManager& manager) {
    auto* image = GetNode().GetComponent<Engine::UI::Image>();
    if (!manager.HasKey(LocalizedKey())) {
        PrintKeyNotFoundError();
        return;
    }
    if (!image) return;
    // The result is handed over even when neither table has the sprite, so the argument can be
    // null.
    image->SetSprite(SpriteWithFallback(manager, *this));
}

void LocalizedSprite::OnChangeLanguage(LanguageManager& manager) {
    auto* renderer = GetNode().GetComponent<Engine::SpriteRenderer>();
    if (!manager.HasKey(LocalizedKey())) {
        PrintKeyNotFoundError();
        return;
    }
    if (!renderer) return;
    renderer->SetSprite(SpriteWithFallback(manager, *this));
}

void LocalizedAudioSource::OnChangeLanguage(LanguageManager& manager) {
    auto* source = GetNode().GetComponent<Engine::AudioSource>();
    if (!manager.HasKey(LocalizedKey())) {
        PrintKeyNotFoundError();
        return;
    }
    if (!source) return;
    // As with sprites, a clip found in neither table is passed on as null.
    source->SetClip(AssetWithFallback(
        *this, [&](std::string_view k) { return manager.GetAudioClip(k); },
        [&](std::string_view k) { return manager.GetFallbackAudioClip(k); }));
}

}  // namespace Brakk::Game::Localization
