/*
 * Builds language tables and culture lists as XML text, writes them below a temporary folder and
 * starts an engine whose content and text roots point there. A test normally writes its files
 * first, calls Start() for the manager and then compares texts or looks for log messages. The text
 * roots, the default language and the quitting flag are static and outlive a test, so TearDown()
 * puts them back.
 */
#pragma once
// A language manager over language tables written into a temporary content folder.
#include "engine/assets/AssetDatabase.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"
#include "localization/TextResources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Brakk::Game::Localization;

// Keys and values go into the XML unescaped, so markup in a value becomes part of the document.
// Entries keep their order, and duplicate keys are written twice.
inline std::string Table(std::initializer_list<std::pair<const char*, const char*>> entries,
                         bool withSchema = true) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>";
    // The schema holds an element named "data" and the header below a value of its own; neither is
    // a text entry, so a reader has to tell them from the real ones.
    if (withSchema)
        xml += "<xsd:schema id=\"root\" xmlns:xsd=\"urn:x\"><xsd:element name=\"data\"/></xsd:schema>";
    xml += "<resheader name=\"version\"><value>2.0</value></resheader>";
    for (auto& [key, value] : entries) {
        xml += std::string("<data name=\"") + key + "\">";
        // A null value leaves the value element out, while "" writes an empty one, so both cases
        // can be tested.
        if (value) xml += std::string("<value>") + value + "</value>";
        xml += "</data>";
    }
    return xml + "</root>";
}

// "ar" gives Arabic, N-ar and right-to-left true; another code such as "de" gives Lang-de, N-de
// and false.
inline std::string Cultures(std::initializer_list<const char*> codes) {
    std::string xml = "<LexivoCultureInfoCollection><cultureInfos>";
    for (const char* code : codes) {
        xml += std::string("<CultureInfo><languageCode>") + code + "</languageCode><englishName>" +
               (std::string(code) == "ar" ? "Arabic" : std::string("Lang-") + code) +
               "</englishName><nativeName>N-" + code + "</nativeName><isRightToLeft>" +
               (std::string(code) == "ar" ? "true" : "false") + "</isRightToLeft></CultureInfo>";
    }
    return xml + "</cultureInfos></LexivoCultureInfoCollection>";
}

struct ManagerFixture : ::testing::Test {
    // The process id keeps test programs that run side by side apart. Tests within one process
    // share the path, so the folder has to be removed after each.
    fs::path root = fs::temp_directory_path() / ("brakk-lang-" + std::to_string(::getpid()));
    std::unique_ptr<Brakk::Engine::Engine> engine;
    std::vector<std::string> logged;

    void Write(const std::string& name, const std::string& text) { WriteFile("text/" + name + ".xml", text); }
    // A file of the content folder.
    void WriteFile(const std::string& relative, const std::string& text) {
        // An output stream does not create missing folders. The temporary stream closes at the end
        // of its statement, so the file is complete on return.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    LanguageManager* Start() {
        TextResources::SetRoots({root});
        Brakk::Engine::EngineOptions options{.virtualClock = true};
        options.paths = Brakk::Engine::Paths(root, root / "data");
        engine = std::make_unique<Brakk::Engine::Engine>(options);
        engine->GetLog().SetEcho(false);
        // The sink is added after the engine is built, so messages from its construction are not
        // in the list. It captures the fixture, which therefore has to outlive the engine.
        engine->GetLog().AddSink([this](const Brakk::Engine::LogRecord& r) { logged.push_back(r.text); });
        Brakk::Engine::UseContentScenes(*engine);
        Brakk::Engine::RegisterRenderClasses(*engine);
        RegisterLocalizationTypes(*engine);
        return LanguageManager::Instance();
    }
    // Compares whole messages; a part of one does not match.
    bool Logged(const std::string& text) const {
        return std::find(logged.begin(), logged.end(), text) != logged.end();
    }
    void TearDown() override {
        // The engine goes first, while the message list its sink writes to still exists and before
        // its content folder is deleted.
        engine.reset();
        TextResources::SetRoots({});
        LanguageManager::DefaultLanguage = "en";
        LanguageManager::IsQuitting = false;
        fs::remove_all(root);
    }
};
