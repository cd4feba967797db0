// The rules' texts: German as they always read, and the numbers and values put into a translation.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/solver.h"
#include "engine/texts.h"

namespace {

// Catches a value that is filled in twice, in the wrong place, or that swallows a later marker.
TEST(GameTexts, ValuesAreFilledInOnceInOrder)
{
    EXPECT_EQ(fillIn("Zeile \"%1\" (erlaubt sind 1 bis %2)", {"a%2b", "9"}), "Zeile \"a%2b\" (erlaubt sind 1 bis 9)");
    EXPECT_EQ(fillIn("%2 vor %1", {"eins", "zwei"}), "zwei vor eins");
    EXPECT_EQ(fillIn("100 %", {"x"}), "100 %");
    EXPECT_EQ(fillIn("%3 bleibt", {"x"}), "%3 bleibt");
}

// Catches a translator that is skipped, or one whose text loses the number.
TEST(GameTexts, TranslatorGetsTheGermanTemplateAndTheNumberIsFilledIn)
{
    std::string asked;
    const Translator english = [&asked](const char* german) {
        asked = german;
        return std::string("You scored %1 points.");
    };
    EXPECT_EQ(lostGameText(120, english), "You scored 120 points.");
    EXPECT_EQ(asked, GameText::LostGame);
    EXPECT_EQ(lostGameText(120), "Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 120 Punkte erspielt.");
}

// Catches a reading error whose German message changed, or whose translation lost its values.
TEST(GameTexts, ReadingErrorsKeepTheirWordingAndValues)
{
    try {
        parsePuzzle("1234x/...../...../...../...../...../...../...../...../.....");
        ADD_FAILURE() << "a position with a letter was read";
    } catch (const TextError& error) {
        EXPECT_STREQ(error.what(), "Unerwartetes Zeichen 'x' in Zeile \"1234x\" (erlaubt sind 1 bis 5 und '.').");
        EXPECT_EQ(error.translated([](const char*) { return std::string("'%1' in \"%2\", 1..%3"); }), "'x' in \"1234x\", 1..5");
    }
}

} // namespace
