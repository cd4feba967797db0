// Kugelwirr for Windows: the program entry.
#include <windows.h>

#include <commctrl.h>

#include "engine/random.h"
#include "windows/form1.h"
#include "windows/language.h"
#include "windows/tablestorage.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    chooseProgramLanguage();
    ClockRandom random;
    TableStorage storage;
    TForm1 form(instance, random, storage);
    return form.run(show);
}
