// The choice between German and English from a browser's or a desktop's ordered languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/languagechoice.h"

namespace {

// Catches English chosen when German comes first or neither is named, German for a user who put
// English first, or a tag whose region, case or encoding hides its language.
TEST(LanguageChoice, EnglishOnlyWhenEnglishComesBeforeGerman)
{
    const struct {
        std::vector<std::string> languages;
        Language expected;
    } cases[] = {
        {{"en-US", "en"}, Language::English},
        {{"en"}, Language::English},
        {{"EN-gb"}, Language::English},
        {{"en_US.UTF-8"}, Language::English},
        {{"en", "de"}, Language::English},
        {{"de", "en"}, Language::German},
        {{"de-DE"}, Language::German},
        {{"fr-FR", "de"}, Language::German},
        {{"fr-FR", "en-US"}, Language::English},
        {{"fr"}, Language::German},
        {{"eng", "deu"}, Language::German},
        {{"C"}, Language::German},
        {{"POSIX", "en"}, Language::German},
        {{}, Language::German},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& tag : c.languages)
            shown += tag + ",";
        EXPECT_EQ(languageFor(c.languages), c.expected) << shown;
    }
}

} // namespace
