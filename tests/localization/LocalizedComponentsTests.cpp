/*
 * Puts the localised components on engine nodes and checks what they leave on the element beside
 * them: text, font, reading direction, alignment or picture. Elements are built with their
 * authored values first, a frame lets the components start and refresh, and a change of language
 * then reaches them through the manager's event. The panel resolver differs in that it fills its
 * texts as soon as it is added, without waiting for a frame. The tests share one set of English
 * and Arabic entries, in which some Arabic texts and files are absent on purpose so that the
 * fallback can be seen.
 */
#include "ManagerFixture.h"
#include "engine/scene/Node.h"
#include "engine/text/ArabicShaping.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedComponents.h"
#include "localization/UIPanelResolver.h"

#include <gtest/gtest.h>

using Brakk::Engine::Node;
using Brakk::Engine::TextAlign;
using Brakk::Engine::UI::Text;

namespace {
// Each family name is used for one file only, so the font found on an element tells which
// language's asset was loaded.
std::string FontFile(const char* family) {
    return std::string("class: Brakk.Game.Localization.FontAsset\nfamily: ") + family + "\n";
}

// English and Arabic, each with its own title font and picture entries; Arabic lacks the text of "UI|Only".
struct ComponentFixture : ManagerFixture {
    // Set by SetUp and not owned here; the fixture never deletes it.
    LanguageManager* manager = nullptr;

    void SetUp() override {
        Write("AvailableCultures", Cultures({"en", "ar"}));
        Write("Language.en", Table({{"UI|Title", "Sneak in"},
                                    {"UI|Only", "English only"},
                                    {"UI|Hint", "Press start"},
                                    {"[type=GLYFFONT_ASSET]TitleFont", ""},
                                    {"[type=GLYFFONT_ASSET]EnglishFont", ""},
                                    {"[type=TEXTURE]Sign", ""},
                                    {"[type=TEXTURE]Logo", ""}}));
        // Arabic lists every key, but an empty text, or a typed entry without a file behind it,
        // counts as missing and leads to the fallback.
        Write("Language.ar", Table({{"UI|Title", "تسلل"},
                                    {"UI|Only", ""},
                                    {"UI|Hint", "اضغط"},
                                    {"[type=GLYFFONT_ASSET]TitleFont", ""},
                                    {"[type=GLYFFONT_ASSET]EnglishFont", ""},
                                    {"[type=TEXTURE]Sign", ""},
                                    {"[type=TEXTURE]Logo", ""}}));
        WriteFile("text/en/GlyfFontAssets/TitleFont.yaml", FontFile("Comic Neue"));
        WriteFile("text/en/GlyfFontAssets/EnglishFont.yaml", FontFile("Latin Only"));
        // There is no Arabic file for EnglishFont, although the Arabic table names it. The font
        // provider test depends on that gap.
        WriteFile("text/ar/GlyfFontAssets/TitleFont.yaml", FontFile("Noto Kufi Arabic"));
        // Comes last because starting the manager loads the English table, which has to exist by
        // then.
        manager = Start();
    }

    // A text element with a localised component on a new node.
    template <class C>
    std::pair<Text*, C*> Element(const std::string& key, const std::string& fontKey,
                                 TextAlign align = TextAlign::Left) {
        // The node is named after the key, so a warning about "UI|Only" also ends in [UI|Only].
        Node* node = engine->CreateNode(key);
        Text* text = node->AddComponent<Text>();
        // Font and alignment are set before the component is added, so they are what it finds as
        // the authored values when it starts.
        text->SetFont("Authored");
        text->SetAlignment(align);
        C* component = node->AddComponent<C>();
        component->SetLocalizedKey(key);
        component->SetSecondaryKey(fontKey);
        return {text, component};
    }
};

// An empty panel: having the interface on a component is enough for the resolver to accept the
// node.
struct TestPanel : Brakk::Engine::Component, ILocalizedPanel {};
}  // namespace

