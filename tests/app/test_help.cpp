// Tests of the help viewer: finding the help file, reporting what goes wrong, closing on quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "app/helpviewer.h"

namespace {

const QString HelpName = QStringLiteral("kgwr13.hlp");

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray page(const char* marker)
{
    return QByteArray("<html><body><p>") + marker + "</p></body></html>";
}

int openHelpWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1String("HelpWindow");
    return count;
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString at(const QString& relative) const { return folder.filePath(relative); }
    QString shownText() const { return viewer.window() ? viewer.window()->toPlainText() : QString(); }

    QTemporaryDir folder;
    HelpViewer viewer;
};

} // namespace

// Catches a viewer that looks somewhere other than beside the program and the installed share folder.
TEST(HelpViewerFolders, DefaultsToProgramFolderThenInstalledShareFolder)
{
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList expected{program, QDir::cleanPath(program + "/../share/kugelwirr")};
    EXPECT_EQ(HelpViewer::defaultSearchFolders(), expected);
    EXPECT_EQ(HelpViewer().searchFolders(), expected);
}

// Catches a contents command that does not show the help file's page in the help window.
TEST_F(HelpTest, ContentsShowsTheFileBesideTheProgram)
{
    writeFile(at("bin/" + HelpName), page("Regeln von Kugelwirr"));
    viewer.setSearchFolders({at("bin"), at("share/kugelwirr")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);

    QTextBrowser* window = viewer.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "HelpWindow");
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowTitle().isEmpty());
    EXPECT_TRUE(shownText().contains("Regeln von Kugelwirr")) << shownText().toStdString();
}

// Catches an installed program that cannot find its help in share/kugelwirr, or that prefers
// the installed copy over the one beside the program.
TEST_F(HelpTest, SearchFoldersAreTriedInOrder)
{
    viewer.setSearchFolders({at("bin"), at("share/kugelwirr")});
    viewer.setHelpFile(HelpName);
    writeFile(at("share/kugelwirr/" + HelpName), page("installierte Hilfe"));
    viewer.helpCommand(HELP_CONTENTS, 0);
    EXPECT_TRUE(shownText().contains("installierte Hilfe"));

    writeFile(at("bin/" + HelpName), page("Hilfe neben dem Programm"));
    viewer.helpCommand(HELP_CONTENTS, 0);
    EXPECT_TRUE(shownText().contains("Hilfe neben dem Programm"));
}

