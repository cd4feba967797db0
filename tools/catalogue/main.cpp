// Turns the English catalogue of the desktop (a Qt Linguist .ts file) into a C++ table for the web
// and the Windows editions, so all read the same translations; with it the names of the English pictures.
// Usage: kugelwirr_catalogue OUTPUT.cpp CATALOGUE.ts [ENGLISH-BITMAP...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// "/path/iggut_en.bmp" -> "iggut_en"
std::string pictureStem(const std::string& path)
{
    // Without a slash or backslash find_last_of gives npos, and npos + 1 wraps to 0, so a bare
    // file name is taken whole.
    const std::string base = path.substr(path.find_last_of("/\\") + 1);
    return base.substr(0, base.rfind('.'));
}

// One finished message of the catalogue. All three texts are UTF-8 with their entities already
// resolved; literal() escapes them again for C++.
struct Entry {
    std::string scope;
    std::string german;
    std::string english;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends a code point as one to four UTF-8 bytes: the lead byte holds the length and the top
// bits, and six bits go into each byte after it. For U+00FC, 0xfc >> 6 is 3 and 0xfc & 0x3f is
// 0x3c, giving C3 BC.
void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// XML character data with its entities resolved.
std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string::npos)
            throw std::runtime_error("unterminated entity in \"" + text + "\"");
        // The name lies between '&' and ';', both left out: "&#xfc;" gives "#xfc", whose digits
        // start at index 2, while those of the decimal "#252" start at index 1.
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X'))
            appendUtf8(out, std::strtoul(name.c_str() + 2, nullptr, 16));
        else if (name.size() > 1 && name[0] == '#')
            appendUtf8(out, std::strtoul(name.c_str() + 1, nullptr, 10));
        else
            throw std::runtime_error("unknown entity &" + name + ";");
        // Continues behind the ';'. What was resolved is not scanned again, so "&amp;lt;" becomes
        // "&lt;" and not "<".
        i = end;
    }
    return out;
}

// The text of the element `tag` (<tag>..</tag>, <tag attributes>..</tag> or <tag/>) in `block`;
// `attributes` receives what its opening tag says besides the name. False when there is none.
bool element(const std::string& block, const std::string& tag, std::string& text, std::string* attributes = nullptr)
{
    std::size_t open = 0;
    for (;;) {
        open = block.find("<" + tag, open);
        if (open == std::string::npos)
            return false;
        // A longer tag may begin with the same letters, so the character behind the name must end
        // it; otherwise the search goes on one character further. At the very end of the block
        // this index reads the string's terminating null, which does not match either.
        const char after = block[open + 1 + tag.size()];
        if (after == '>' || after == ' ' || after == '/')
            break;
        ++open;
    }
    const std::size_t close = block.find('>', open);
    if (close == std::string::npos)
        throw std::runtime_error("unterminated <" + tag + ">");
    const bool empty = block[close - 1] == '/';
    // Keeps the blank before the first attribute and drops the slash of an empty element:
    // <translation type="unfinished"/> gives ' type="unfinished"'.
    if (attributes)
        *attributes = block.substr(open + 1 + tag.size(), close - open - 1 - tag.size() - (empty ? 1 : 0));
    if (empty) {
        text.clear();
        return true;
    }
    // Takes the nearest closing tag, so an element nested in another of the same name would end
    // too early. The text between is treated as plain character data, and markup inside it stays
    // as it is.
    const std::size_t end = block.find("</" + tag + ">", close);
    if (end == std::string::npos)
        throw std::runtime_error("no </" + tag + ">");
    text = unescaped(block.substr(close + 1, end - close - 1));
    return true;
}

// The finished translations; an entry still unfinished, vanished or obsolete keeps its German.
std::vector<Entry> readCatalogue(const std::string& xml)
{
    std::vector<Entry> entries;
    for (std::size_t at = xml.find("<context>"); at != std::string::npos; at = xml.find("<context>", at)) {
        const std::size_t end = xml.find("</context>", at);
        if (end == std::string::npos)
            throw std::runtime_error("no </context>");
        // Cutting out the context, and below it the message, keeps element() from finding a name,
        // source or translation that belongs to a later one.
        const std::string context = xml.substr(at, end - at);
        std::string scope;
        if (!element(context, "name", scope))
            throw std::runtime_error("a context without a name");
        for (std::size_t m = context.find("<message"); m != std::string::npos; m = context.find("<message", m + 1)) {
            const std::size_t mEnd = context.find("</message>", m);
            if (mEnd == std::string::npos)
                throw std::runtime_error("no </message> in " + scope);
            const std::string message = context.substr(m, mEnd - m);
            Entry entry{scope, {}, {}};
            std::string attributes;
            if (!element(message, "source", entry.german) || !element(message, "translation", entry.english, &attributes))
                throw std::runtime_error("a message without source or translation in " + scope);
            // An entry skipped here is missing from the table, so englishText() returns nullptr
            // for it. The type attribute alone decides, whatever its value; an empty translation
            // is skipped even without one.
            if (attributes.find("type=") != std::string::npos || entry.english.empty())
                continue;
            entries.push_back(entry);
        }
        // Moves on to the closing tag, which "<context>" cannot match because of its slash, so the
        // next search finds the following context.
        at = end;
    }
    return entries;
}

// A C++ string literal of UTF-8 bytes; every byte outside plain ASCII as a three-digit octal escape.
std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Quote and backslash would break the literal, and two question marks in a row could begin
        // a trigraph, so these are escaped as well.
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            // Room for the backslash, three digits and the terminating null. An octal escape ends
            // after three digits at most, so a digit that follows in the text stays text: "ü5"
            // becomes \303\2745. A hexadecimal escape would swallow it.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp CATALOGUE.ts [ENGLISH-BITMAP...]\n", argv[0]);
        return 2;
    }
    try {
        // The catalogue is read and checked completely before the output is opened, so a bad
        // catalogue leaves an existing output file untouched.
        const std::vector<Entry> entries = readCatalogue(readFile(argv[2]));
        // The generated file must include the header: a const array at namespace scope is local to
        // its file unless an extern declaration comes first, and the editions could not link to
        // it.
        std::string out = "// The English catalogue and pictures, made by kugelwirr_catalogue from the desktop's catalogue.\n"
                          "#include \"tools/catalogue/catalogue.h\"\n\n"
                          "const CatalogueEntry englishCatalogue[] = {\n";
        for (const Entry& e : entries)
            out += "    {" + literal(e.scope) + ", " + literal(e.german) + ", " + literal(e.english) + "},\n";
        out += "};\nconst std::size_t englishCatalogueSize = " + std::to_string(entries.size()) + ";\n\n";
        out += "const char* const englishPictures[] = {\n";
        for (int i = 3; i < argc; ++i)
            out += "    " + literal(pictureStem(argv[i])) + ",\n";
        // The closing nullptr is how a reader of the list finds its end; it also keeps the array
        // from being empty when no bitmaps are given.
        out += "    nullptr,\n};\n";
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << out;
        if (!file)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.what());
        return 1;
    }
    return 0;
}
