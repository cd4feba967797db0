// The English texts and pictures of the web and Windows editions, made at build time from the desktop's catalogue.
#pragma once

#include <cstddef>

struct CatalogueEntry {
    const char* scope;
    const char* german;
    const char* english;
};

extern const CatalogueEntry englishCatalogue[];
extern const std::size_t englishCatalogueSize;
// The stems of the pictures drawn with English words ("iggut_en"), ended by nullptr.
extern const char* const englishPictures[];
