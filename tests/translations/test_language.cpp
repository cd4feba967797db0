// The language the player reads: the choice from the interface languages, the English catalogue
// and pictures, and the real start-up under English, German and C locales.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include "engine/game.h"
#include "engine/solver.h"
#include "highscore/highscorefile.h"
#include "translations/language.h"

namespace {

// Catches English chosen for a German or C locale, or German for a user who put English first.
TEST(Language, EnglishOnlyWhenEnglishComesBeforeGerman)
{
    // The list is in order of preference, and the first entry that is English or German decides.
    // Other languages are passed over: fr-FR, en-US gives English, while fr-FR, de-DE, en-US gives
    // German because de-DE is met before en-US. A list that names neither, or is empty, falls back
    // to German. Both spellings of a region, en-US and en_GB, have to be understood.
    const struct {
        QStringList languages;
        Language expected;
    } cases[] = {
        {{"en-US", "en"}, Language::English},
        {{"en_GB"}, Language::English},
        {{"de-DE", "de"}, Language::German},
        {{"fr-FR", "en-US"}, Language::English},
        {{"fr-FR", "de-DE", "en-US"}, Language::German},
        {{"de-AT", "en-US"}, Language::German},
        {{"C"}, Language::German},
        {{"POSIX"}, Language::German},
        {{"fr-FR", "it"}, Language::German},
        {{}, Language::German},
    };
    // A failed row does not stop the loop, so the joined list in the message is what tells the
    // rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(languageFor(c.languages), c.expected) << c.languages.join(QLatin1Char(',')).toStdString();
}

// Catches a German text that reads differently once the rules' boxes go through the catalogue
// hook, or an English one whose number is lost.
TEST(Language, GameTextsStayGermanWithoutACatalogueAndTakeTheirNumbersInEnglish)
{
    // Handing the German text straight back stands for a missing catalogue, so these lines check
    // the source wording itself.
    auto identity = [](const char* german) { return std::string(german); };
    // One try left has a sentence of its own with "einen Versuch"; from the other form comes "noch
    // 3 Versuche", with the number filled in.
    EXPECT_EQ(lostRoundText(1, identity), "Diese Runde haben Sie leider verloren. Aber Sie haben noch einen Versuch.");
    EXPECT_EQ(lostRoundText(3, identity), "Diese Runde haben Sie leider verloren. Aber Sie haben noch 3 Versuche.");
    // A score can be negative, and the minus sign must survive the filling in.
    EXPECT_EQ(lostGameText(-15), "Leider haben Sie dieses Spiel verloren. Sie haben insgesamt -15 Punkte erspielt.");

    // This changes the language of the whole application object, not just of this test, so German
    // has to be installed again at the end.
    installTexts(*QCoreApplication::instance(), Language::English);
    // The German text is itself the key of the lookup, within the scope the game's texts are filed
    // under. A changed German sentence therefore needs its catalogue entry changed too.
    auto english = [](const char* german) { return translatedUtf8(GameText::Scope, german); };
    EXPECT_EQ(lostRoundText(3, english), "Sorry, you have lost this round. But you still have 3 tries left.");
    EXPECT_EQ(lostRoundText(1, english), "Sorry, you have lost this round. But you still have one try left.");
    EXPECT_EQ(lostGameText(240, english), "Sorry, you have lost this game. You scored 240 points in all.");
    // No lookup is passed here, so the words follow the language installed last. ENOENT has its
    // own sentence, while EIO gets the general one with the error number, 5, put in.
    EXPECT_EQ(std::string(fileErrorFor(ENOENT).what()), "File not found");
    EXPECT_EQ(std::string(fileErrorFor(EIO).what()), "I/O error 5");
    try {
        // Five characters in one line are far short of ten lines, so this must throw. The failure
        // below is only reached when it returns normally.
        parsePuzzle("12345");
        ADD_FAILURE() << "a short position was read";
    } catch (const TextError& error) {
        // The exception can still be translated after it was thrown: the catcher supplies the
        // lookup, here with the scope "Input" instead of the one for the game's texts.
        EXPECT_EQ(error.translated([](const char* german) { return translatedUtf8("Input", german); }),
                  "Ten lines of five characters each are expected: five with the balls, then five with the targets.");
    }
    // The same two errors are asked for again to show that English is really taken back and not
    // just covered once. It also leaves German in place for tests that run later in this process.
    installTexts(*QCoreApplication::instance(), Language::German);
    EXPECT_EQ(std::string(fileErrorFor(ENOENT).what()), "Datei nicht gefunden");
    EXPECT_EQ(std::string(fileErrorFor(EIO).what()), "E/A-Fehler 5");
}

// Catches an English picture of another size, kind or transparent colour than the German one it
// stands in for, or one that is the German picture again.
TEST(Language, EnglishPicturesMatchTheGermanOnes)
{
    for (const QString& name : {QStringLiteral("iggut"), QStringLiteral("highscore")}) {
        SCOPED_TRACE(name.toStdString());
        // Each picture comes in a normal size and in the @2x form that Qt picks for
        // high-resolution screens, and both need an English twin.
        for (const QString& suffix : {QStringLiteral(".bmp"), QStringLiteral("@2x.png")}) {
            const QImage german(QStringLiteral(":/pictures/") + name + suffix);
            const QImage english(QStringLiteral(":/pictures/") + name + QStringLiteral("_en") + suffix);
            // QImage reports a file it can't load only by being null. The test has to stop here,
            // since the pixel reads below would fall outside an empty image.
            ASSERT_FALSE(german.isNull());
            ASSERT_FALSE(english.isNull()) << suffix.toStdString();
            EXPECT_EQ(english.size(), german.size());
            EXPECT_EQ(english.format(), german.format());
            // An image without a palette has a colour count of 0, so this compares whether both
            // have a palette, not how many colours are in it.
            EXPECT_EQ(english.colorCount() > 0, german.colorCount() > 0);
            EXPECT_EQ(english.hasAlphaChannel(), german.hasAlphaChannel());
            // The bottom left pixel carries the transparent colour. If the twin had another value
            // there, its background would no longer be matched in the same way.
            EXPECT_EQ(english.pixel(0, english.height() - 1), german.pixel(0, german.height() - 1)) << "transparent colour";
            // A plain copy of the German file would pass every check above, so the contents must
            // differ.
            EXPECT_NE(english, german);
        }
    }
    installTexts(*QCoreApplication::instance(), Language::English);
    EXPECT_EQ(pictureForLanguage(QStringLiteral("iggut.bmp")), QStringLiteral("iggut_en.bmp"));
    // A picture without an English twin keeps its name, so callers can pass any picture name
    // through this function.
    EXPECT_EQ(pictureForLanguage(QStringLiteral("board.bmp")), QStringLiteral("board.bmp"));
    installTexts(*QCoreApplication::instance(), Language::German);
    EXPECT_EQ(pictureForLanguage(QStringLiteral("iggut.bmp")), QStringLiteral("iggut.bmp"));
}

// Runs the program's start-up under the given locale variables and returns what it showed.
QMap<QString, QString> startUnder(const QMap<QString, QString>& locale)
{
    // Serving as the working folder, it catches what the program writes to relative paths. It is
    // declared before the process, so it is destroyed after it and not while the program may still
    // use it.
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variables inherited from the tester's shell must go first. A leftover LC_ALL, for
    // instance, would overrule the LANG of a case and make the result depend on the machine.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        env.insert(it.key(), it.value());
    // Qt's offscreen platform lets the windows be built on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(folder.path());
    probe.start(QStringLiteral(KUGELWIRR_LANGUAGE_PROBE), {});
    probe.waitForFinished(60000);
    QMap<QString, QString> shown;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        // Each line has the form key=value and is cut at its first equals sign, so a value may
        // contain more of them. For "menu.Spiel1=&Game" the position is 11: the key is the 11
        // characters before it, the value starts at 12. Lines without a key, such as the empty
        // piece after the last line break, are skipped.
        const qsizetype at = line.indexOf('=');
        if (at > 0)
            shown.insert(QString::fromUtf8(line.left(at)), QString::fromUtf8(line.mid(at + 1)));
    }
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return shown;
}

