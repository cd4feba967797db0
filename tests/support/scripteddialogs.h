// Message and input boxes answered from a script, with a record of every box that was shown;
// handed in wherever the program takes its Dialogs.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>

#include "dialogs/dialogs.h"

class ScriptedDialogs : public Dialogs {
public:
    // Answers given in order; a confirm with no scripted answer says "&Nein", an input gives "".
    std::deque<bool> confirmAnswers;
    std::deque<QString> inputAnswers;
    // Every box shown, as "confirm: text", "information: text", "error: text" or "input: caption/prompt".
    QStringList shown;

    bool confirm(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength) override;
};
