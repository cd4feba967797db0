// Reading and saving "Highscore.hsf" through the Win32 API, the lock between running copies, and
// where the table lies.
#include "windows/highscorefile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

namespace winhighscore {

namespace {

// An open file handle, closed however the operation ends.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    // Closes the handle; false (with the error kept by the system) where closing failed.
    bool reset()
    {
        bool closed = true;
        if (valid())
            closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

TableFileError lastError()
{
    return errorForSystem(::GetLastError());
}

TableFileError endOfFile()
{
    return {TableFileError::EndOfFile, ERROR_HANDLE_EOF};
}

TableLockWait& lockWait()
{
    static TableLockWait wait;
    return wait;
}

void pauseForLock(int ms)
{
    if (lockWait())
        lockWait()(ms);
    else
        ::Sleep(static_cast<DWORD>(ms));
}

// The table's full path in capitals: every way of naming the same file gives the same lock.
std::wstring lockKey(const std::wstring& file)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = ::GetFullPathNameW(file.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = ::GetFullPathNameW(file.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        full = file;
    else
        full.resize(length);
    std::wstring upper(full.size(), L'\0');
    if (!full.empty()
        && ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.data(), static_cast<int>(full.size()),
                           upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0)
               == static_cast<int>(full.size()))
        return upper;
    return full;
}

// A mutex name may not hold a backslash and is limited in length: the path goes in as a hash.
std::wstring lockName(const std::wstring& file)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t character : lockKey(file)) {
        hash ^= static_cast<std::uint16_t>(character);
        hash *= 1099511628211ull;
    }
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\Kugelwirr.Highscore.%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// Another copy of the game holds the lock only while it re-reads and writes the table, a matter of
// milliseconds; one held much longer is not ours to wait for.
constexpr auto longestLockWait = std::chrono::seconds(2);

// The lock on one table against the other running copies, held for the object's life. Where it
// cannot be had (held too long, or no mutex to be made) the table is used without it.
class TableLock {
public:
    explicit TableLock(const std::wstring& file)
        : mutex_(::CreateMutexW(nullptr, FALSE, lockName(file).c_str()))
    {
        if (mutex_ == nullptr)
            return;
        const auto deadline = std::chrono::steady_clock::now() + longestLockWait;
        int pause = 1;
        for (;;) {
            const DWORD result = ::WaitForSingleObject(mutex_, 0);
            // A copy that ended while holding the lock left the table as its last save made it.
            if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
                held_ = true;
                return;
            }
            if (result != WAIT_TIMEOUT || std::chrono::steady_clock::now() >= deadline)
                return;
            pauseForLock(pause);
            pause = std::min(pause * 2, 50);
        }
    }
    ~TableLock()
    {
        if (held_)
            ::ReleaseMutex(mutex_);
        if (mutex_ != nullptr)
            ::CloseHandle(mutex_);
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Refuses what is not a plain file (a device, a pipe) the way the system refuses a folder.
TableFileError checkPlainFile(HANDLE file)
{
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return errorForSystem(ERROR_ACCESS_DENIED);
    return {};
}

// Reads up to the table's 1300 bytes; fewer only where the file ends.
TableFileError readBytes(HANDLE file, HighscoreFileBytes& bytes, std::size_t& got)
{
    got = 0;
    while (got < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &read, nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            return lastError();
        }
        if (read == 0)
            break;
        got += read;
    }
    return {};
}

TableFileError readRows(HANDLE file, HighscoreTable& table)
{
    HighscoreFileBytes bytes{};
    std::size_t got = 0;
    if (const TableFileError error = readBytes(file, bytes, got); error.failed())
        return error;
    if (readHighscoreBytes(std::string_view(bytes.data(), got), table) != HighscoreReadResult::Complete)
        return endOfFile();
    return {};
}

TableFileError readFile(const std::wstring& file, HighscoreTable& table)
{
    const Handle handle(::CreateFileW(file.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid())
        return lastError();
    if (const TableFileError error = checkPlainFile(handle.get()); error.failed())
        return error;
    return readRows(handle.get(), table);
}

TableFileError writeAll(HANDLE file, const HighscoreFileBytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr))
            return lastError();
        if (wrote == 0)
            return errorForSystem(ERROR_DISK_FULL);
        done += wrote;
    }
    return {};
}

