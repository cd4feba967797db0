// Synthesizes the game's five sounds and draws its icon at every size; the same run always writes
// the same bytes.
//   kugelwirr_soundgen SOUNDS_FOLDER ICON_FOLDER
#include "assets/generators/sounds/synthesis/sounds.h"
#include "icon.h"
#include "wavefile.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOUNDS_FOLDER ICON_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir sounds(QString::fromLocal8Bit(argv[1]));
    const QDir icon(QString::fromLocal8Bit(argv[2]));
    QString error;
    for (const soundsynth::SoundRecipe& recipe : soundsynth::soundRecipes()) {
        const QString path = sounds.filePath(QString::fromLatin1(recipe.name) + ".wav");
        if (!writeFileAtomically(path, waveFile(soundsynth::synthesize(recipe)), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    const QString iconPath = icon.filePath("MAINICON.ico");
    if (!writeFileAtomically(iconPath, mainIconFile(), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(iconPath), qPrintable(error));
        return 1;
    }
    // The desktop's icon theme: every size it asks for, the web app's larger ones, and the
    // scalable drawing.
    for (int size : iconThemeSizes() + webAppIconSizes()) {
        const QString path = icon.filePath(QStringLiteral("kugelwirr-%1.png").arg(size));
        if (!writeFileAtomically(path, iconThemePng(size), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    const QString svgPath = icon.filePath(QStringLiteral("kugelwirr.svg"));
    if (!writeFileAtomically(svgPath, iconSvg(), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(svgPath), qPrintable(error));
        return 1;
    }
    return 0;
}
