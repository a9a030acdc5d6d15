// Draws a message box in each language through the localised components and the panel resolver, as the
// game shows it, and writes the pictures to the build folder (localized-panel-<code>.png) for a look.
#include "engine/assets/AssetDatabase.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"
#include "localization/TextResources.h"
#include "localization/UIPanelResolver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Brakk::Game::Localization;
namespace E = Brakk::Engine;
namespace UI = Brakk::Engine::UI;

namespace {
// Marks the box as a panel, without which the resolver would not fill the title.
struct MessagePanel : E::Component, ILocalizedPanel {};

// Both anchors are at the middle of the parent, so a position is an offset from the parent's
// centre and the size does not stretch with it.
E::Node* Widget(E::Node* parent, const char* name, E::Vec2 position, E::Vec2 size) {
    E::Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<UI::UIRect>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPosition(position);
    rect->SetSize(size);
    return node;
}

// Returns the text so that a caller can go on setting it up, as the button does for its vertical
// alignment.
UI::Text* Label(E::Node* node, float size, E::TextAlign align, E::Color color) {
    auto* text = node->AddComponent<UI::Text>();
    text->SetFontSize(size);
    text->SetAlignment(align);
    text->SetColor(color);
    return text;
}
}  // namespace

TEST(LocalizedPanelPicture, MessageBoxInEveryLanguage) {
    // Has to come before the manager is asked for, because the manager reads the culture list and
    // its first table from these roots.
    TextResources::SetRoots({BRAKK_GENERATED_TEXT});
    E::EngineOptions options{.virtualClock = true};
    options.paths = E::Paths(std::filesystem::path(BRAKK_SOURCE_DIR) / "content", {});
    E::Engine engine(options);
    engine.GetLog().SetEcho(false);
    std::vector<std::string> errors;
    // Keeps error lines only, so the check at the end can fail on a problem that none of the other
    // checks would notice.
    engine.GetLog().AddSink([&](const E::LogRecord& r) {
        if (r.level == E::LogLevel::Error) errors.push_back(r.text);
    });
    E::UseContentScenes(engine);
    auto created = E::Renderer::CreateOffscreen(960, 540);
    ASSERT_TRUE(created.renderer) << created.error;
    // The engine takes ownership here. The plain pointer is kept for saving the pictures and is
    // valid as long as the engine is.
    E::Renderer* renderer = engine.AddService(std::move(created.renderer));
    E::RegisterRenderClasses(engine);
    UI::UIService::Install(engine);
    RegisterLocalizationTypes(engine);
    // There is no fixture to start the manager, so asking for the instance is what provides it.
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);

    const E::Color ink = E::Color::FromRgba8(0x2b, 0x21, 0x35);
    E::Node* canvas = engine.CreateNode("Canvas");
    canvas->AddComponent<UI::Canvas>();
    canvas->AddComponent<UI::CanvasScaler>();
    E::Node* panel = Widget(canvas, "MessageBox", {0, 0}, {1100, 640});
    panel->AddComponent<UI::Image>()->SetColor(E::Color::FromRgba8(0xff, 0xf8, 0xe8));
    panel->AddComponent<MessagePanel>();

    E::Node* title = Widget(panel, "Title", {0, 230}, {980, 80});
    Label(title, 56, E::TextAlign::Left, ink);
    // The title divides the work: the resolver fills in the text from this key, while the font
    // provider sets font, direction and alignment. The body below leaves all of that to one
    // glyphset.
    title->AddComponent<LocalizedKeyProvider>()->SetLocalizedKey("TRC|GENERIC|MessageboxHeader");
    title->AddComponent<GlyfFontKeyProvider>()->SetSecondaryKey("FONT_MAIN");

    E::Node* body = Widget(panel, "Body", {0, 40}, {980, 220});
    Label(body, 44, E::TextAlign::Left, ink);
    auto* bodyText = body->AddComponent<LocalizedGlyphset>();
    bodyText->SetLocalizedKey("TRC|GENERIC|SaveFailed");
    bodyText->SetSecondaryKey("FONT_MAIN");

    // Shown in the fallback language where a translation is missing.
    E::Node* note = Widget(panel, "Note", {0, -110}, {980, 60});
    Label(note, 36, E::TextAlign::Left, E::Color::FromRgba8(0x7a, 0x5c, 0x74));
    auto* noteText = note->AddComponent<LocalizedGlyphset>();
    noteText->SetLocalizedKey("TRC|XONE|NoUser");
    noteText->SetSecondaryKey("FONT_MAIN");

    E::Node* button = Widget(panel, "Ok", {0, -230}, {300, 100});
    button->AddComponent<UI::Image>()->SetColor(E::Color::FromRgba8(0xe8, 0x8a, 0x3c));
    E::Node* buttonLabel = Widget(button, "Label", {0, 0}, {280, 90});
    // Centred, so the label keeps its place when Arabic mirrors the left-aligned texts.
    Label(buttonLabel, 48, E::TextAlign::Center, E::Color::FromRgba8(0xff, 0xff, 0xff))
        ->SetVerticalAlignment(E::TextVerticalAlign::Middle);
    auto* okText = buttonLabel->AddComponent<LocalizedGlyphset>();
    okText->SetLocalizedKey("TRC|GENERIC|Ok");
    okText->SetSecondaryKey("FONT_MAIN");

    // Comes after the widgets because it fills the key holders it finds as soon as it is added.
    panel->AddComponent<UIPanelResolver>();
    // Lets the components start, so that they already listen when the first language is chosen.
    engine.RunFrame();
    auto* noteElement = note->GetComponent<UI::Text>();
    for (const char* code : {"en", "de", "ar"}) {
        manager->ChangeLanguage(code);
        // The generated Arabic table has every key of the English one, so a gap has to be made by
        // merging in an entry without a value.
        if (std::string(code) == "ar") {
            // A translation that is still missing: the English text stands in, left to right.
            manager->AppendLanguageWithTextData(
                "<root><data name=\"TRC|XONE|NoUser\"><value/></data></root>");
            // Refreshes this one element by hand. Choosing Arabic again would read the table anew
            // and lose the merged entry.
            noteText->OnChangeLanguage(*manager);
            EXPECT_EQ(noteElement->GetText(), "Nobody is signed in.");
            EXPECT_FALSE(noteElement->RightToLeft());
            EXPECT_TRUE(title->GetComponent<UI::Text>()->RightToLeft());
            EXPECT_EQ(title->GetComponent<UI::Text>()->Alignment(), E::TextAlign::Right);
            EXPECT_EQ(body->GetComponent<UI::Text>()->Font(), "Comic Neue, Noto Sans Arabic");
        }
        // Compares with the manager's own lookup, so the check holds for each language, including
        // Arabic with its shaping and drawing order.
        EXPECT_EQ(title->GetComponent<UI::Text>()->GetText(),
                  manager->GetTextValue("TRC|GENERIC|MessageboxHeader"));
        // Draws the new texts before the picture is saved; without this frame it would still show
        // the state before the switch.
        engine.RunFrame();
        auto file = std::filesystem::path(BRAKK_BINARY_DIR) / fmt::format("localized-panel-{0}.png", code);
        EXPECT_TRUE(renderer->SaveScreenshot(file));
    }
    // The message after the check is evaluated only when it fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Clears the static roots again for tests that run later in the same process.
    TextResources::SetRoots({});
}
