// The help page in the player's browser.
#include "windows/help.h"

#include <shellapi.h>

#include "windows/language.h"

namespace {

// The page's bytes from the program's own resources.
std::string helpPage(const wchar_t* resource)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, resource, RT_RCDATA);
    if (!found)
        return {};
    const void* bytes = LockResource(LoadResource(module, found));
    return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(module, found)) : std::string();
}

bool writeFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

} // namespace

void showHelpPage(HWND owner, const std::string& helpFile)
{
    if (helpFile.empty())
        return;
    const bool english = programLanguage() == Language::English;
    const std::string page = helpPage(english ? L"HELP_EN" : L"HELP_DE");
    wchar_t temporary[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    if (page.empty() || length == 0 || length > MAX_PATH)
        return;
    // A folder of the game's own in the temporary folder, the page under the name of the help
    // file with the ending a browser knows.
    std::wstring folder = std::wstring(temporary) + L"Kugelwirr";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring stem = widen(helpFile.substr(0, helpFile.rfind('.')));
    const std::wstring path = folder + L"\\" + stem + (english ? L"_en" : L"") + L".html";
    if (!writeFile(path, page))
        return;
    ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
