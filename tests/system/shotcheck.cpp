// Reads the game's windows out of a compositor's screenshot for the Wayland checks: where a picture
// lies, which hollows hold a ball, whether a ball moved, and where Qt's own title bar has its buttons.
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/axis.h"
#include "engine/boardpixels.h"

namespace {

// Screenshots hold what the compositor drew: the same pixels the program handed it, give or take
// the last bit of a channel.
constexpr int ChannelTolerance = 6;

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= ChannelTolerance && std::abs(qGreen(a) - qGreen(b)) <= ChannelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= ChannelTolerance;
}

QImage load(const QString& path)
{
    QImage image(path);
    if (image.isNull()) {
        std::fprintf(stderr, "kann %s nicht lesen\n", qPrintable(path));
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The share of `picture`'s pixels that `shot` shows at `at`, 0 where it does not fit.
double matchShare(const QImage& shot, const QImage& picture, QPoint at)
{
    if (!shot.rect().contains(QRect(at, picture.size())))
        return 0;
    qint64 same = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            same += near(s[x], p[x]);
    }
    return double(same) / (qint64(picture.width()) * picture.height());
}

// Where `shot` shows `picture` with at least `share` of its pixels (a pointer or a ball may hide the
// rest). A patch from the picture's middle finds the candidates.
std::optional<QPoint> locate(const QImage& shot, const QImage& picture, double share)
{
    const int patch = 6;
    // Several patches, so that something lying over one of them does not hide the picture.
    const QPoint anchors[] = {{picture.width() / 2, picture.height() / 2},
                              {picture.width() / 4, picture.height() / 4},
                              {3 * picture.width() / 4, 3 * picture.height() / 4}};
    for (const QPoint anchor : anchors) {
        for (int y = anchor.y(); y + picture.height() - anchor.y() <= shot.height(); ++y) {
            for (int x = anchor.x(); x + picture.width() - anchor.x() <= shot.width(); ++x) {
                bool fits = true;
                for (int dy = 0; dy < patch && fits; ++dy)
                    for (int dx = 0; dx < patch && fits; ++dx)
                        fits = near(shot.pixel(x + dx, y + dy), picture.pixel(anchor.x() + dx, anchor.y() + dy));
                if (!fits)
                    continue;
                const QPoint at(x - anchor.x(), y - anchor.y());
                if (matchShare(shot, picture, at) >= share)
                    return at;
            }
        }
    }
    return std::nullopt;
}

// A ball lies in a hollow when most of its square differs from the empty board there.
bool ballIn(const QImage& shot, QPoint board, const QImage& emptyBoard, int column, int row)
{
    const BoardPixel corner = ballCorner(column, row);
    const QRect square(corner.x, corner.y, 50, 50);
    return matchShare(shot, emptyBoard.copy(square), board + square.topLeft()) < 0.5;
}

bool regionsEqual(const QImage& a, const QImage& b, const QRect& region)
{
    return matchShare(a, b.copy(region), region.topLeft()) > 0.999;
}

int fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

int usage()
{
    std::fprintf(stderr,
                 "shotcheck find SHOT PICTURE SHARE          Lage des Bildes: x y\n"
                 "shotcheck crisp SHOT BOARD2X BOARD1X        das Brett in doppelter Auflösung, nicht vergrößert\n"
                 "shotcheck balls SHOT X Y BOARD              die Kugeln auf dem Brett bei X Y\n"
                 "shotcheck rightmove SHOT X Y BOARD          eine Kugel, die die rechte Taste bewegt: c r zc zr\n"
                 "shotcheck moved BEFORE AFTER X Y BOARD TICK c r zc zr\n"
                 "shotcheck uncovered BEFORE NOW X Y BOARD    ein Punkt des Hauptfensters, der frei blieb: x y\n"
                 "shotcheck titlebar SHOT X Y WIDTH           Mitte der Maximieren-Schaltfläche: x y\n"
                 "shotcheck outline SHOT X Y WIDTH HEIGHT     das Fenster ist so groß wie sein Inhalt\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args[0];
    auto number = [&args](int i) { return args.value(i).toInt(); };

    if (command == QLatin1String("find") && args.size() == 4) {
        const auto at = locate(load(args[1]), load(args[2]), args[3].toDouble());
        if (!at)
            return 1;
        std::printf("%d %d\n", at->x(), at->y());
        return 0;
    }

    if (command == QLatin1String("crisp") && args.size() == 4) {
        const QImage shot = load(args[1]);
        const QImage sharp = load(args[2]);
        const QImage doubled = load(args[3]).scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const auto at = locate(shot, sharp, 0.98);
        if (!at)
            return fail("das Brett in doppelter Auflösung ist nicht zu sehen");
        // The check must tell the two apart, else it proves nothing.
        const double sharpShare = matchShare(shot, sharp, *at);
        const double doubledShare = matchShare(shot, doubled, *at);
        std::printf("Brett bei %d %d: %.4f der Bildpunkte wie im 2×-Bild, %.4f wie im verdoppelten 1×-Bild\n", at->x(),
                    at->y(), sharpShare, doubledShare);
        return doubledShare < 0.9 ? 0 : fail("das verdoppelte 1×-Bild passt ebenso gut");
    }

    if ((command == QLatin1String("balls") || command == QLatin1String("rightmove")) && args.size() == 5) {
        const QImage shot = load(args[1]);
        const QPoint board(number(2), number(3));
        const QImage emptyBoard = load(args[4]);
        bool ball[BoardSize][BoardSize];
        for (int row = 0; row < BoardSize; ++row) {
            for (int column = 0; column < BoardSize; ++column) {
                ball[column][row] = ballIn(shot, board, emptyBoard, column, row);
                if (command == QLatin1String("balls"))
                    std::printf("%c", ball[column][row] ? 'o' : '.');
            }
            if (command == QLatin1String("balls"))
                std::printf("\n");
        }
        if (command == QLatin1String("balls"))
            return 0;
        for (int row = 0; row < BoardSize; ++row)
            for (int column = 0; column < BoardSize; ++column) {
                if (!ball[column][row])
                    continue;
                const auto to = moveTarget({column, row}, cellAxis(column, row), MouseButton::Right);
                if (to && !ball[to->column][to->row]) {
                    std::printf("%d %d %d %d\n", column, row, to->column, to->row);
                    return 0;
                }
            }
        return fail("keine Kugel, die die rechte Taste bewegen kann");
    }

    if (command == QLatin1String("moved") && args.size() == 11) {
        const QImage before = load(args[1]);
        const QImage after = load(args[2]);
        const QPoint board(number(3), number(4));
        const QImage emptyBoard = load(args[5]);
        const QImage tick = load(args[6]);
        const int column = number(7), row = number(8), toColumn = number(9), toRow = number(10);
        if (ballIn(after, board, emptyBoard, column, row))
            return fail("die Kugel liegt noch in ihrer Mulde");
        if (!ballIn(after, board, emptyBoard, toColumn, toRow))
            return fail("in der Zielmulde liegt keine Kugel");
        // The status picture inside its panel at 515, 192 of the client area, the board at 0, 69.
        const QPoint client = board - QPoint(0, 69);
        if (matchShare(after, tick.copy(0, 0, 96, 96), client + QPoint(515, 192)) < 0.98)
            return fail("der Status zeigt keinen grünen Haken");
        // The moved ball's budget display counts down; the other four stay.
        int changed = 0;
        for (int ball = 0; ball < 5; ++ball)
            changed += !regionsEqual(before, after, QRect(client + QPoint(395 + 48 * ball, 84), QSize(26, 31)));
        if (changed != 1)
            return fail("nicht genau eine Zuganzeige hat sich geändert");
        return 0;
    }

    if (command == QLatin1String("uncovered") && args.size() == 6) {
        const QImage before = load(args[1]);
        const QImage now = load(args[2]);
        const QPoint client(number(3), number(4));
        const QImage emptyBoard = load(args[5]);
        const QRect board(QPoint(0, 69), emptyBoard.size());
        // A spot where a left click does nothing: beside or above the board, else on the board
        // where no ball lies. A window that came up since may cover much of it, never all.
        for (const bool onBoard : {false, true})
            for (int x = 0; x + 10 <= 625; x += 10)
                for (int y = 0; y + 10 <= 447; y += 10) {
                    const QRect patch(x, y, 10, 10);
                    if (board.intersects(patch) != onBoard || (onBoard && !board.contains(patch)))
                        continue;
                    const QRect onScreen = patch.translated(client);
                    if (!regionsEqual(before, now, onScreen))
                        continue;
                    if (onBoard && matchShare(now, emptyBoard.copy(patch.translated(-board.topLeft())), onScreen.topLeft()) < 0.999)
                        continue;
                    std::printf("%d %d\n", onScreen.center().x(), onScreen.center().y());
                    return 0;
                }
        return fail("das Hauptfenster ist ganz verdeckt");
    }

    if (command == QLatin1String("titlebar") && args.size() == 5) {
        const QImage shot = load(args[1]);
        const QPoint client(number(2), number(3));
        const int width = number(4);
        // Qt's title bar on Wayland: 30 pixels high with a 3-pixel border on the other sides, its
        // buttons 18 pixels wide from the right: close, maximise, minimise, 5 pixels apart, 8
        // from the edge. Between the maximise and the close button the bar is bare down to the
        // client area (the menu bar there is empty too), so its top is where that colour ends.
        const int frameRight = client.x() + width + 3;
        const int bare = frameRight - 8 - 18 - 3;
        const QRgb bar = shot.pixel(bare, client.y() - 2);
        int top = client.y() - 2;
        while (top > 0 && near(shot.pixel(bare, top - 1), bar))
            --top;
        if (client.y() - top < 30)
            return fail("keine Titelleiste über dem Fenster");
        std::printf("%d %d\n", frameRight - 8 - 18 - 5 - 9, top + 15);
        return 0;
    }

    if (command == QLatin1String("outline") && args.size() == 6) {
        const QImage shot = load(args[1]);
        const QRect client(number(2), number(3), number(4), number(5));
        // Qt's frame is 3 pixels wide at the sides and the bottom; beyond it lies the desktop, not
        // more of the window.
        const QRgb frame = shot.pixel(client.right() + 2, client.center().y());
        int windowBeside = 0, windowBelow = 0;
        for (int i = 0; i < 20; ++i) {
            windowBeside += near(shot.pixel(client.right() + 6, client.top() + i * client.height() / 20), frame);
            windowBelow += near(shot.pixel(client.left() + i * client.width() / 20, client.bottom() + 6), frame);
        }
        // The help window may lie beside it, but not beside and below at once the way a larger
        // window of its own would.
        if (windowBeside > 10 && windowBelow > 10)
            return fail("das Fenster reicht über seinen Inhalt hinaus");
        return 0;
    }
    return usage();
}