// Runs the analyser on a position under the given language; returns standard output and error.
QString analyseUnder(const QString& lang, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same clearing as in startUnder, so that LANG alone decides the language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    QProcess analyse;
    analyse.setProcessEnvironment(env);
    analyse.start(QStringLiteral(KUGELWIRR_ANALYSE), arguments);
    analyse.waitForFinished(60000);
    // The error text is put behind the normal output, whatever order they were written in. The
    // exit code is not looked at, which lets the test read refused calls as well.
    return QString::fromUtf8(analyse.readAllStandardOutput() + analyse.readAllStandardError());
}

// Catches analyser output left in German for an English reader, or changed for a German one.
TEST(Language, AnalyserSpeaksTheReadersLanguage)
{
    // Ten groups of five: the first five place the balls, the last five the targets. Balls 1 to 4
    // already lie on their targets, and only ball 5 has to get one hollow to the left, yet that
    // takes 6 moves. Positions in the output count from 0, so ball 4 starts at (3,3).
    const QStringList solve = {QStringLiteral("--board"),
                               QStringLiteral("1..../.2.../..3../...4./....5/1..../.2.../..3../...4./...5.")};
    const QString english = analyseUnder(QStringLiteral("en_US.UTF-8"), solve);
    for (const char* expected : {"Shortest solution: 6 moves", "Ball 4: (3,3) right -> (4,3)", "Moves left: 8 8 8 5 5",
                                 "Points: 390"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(expected))) << expected << "\n" << english.toStdString();
    // The phrases above could all be found while other lines stayed German, so the German words
    // must also be absent.
    for (const char* german : {"Kugel", "Züge", "rechts", "links", "Punkte"})
        EXPECT_FALSE(english.contains(QString::fromUtf8(german))) << german;
    const QString german = analyseUnder(QStringLiteral("C.UTF-8"), solve);
    for (const char* expected : {"Kürzeste Lösung: 6 Züge", "Kugel 4: (3,3) rechts -> (4,3)", "Übrige Züge: 8 8 8 5 5",
                                 "Punkte: 390"})
        EXPECT_TRUE(german.contains(QString::fromUtf8(expected))) << expected << "\n" << german.toStdString();

    // A measuring run prints times that differ from run to run, so only the fixed wording is
    // compared.
    const QString measured = analyseUnder(QStringLiteral("en_US.UTF-8"), {QStringLiteral("--puzzles"), QStringLiteral("20")});
    EXPECT_TRUE(measured.contains(QStringLiteral("Shortest solutions (moves: puzzles, share of the solvable ones):")))
        << measured.toStdString();
    EXPECT_TRUE(measured.contains(QStringLiteral("Total running time: ")));
    // A malformed position must bring both the reason and the usage text in the reader's language.
    const QString refused = analyseUnder(QStringLiteral("en_US.UTF-8"), {QStringLiteral("--board"), QStringLiteral("12")});
    EXPECT_TRUE(refused.contains(QStringLiteral("Ten lines of five characters each are expected")));
    EXPECT_TRUE(refused.contains(QStringLiteral("Usage:")));
}

