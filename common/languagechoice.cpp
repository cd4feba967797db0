// The choice between German and English from an ordered list of languages.
#include "common/languagechoice.h"

#include <cctype>

namespace {

// The primary language of "en-US" or "en_GB.UTF-8", in lower case; "C" and "POSIX" as they are.
std::string primaryLanguage(const std::string& entry)
{
    const std::string primary = entry.substr(0, entry.find_first_of("-_."));
    if (primary == "C" || primary == "POSIX")
        return primary;
    std::string lower;
    for (const char c : primary)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

Language languageFor(const std::vector<std::string>& languages)
{
    for (const std::string& entry : languages) {
        const std::string language = primaryLanguage(entry);
        if (language == "en")
            return Language::English;
        if (language == "de" || language == "C" || language == "POSIX")
            return Language::German;
    }
    return Language::German;
}