// Four elements that differ in one respect each: left aligned, centred, with the "DEFAULT" font
// key, and with a text that Arabic lacks.
TEST_F(ComponentFixture, GlyphsetSetsTextFontDirectionAndAlignmentPerLanguage) {
    auto [title, glyphset] = Element<LocalizedGlyphset>("UI|Title", "TitleFont");
    auto [centred, centredGlyphset] = Element<LocalizedGlyphset>("UI|Title", "TitleFont", TextAlign::Center);
    auto [plain, plainGlyphset] = Element<LocalizedGlyphset>("UI|Title", "DEFAULT");
    auto [only, onlyGlyphset] = Element<LocalizedGlyphset>("UI|Only", "TitleFont");
    engine->RunFrame();  // they start and refresh
    EXPECT_EQ(title->GetText(), "Sneak in");
    EXPECT_EQ(title->Font(), "Comic Neue");
    EXPECT_FALSE(title->RightToLeft());
    // The authored font is remembered although the element shows another by now.
    EXPECT_EQ(glyphset->FontAssetAtLaunch().Family(), "Authored");

    manager->ChangeLanguage("ar");
    std::string arabic = Brakk::Engine::ToVisualOrder(Brakk::Engine::ApplyArabicShaping("تسلل"));
    EXPECT_EQ(title->GetText(), arabic);
    EXPECT_TRUE(title->RightToLeft());
    EXPECT_EQ(title->Font(), "Noto Kufi Arabic");
    // Left alignment is mirrored for a right-to-left language, while centred text on the next line
    // has no side to swap.
    EXPECT_EQ(title->Alignment(), TextAlign::Right);
    EXPECT_EQ(centred->Alignment(), TextAlign::Center);
    // The element's own font and alignment stay, but the text still reads right to left.
    EXPECT_EQ(plain->Font(), "Authored");
    EXPECT_EQ(plain->Alignment(), TextAlign::Left);
    EXPECT_TRUE(plain->RightToLeft());
    // A missing translation shows the English text left to right, in the English font.
    EXPECT_EQ(only->GetText(), "English only");
    // Direction follows the text that is shown and not the current language: an English fallback
    // stays left to right while Arabic is loaded.
    EXPECT_FALSE(only->RightToLeft());
    EXPECT_EQ(only->Font(), "Comic Neue");
    EXPECT_EQ(only->Alignment(), TextAlign::Left);
    EXPECT_TRUE(
        Logged("WARNING: fallback text used for localizedKey 'UI|Only' on GameObject [UI|Only], missing 'ar' "
               "translation"));

    manager->ChangeLanguage("en");
    EXPECT_EQ(title->GetText(), "Sneak in");
    // Going back to English restores the authored side, so switching to and fro does not leave an
    // element mirrored.
    EXPECT_EQ(title->Alignment(), TextAlign::Left);
    EXPECT_FALSE(title->RightToLeft());
}

TEST_F(ComponentFixture, GlyphsetKeepsWhatItCannotFindAndWarnsOnce) {
    auto [text, glyphset] = Element<LocalizedGlyphset>("UI|Missing", "NoSuchFont");
    // Set before the first frame, so the check below shows that a refresh with an unknown key
    // leaves the text alone and does not blank it.
    text->SetText("as authored");
    // A key still at its placeholder has a warning of its own, which asks for the key to be
    // configured.
    Element<LocalizedGlyphset>(std::string(LocalizedBase::UninitializedKey), "");
    auto [noFont, noFontGlyphset] = Element<LocalizedGlyphset>("UI|Title", "UI|Hint");
    engine->RunFrame();
    // Loading "en" again raises the event and so refreshes the components a second time. Without
    // it, the count of one below would not prove that the warning is held back.
    manager->ChangeLanguage("en");
    EXPECT_EQ(text->GetText(), "as authored");
    EXPECT_EQ(text->Font(), "Authored");
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "WARNING: localizedKey 'UI|Missing' not found on [UI|Missing]"),
              1);
    EXPECT_TRUE(Logged("WARNING: localizedKey not configured for [INSERT_KEY_HERE]"));
    // A font key that names a text entry has no font asset.
    EXPECT_TRUE(Logged("WARNING: no Glyf_FontAsset found for Key 'UI|Hint', GameObject [UI|Title]"));
    EXPECT_EQ(noFont->Font(), "Authored");
}

TEST_F(ComponentFixture, FontKeyProviderTakesTheFallbackFontWhenTheLanguageHasNone) {
    // Arabic is current before the elements exist, so their very first refresh already has to deal
    // with the missing font.
    manager->ChangeLanguage("ar");
    auto [text, provider] = Element<GlyfFontKeyProvider>("", "EnglishFont");
    auto [forced, forcedProvider] = Element<GlyfFontKeyProvider>("", "TitleFont");
    // Forces the fallback even though Arabic has its own TitleFont. The font and also the
    // direction and alignment then come from English.
    forcedProvider->SetIsFallbackActive(true);
    // The provider has no text key, so the test puts the texts in by hand.
    text->SetText(*manager->GetTextValue("UI|Hint"));
    forced->SetText(*manager->GetTextValue("UI|Hint"));
    engine->RunFrame();
    // With only the font key set, that key is also what the provider reports as its localised key.
    EXPECT_EQ(provider->LocalizedKey(), "EnglishFont");
    EXPECT_EQ(text->Font(), "Latin Only");
    // Unlike the glyphset's fallback text, a fallback font alone does not turn the element round:
    // the text in it is still Arabic.
    EXPECT_EQ(text->Alignment(), TextAlign::Right);  // the current language's direction
    EXPECT_TRUE(text->RightToLeft());
    EXPECT_EQ(forced->Font(), "Comic Neue");
    EXPECT_EQ(forced->Alignment(), TextAlign::Left);
    EXPECT_FALSE(forced->RightToLeft());
}

