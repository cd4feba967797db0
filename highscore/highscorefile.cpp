// Reading and writing "Highscore.hsf", and the code page 1252 its names are kept in.
#include "highscore/highscorefile.h"
#include "highscore/tablelockwait.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <QFileInfo>
#include <QSaveFile>
#include <io.h>
#else
#include <chrono>
#include <random>
#include <thread>

#include <cctype>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/file.h>
#include <unistd.h>
#endif

// The few system calls the reader needs, so that it reports the system's own error numbers.
namespace sys {
#ifdef _WIN32
using FileStatus = struct _stat64;
inline int openForReading(const char* name) { return ::_open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }
inline int status(int fd, FileStatus* st) { return ::_fstat64(fd, st); }
inline long long readSomeAt(int fd, char* buffer, std::size_t size, long long offset)
{
    if (::_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return ::_read(fd, buffer, static_cast<unsigned>(size));
}
inline void close(int fd) { ::_close(fd); }
inline bool isRegular(const FileStatus& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
inline bool isDirectory(const FileStatus& st) { return (st.st_mode & _S_IFMT) == _S_IFDIR; }
#else
using FileStatus = struct stat;
// Non-blocking so that a pipe of that name cannot hang the game before it is refused.
inline int openForReading(const char* name) { return ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK); }
inline int status(int fd, FileStatus* st) { return ::fstat(fd, st); }
inline long long readSomeAt(int fd, char* buffer, std::size_t size, long long offset)
{
    return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}
inline void close(int fd) { ::close(fd); }
inline bool isRegular(const FileStatus& st) { return S_ISREG(st.st_mode); }
inline bool isDirectory(const FileStatus& st) { return S_ISDIR(st.st_mode); }
#endif
} // namespace sys

namespace {

using TableBytes = HighscoreFileBytes;

// Fills the buffer from `offset` on; fewer bytes only where the file ends.
std::size_t readAt(int descriptor, char* buffer, std::size_t size, long long offset)
{
    std::size_t done = 0;
    while (done < size) {
        const long long got = sys::readSomeAt(descriptor, buffer + done, size - done,
                                              offset + static_cast<long long>(done));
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

// Fills the rows from the open file by the table's reading rules; whatever lies behind the fifth
// record is not read.
void readRows(int descriptor, HighscoreTable& table)
{
    TableBytes bytes{};
    const std::size_t got = readAt(descriptor, bytes.data(), bytes.size(), 0);
    if (readHighscoreBytes(std::string_view(bytes.data(), got), table) != HighscoreReadResult::Complete)
        throw endOfFileError();
}

// Refuses what is not a plain file (a folder, a pipe, a device) the way the system would.
void checkRegular(int descriptor)
{
    sys::FileStatus status {};
    if (sys::status(descriptor, &status) != 0)
        throw fileErrorFor(errno);
    if (!sys::isRegular(status))
        throw fileErrorFor(sys::isDirectory(status) ? EISDIR : EACCES);
}

#ifdef _WIN32

// The table file open for reading; closed however the reading ends.
class TableFile {
public:
    TableFile()
        : fd(sys::openForReading(highscoreFileName))
    {
        if (fd < 0)
            throw fileErrorFor(errno);
        try {
            checkRegular(fd);
        } catch (...) {
            sys::close(fd);
            throw;
        }
    }
    ~TableFile() { sys::close(fd); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    int descriptor() const { return fd; }

private:
    int fd;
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

void replaceTable(const HighscoreTable& table)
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
    const TableBytes bytes = highscoreFileBytes(table);
    errno = 0;
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written < 0)
        throw qtFileError(file, errno);
    if (written != static_cast<qint64>(bytes.size()))
        throw fileErrorFor(ENOSPC);
    errno = 0;
    if (!file.commit())
        throw qtFileError(file, errno);
}

#else

// Another running copy of the game holds its lock only while it re-reads and writes the table,
// a matter of milliseconds. A lock held much longer is not one of ours: the table is then used
// without it rather than the window waiting on it.
constexpr auto longestLockWait = std::chrono::seconds(2);
// A name replaced again and again while we wait is given up on after this many openings.
constexpr int mostOpenings = 20;

bool tryLock(int descriptor, bool exclusive)
{
#ifdef F_OFD_SETLK
    // Locks of the open file, not of the process: two openings in one process exclude each other
    // too, and closing some other descriptor of the file does not drop them.
    struct flock request {};
    request.l_type = exclusive ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &request) == 0;
#else
    return ::flock(descriptor, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#endif
}

// Waits in growing pauses, passed the way the window asks. False where the lock was not had: busy for too long, or a file system
// without locks, where the table is used as if no other copy were running.
bool lock(int descriptor, bool exclusive)
{
    const auto deadline = std::chrono::steady_clock::now() + longestLockWait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (tryLock(descriptor, exclusive))
            return true;
        const bool busy = errno == EAGAIN || errno == EACCES || errno == EWOULDBLOCK || errno == EINTR;
        if (!busy || std::chrono::steady_clock::now() >= deadline)
            return false;
        waitForTableLock(int(pause.count()));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// The table file, open and locked against the other running copies of the game: shared while it is
// read, exclusive while a save re-reads and writes it. A save renames a new file over the name, so a
// lock on the file it replaced guards nothing: once the lock is held, the name is looked up again
// and the file opened anew if it has been replaced meanwhile.
class TableFile {
public:
    enum Purpose { Reading, Saving };
    using FileStatus = struct stat;

    // For saving, a missing file leaves the object without a descriptor; every other failure to
    // open is thrown.
    explicit TableFile(Purpose purpose)
    {
        for (int opening = 1;; ++opening) {
            fd = openFor(purpose);
            if (fd < 0)
                return;
            const bool locked = lock(fd, purpose == Saving);
            FileStatus named {};
            const bool replaced = ::stat(highscoreFileName, &named) == 0
                                  && (named.st_dev != status.st_dev || named.st_ino != status.st_ino);
            if (!locked || !replaced || opening == mostOpenings)
                return;
            ::close(fd);
            fd = -1;
        }
    }
    ~TableFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    int descriptor() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    // False where the file may be written but not read: a save then keeps the table it was given.
    bool readable = true;
    // What the file was when it was opened: its owner, mode and links.
    FileStatus status {};

private:
    int openFor(Purpose purpose)
    {
        int opened = -1;
        if (purpose == Reading) {
            opened = sys::openForReading(highscoreFileName);
        } else {
            // A save writes in place where the folder may not be written, so it needs a writable
            // descriptor; a write lock needs one anyway.
            const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
            opened = ::open(highscoreFileName, O_RDWR | flags);
            readable = opened >= 0;
            if (opened < 0 && errno == EACCES)
                opened = ::open(highscoreFileName, O_WRONLY | flags);
            if (opened < 0 && errno == ENOENT)
                return -1;
        }
        if (opened < 0)
            throw fileErrorFor(errno);
        try {
            checkRegular(opened);
            if (::fstat(opened, &status) != 0)
                throw fileErrorFor(errno);
        } catch (...) {
            ::close(opened);
            throw;
        }
        return opened;
    }

    int fd = -1;
};

// Each returns 0 or the system's error number.

// Puts the written rows on the disk before the name is made to lead to them. A file system that
// cannot do that (some network and user-space ones) is no reason to refuse the save.
int flushToDisk(int descriptor)
{
    if (::fdatasync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP)
        return 0;
    return errno;
}

int writeAllAt(int descriptor, const TableBytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (wrote == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

// The new file is to be the old one with new rows: same owner, group and mode. Only root may
// give a file away; anyone may keep its group if they belong to it. An owner that cannot be kept
// does not cost the save, but the mode is always kept, so a table stays as closed as it was.
int keepOwnerAndMode(int descriptor, const struct stat& old)
{
    struct stat now {};
    if (::fstat(descriptor, &now) != 0)
        return errno;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid));
    if (::fchmod(descriptor, old.st_mode & 07777) != 0)
        return errno;
    return 0;
}

// The name a new table has for the moment between being written and being renamed over the
// table: hidden, and recognised at the next start should the game be ended in that moment.
constexpr char temporaryPrefix[] = ".Highscore.hsf.";
constexpr int temporaryLetters = 6;

std::string temporaryName(std::mt19937& generator)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(letters)) - 2);
    std::string name = temporaryPrefix;
    for (int i = 0; i < temporaryLetters; ++i)
        name += letters[pick(generator)];
    return name;
}

// A new file beside the old one, named relative to the working folder like the table itself, so a
// folder whose name is in no known encoding works as well as any other. Returns its descriptor,
// or -1 with `error` set.
int createTemporary(std::string& name, mode_t mode, int& error)
{
    std::random_device source;
    std::mt19937 generator(source());
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        name = temporaryName(generator);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (descriptor >= 0)
            return descriptor;
        error = errno;
    }
    return -1;
}

// A new file in the working folder without any name, so that a game ended while it writes leaves
// nothing behind; -1 where the system or the file system has no such files.
int createUnnamed(mode_t mode)
{
#ifdef O_TMPFILE
    return ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    static_cast<void>(mode);
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file its temporary name, just before it is renamed over the table. Returns 0
// or the system's error number.
int nameUnnamed(int descriptor, std::string& name)
{
    std::random_device source;
    std::mt19937 generator(source());
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        name = temporaryName(generator);
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        error = errno;
#ifdef AT_EMPTY_PATH
        // Without /proc the descriptor itself may be linked, where the system allows it.
        if (error == ENOENT && ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (error == ENOENT)
            error = errno;
#endif
    }
    name.clear();
    return error;
}

// Fills a new file with the table, gives it the old file's owner and mode, and puts it on the disk.
int fillNewFile(int descriptor, const TableBytes& bytes, const struct stat* old)
{
    int error = writeAllAt(descriptor, bytes);
    if (error == 0 && old)
        error = keepOwnerAndMode(descriptor, *old);
    if (error == 0)
        error = flushToDisk(descriptor);
    return error;
}

// Writes the table beside the old file and renames it over the name, so that whatever happens the
// name leads to the old table or the new one, never to a part of either. The new file has no name
// while it is written where the file system allows it, and a hidden one otherwise.
int replaceFile(const TableBytes& bytes, const struct stat* old)
{
    std::string temporary;
    // Closed to others until it carries the old file's mode; a new table gets the usual mode.
    const mode_t mode = old ? 0600 : 0666;
    int error = 0;
    int descriptor = createUnnamed(mode);
    if (descriptor >= 0) {
        error = fillNewFile(descriptor, bytes, old);
        if (error != 0) {
            ::close(descriptor);
            return error;
        }
        if (nameUnnamed(descriptor, temporary) == 0) {
            // Renamed at once: the moment in which an end of the game would leave the hidden
            // name behind is as short as it can be. Its rows are on the disk already.
            error = ::rename(temporary.c_str(), highscoreFileName) == 0 ? 0 : errno;
            ::close(descriptor);
            if (error != 0)
                ::unlink(temporary.c_str());
            return error;
        }
        // It cannot be given a name here: written again under a name of its own.
        ::close(descriptor);
        descriptor = -1;
    }
    if (descriptor < 0) {
        descriptor = createTemporary(temporary, mode, error);
        if (descriptor < 0)
            return error;
        error = fillNewFile(descriptor, bytes, old);
    }
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), highscoreFileName) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

// Removes what a game ended in the middle of a save left behind: its temporary names, hidden,
// and the visible ones earlier versions used. Only files that are plainly ours go: a plain file of
// this user, of one name, no longer than a table, and untouched for a minute (a save that is
// running takes milliseconds).
void removeStaleTemporaries()
{
    DIR* folder = ::opendir(".");
    if (!folder)
        return;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        const std::string_view base = name.substr(name.starts_with('.') ? 1 : 0);
        const std::string_view stem(temporaryPrefix + 1);
        if (!base.starts_with(stem) || base.size() != stem.size() + temporaryLetters)
            continue;
        if (!std::all_of(base.begin() + static_cast<std::ptrdiff_t>(stem.size()), base.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            continue;
        struct stat status {};
        if (::lstat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            status.st_nlink != 1 || status.st_size > static_cast<off_t>(highscoreFileSize) || now - status.st_mtime < 60)
            continue;
        stale.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : stale)
        ::unlink(name.c_str());
}

// Overwrites the open file with the table without emptying it first. The table has a fixed length
// and the length is set before any row is written, so an end at any moment (a kill, a full disk, a
// file-size limit) leaves a file of full length that reads, at worst a mix of old and new rows.
void writeInPlace(int descriptor, const TableBytes& bytes)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw fileErrorFor(errno);
    const auto length = static_cast<off_t>(bytes.size());
    if (status.st_size < length && ::ftruncate(descriptor, length) != 0)
        throw fileErrorFor(errno);
    if (const int error = writeAllAt(descriptor, bytes); error != 0)
        throw fileErrorFor(error);
    if (status.st_size > length && ::ftruncate(descriptor, length) != 0)
        throw fileErrorFor(errno);
    if (const int error = flushToDisk(descriptor); error != 0)
        throw fileErrorFor(error);
}

// Writes the table to the file held open and locked, or creates it where there is none.
// A table reached through more than one name (a symbolic link, hard links) is written in place,
// so every name goes on leading to the one table; a table of its own is replaced whole.
void writeTable(const TableFile& file, const TableBytes& bytes)
{
    struct stat entry {};
    const bool linked = ::lstat(highscoreFileName, &entry) == 0 && S_ISLNK(entry.st_mode);
    if (!file.isOpen()) {
        if (!linked) {
            if (const int error = replaceFile(bytes, nullptr); error != 0)
                throw fileErrorFor(error);
            return;
        }
        // A link to a file that is not there: the file is made where the link points.
        const int descriptor = ::open(highscoreFileName, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (descriptor < 0)
            throw fileErrorFor(errno);
        try {
            checkRegular(descriptor);
            writeInPlace(descriptor, bytes);
        } catch (...) {
            ::close(descriptor);
            throw;
        }
        if (::close(descriptor) != 0)
            throw fileErrorFor(errno);
        return;
    }
    if (linked || file.status.st_nlink > 1) {
        writeInPlace(file.descriptor(), bytes);
        return;
    }
    const int error = replaceFile(bytes, &file.status);
    // A folder that may not be written, holding a file that may: the file is written in place.
    if (error == EACCES || error == EPERM) {
        writeInPlace(file.descriptor(), bytes);
        return;
    }
    if (error != 0)
        throw fileErrorFor(error);
}

#endif

} // namespace

HighscoreTable& highscoreTable()
{
    static HighscoreTable table;
    return table;
}

void inithighscore()
{
#ifdef _WIN32
    const QFileInfo existing(QString::fromLatin1(highscoreFileName));
    // A directory of that name is no file: creating the file fails and says so.
    if (existing.isSymLink() || (existing.exists() && !existing.isDir()))
        return;
#else
    removeStaleTemporaries();
    struct stat existing {};
    // A directory of that name is no file: creating the file fails and says so.
    if (::lstat(highscoreFileName, &existing) == 0 && (S_ISLNK(existing.st_mode) || !S_ISDIR(existing.st_mode)))
        return;
#endif

    // The new file carries zeros behind the names whatever the table in memory held before.
    const HighscoreTable fresh = freshHighscoreTable();
    for (int row = 0; row < HighscoreTable::rowCount; ++row)
        highscoreTable().rows[row].takeNameAndPoints(fresh.rows[row]);
    writeHighscoreTable(fresh);
}

void readHighscoreTable(HighscoreTable& table)
{
#ifdef _WIN32
    TableFile file;
#else
    TableFile file(TableFile::Reading);
#endif
    readRows(file.descriptor(), table);
}

void writeHighscoreTable(const HighscoreTable& table)
{
#ifdef _WIN32
    replaceTable(table);
#else
    const TableFile file(TableFile::Saving);
    writeTable(file, highscoreFileBytes(table));
#endif
}

bool updateHighscoreTable(HighscoreTable& table, const std::function<bool(HighscoreTable&)>& change)
{
    HighscoreTable current = table;
#ifdef _WIN32
    try {
        readHighscoreTable(current);
    } catch (const FileError&) {
        current = table;
    }
    const bool changed = change(current);
    if (changed)
        replaceTable(current);
#else
    const TableFile file(TableFile::Saving);
    if (file.isOpen() && file.readable) {
        // A file spoilt since the caller read it is written over as the caller knew it.
        try {
            readRows(file.descriptor(), current);
        } catch (const FileError&) {
            current = table;
        }
    }
    const bool changed = change(current);
    if (changed)
        writeTable(file, highscoreFileBytes(current));
#endif
    table = current;
    return changed;
}

namespace {

// The German text of a file error in the program's language, with "%1" replaced by the number.
std::string fileErrorText(const char* german, int number = 0)
{
    QString text = QCoreApplication::translate("FileError", german);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(number);
    return text.toStdString();
}

} // namespace

FileError fileErrorFor(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return FileError(fileErrorText(QT_TRANSLATE_NOOP("FileError", "Datei nicht gefunden")));
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return FileError(fileErrorText(QT_TRANSLATE_NOOP("FileError", "Dateizugriff verweigert")));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError(fileErrorText(QT_TRANSLATE_NOOP("FileError", "Zu wenig Speicherplatz")));
    default:
        return FileError(fileErrorText(QT_TRANSLATE_NOOP("FileError", "E/A-Fehler %1"), systemError));
    }
}

FileError endOfFileError()
{
    return FileError(fileErrorText(highscoreEndOfFileText));
}

QByteArray toCodePage1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // A character outside the basic plane is one character, and one "?"; a lone half of a pair
    // comes out of toUcs4 as the replacement character, another "?".
    for (const char32_t character : text.toUcs4())
        bytes.append(codePage1252Byte(character));
    return bytes;
}

QString fromCodePage1252(const char* bytes, std::size_t size)
{
    return QString::fromStdString(::fromCodePage1252(std::string_view(bytes, size)));
}

QString entryName(const HighscoreEntry& entry)
{
    return fromCodePage1252(reinterpret_cast<const char*>(entry.name.data()), entry.nameLength);
}

void setEntryName(HighscoreEntry& entry, const QString& text)
{
    const QByteArray bytes = toCodePage1252(text);
    entry.setNameBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
