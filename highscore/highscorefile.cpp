// Reading and writing "Highscore.hsf", and the code page 1252 its names are kept in.
#include "highscore/highscorefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// The few system calls the reader needs, so that it reports the system's own error numbers.
namespace sys {
#ifdef _WIN32
using FileStatus = struct _stat64;
inline int openForReading(const char* name) { return ::_open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }
inline int status(int fd, FileStatus* st) { return ::_fstat64(fd, st); }
inline long long readSome(int fd, char* buffer, std::size_t size) { return ::_read(fd, buffer, static_cast<unsigned>(size)); }
inline void close(int fd) { ::_close(fd); }
inline bool isRegular(const FileStatus& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
inline bool isDirectory(const FileStatus& st) { return (st.st_mode & _S_IFMT) == _S_IFDIR; }
#else
using FileStatus = struct stat;
// Non-blocking so that a pipe of that name cannot hang the game before it is refused.
inline int openForReading(const char* name) { return ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK); }
inline int status(int fd, FileStatus* st) { return ::fstat(fd, st); }
inline long long readSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
inline void close(int fd) { ::close(fd); }
inline bool isRegular(const FileStatus& st) { return S_ISREG(st.st_mode); }
inline bool isDirectory(const FileStatus& st) { return S_ISDIR(st.st_mode); }
#endif
} // namespace sys

namespace {

// The characters of code page 1252 at 0x80..0x9F. The five places the code page leaves empty
// keep the control character of the same number, so every byte comes back as it was read.
constexpr char16_t highHalf[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeCharacter(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i) {
        if (highHalf[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// The file opened for reading; closed however the reading ends.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const char* name)
        : descriptor(sys::openForReading(name))
    {
        if (descriptor < 0)
            throw fileErrorFor(errno);
        sys::FileStatus status {};
        if (sys::status(descriptor, &status) != 0) {
            const int error = errno;
            sys::close(descriptor);
            throw fileErrorFor(error);
        }
        if (!sys::isRegular(status)) {
            sys::close(descriptor);
            throw fileErrorFor(sys::isDirectory(status) ? EISDIR : EACCES);
        }
    }
    ~ReadOnlyFile() { sys::close(descriptor); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Fills the buffer; fewer bytes only where the file ends.
    std::size_t read(char* buffer, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size) {
            const long long got = sys::readSome(descriptor, buffer + done, size - done);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw fileErrorFor(errno);
            }
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    int descriptor;
};

// The error of a failed Qt file operation. Qt keeps the failing call's errno; where it has
// none (a check of Qt's own), the kind of failure decides.
FileError qtFileError(const QFileDevice& file, int systemError)
{
    if (systemError != 0)
        return fileErrorFor(systemError);
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return fileErrorFor(EACCES);
    case QFileDevice::WriteError:
        return fileErrorFor(ENOSPC);
    default:
        return fileErrorFor(EIO);
    }
}

} // namespace

QString HighscoreEntry::nameText() const
{
    return fromCodePage1252(reinterpret_cast<const char*>(name.data()), nameLength);
}

void HighscoreEntry::setName(const QString& text)
{
    const QByteArray bytes = toCodePage1252(text).left(static_cast<qsizetype>(nameCapacity));
    nameLength = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(name.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void HighscoreEntry::takeNameAndPoints(const HighscoreEntry& other)
{
    nameLength = other.nameLength;
    std::memcpy(name.data(), other.name.data(), other.nameLength);
    points = other.points;
}

std::array<char, HighscoreEntry::recordSize> HighscoreEntry::toRecord() const
{
    std::array<char, recordSize> record{};
    record[0] = static_cast<char>(nameLength);
    std::memcpy(record.data() + 1, name.data(), nameCapacity);
    const auto value = static_cast<std::uint32_t>(points);
    for (int i = 0; i < 4; ++i)
        record[1 + nameCapacity + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return record;
}

HighscoreEntry HighscoreEntry::fromRecord(const char* record)
{
    HighscoreEntry entry;
    entry.nameLength = static_cast<std::uint8_t>(record[0]);
    std::memcpy(entry.name.data(), record + 1, nameCapacity);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(record[1 + nameCapacity + i])) << (8 * i);
    entry.points = static_cast<std::int32_t>(value);
    return entry;
}

HighscoreTable& highscoreTable()
{
    static HighscoreTable table;
    return table;
}

void inithighscore()
{
    const QFileInfo existing(QString::fromLatin1(highscoreFileName));
    // A directory of that name is no file: creating the file fails and says so.
    if (existing.isSymLink() || (existing.exists() && !existing.isDir()))
        return;

    // The new file carries zeros behind the names whatever the table in memory held before.
    HighscoreTable fresh;
    for (HighscoreEntry& row : fresh.rows)
        row.setName(QStringLiteral("leer"));
    for (int row = 0; row < HighscoreTable::rowCount; ++row)
        highscoreTable().rows[row].takeNameAndPoints(fresh.rows[row]);
    writeHighscoreTable(fresh);
}

void readHighscoreTable(HighscoreTable& table)
{
    ReadOnlyFile file(highscoreFileName);
    std::array<char, HighscoreEntry::recordSize> record{};
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        const std::size_t got = file.read(record.data(), record.size());
        // The first record must be there; after it the file may end between any two records.
        if (got == 0 && row > 0)
            return;
        if (got < record.size())
            throw endOfFileError();
        table.rows[row] = HighscoreEntry::fromRecord(record.data());
    }
}

void writeHighscoreTable(const HighscoreTable& table)
{
    const QString name = QString::fromLatin1(highscoreFileName);
    if (QFileInfo(name).isDir())
        throw fileErrorFor(EISDIR);

    // Written beside the old file and renamed over it, so a failure leaves the old table whole.
    // Where only the file itself is writable, it is written in place instead.
    QSaveFile file(name);
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw qtFileError(file, errno);
    for (const HighscoreEntry& row : table.rows) {
        const auto record = row.toRecord();
        errno = 0;
        const qint64 written = file.write(record.data(), static_cast<qint64>(record.size()));
        if (written < 0)
            throw qtFileError(file, errno);
        if (written != static_cast<qint64>(record.size()))
            throw fileErrorFor(ENOSPC);
    }
    errno = 0;
    if (!file.commit())
        throw qtFileError(file, errno);
}

FileError fileErrorFor(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return FileError("Datei nicht gefunden");
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return FileError("Dateizugriff verweigert");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError("Zu wenig Speicherplatz");
    default:
        return FileError("E/A-Fehler " + std::to_string(systemError));
    }
}

FileError endOfFileError()
{
    return FileError("Versuch hinter dem Dateiende zu lesen");
}

QByteArray toCodePage1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A character outside the basic plane is one character, and one "?".
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(QChar::isSurrogate(unit) ? '?' : encodeCharacter(unit));
    }
    return bytes;
}

QString fromCodePage1252(const char* bytes, std::size_t size)
{
    QString text;
    text.reserve(static_cast<qsizetype>(size));
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(highHalf[byte - 0x80]) : QChar(byte));
    }
    return text;
}
