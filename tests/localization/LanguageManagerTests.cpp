/*
 * Drives the language manager through its whole life: choosing the first language, switching,
 * falling back, reading ahead and quitting, and checks the culture list, table parser and key
 * builders it rests on. The usual path is to write a culture list and tables, call Start, switch
 * with ChangeLanguage and then compare lookups, event counts and logged lines. Files count as they
 * are when a language is loaded, so a test that rewrites one has to change language again to see
 * it. The text roots and the manager's static members belong to the process and outlast a single
 * manager, which is why some tests set or clear them by hand.
 */
#include "ManagerFixture.h"
#include "engine/scene/Engine.h"
#include "engine/text/ArabicShaping.h"
#include "localization/Cultures.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedKeys.h"
#include "localization/TextResources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Brakk::Game::Localization;

// The default language wins over the order of the list: "de" comes first here, yet the manager
// starts in "en". That first table then serves as the fallback once "de" is current.
TEST_F(ManagerFixture, StartsInTheDefaultLanguageAndFallsBack) {
    Write("AvailableCultures", Cultures({"de", "en"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}, {"GENERIC|Only", "only English"}}));
    Write("Language.de", Table({{"GENERIC|Ready", "Bereit"}, {"GENERIC|Empty", nullptr}}));
    LanguageManager* manager = Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetNode().Name(), "LanguageManager");
    EXPECT_EQ(LanguageManager::Instance(), manager);
    EXPECT_EQ(manager->LoadedLanguage(), "en");

    int events = 0;
    // Added after Start, so the first load is not counted and the one event below belongs to the
    // switch to "de".
    manager->OnChangeLanguage.Add(manager, 1, [&](LanguageManager&) { ++events; });
    manager->ChangeLanguage("de");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Bereit");
    // A plain lookup stays in the current table. Only the second argument lets it go on to the
    // fallback, which is why the same key gives a text on the next line.
    EXPECT_EQ(manager->GetTextValue("GENERIC|Only"), std::nullopt);
    EXPECT_EQ(manager->GetTextValue("GENERIC|Only", true), "only English");
    // An entry without text still exists, so the plain lookup gives an empty string and not
    // nullopt.
    EXPECT_EQ(manager->GetTextValue("GENERIC|Empty"), "");
    // With the fallback allowed, an empty entry counts as untranslated. English has no such key
    // either, so nothing is left to show.
    EXPECT_EQ(manager->GetTextValue("GENERIC|Empty", true), std::nullopt);
    EXPECT_TRUE(manager->HasKey("GENERIC|Empty"));
    // Culture codes are compared without regard to case.
    EXPECT_TRUE(manager->IsCultureSupported("En"));

    // A code without a table: logged, nothing changes, no event.
    manager->ChangeLanguage("fr");
    EXPECT_TRUE(Logged("Failed to load language: fr"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager->LoadedLanguage(), "de");
}

// A language loaded again from the same text keeps its table without reading it anew; a changed file or
// entries merged in since make it read again, and the fallback taken from the current table stays apart.
TEST_F(ManagerFixture, LoadingTheSameLanguageAgainGivesTheFileAsItIsNow) {
    Write("AvailableCultures", Cultures({"en", "de"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}}));
    Write("Language.de", Table({{"GENERIC|Ready", "Bereit"}}));
    LanguageManager* manager = Start();
    ASSERT_NE(manager, nullptr);
    // Merged entries go into the current table alone. Both tables came from Language.en at this
    // point, so the fallback check below shows that they are separate.
    manager->AppendLanguageWithTextData(Table({{"GENERIC|Extra", "merged"}}));
    EXPECT_EQ(manager->GetTextValue("GENERIC|Extra"), "merged");
    EXPECT_EQ(manager->GetFallbackTextValue("GENERIC|Extra"), std::nullopt);
    // The merge changed the table in memory, so loading "en" again has to go back to the file, and
    // the merged entry is gone.
    manager->ChangeLanguage("en");
    EXPECT_EQ(manager->GetTextValue("GENERIC|Extra"), std::nullopt);

    int events = 0;
    manager->OnChangeLanguage.Add(manager, 1, [&](LanguageManager&) { ++events; });
    // The event is raised even when the language and its text are unchanged, so listeners can rely
    // on it as a signal to refresh.
    manager->ChangeLanguage("en");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Ready");
    Write("Language.en", Table({{"GENERIC|Ready", "Set"}}));
    manager->ChangeLanguage("en");
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Set");
    // The fallback keeps the text it was given at the start. The rewritten file reaches only the
    // current table, so the two now differ: "Set" against "Ready".
    EXPECT_EQ(manager->GetFallbackTextValue("GENERIC|Ready"), "Ready");
    manager->ChangeLanguage("de");
    // The table comes from the text passed in, not from Language.de, which still says "Bereit".
    manager->ChangeLanguageWithData(Table({{"GENERIC|Ready", "Fertig"}}), "de");
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Fertig");
    EXPECT_EQ(manager->LoadedLanguage(), "de");
    // Four loads since the listener was added: "en" unchanged, "en" rewritten, "de" from its file
    // and "de" from the passed text.
    EXPECT_EQ(events, 4);
}

