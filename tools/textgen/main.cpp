// brakk-textgen OUTDIR SOURCE...
//
// Reads one compact language source per language and writes, into OUTDIR, the language table
// "Language.<code>.xml" of each (an XML resource: schema block, header entries, one data entry a key) and
// the culture list "AvailableCultures.xml" in the order the sources are given.
//
// Source format, one statement a line:
//   # a comment                      (also blank lines)
//   @code ar | @english Arabic | @native <name> | @rtl true
//   KEY = text                       (the text runs to the end of the line; \n is a line break, \\ a
//   backslash)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns one compact text source per language into an XML string table, and all of them together
// into a list of cultures. Read checks a source and fills a Language with decoded text, Table
// turns that into XML, escaping it on the way out, and WriteIfChanged stores the result. All
// sources are read before any file is written, so one bad source stops the whole output, while the
// mistakes in the others are still reported.
struct Language {
    std::string code, english, native;
    bool rightToLeft = false;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The carriage return is in the set because getline may leave it at the end of a CRLF line. Text
// of nothing but blanks returns early, as substr would throw on npos.
std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Uses up a backslash together with the character after it, so \\n gives a backslash and the
// letter n, not a line break. Sets ok to false on an unknown escape or a lone backslash at the
// end, but never to true, so the caller has to start with true.
std::string Unescape(const std::string& s, bool& ok) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) {
            ok = false;
            break;
        }
        if (s[i] == 'n') {
            out += '\n';
        } else if (s[i] == '\\') {
            out += '\\';
        } else {
            ok = false;
        }
    }
    return out;
}

// Each character is replaced once, so the & of a new entity is not escaped again: a<b&c becomes
// a&lt;b&amp;c. The double quote is covered because Table puts keys into a quoted attribute.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Goes on after a bad line so that one run reports all the mistakes it finds in the source. After
// false the language may be filled only in part.
bool Read(const std::filesystem::path& file, Language& language) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file.string() << ": cannot open\n";
        return false;
    }
    std::map<std::string, int> seen;
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        std::string text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        auto where = [&] { return file.string() + ":" + std::to_string(number) + ": "; };
        if (text[0] == '@') {
            auto space = text.find(' ');
            // For "@rtl true" the space is at index 4, so three characters from index 1 give rtl.
            // Without a space the rest of the line is the name and the value is empty.
            std::string name = text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            std::string value = space == std::string::npos ? "" : Trim(text.substr(space + 1));
            if (name == "code")
                language.code = value;
            else if (name == "english")
                language.english = value;
            else if (name == "native")
                language.native = value;
            else if (name == "rtl")
                language.rightToLeft = value == "true";
            else {
                std::cerr << where() << "unknown statement @" << name << "\n";
                ok = false;
            }
            continue;
        }
        // The first " = " divides the line, so "A = b = c" has the key A and the text "b = c".
        // Both spaces are required, and as the line is already trimmed, a key with no text after
        // the sign is refused.
        auto equals = text.find(" = ");
        if (equals == std::string::npos) {
            std::cerr << where() << "expected 'KEY = text'\n";
            ok = false;
            continue;
        }
        std::string key = Trim(text.substr(0, equals));
        bool valid = true;
        std::string value = Unescape(text.substr(equals + 3), valid);
        if (!valid) {
            std::cerr << where() << "bad escape (only \\n and \\\\ exist)\n";
            ok = false;
        }
        if (auto it = seen.find(key); it != seen.end()) {
            std::cerr << where() << "the key '" << key << "' was given before, on line " << it->second
                      << "\n";
            ok = false;
            continue;
        }
        seen[key] = number;
        language.entries.emplace_back(key, value);
    }
    // Checked after the last line because the @ statements may stand anywhere in the source.
    if (language.code.empty() || language.english.empty() || language.native.empty()) {
        std::cerr << file.string() << ": needs @code, @english and @native\n";
        ok = false;
    }
    return ok;
}

bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    std::ifstream old(file, std::ios::binary);
    std::ostringstream current;
    current << old.rdbuf();
    // An unchanged file is left alone and keeps its time stamp. A file that does not exist leaves
    // old in a failed state, so it is written.
    if (old && current.str() == text) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string Table(const Language& language) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
        << "  <xsd:schema id=\"root\" xmlns=\"\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        << "    <xsd:element name=\"root\"><xsd:complexType><xsd:choice maxOccurs=\"unbounded\">\n"
        << "      <xsd:element name=\"data\"><xsd:complexType><xsd:sequence>\n"
        << "        <xsd:element name=\"value\" type=\"xsd:string\" minOccurs=\"0\"/>\n"
        << "      </xsd:sequence><xsd:attribute name=\"name\" "
           "type=\"xsd:string\"/></xsd:complexType></xsd:element>\n"
        << "    </xsd:choice></xsd:complexType></xsd:element>\n"
        << "  </xsd:schema>\n"
        << "  <resheader name=\"resmimetype\"><value>text/microsoft-resx</value></resheader>\n"
        << "  <resheader name=\"version\"><value>2.0</value></resheader>\n";
    for (auto& [key, value] : language.entries) {
        xml << "  <data name=\"" << Escape(key) << "\" xml:space=\"preserve\"><value>" << Escape(value)
            << "</value></data>\n";
    }
    xml << "</root>\n";
    return xml.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: brakk-textgen OUTDIR SOURCE...\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<Language> languages;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        Language language;
        // Read stands in front of && so that it runs for each source; with ok first, a mistake in
        // one would skip the reading of the rest.
        ok = Read(argv[i], language) && ok;
        languages.push_back(std::move(language));
    }
    if (!ok) return 1;
    std::ostringstream cultures;
    cultures << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LexivoCultureInfoCollection>\n  "
                "<version>4</version>\n"
             << "  <cultureInfos>\n";
    for (auto& language : languages) {
        cultures << "    <CultureInfo>\n      <languageCode>" << Escape(language.code) << "</languageCode>\n"
                 << "      <englishName>" << Escape(language.english) << "</englishName>\n"
                 << "      <nativeName>" << Escape(language.native) << "</nativeName>\n"
                 << "      <isRightToLeft>" << (language.rightToLeft ? "true" : "false")
                 << "</isRightToLeft>\n"
                 << "    </CultureInfo>\n";
        // A table that cannot be written ends the run before the culture list is touched; tables
        // written earlier in the loop stay.
        if (!WriteIfChanged(out / ("Language." + language.code + ".xml"), Table(language))) return 1;
    }
    cultures << "  </cultureInfos>\n</LexivoCultureInfoCollection>\n";
    return WriteIfChanged(out / "AvailableCultures.xml", cultures.str()) ? 0 : 1;
}
