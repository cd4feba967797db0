// Web Audio, localStorage (the file's bytes in base64), downloads, the file chooser, help, the clock.
#include "web/game/browser.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <cstdlib>

#include "web/game/language.h"

namespace {
constexpr const char* storageKey = "kugelwirr/Highscore.hsf";
}

EM_JS(void, kwPlay, (const char* name), { Module['kw'].play(UTF8ToString(name)); });

// Returns the length read, -1 when nothing is stored, -2 when storage is refused.
EM_JS(int, kwReadStored, (const char* key, unsigned char* out, int capacity), {
    let text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return -2;
    }
    if (text === null) return -1;
    let bytes;
    try { bytes = atob(text); } catch (e) { return 0; }
    const n = Math.min(bytes.length, capacity);
    for (let i = 0; i < n; ++i) HEAPU8[out + i] = bytes.charCodeAt(i);
    return n;
});

EM_JS(int, kwStore, (const char* key, const unsigned char* bytes, int size), {
    let text = "";
    for (let i = 0; i < size; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_ASYNC_JS(void, kwLockTable, (), { await Module['kw'].lockTable(); });
EM_JS(void, kwUnlockTable, (), { Module['kw'].unlockTable(); });

EM_JS(void, kwDownload, (const char* name, const unsigned char* bytes, int size), {
    Module['kw'].download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, kwChooseFile, (int limit), { Module['kw'].chooseFile(limit); });

void playSound(const std::string& resourceName)
{
    kwPlay(resourceName.c_str());
}

std::optional<std::vector<std::uint8_t>> readStoredHighscore(bool& refused)
{
    // More than a table holds, so that a longer value is read as the file's longer content.
    std::vector<std::uint8_t> bytes(4096);
    const int n = kwReadStored(storageKey, bytes.data(), static_cast<int>(bytes.size()));
    refused = n == -2;
    if (n < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

bool storeHighscore(const std::vector<std::uint8_t>& bytes)
{
    return kwStore(storageKey, bytes.data(), static_cast<int>(bytes.size())) == 1;
}

StoredHighscoreLock::StoredHighscoreLock()
{
    kwLockTable();
}

StoredHighscoreLock::~StoredHighscoreLock()
{
    kwUnlockTable();
}

void offerDownload(const std::string& fileName, const std::vector<std::uint8_t>& bytes)
{
    kwDownload(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void chooseFile(std::size_t limit)
{
    kwChooseFile(static_cast<int>(limit));
}

namespace {
emscripten::val helpPage = emscripten::val::null();
}

void openHelpPage()
{
    // One help page: asked again, the browser shows the same one.
    emscripten::val opened = emscripten::val::global("window").call<emscripten::val>(
        "open", helpPageForLanguage(), std::string("kugelwirr-hilfe"));
    if (!opened.isNull() && !opened.isUndefined())
        helpPage = opened;
}

void closeHelpPage()
{
    // A page the game opened may be closed by it, as the desktop tells its help viewer to quit.
    if (!helpPage.isNull() && !helpPage["closed"].as<bool>())
        helpPage.call<void>("close");
    helpPage = emscripten::val::null();
}

double millisecondsNow()
{
    return emscripten_get_now();
}

std::optional<std::string> pageParameter(const std::string& name)
{
    using emscripten::val;
    val params = val::global("URLSearchParams").new_(val::global("location")["search"]);
    val value = params.call<val>("get", name);
    if (value.isNull())
        return std::nullopt;
    return value.as<std::string>();
}