// The default language's table read ahead on a worker is the one the manager starts with, its problems
// logged then; a read ahead of a file changed since is not taken for the file as it is now.
TEST_F(ManagerFixture, ALanguageReadAheadIsTakenOnlyForTheTextItWasReadFrom) {
    Write("AvailableCultures", Cultures({"en", "de"}));
    // The unknown type makes parsing log one problem, which serves below to count how often that
    // problem is reported.
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}, {"[type=BOGUS]Odd", "x"}}));
    Write("Language.de", Table({{"GENERIC|Ready", "Bereit"}}));
    // Set by hand because the read ahead needs the content root before there is a manager.
    TextResources::SetRoots({root});
    LanguageManager::ReadAhead();
    LanguageManager* manager = Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LoadedLanguage(), "en");
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Ready");
    // An entry whose type is unknown is not dropped. It stays under its full key, with the
    // bracketed prefix still in front.
    EXPECT_TRUE(manager->HasKey("[type=BOGUS]Odd"));
    // Exactly one line is expected: none would mean the read ahead swallowed the problem, two that
    // it was reported both by the read ahead and by the manager taking the table.
    EXPECT_EQ(
        std::count(logged.begin(), logged.end(),
                   "LocalizedObject: ERROR IN SYNTAX of key:[type=BOGUS]Odd, setting object type to STRING"),
        1);

    manager->ChangeLanguage("de");
    // This reads the default language "en" again while "de" is current, so a table for "en" may be
    // waiting when the file changes on the next line.
    LanguageManager::ReadAhead();
    Write("Language.en", Table({{"GENERIC|Ready", "Set"}}));
    manager->ChangeLanguage("en");
    // The result must not depend on whether the worker got to the file before or after it was
    // rewritten. The text now on disk decides.
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Set");
    // The new file no longer has this key, so finding it would mean that the older table had been
    // used.
    EXPECT_FALSE(manager->HasKey("[type=BOGUS]Odd"));
}

// Runs two games one after the other in one process, to show that the static state of the first
// does not keep the second from getting its own manager.
TEST_F(ManagerFixture, EachGameOfTheProcessKeepsItsManagerAcrossSceneLoads) {
    Write("AvailableCultures", Cultures({"en"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}}));
    for (int game = 0; game < 2; ++game) {
        LanguageManager* manager = Start();
        ASSERT_NE(manager, nullptr);
        // The manager's node sits in the scene that survives loads, so a change of scene does not
        // take the manager with it.
        EXPECT_EQ(manager->GetNode().GetScene(), engine->Scenes().SurvivorScene()) << "game " << game;
        // The game quits as an application does; the flag that keeps its manager from coming back
        // while it goes ends with it.
        engine->RunFrame();
        engine->Quit();
        EXPECT_TRUE(LanguageManager::IsQuitting) << "game " << game;
        // Destroying the engine ends the game. The pointer is empty from here until Start provides
        // the next engine in the second round.
        engine.reset();
        EXPECT_FALSE(LanguageManager::IsQuitting) << "game " << game;
    }
}