TEST_F(ComponentFixture, PanelResolverFillsTheTextsBelowThePanel) {
    Node* panel = engine->CreateNode("PausePanel");
    panel->AddComponent<TestPanel>();
    panel->AddComponent<Text>()->SetText("panel");
    // This holder sits on the panel's own node. It is counted with the others, but its text is not
    // written into the panel's Text.
    panel->AddComponent<LocalizedKeyProvider>()->SetLocalizedKey("UI|Title");
    // Adds a child with a key and, if asked, a text element to fill. It returns null for a holder
    // without one.
    auto holder = [&](const char* name, const char* key, bool withText) {
        Node* node = panel->CreateChild(name);
        Text* text = withText ? node->AddComponent<Text>() : nullptr;
        node->AddComponent<LocalizedKeyProvider>()->SetLocalizedKey(key);
        return text;
    };
    Text* title = holder("Title", "UI|Title", true);
    Text* hint = holder("Hint", "UI|Hint", true);
    // A holder with nothing to fill must be passed over without stopping the rest.
    holder("Spacer", "UI|Hint", false);
    Text* lost = holder("Lost", "UI|Nowhere", true);
    lost->SetText("kept");
    // Children are numbered in the order they were added, so index 1 is Hint.
    panel->Child(1)->SetActive(false);  // inactive holders count too
    // Added after the holders, because it collects and fills them at once. No frame runs before
    // the checks that follow.
    auto* resolver = panel->AddComponent<UIPanelResolver>();
    EXPECT_EQ(resolver->LocalizedKey(), "UI|Title");
    ASSERT_TRUE(resolver->LocalizedKeys());
    // Five keys: the panel's own, Title, Hint, Spacer and Lost. Holders without a text or with an
    // unknown key are counted too.
    EXPECT_EQ(resolver->LocalizedKeys()->size(), 5u);
    EXPECT_EQ(title->GetText(), "Sneak in");
    EXPECT_EQ(hint->GetText(), "Press start");
    EXPECT_EQ(panel->GetComponent<Text>()->GetText(), "panel");  // the panel's own holder names the panel
    EXPECT_EQ(lost->GetText(), "kept");
    EXPECT_TRUE(Logged("UIPanelResolver: localizedKey 'UI|Nowhere' not found [PausePanel]"));

    manager->ChangeLanguage("ar");
    EXPECT_EQ(hint->GetText(), Brakk::Engine::ToVisualOrder(Brakk::Engine::ApplyArabicShaping("اضغط")));
    EXPECT_TRUE(hint->RightToLeft());
    // Disabling the resolver ends its listening, so Hint keeps its Arabic direction after the
    // switch back to English.
    resolver->SetEnabled(false);
    manager->ChangeLanguage("en");
    EXPECT_TRUE(hint->RightToLeft());  // no longer listening

    // The same set-up without a panel component. The resolver logs the problem and stays idle,
    // even though the child's key is a known one.
    Node* bare = engine->CreateNode("NoPanel");
    bare->AddComponent<LocalizedKeyProvider>()->SetLocalizedKey("UI|Title");
    Text* bareText = bare->CreateChild("Child")->AddComponent<Text>();
    bare->Child(0)->AddComponent<LocalizedKeyProvider>()->SetLocalizedKey("UI|Title");
    auto* orphan = bare->AddComponent<UIPanelResolver>();
    // Searches for part of a line, since the logged message goes on after these words.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& line) {
                               return line.find(
                                          "UIPanelResolver: there is no PanelHandler or ScreenHandler "
                                          "component attached ...") != std::string::npos;
                           }),
              logged.end());
    manager->ChangeLanguage("ar");
    // Neither adding the resolver nor the change of language has filled the child, so it was not
    // hooked up to the event.
    EXPECT_EQ(bareText->GetText(), "");
    EXPECT_EQ(orphan->Panel(), nullptr);
}

TEST_F(ComponentFixture, PictureComponentsFollowTheLanguage) {
    const char* svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"1\"/>";
    // The format string is held in a variable, so fmt cannot check it while compiling and needs it
    // wrapped in runtime.
    WriteFile("text/en/Textures/Sign.svg", fmt::format(fmt::runtime(svg), 2));
    WriteFile("text/ar/Textures/Sign.svg", fmt::format(fmt::runtime(svg), 3));
    // The logo has an English file only, although both tables list it.
    WriteFile("text/en/Textures/Logo.svg", fmt::format(fmt::runtime(svg), 5));
    Node* node = engine->CreateNode("Sign");
    auto* image = node->AddComponent<Brakk::Engine::UI::Image>();
    auto* localized = node->AddComponent<LocalizedImage>();
    localized->SetLocalizedKey("Sign");
    Node* logoNode = engine->CreateNode("Logo");
    auto* logo = logoNode->AddComponent<Brakk::Engine::UI::Image>();
    logoNode->AddComponent<LocalizedImage>()->SetLocalizedKey("Logo");
    engine->RunFrame();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->AssetPath(), "text/en/Textures/Sign.svg");
    manager->ChangeLanguage("ar");
    // No frame runs between the switch and this check: the picture is replaced during the event
    // itself.
    EXPECT_EQ(image->GetSprite()->AssetPath(), "text/ar/Textures/Sign.svg");
    // Arabic has no logo picture: the English one stands in.
    ASSERT_TRUE(logo->GetSprite());
    EXPECT_EQ(logo->GetSprite()->AssetPath(), "text/en/Textures/Logo.svg");
}
