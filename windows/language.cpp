// The program's language and the lookup in the English catalogue.
#include "windows/language.h"

#include <windows.h>

#include <vector>

#include "tools/catalogue/catalogue.h"

namespace {

// German until chooseProgramLanguage() has run. translate() reads it at each call, so a text
// fetched earlier stays German.
Language chosen = Language::German;

// The user's interface languages in their order ("en-US", "de-DE"), as Windows ranks them.
std::vector<std::string> interfaceLanguages()
{
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG size = 0;
    // With no buffer the call only reports the size needed, in characters and with the closing
    // nulls: "en-US" and "de-DE" need 5+1+5+1+1 = 13.
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring buffer(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
            // A list of names, each ended by a null, the whole ended by another.
            for (const wchar_t* name = buffer.c_str(); *name; name += lstrlenW(name) + 1)
                languages.push_back(narrow(name));
        }
    }
    // Second source, used when either call above failed or gave no name. If this one fails too,
    // the list stays empty and languageFor() gets it that way.
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
            languages.push_back(narrow(name));
    }
    return languages;
}

} // namespace

void chooseProgramLanguage()
{
    chosen = languageFor(interfaceLanguages());
}

Language programLanguage()
{
    return chosen;
}

std::string translate(const char* scope, const char* german)
{
    // A null text becomes an empty string, because a std::string must not be built from a null
    // pointer.
    if (chosen != Language::English || !german)
        return german ? german : "";
    const char* english = englishText(scope, german);
    return english ? english : german;
}

std::wstring translateWide(const char* scope, const char* german)
{
    return widen(translate(scope, german));
}

// Asks for the length first, then converts. The size is passed explicitly, so no closing null is
// counted: the two bytes of "ü" give a length of 1.
std::wstring widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
    return out;
}

// The way back, with the same two passes. The length counts bytes, not characters: "ü" gives 2, a
// surrogate pair 4.
std::string narrow(const std::wstring& utf16)
{
    if (utf16.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), length, nullptr, nullptr);
    return out;
}