// Covers both mismatches between list and files: a default language that has neither a listing nor
// a table, and a table whose code is not listed.
TEST_F(ManagerFixture, FirstListedLanguageWhenTheDefaultIsMissing) {
    Write("AvailableCultures", Cultures({"de"}));
    Write("Language.de", Table({{"GENERIC|Ready", "Bereit"}}));
    Write("Language.xx", Table({{"GENERIC|Ready", "?"}}));
    LanguageManager* manager = Start();
    EXPECT_EQ(manager->LoadedLanguage(), "de");
    // The static default itself moves to the language that was found, so later fallbacks use "de"
    // and do not look for "en" again.
    EXPECT_EQ(LanguageManager::DefaultLanguage, "de");
    EXPECT_TRUE(Logged("Failed to load fallback language: en"));

    // A table that exists for a code the list lacks: logged, kept, but the event is raised.
    int events = 0;
    manager->OnChangeLanguage.Add(manager, 1, [&](LanguageManager&) { ++events; });
    manager->ChangeLanguage("xx");
    EXPECT_TRUE(
        Logged("Failed to load language with ISO-639 code: xx. Unable to find a corresponding "
               "LexivoCultureInfo"));
    // This differs from a code without any table, which raises no event at all. Here the table was
    // found and only its culture is unknown.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Bereit");
}

TEST_F(ManagerFixture, LanguageCodesResolveOnlyInsideTheContentFolder) {
    Write("AvailableCultures", Cultures({"en"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}}));
    // A table planted outside the text folder must not be reachable through a crafted code.
    std::ofstream(root / "Language.x.xml") << Table({{"GENERIC|Ready", "planted"}});
    LanguageManager* manager = Start();
    // A table is named "Language." plus its code, so "/../../Language.x" gives
    // "Language./../../Language.x". Once the dots are resolved, that would name the planted file
    // one level above the text folder.
    for (const char* code : {"../Language.x", "/../../Language.x", "en/../../Language.x"}) {
        manager->ChangeLanguage(code);
        // A refused code acts like a missing table: the language loaded before stays in use.
        EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "Ready") << code;
    }
    // The resource loader refuses such a name by itself, so the rule does not rest on the manager
    // alone.
    EXPECT_FALSE(TextResources::Load("../Language.x"));
}

