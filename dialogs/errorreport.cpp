// The error report.
#include "dialogs/errorreport.h"

#include <QString>

#include "dialogs/dialogs.h"

// Hands the exception's what(), read as UTF-8, to the given Dialogs.
void reportError(Dialogs& dialogs, QWidget* parent, const std::exception& error)
{
    dialogs.error(parent, QString::fromUtf8(error.what()));
}
