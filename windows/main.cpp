// Kugelwirr for Windows: the program entry.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <optional>

#include "engine/random.h"
#include "windows/form1.h"
#include "windows/language.h"
#include "windows/tablestorage.h"

namespace {

// "--seed=N" lays out the same series of puzzles every time, as the web edition's "?seed=N": the
// tests play known puzzles with it.
std::optional<unsigned long long> seedArgument()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::optional<unsigned long long> seed;
    for (int i = 1; arguments && i < count; ++i) {
        if (std::wcsncmp(arguments[i], L"--seed=", 7) == 0)
            seed = std::wcstoull(arguments[i] + 7, nullptr, 10);
    }
    LocalFree(arguments);
    return seed;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    chooseProgramLanguage();
    const std::optional<unsigned long long> seed = seedArgument();
    ClockRandom random = seed ? ClockRandom(*seed) : ClockRandom();
    TableStorage storage;
    TForm1 form(instance, random, storage);
    return form.run(show);
}
