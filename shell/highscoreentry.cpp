// The highscore entry of every edition.
#include "shell/highscoreentry.h"

#include "shell/frontend.h"

namespace {

constexpr std::size_t maxQuestionLength = 255; // in UTF-16 units, as the desktop counts

std::string translated(const ShellTranslator& translate, const char* scope, const char* german)
{
    return translate ? translate(scope, german) : std::string(german);
}

} // namespace

// Walks the text character by character, counting UTF-16 units in `used` and bytes in `at`, and
// keeps the bytes before the first character that no longer fits.
std::string cutUtf16(std::string_view text, std::size_t units)
{
    std::size_t used = 0, at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // A four-byte UTF-8 character is a surrogate pair in UTF-16. With 254 of 255 units used,
        // it would reach 256 and is left out whole.
        const std::size_t width = length == 4 ? 2 : 1;
        if (used + width > units || at + length > text.size())
            break;
        used += width;
        at += length;
    }
    return std::string(text.substr(0, at));
}

std::string highscoreQuestion(const std::string& name, const ShellTranslator& translate)
{
    std::string question = translated(translate, "Highscore", QT_TRANSLATE_NOOP("Highscore", "\"%1\" übernehmen?"));
    const std::size_t mark = question.find("%1");
    // A translation without the mark is shown as it stands, without the name.
    if (mark != std::string::npos)
        question.replace(mark, 2, name);
    // Cut after the name is in, so a name of 255 units leaves the opening quotation mark and its
    // first 254 units, and the closing words drop off.
    return cutUtf16(question, maxQuestionLength);
}

void enterhighscore(std::int32_t points, HighscoreStorage& storage, ShellBoxes& boxes, StorageFailure failure,
                    const ShellTranslator& translate)
{
    if (points <= 0)
        return;
    try {
        // A place equal to rowCount lies behind the last row, so the score earns none and no box
        // opens.
        if (highscorePlaceFor(storage.read(), points) == HighscoreTable::rowCount)
            return;
        std::string name;
        // Declining the question asks for the name again; only a confirmed name or an exception
        // leaves the loop.
        for (;;) {
            // The front ends' fields take only what the table keeps; a front end that lets more
            // through still asks about the name that will be stored.
            name = cutUtf16(keepableHighscoreName(boxes.inputBox(
                                translated(translate, "Highscore", QT_TRANSLATE_NOOP("Highscore", "Highscoreeintrag")),
                                translated(translate, "Highscore", QT_TRANSLATE_NOOP("Highscore", "Bitte Name angeben")),
                                highscoreNameLength)),
                            highscoreNameLength);
            if (boxes.confirmBox(highscoreQuestion(name, translate)))
                break;
        }
        // The place found above is not passed on, since the table may have changed while the boxes
        // were open.
        storage.insert(points, toCodePage1252(name));
    } catch (const std::exception& error) {
        // The bare throw passes the original exception on with its own type.
        if (failure == StorageFailure::EndsCommand)
            throw;
        boxes.errorBox(error.what());
    }
}
