// Kugelwirr: the program entry.
#include "app/application.h"
#include "app/mainwindow.h"

int main(int argc, char** argv)
{
    KugelwirrApplication app(argc, argv);
    TForm1 form;
    form.start();
    app.exec();
    return 0;
}
