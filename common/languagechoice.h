// Which language the player reads, chosen from the user's ordered list of languages: the one rule
// the desktop and the browser both follow.
#pragma once

#include <string>
#include <vector>

enum class Language { German, English };

// English when the list names English before German; German otherwise, also for "C" and "POSIX"
// and for a list that names neither. Entries are language tags or locale names: "en-US", "de",
// "en_GB.UTF-8".
Language languageFor(const std::vector<std::string>& languages);
