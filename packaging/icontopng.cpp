// Build tool: writes the program icon at one size as a PNG for the desktop's icon theme.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    bool sizeOk = false;
    const int size = arguments.size() == 4 ? arguments.at(3).toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        err << "usage: icontopng ICON.ico OUTPUT.png SIZE\n";
        return 2;
    }

    // An icon file holds several pictures; take the one of the wanted size, else the largest.
    QImageReader reader(arguments.at(1));
    QImage best;
    do {
        QImage picture = reader.read();
        if (picture.isNull())
            break;
        if (picture.width() == size && picture.height() == size) {
            best = picture;
            break;
        }
        if (best.isNull() || picture.width() > best.width())
            best = picture;
    } while (reader.jumpToNextImage());
    if (best.isNull()) {
        err << "icontopng: cannot read " << arguments.at(1) << ": " << reader.errorString() << '\n';
        return 1;
    }
    if (best.size() != QSize(size, size))
        best = best.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!best.convertToFormat(QImage::Format_ARGB32).save(arguments.at(2), "PNG")) {
        err << "icontopng: cannot write " << arguments.at(2) << '\n';
        return 1;
    }
    return 0;
}
