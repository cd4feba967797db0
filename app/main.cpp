// Kugelwirr: the program entry.
#include "app/application.h"
#include "app/mainwindow.h"
#include "dialogs/dialogs.h"

// Builds the dialogs before the application and window, so they outlive both, and returns 0
// whatever the event loop reports.
int main(int argc, char** argv)
{
    prepareProcess();
    QtDialogs dialogs;
    KugelwirrApplication app(argc, argv, dialogs);
    FormServices services;
    services.dialogs = &dialogs;
    TForm1 form(services);
    form.start();
    app.exec();
    return 0;
}
