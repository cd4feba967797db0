// Filling the numbers into the game's texts.
#include "engine/texts.h"

std::string gameText(const Translator& translate, const char* german, int number)
{
    return fillIn(translate ? translate(german) : std::string(german), {std::to_string(number)});
}

std::string fillIn(std::string text, const std::vector<std::string>& values)
{
    // One pass from left to right, so a value that itself holds "%2" stays as it is.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
            out += values[static_cast<std::size_t>(text[i + 1] - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
