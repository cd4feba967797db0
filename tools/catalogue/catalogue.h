// The English texts and pictures of the web and Windows editions, made at build time from the desktop's catalogue.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

struct CatalogueEntry {
    const char* scope;
    const char* german;
    const char* english;
};

extern const CatalogueEntry englishCatalogue[];
extern const std::size_t englishCatalogueSize;
// The stems of the pictures drawn with English words ("iggut_en"), ended by nullptr.
extern const char* const englishPictures[];

// The English text of `german` under `scope`; nullptr where the catalogue holds none.
inline const char* englishText(const char* scope, const char* german)
{
    static const auto texts = [] {
        std::map<std::pair<std::string, std::string>, const char*> map;
        for (std::size_t i = 0; i < englishCatalogueSize; ++i)
            map.emplace(std::make_pair(englishCatalogue[i].scope, englishCatalogue[i].german), englishCatalogue[i].english);
        return map;
    }();
    const auto found = texts.find({scope, german});
    return found == texts.end() ? nullptr : found->second;
}