// The folder part of a path, with its separator; empty for a bare name.
std::wstring folderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The attributes a new file takes over from the one it replaces.
constexpr DWORD keptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                 | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A new file beside the target, named "Highscore.hsf.XXXXXX"; an invalid handle and the error where
// none could be made.
Handle createTemporary(const std::wstring& target, std::wstring& name, DWORD attributes, TableFileError& error)
{
    static constexpr wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Tick count, process and a counter: unique enough, and a name taken is simply tried again.
    static unsigned counter = 0;
    std::uint64_t seed = (static_cast<std::uint64_t>(::GetTickCount64()) << 20) ^ ::GetCurrentProcessId();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t value = seed ^ (static_cast<std::uint64_t>(++counter) * 0x9E3779B97F4A7C15ull);
        name = target + L'.';
        for (int i = 0; i < 6; ++i, value /= 36)
            name += letters[value % 36];
        Handle file(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  (attributes & keptAttributes) | FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid())
            return file;
        const DWORD failure = ::GetLastError();
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            error = errorForSystem(failure);
            return Handle();
        }
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    }
    error = errorForSystem(ERROR_FILE_EXISTS);
    return Handle();
}

// Writes the file itself from its start: where the folder may not be written or the file has
// other names that must go on leading to it.
TableFileError writeInPlace(const std::wstring& file, const HighscoreFileBytes& bytes)
{
    const Handle handle(::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid())
        return lastError();
    if (const TableFileError error = checkPlainFile(handle.get()); error.failed())
        return error;
    if (const TableFileError error = writeAll(handle.get(), bytes); error.failed())
        return error;
    // A longer file would keep records of another table behind the five.
    if (!::SetEndOfFile(handle.get()) || !::FlushFileBuffers(handle.get()))
        return lastError();
    return {};
}

// The number of names the file has, 1 where that cannot be told or it does not exist.
DWORD linkCount(const std::wstring& file)
{
    const Handle handle(::CreateFileW(file.c_str(), 0, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &information))
        return 1;
    return information.nNumberOfLinks;
}

TableFileError replaceFile(const std::wstring& file, const HighscoreFileBytes& bytes)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return errorForSystem(ERROR_ACCESS_DENIED);
    // A read-only table stays unwritten, as the system would keep it.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return errorForSystem(ERROR_ACCESS_DENIED);
    if (exists && linkCount(file) > 1)
        return writeInPlace(file, bytes);

    std::wstring temporary;
    TableFileError error;
    Handle handle = createTemporary(file, temporary, exists ? attributes : 0, error);
    if (!handle.valid()) {
        // A folder that may not be written, holding a table that may: the table is written in place.
        if (exists && error.kind == TableFileError::AccessDenied)
            return writeInPlace(file, bytes);
        return error;
    }
    error = writeAll(handle.get(), bytes);
    if (!error.failed() && !::FlushFileBuffers(handle.get()))
        error = lastError();
    if (!handle.reset() && !error.failed())
        error = lastError();
    if (!error.failed()
        && !::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = lastError();
    if (error.failed())
        ::DeleteFileW(temporary.c_str());
    return error;
}

// How the rule finds the running program's folder.
std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return folderOf(path);
}

std::wstring appDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring withSeparator(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

} // namespace

const char* TableFileError::germanTemplate() const
{
    switch (kind) {
    case None:
        return "";
    case NotFound:
        return QT_TRANSLATE_NOOP("FileError", "Datei nicht gefunden");
    case AccessDenied:
        return QT_TRANSLATE_NOOP("FileError", "Dateizugriff verweigert");
    case EndOfFile:
        return highscoreEndOfFileText;
    case DiskFull:
        return QT_TRANSLATE_NOOP("FileError", "Zu wenig Speicherplatz");
    case Other:
        break;
    }
    return QT_TRANSLATE_NOOP("FileError", "E/A-Fehler %1");
}