TEST_F(ManagerFixture, ReadsTypedEntriesAndOverrides) {
    Write("AvailableCultures", Cultures({"en", "de"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready"}}));
    // A known type in brackets is cut from the key: "[type=AUDIO]Jingle" is stored as "Jingle"
    // with the type Audio. SPRITE is no known type, so that entry keeps its whole key and becomes
    // a string.
    Write("Language.de", Table({{"[type=GLYFFONT_ASSET]TitleFont", "x"},
                                {"[type=AUDIO]Jingle", "override=en"},
                                {"[type=SPRITE]Odd", "kept"},
                                {"Twice", "first"},
                                {"Values", nullptr}}));
    LanguageManager* manager = Start();
    manager->ChangeLanguage("de");
    EXPECT_EQ(manager->LanguageDatabase().at("Jingle").objectType, LocalizedObjectType::Audio);
    // The value "override=en" is an instruction and not a text: it marks the entry as taking its
    // asset from another language.
    EXPECT_TRUE(manager->LanguageDatabase().at("Jingle").OverrideLocalizedObject());
    EXPECT_EQ(manager->LanguageDatabase().at("[type=SPRITE]Odd").objectType, LocalizedObjectType::String);
    EXPECT_TRUE(
        Logged("LocalizedObject: ERROR IN SYNTAX of key:[type=SPRITE]Odd, setting object type to STRING"));

    // Two edge cases of the format: with repeated values the last one wins, and a data element
    // without a value still makes an entry, with empty text.
    auto table = LanguageDataHandler::ParseResource(
        "<root><data name=\"a\"><value>1</value><value>2</value></data><data name=\"b\"/></root>");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a").textValue, "2");
    EXPECT_EQ(table->at("b").textValue, "");
    LanguageDataHandler handler;
    handler.loadedValuesDictionary = *table;
    (*table)["c"].objectType = LocalizedObjectType::Audio;
    (*table)["c"].SetOverrideLocalizedObject(true);
    (*table)["c"].SetOverrideObjectLanguageCode("en");
    handler.loadedValuesDictionary = *table;
    handler.loadedCultureInfo = LexivoCultureInfo{"de", "German", "Deutsch", false};
    // The override code replaces the loaded culture in the path, so the folder is "en" although
    // "de" is loaded. The path is language, type folder and key, without a file extension.
    EXPECT_EQ(handler.GetAssetPath("c", LocalizedObjectType::Audio), "en/AudioFiles/c");
}

TEST_F(ManagerFixture, TypedEntriesLoadTheirAssetsFromTheLanguageFolders) {
    Write("AvailableCultures", Cultures({"en", "de"}));
    Write("Language.en", Table({{"[type=GLYFFONT_ASSET]TitleFont", ""}, {"[type=TEXTURE]Sign", ""}}));
    // These entries cover an asset of the language itself, one borrowed from English, one that
    // only German has, one without a file and one whose key climbs out of the folders.
    Write("Language.de", Table({{"[type=GLYFFONT_ASSET]TitleFont", ""},
                                {"[type=TEXTURE]Sign", "override=en"},
                                {"[type=TEXT_ASSET]Credits", ""},
                                {"[type=GLYFFONT_ASSET]NoFile", ""},
                                {"[type=TEXT_ASSET]../../../../brakk-planted", ""}}));
    // Builds the smallest font asset that has a size as well as a family, so both can be checked
    // after loading.
    auto font = [](const char* family) {
        return std::string("class: Brakk.Game.Localization.FontAsset\nfamily: ") + family + "\nsize: 40\n";
    };
    WriteFile("text/en/GlyfFontAssets/TitleFont.yaml", font("Comic Neue"));
    WriteFile("text/de/GlyfFontAssets/TitleFont.yaml", font("Noto Sans"));
    WriteFile("text/en/Textures/Sign.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\"><rect width=\"4\" "
              "height=\"2\"/></svg>");
    WriteFile("text/de/TextAssets/Credits.txt", "Danke");
    // A file beside the content folder must not be reachable through a crafted key.
    std::ofstream(root.parent_path() / "brakk-planted.txt") << "planted";
    LanguageManager* manager = Start();
    manager->ChangeLanguage("de");

    ASSERT_TRUE(manager->GetGlyfFontAsset("TitleFont"));
    EXPECT_EQ(manager->GetGlyfFontAsset("TitleFont")->Family(), "Noto Sans");
    // The fallback asset comes from the English folder although German has its own font under the
    // same key.
    EXPECT_EQ(manager->GetFallbackGlyfFontAsset("TitleFont")->Family(), "Comic Neue");
    EXPECT_EQ(manager->GetFallbackGlyfFontAsset("TitleFont")->Size(), 40);
    auto sign = manager->GetSprite("Sign");  // the German entry takes the English picture
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->AssetPath(), "text/en/Textures/Sign.svg");
    // Sprite and texture lookups of one key give the same object, not two loads of the same
    // picture.
    EXPECT_EQ(manager->GetTexture("Sign"), sign);
    ASSERT_TRUE(manager->GetTextAsset("Credits"));
    EXPECT_EQ(manager->GetTextAsset("Credits")->Text(), "Danke");
    // The fallback lookup asks the English table, which has no Credits entry. It does not turn to
    // the current language instead.
    EXPECT_EQ(manager->GetFallbackTextAsset("Credits"), nullptr);
    // An entry whose file is missing and a key that does not exist both give null, so callers have
    // one case to handle.
    EXPECT_EQ(manager->GetGlyfFontAsset("NoFile"), nullptr);
    EXPECT_EQ(manager->GetGlyfFontAsset("NoSuchKey"), nullptr);
    // From text/de/TextAssets the four steps up lead to text/de, text, the root and then the
    // root's parent, where the planted file lies.
    EXPECT_EQ(manager->GetTextAsset("../../../../brakk-planted"), nullptr);
    // The file lies beside the content root and not in it, so the test removes it itself.
    fs::remove(root.parent_path() / "brakk-planted.txt");
}

TEST_F(ManagerFixture, ArabicTextsAreShapedAndOrderedFallbackTextsReadAsWritten) {
    Write("AvailableCultures", Cultures({"en", "ar"}));
    Write("Language.en", Table({{"GENERIC|Ready", "Ready (2 of 3)"}, {"GENERIC|Only", "only English"}}));
    Write("Language.ar", Table({{"GENERIC|Ready", "جاهز 2"}}));
    LanguageManager* manager = Start();
    manager->ChangeLanguage("ar");
    EXPECT_TRUE(manager->ShouldApplyArabicLigatures());
    // Shaping has to come before reordering, because a letter's form depends on its neighbours in
    // reading order.
    std::string expected = Brakk::Engine::ToVisualOrder(Brakk::Engine::ApplyArabicShaping("جاهز 2"));
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), expected);
    // The Arabic-Indic digit takes two bytes in UTF-8, hence a prefix of length 2 for one
    // character.
    EXPECT_EQ(expected.substr(0, 2), "\u0662");  // the number, drawn leftmost
    // Fallback texts are shaped (their digits too) but stay in reading order, so they read correctly when
    // laid out left to right.
    EXPECT_EQ(manager->GetFallbackTextValue("GENERIC|Ready"), "Ready (\u0662 of \u0663)");
    // A fallback text reached through the flag is not put into drawing order either, or the
    // English would come out backwards.
    EXPECT_EQ(manager->GetTextValue("GENERIC|Only", true), "only English");

    // A name that is shown already goes in as it is, where its placeholder lands in the drawing order:
    // the right of the sentence, which is read from there.
    const std::string name = Brakk::Engine::ToVisualOrder(Brakk::Engine::ApplyArabicShaping("صلصة حارة"));
    // The table in memory has no "GENERIC|Wanted" yet, so the file is written anew and the
    // language loaded once more.
    Write("Language.ar", Table({{"GENERIC|Ready", "جاهز 2"}, {"GENERIC|Wanted", "{0} مطلوب"}}));
    manager->ChangeLanguage("ar");
    // The placeholder stands first in reading order, so it ends up last in the drawn string. The
    // name is already in drawing order and must not be reordered again, which would turn it back.
    EXPECT_EQ(manager->GetTextValueWithShown("GENERIC|Wanted", {name}),
              Brakk::Engine::ToVisualOrder(Brakk::Engine::ApplyArabicShaping("مطلوب")) + " " + name);

    // Takes effect without a reload: the table holds the texts as written, and shaping happens at
    // each lookup.
    manager->EnableAutoLigatures = false;
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), "جاهز 2");
    // Authoring tools read any language on the spot, shaped as it is shown.
    EXPECT_EQ(LanguageManager::GetTextValueInEditor("GENERIC|Ready", "ar"), expected);
    EXPECT_EQ(LanguageManager::GetTextValueInEditor("GENERIC|Ready", "en"), "Ready (2 of 3)");
    EXPECT_EQ(LanguageManager::GetTextValueInEditor("GENERIC|Nowhere", "en"), std::nullopt);
}