// Catches a missing help file going unreported, crashing, or being reported without its name.
TEST_F(HelpTest, MissingFileIsReportedInTheHelpWindow)
{
    // A folder of that name is not a help file either.
    QDir().mkpath(at("bin/" + HelpName));
    viewer.setSearchFolders({at("bin"), at("share/kugelwirr")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);

    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(shownText().contains(HelpName)) << shownText().toStdString();
    EXPECT_TRUE(shownText().contains("nicht gefunden")) << shownText().toStdString();
}

// Catches a help file name that reaches outside the search folders: every such name is refused,
// even when a file exists where it points.
TEST_F(HelpTest, NamesWithAFolderPartAreRefused)
{
    writeFile(at("bin/sub/" + HelpName), page("GEHEIM"));
    writeFile(at(HelpName), page("GEHEIM"));
    viewer.setSearchFolders({at("bin")});
    const QStringList names{"sub/" + HelpName, "sub\\" + HelpName, "../" + HelpName, "..", ".",
                            at(HelpName), "C:" + HelpName, "sub/../" + HelpName};
    for (const QString& name : names) {
        viewer.setHelpFile(name);
        viewer.helpCommand(HELP_CONTENTS, 0);
        ASSERT_NE(viewer.window(), nullptr) << name.toStdString();
        EXPECT_FALSE(shownText().contains("GEHEIM")) << name.toStdString();
        EXPECT_TRUE(shownText().contains("kein gültiger Name")) << name.toStdString() << ": " << shownText().toStdString();
        EXPECT_FALSE(HelpViewer::isBareFileName(name)) << name.toStdString();
    }
    EXPECT_TRUE(HelpViewer::isBareFileName(HelpName));
}

// Catches contents without a help file name crashing or showing an empty window.
TEST_F(HelpTest, NoHelpFileNameIsReported)
{
    viewer.setSearchFolders({at("bin")});
    viewer.helpCommand(HELP_CONTENTS, 0);
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(shownText().contains("keine Hilfedatei")) << shownText().toStdString();
}

// Catches a second contents command opening a second window instead of reusing the first.
TEST_F(HelpTest, ContentsAgainReusesTheOneWindow)
{
    writeFile(at("bin/" + HelpName), page("eins"));
    viewer.setSearchFolders({at("bin")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);
    QPointer<QTextBrowser> first = viewer.window();
    viewer.helpCommand(HELP_CONTENTS, 0);
    EXPECT_EQ(viewer.window(), first.data());
    EXPECT_EQ(openHelpWindows(), 1);
}

// Catches quit leaving the window behind, and quit or other commands misbehaving without one.
TEST_F(HelpTest, QuitClosesAndDestroysTheWindow)
{
    viewer.helpCommand(HELP_QUIT, 0);
    viewer.helpCommand(1, 0);
    EXPECT_EQ(viewer.window(), nullptr);
    EXPECT_EQ(openHelpWindows(), 0);

    writeFile(at("bin/" + HelpName), page("Hilfe"));
    viewer.setSearchFolders({at("bin")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);
    QPointer<QTextBrowser> window = viewer.window();
    ASSERT_TRUE(window);
    viewer.helpCommand(HELP_QUIT, 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(viewer.window(), nullptr);
    EXPECT_EQ(openHelpWindows(), 0);
}

// Catches a window the player closed by hand leaving a dangling pointer or blocking the next contents.
TEST_F(HelpTest, ContentsReopensAfterThePlayerClosedTheWindow)
{
    writeFile(at("bin/" + HelpName), page("wieder da"));
    viewer.setSearchFolders({at("bin")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);
    ASSERT_NE(viewer.window(), nullptr);
    viewer.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer.window(), nullptr);

    viewer.helpCommand(HELP_CONTENTS, 0);
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(shownText().contains("wieder da"));
    viewer.helpCommand(HELP_QUIT, 0);
}

// Catches an open help window keeping the program running after the main window has closed.
TEST_F(HelpTest, HelpWindowDoesNotKeepTheProgramAlive)
{
    viewer.helpCommand(HELP_CONTENTS, 0);
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_FALSE(viewer.window()->testAttribute(Qt::WA_QuitOnClose));
}

// Catches the game's own help page going missing, losing its umlauts to a wrong encoding, or
// dropping the rules a player needs.
TEST_F(HelpTest, GameHelpPageShowsTheRules)
{
    viewer.setSearchFolders({QStringLiteral(KUGELWIRR_SOURCE_DIR "/help")});
    viewer.setHelpFile(HelpName);
    viewer.helpCommand(HELP_CONTENTS, 0);
    const QString text = shownText();
    for (const char* phrase : {"Kugelwirr – Hilfe", "Mauszeiger", "linke Maustaste", "rechte Maustaste",
                               "8 Züge", "50 Punkte", "10 Punkte", "5 Punkte", "9 Leben",
                               "Zug zurücknehmen", "Strg+Z", "Neues Rätsel", "fünf besten", "F1", "F2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}

// Catches a contents link without its section, a section the contents leave out, and a help page
// without the keyboard's section.
TEST(HelpPage, EveryContentsLinkHasItsSection)
{
    QFile file(QStringLiteral(KUGELWIRR_SOURCE_DIR "/help/kgwr13.hlp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList links;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("href=\"#([a-z]+)\"")).globalMatch(text))
        links << m.captured(1);
    QStringList sections;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("name=\"([a-z]+)\"")).globalMatch(text))
        sections << m.captured(1);
    EXPECT_EQ(links, sections);
    EXPECT_TRUE(sections.contains(QStringLiteral("tastatur")));
    // The keys and the axes in the words a screen reader uses for them.
    for (const char* words : {"Pfeiltasten", "Eingabetaste", "Leertaste", "steigende Diagonale", "fallende Diagonale"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}

namespace {

// One section of a help page: its anchor, and how much it holds.
struct HelpSection {
    QString anchor;
    int paragraphs = 0;
    int tableRows = 0;
    int cells = 0;
    int listItems = 0;
};

QString helpPageText(const char* name)
{
    QFile file(QStringLiteral(KUGELWIRR_SOURCE_DIR "/help/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

std::vector<HelpSection> helpSections(const QString& text)
{
    std::vector<HelpSection> sections;
    const QRegularExpression heading(QStringLiteral("<h2><a name=\"([a-z]+)\"></a>[^<]+</h2>"));
    QRegularExpressionMatchIterator it = heading.globalMatch(text);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches << it.next();
    for (qsizetype i = 0; i < matches.size(); ++i) {
        const qsizetype end = i + 1 < matches.size() ? matches[i + 1].capturedStart() : text.size();
        const QString body = text.mid(matches[i].capturedEnd(), end - matches[i].capturedEnd());
        sections.push_back({.anchor = matches[i].captured(1),
                            .paragraphs = int(body.count(QStringLiteral("<p>"))),
                            .tableRows = int(body.count(QStringLiteral("<tr>"))),
                            .cells = int(body.count(QStringLiteral("<td>")) + body.count(QStringLiteral("<th>"))),
                            .listItems = int(body.count(QStringLiteral("<li>")))});
    }
    return sections;
}

} // namespace

// Catches an English help page that leaves out a section of the German one (keyboard play, the
// notes on Wayland), holds less of it (a paragraph, a table row, a command), or whose contents
// line misses a section.
TEST(HelpPage, EnglishPageHasEveryGermanSection)
{
    // The German anchors and their English counterparts, in the order both pages have them.
    const std::vector<std::pair<QString, QString>> counterparts = {
        {QStringLiteral("ziel"), QStringLiteral("goal")},          {QStringLiteral("achsen"), QStringLiteral("axes")},
        {QStringLiteral("tasten"), QStringLiteral("buttons")},     {QStringLiteral("tastatur"), QStringLiteral("keyboard")},
        {QStringLiteral("finger"), QStringLiteral("finger")},      {QStringLiteral("zuege"), QStringLiteral("moves")},
        {QStringLiteral("leben"), QStringLiteral("lives")},        {QStringLiteral("befehle"), QStringLiteral("commands")},
        {QStringLiteral("highscore"), QStringLiteral("highscore")}, {QStringLiteral("hinweise"), QStringLiteral("notes")}};
    const QString german = helpPageText("kgwr13.hlp");
    const QString english = helpPageText("kgwr13_en.hlp");
    ASSERT_FALSE(german.isEmpty());
    ASSERT_FALSE(english.isEmpty());
    const std::vector<HelpSection> germanSections = helpSections(german);
    const std::vector<HelpSection> englishSections = helpSections(english);

    const auto anchors = [](const std::vector<HelpSection>& sections) {
        QStringList list;
        for (const HelpSection& section : sections)
            list << section.anchor;
        return list.join(u' ').toStdString();
    };
    QStringList expectedGerman, expectedEnglish;
    for (const auto& [de, en] : counterparts) {
        expectedGerman << de;
        expectedEnglish << en;
    }
    // A new German section needs its English counterpart here and on the English page.
    ASSERT_EQ(anchors(germanSections), expectedGerman.join(u' ').toStdString());
    EXPECT_EQ(anchors(englishSections), expectedEnglish.join(u' ').toStdString());

    for (std::size_t i = 0; i < std::min(germanSections.size(), englishSections.size()); ++i) {
        const HelpSection& de = germanSections[i];
        const HelpSection& en = englishSections[i];
        SCOPED_TRACE(de.anchor.toStdString() + " / " + en.anchor.toStdString());
        EXPECT_EQ(en.paragraphs, de.paragraphs);
        EXPECT_EQ(en.tableRows, de.tableRows);
        EXPECT_EQ(en.cells, de.cells);
        EXPECT_EQ(en.listItems, de.listItems);
    }

    // The contents line of each page links every section of its page, in order.
    for (const QString* text : {&german, &english}) {
        QStringList links;
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("href=\"#([a-z]+)\"")).globalMatch(*text))
            links << m.captured(1);
        EXPECT_EQ(links.join(u' ').toStdString(), anchors(text == &german ? germanSections : englishSections));
    }
    // The keys and the axes in the words the English screen reader uses for them.
    for (const char* words : {"arrow keys", "Return", "Space", "rising diagonal", "falling diagonal", "Wayland"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(words))) << words;
}
