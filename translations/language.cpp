// The language of the program's texts.
#include "translations/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string>
#include <vector>

namespace {

// Set by installTexts() and read by programLanguage() and pictureForLanguage(); German holds until
// the first call.
Language chosen = Language::German;

// Drops the translators an earlier choice installed, so that a second choice replaces the first.
void removeOwnTranslators(QCoreApplication& app)
{
    // findChildren() returns a list of its own, so deleting the children while looping over it
    // does no harm. The object name set in install() tells these translators from others the
    // application owns.
    for (QTranslator* old : app.findChildren<QTranslator*>(QStringLiteral("KugelwirrTranslator"), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
}

// The application owns the translator as its parent. When no matching file loads it is deleted at
// once, and the texts concerned stay in their source language.
void install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("KugelwirrTranslator"));
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

Language languageFor(const QStringList& uiLanguages)
{
    // Hands the list on in the same order to the overload for standard strings, which makes the
    // choice.
    std::vector<std::string> languages;
    for (const QString& entry : uiLanguages)
        languages.push_back(entry.toStdString());
    return languageFor(languages);
}

Language programLanguage()
{
    return chosen;
}

void installTexts(QCoreApplication& app)
{
    // Qt reports the C and POSIX locales as American English; they are no choice of a language.
    const QLocale system = QLocale::system();
    const bool plainC = system.language() == QLocale::C || qEnvironmentVariable("LC_ALL") == QLatin1String("C") ||
                        qEnvironmentVariable("LC_ALL") == QLatin1String("POSIX");
    installTexts(app, plainC ? Language::German : languageFor(system.uiLanguages()));
}

void installTexts(QCoreApplication& app, Language language)
{
    removeOwnTranslators(app);
    chosen = language;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::English) {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Locale objects created without an explicit locale follow this default, for example when
        // formatting numbers.
        QLocale::setDefault(english);
        install(app, english, QStringLiteral("qtbase"), qtFolder);
        install(app, english, QStringLiteral("kugelwirr"), QStringLiteral(":/translations"));
    } else {
        const QLocale german(QLocale::German, QLocale::Germany);
        QLocale::setDefault(german);
        // The program's own texts are German in the source, so just Qt's texts need a translation
        // here.
        install(app, german, QStringLiteral("qtbase"), qtFolder);
    }
}

QString pictureForLanguage(const QString& name)
{
    if (chosen != Language::English)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "iggut.bmp" becomes "iggut_en.bmp"; a picture without such a variant in the resources keeps
    // its plain name.
    const QString english = name.left(dot) + QStringLiteral("_en") + name.mid(dot);
    return QFile::exists(QStringLiteral(":/pictures/") + english) ? english : name;
}

std::string translatedUtf8(const char* scope, const char* german)
{
    // Without an installed translation translate() returns the source text, so German comes back
    // unchanged.
    return QCoreApplication::translate(scope, german).toStdString();
}