// Catches a start-up that ignores the user's language, a German or English text left in the
// other language's menus, boxes and dialogs, or Qt's own texts in the wrong language.
TEST(Language, RealStartUpSpeaksTheUsersLanguage)
{
    // The keys are those the started program prints, and the values what the player would see.
    // Keys printed beyond these are ignored.
    const QMap<QString, QString> english = {
        {"language", "en"},
        {"menu.Spiel1", "&Game"},
        {"item.Neu1", "&New"},
        {"item.Highscoreanzeigen1", "Show &highscores"},
        {"item.NeuesRtsel1", "New &puzzle"},
        {"item.Beenden1", "E&xit"},
        {"menu.Optionen1", "&Options"},
        {"item.Soundeffekte1", "Sound effects"},
        {"item.mnbc", "&Undo move"},
        {"shortcut.mnbc", "Ctrl+Z"},
        {"menu.Hilfe1", "&Help"},
        {"item.Hilfe2", "&Help"},
        {"item.ber1", "&About"},
        {"label.Label1", "A logic puzzle with hidden axes"},
        {"label.Label2", "Moves"},
        {"label.Label3", "Score:"},
        {"label.Label4", "Lives:"},
        {"label.Label6", "Target:"},
        {"label.Label9", "Mouse buttons:"},
        {"label.Label10", "left"},
        {"label.Label11", "right"},
        {"help", "kgwr13_en.hlp"},
        {"picture.iggut", "iggut_en.bmp"},
        {"picture.highscore", "highscore_en.bmp"},
        {"error.notfound", "File not found"},
        {"error.io", "I/O error 5"},
        {"lostround.2", "Sorry, you have lost this round. But you still have 2 tries left."},
        {"info.title", "About Kugelwirr"},
        {"highscore.button", "Close"},
        {"box.newpuzzle.title", "Confirmation"},
        {"box.newpuzzle.text", "If you want a new puzzle, you lose a life. Continue?"},
        {"box.newpuzzle.buttons", "&Yes|&No"},
        {"box.newgame.text", "New game?"},
        {"box.quit.text", "Quit the program?"},
        {"a11y.ball", "blue ball"},
        {"a11y.genitive", "the wood-coloured ball"},
        {"a11y.axis", "rising diagonal"},
    };
    // It has the same keys as the English table, so a text added to one belongs in the other too.
    // "Strg+Z" shows that Qt's own translation is loaded as well, since Qt supplies the name of
    // the Ctrl key.
    const QMap<QString, QString> german = {
        {"language", "de"},
        {"menu.Spiel1", "&Spiel"},
        {"item.Neu1", "&Neu"},
        {"item.Highscoreanzeigen1", "&Highscore anzeigen"},
        {"item.NeuesRtsel1", "&Neues Rätsel"},
        {"item.Beenden1", "&Beenden"},
        {"menu.Optionen1", "&Optionen"},
        {"item.Soundeffekte1", "Soundeffekte"},
        {"item.mnbc", "Zug &zurücknehmen"},
        {"shortcut.mnbc", "Strg+Z"},
        {"menu.Hilfe1", "&Hilfe"},
        {"item.Hilfe2", "&Hilfe"},
        {"item.ber1", "&Programminfo"},
        {"label.Label1", "Ein Logikspiel mit verborgenen Achsen"},
        {"label.Label2", "Züge"},
        {"label.Label3", "Punkte:"},
        {"label.Label4", "Leben:"},
        {"label.Label6", "Aufgabe:"},
        {"label.Label9", "Maustasten-Belegungen:"},
        {"label.Label10", "links"},
        {"label.Label11", "rechts"},
        {"help", "kgwr13.hlp"},
        {"picture.iggut", "iggut.bmp"},
        {"picture.highscore", "highscore.bmp"},
        {"error.notfound", "Datei nicht gefunden"},
        {"error.io", "E/A-Fehler 5"},
        {"lostround.2", "Diese Runde haben Sie leider verloren. Aber Sie haben noch 2 Versuche."},
        {"info.title", "Programminfo"},
        {"highscore.button", "Schließen"},
        {"box.newpuzzle.title", "Bestätigung"},
        {"box.newpuzzle.text", "Wenn Sie ein neues Rätsel möchten, verlieren Sie ein Leben. Fortfahren?"},
        {"box.newpuzzle.buttons", "&Ja|&Nein"},
        {"box.newgame.text", "Neues Spiel?"},
        {"box.quit.text", "Programm beenden?"},
        {"a11y.ball", "blaue Kugel"},
        {"a11y.genitive", "der holzfarbenen Kugel"},
        {"a11y.axis", "steigende Diagonale"},
    };
    // LANGUAGE outranks LANG: en_GB:de gives English on a German system because en_GB stands
    // first. LC_ALL outranks LANG too, so de_DE.UTF-8 there turns an en_US.UTF-8 system German.
    // French, C and POSIX name neither language and end in German.
    const struct {
        QMap<QString, QString> locale;
        const QMap<QString, QString>* expected;
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, &english},
        {{{"LANG", "C"}}, &german},
        {{{"LANG", "C.UTF-8"}}, &german},
        {{{"LANG", "POSIX"}}, &german},
        {{{"LANG", "de_DE.UTF-8"}}, &german},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, &english},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, &german},
        {{{"LANG", "fr_FR.UTF-8"}}, &german},
    };
    for (const auto& c : cases) {
        QStringList said;
        for (auto it = c.locale.begin(); it != c.locale.end(); ++it)
            said << it.key() + QLatin1Char('=') + it.value();
        SCOPED_TRACE(said.join(QLatin1Char(' ')).toStdString());
        // The language is settled at start-up, so each case needs a fresh run of the program.
        const QMap<QString, QString> shown = startUnder(c.locale);
        // A key the program did not print yields an empty string. No expected value is empty, so a
        // missing line fails here just as a wrong text does.
        for (auto it = c.expected->begin(); it != c.expected->end(); ++it)
            EXPECT_EQ(shown.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
}

} // namespace
