// The page's language and the lookup in the English catalogue.
#include "web/game/language.h"

#include <emscripten/val.h>

#include <vector>

#include "tools/catalogue/catalogue.h"

namespace {

using emscripten::val;

// Holds the page's language and picks texts, pictures and the help page by it. choosePageLanguage
// has to run before the lookups, which go by German until then. The lookups only read the choice,
// so a text already placed on the page does not follow a later change.
Language chosen = Language::German;

std::vector<std::string> browserLanguages()
{
    std::vector<std::string> languages;
    const val navigator = val::global("navigator");
    const val list = navigator["languages"];
    if (!list.isUndefined() && !list.isNull()) {
        const int count = list["length"].as<int>();
        for (int i = 0; i < count; ++i)
            languages.push_back(list[i].as<std::string>());
    }
    // A browser without the list still names its own language.
    if (languages.empty() && navigator["language"].isString())
        languages.push_back(navigator["language"].as<std::string>());
    return languages;
}

} // namespace

void choosePageLanguage()
{
    chosen = languageFor(browserLanguages());
    val::global("document")["documentElement"].set("lang", std::string(chosen == Language::English ? "en" : "de"));
}

Language pageLanguage()
{
    return chosen;
}

std::string translate(const char* scope, const char* german)
{
    if (chosen != Language::English)
        return german;
    // A null result means the catalogue has no entry for this scope and text, and the German
    // stands in.
    const char* english = englishText(scope, german);
    return english ? english : german;
}

std::string pictureForLanguage(const std::string& bitmapName)
{
    if (chosen != Language::English)
        return bitmapName;
    const std::size_t dot = bitmapName.rfind('.');
    const std::string stem = bitmapName.substr(0, dot) + "_en";
    // The list ends with a null pointer and holds stems without extension: "iggut.bmp" is looked
    // up as "iggut_en", and the extension is put back only on a match.
    for (const char* const* english = englishPictures; *english; ++english)
        if (stem == *english)
            return stem + bitmapName.substr(dot);
    return bitmapName;
}

std::string helpPageForLanguage()
{
    return chosen == Language::English ? "kgwr13_en.html" : "kgwr13.html";
}
