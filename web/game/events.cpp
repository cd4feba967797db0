// Waiting for the page's next event through Asyncify: the game's C++ stack sleeps while the browser runs.
#include "web/game/events.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "web/game/browser.h"

EM_ASYNC_JS(char*, kwNextEvent, (int ms), {
    const fields = await Module['kw'].next(ms);
    const size = lengthBytesUTF8(fields) + 1;
    const text = _malloc(size);
    stringToUTF8(fields, text, size);
    return text;
});

EM_ASYNC_JS(void, kwNextFrame, (), {
    await new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0)));
});

namespace {

void (*ratioHandler)() = nullptr;

// A file's bytes travel through the queue's text as two hex digits each.
std::string fromHex(const std::string& hex)
{
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1]));
    return bytes;
}

} // namespace

void nextFrame()
{
    kwNextFrame();
}

void listenToPage(const std::vector<std::string>& shortcutKeys, const std::vector<std::string>& boardKeys)
{
    using emscripten::val;
    const auto list = [](const std::vector<std::string>& names) {
        val array = val::array();
        for (const std::string& name : names)
            array.call<void>("push", name);
        return array;
    };
    val keys = val::object();
    keys.set("shortcuts", list(shortcutKeys));
    keys.set("board", list(boardKeys));
    val::module_property("kw").call<void>("listen", keys);
}

void closeMenus()
{
    emscripten::val::module_property("kw").call<void>("closeMenus");
}

void onPixelRatioChange(void (*handler)())
{
    ratioHandler = handler;
}

PageEvent nextEvent(int ms)
{
    const double until = emscripten_get_now() + ms;
    std::string line;
    for (;;) {
        char* raw = kwNextEvent(ms);
        line = raw;
        std::free(raw);
        // A change of the pixel ratio is the page's own business: redrawn here. And while the game
        // waits, the page has it make the sounds one at a time in its idle moments. The wait goes
        // on after either for what is left of it.
        if (line == "ratio") {
            if (ratioHandler)
                ratioHandler();
        } else if (line.rfind("sound\t", 0) == 0) {
            makeSound(line.substr(6));
        } else {
            break;
        }
        if (ms >= 0)
            ms = std::max(0, static_cast<int>(until - emscripten_get_now() + 0.999));
    }
    // Split by hand: a string stream would bring the whole of iostreams and locales into the page.
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t tab = std::min(line.find('\t', start), line.size());
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    auto number = [&](std::size_t i) { return std::atoi(field(i).c_str()); };

    PageEvent event;
    const std::string kind = field(0);
    if (kind == "move" || kind == "up") {
        event.kind = kind == "move" ? PageEvent::Kind::Move : PageEvent::Kind::Release;
        event.control = field(1);
        event.button = number(2);
        event.x = number(3);
        event.y = number(4);
    } else if (kind == "touch") {
        event.kind = PageEvent::Kind::Touch;
        event.text = field(1);
        event.control = field(2);
        event.x = number(3);
        event.y = number(4);
    } else if (kind == "key") {
        event.kind = PageEvent::Kind::Key;
        event.text = field(1);
    } else if (kind == "command") {
        event.kind = PageEvent::Kind::Command;
        event.text = field(1);
    } else if (kind == "answer") {
        event.kind = PageEvent::Kind::Answer;
        event.text = field(1);
    } else if (kind == "edit") {
        event.kind = PageEvent::Kind::Edit;
        event.control = field(1);
    } else if (kind == "board") {
        event.kind = PageEvent::Kind::BoardKey;
        event.text = field(1);
        event.modified = field(2) == "1";
        event.autoRepeat = field(3) == "1";
    } else if (kind == "file") {
        event.kind = PageEvent::Kind::File;
        event.text = field(1);
        event.bytes = fromHex(field(2));
    }
    return event;
}
