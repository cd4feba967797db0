// The one place that turns an error which ended a command into the box the player sees.
#pragma once

#include <exception>

class Dialogs;
class QWidget;

// An error box with the error's text.
void reportError(Dialogs& dialogs, QWidget* parent, const std::exception& error);