// Nothing is written before Start, so there is no culture list. The manager must still exist and
// answer lookups with nothing instead of failing.
TEST_F(ManagerFixture, NoCultureListLeavesAnEmptyManager) {
    LanguageManager* manager = Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Logged("Could not load available languages! No such file!"));
    EXPECT_EQ(manager->GetTextValue("GENERIC|Ready"), std::nullopt);
    EXPECT_FALSE(manager->IsCultureSupported("en"));
    EXPECT_TRUE(Logged("LanguageManager is not initialized properly!"));
    EXPECT_EQ(manager->GetSupportedLanguages(), nullptr);
    // Asking for the instance can bring a manager into being. The flag stops that, so the last
    // check sees null and not a fresh manager.
    LanguageManager::IsQuitting = true;
    engine->Destroy(&manager->GetNode());
    engine->RunFrame();
    EXPECT_FALSE(LanguageManager::HasInstance());
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

// The right-to-left flag reads as an XML boolean, white space around it included; absent is false.
TEST(Cultures, TheRightToLeftFlagIsAnXmlBoolean) {
    // An XML boolean may be written as true, false, 1 or 0. The last two cases are an element
    // holding only blanks and no element at all.
    const std::pair<const char*, bool> cases[] = {
        {"<isRightToLeft>true</isRightToLeft>", true},
        {"<isRightToLeft>\n  true\n</isRightToLeft>", true},
        {"<isRightToLeft> 1 </isRightToLeft>", true},
        {"<isRightToLeft>false</isRightToLeft>", false},
        {"<isRightToLeft>\t0\t</isRightToLeft>", false},
        {"<isRightToLeft>   </isRightToLeft>", false},
        {"", false},
    };
    for (const auto& [flag, expected] : cases) {
        auto cultures = LexivoCultureInfoCollection::Parse(
            std::string("<root><CultureInfo><languageCode>ar</languageCode><englishName>Arabic</englishName>"
                        "<nativeName>x</nativeName>") +
            flag + "</CultureInfo></root>");
        ASSERT_TRUE(cultures) << flag;
        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(cultures->cultureInfos.size(), 1u) << flag;
        EXPECT_EQ(cultures->cultureInfos[0].isRightToLeft, expected) << flag;
    }
}

