// A temporary folder made the working directory, with helpers to lay highscore files into it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <cstdint>
#include <vector>

#include <sys/resource.h>

#include "highscore/highscorefile.h"

// Lets files of this process grow to `bytes` at most for its lifetime: a write beyond fails part-way
// the way a full disk makes it fail, for any user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool active = false;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// A key pressed and released on `widget`, delivered the way the event loop delivers it.
inline void clickKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A left click in the middle of `widget`.
inline void clickMouse(QWidget* widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// How many descriptors of this process refer to the highscore file in the working directory.
inline int openHighscoreDescriptors()
{
    const QString target = QDir::current().absoluteFilePath(QString::fromLatin1(highscoreFileName));
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& entry : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.symLinkTarget() == target)
            ++count;
    }
    return count;
}

class HighscoreFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        highscoreTable() = HighscoreTable{};
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        highscoreTable() = HighscoreTable{};
    }

    // One record as the file holds it; the bytes behind the name are `tail`.
    static QByteArray record(const QByteArray& name, std::int32_t points, char tail = '\0')
    {
        QByteArray bytes(260, tail);
        bytes[0] = static_cast<char>(name.size());
        for (qsizetype i = 0; i < name.size(); ++i)
            bytes[1 + i] = name[i];
        qToLittleEndian(points, bytes.data() + 256);
        return bytes;
    }

    struct Row {
        QByteArray name;
        std::int32_t points;
    };
    static QByteArray records(const std::vector<Row>& rows)
    {
        QByteArray bytes;
        for (const Row& row : rows)
            bytes += record(row.name, row.points);
        return bytes;
    }

    static void writeFile(const QByteArray& bytes)
    {
        QFile file(QString::fromLatin1(highscoreFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray fileBytes()
    {
        QFile file(QString::fromLatin1(highscoreFileName));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }
    static bool fileExists() { return QFile::exists(QString::fromLatin1(highscoreFileName)); }

    // Sets a row in the shared table: name, points and a byte filling the rest of the name field.
    static void setRow(HighscoreTable& table, int row, const QByteArray& name, std::int32_t points, char tail = '\0')
    {
        table.rows[row] = HighscoreEntry::fromRecord(record(name, points, tail).constData());
    }

    QTemporaryDir folder;
    QString previous;
};