std::string TableFileError::germanText() const
{
    std::string text = germanTemplate();
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(systemError));
    return text;
}

TableFileError errorForSystem(std::uint32_t systemError)
{
    switch (systemError) {
    case ERROR_SUCCESS:
        return {};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return {TableFileError::NotFound, systemError};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_DIRECTORY:
        return {TableFileError::AccessDenied, systemError};
    case ERROR_HANDLE_EOF:
        return {TableFileError::EndOfFile, systemError};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {TableFileError::DiskFull, systemError};
    default:
        return {TableFileError::Other, systemError};
    }
}

TablePlace tablePlaceFor(const std::wstring& program, const std::wstring& appData)
{
    TablePlace place;
    place.file = highscoreFileName;
    const std::wstring marker = withSeparator(program) + installedMarkerName;
    if (program.empty() || ::GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES)
        return place;
    place.installed = true;
    if (appData.empty()) {
        place.error = errorForSystem(ERROR_PATH_NOT_FOUND);
        return place;
    }
    const std::wstring folder = withSeparator(appData) + appDataFolderName;
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        place.error = lastError();
        return place;
    }
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        place.error = errorForSystem(ERROR_ACCESS_DENIED);
        return place;
    }
    place.file = withSeparator(folder) + highscoreFileName;
    return place;
}

TablePlace tablePlace()
{
    const std::wstring program = programFolder();
    if (program.empty() || ::GetFileAttributesW((program + installedMarkerName).c_str()) == INVALID_FILE_ATTRIBUTES)
        return tablePlaceFor(program, {});
    return tablePlaceFor(program, appDataFolder());
}

TableFileError inithighscore(const std::wstring& file, HighscoreTable& table)
{
    // Any file of that name counts, whatever it holds; a folder of that name is no table, and
    // creating the file fails on it and says so.
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    const HighscoreTable fresh = freshHighscoreTable();
    for (int row = 0; row < HighscoreTable::rowCount; ++row)
        table.rows[row].takeNameAndPoints(fresh.rows[row]);
    const TableLock lock(file);
    return replaceFile(file, highscoreFileBytes(fresh));
}

TableFileError readHighscoreTable(const std::wstring& file, HighscoreTable& table)
{
    const TableLock lock(file);
    return readFile(file, table);
}

TableFileError writeHighscoreTable(const std::wstring& file, const HighscoreTable& table)
{
    const TableLock lock(file);
    return replaceFile(file, highscoreFileBytes(table));
}

TableFileError updateHighscoreTable(const std::wstring& file, HighscoreTable& table,
                                    const std::function<bool(HighscoreTable&)>& change, bool* changed)
{
    const TableLock lock(file);
    HighscoreTable current = table;
    // A file spoilt or gone since the caller read it is written over as the caller knew it.
    if (readFile(file, current).failed())
        current = table;
    const bool changes = change(current);
    if (changed)
        *changed = changes;
    TableFileError error;
    if (changes)
        error = replaceFile(file, highscoreFileBytes(current));
    if (!error.failed())
        table = current;
    return error;
}

TableLockWait setTableLockWait(TableLockWait wait)
{
    return std::exchange(lockWait(), std::move(wait));
}

std::string toCodePage1252(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t character = text[at];
        // A pair of surrogates is one character, and one "?"; a lone half is one "?" too.
        if (character >= 0xD800 && character <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00
            && text[at + 1] <= 0xDFFF)
            ++at;
        if (character >= 0xD800 && character <= 0xDFFF)
            character = 0xFFFD;
        bytes += codePage1252Byte(character);
    }
    return bytes;
}

std::wstring fromCodePage1252(const std::string& bytes)
{
    const std::string utf8 = ::fromCodePage1252(bytes);
    if (utf8.empty())
        return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

} // namespace winhighscore