TEST(GeneratedTables, EveryLanguageHasEveryKeyOfTheFallback) {
    // Reads the tables produced by the build instead of ones written by a test, so a key forgotten
    // in a translation shows up here.
    TextResources::SetRoots({BRAKK_GENERATED_TEXT});
    auto cultures = LanguageManager::GetAvailableLanguageCultures();
    ASSERT_TRUE(cultures);
    std::vector<std::string> codes;
    for (auto& c : cultures->cultureInfos) codes.push_back(c.languageCode);
    // The order counts too: the next line expects Arabic at index 2.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "ar"}));
    EXPECT_TRUE(cultures->cultureInfos[2].isRightToLeft);
    auto english = LanguageDataHandler::ParseResource(*TextResources::Load("Language.en"));
    ASSERT_TRUE(english);
    for (auto& code : codes) {
        auto table = LanguageDataHandler::ParseResource(*TextResources::Load("Language." + code));
        ASSERT_TRUE(table) << code;
        // The check runs one way. A key that only a translation has passes, and so does an entry
        // with empty text, since only the key's presence is counted.
        for (auto& [key, entry] : *english) {
            EXPECT_TRUE(table->count(key)) << code << " lacks " << key;
        }
    }
    // The roots are static, so they are cleared to keep tests that run later in this process from
    // finding the generated tables.
    TextResources::SetRoots({});
}

TEST(LocalizedKeys, Builders) {
    using K = LocalizedKeyProvider;
    // Empty parts are left out together with their separator, so no "||" appears in the key.
    EXPECT_EQ(K::BuildKey({"GENERIC", "", "STRING", "mb_ok"}), "GENERIC|STRING|mb_ok");
    EXPECT_EQ(K::BuildKey({"", ""}), "");
    // Only the level name is put in capitals; "floor" keeps its case.
    EXPECT_EQ(K::ToLevelKey("sofa", {"NAME", "floor"}), "SOFA|NAME|floor");
    EXPECT_EQ(K::ToKey(GenericNames::TextCategory::LevelStart), "LEVELSTART");
    EXPECT_EQ(K::ToTutorialKey("Sneak", true), "TUTORIAL|Sneak|ALT");
    // The alternative mark goes last, after "Descr" or "Title", and not straight after the
    // tutorial's name.
    EXPECT_EQ(K::ToTutorialDescriptionKey("Sneak", true), "TUTORIAL|Sneak|Descr|ALT");
    EXPECT_EQ(K::ToTutorialTitleKey("Sneak", true), "TUTORIAL|Sneak|Title|ALT");
    EXPECT_EQ(K::ToHintIconKey("use"), "GENERIC|HINTICON|use");
    EXPECT_EQ(K::ToAlternativeKey({"UI", "Pause"}), "UI|Pause|ALT");
    EXPECT_EQ(K::ToGenericKey({"GAMEOVER", "bonus"}), "GENERIC|GAMEOVER|bonus");
    // Tags move as whole pieces and the two bytes of "ß" stay together. Turning the string round
    // byte by byte would break both.
    EXPECT_EQ(StringExtensions::Reverse("a<b>ß</b>c"), "c</b>ß<b>a");
}
