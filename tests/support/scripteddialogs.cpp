// Scripted answers for the message and input boxes.
#include "support/scripteddialogs.h"

// Both asking boxes record themselves before looking for an answer, so one that finds its queue
// empty still appears in shown.
bool ScriptedDialogs::confirm(QWidget*, const QString& text)
{
    shown << QStringLiteral("confirm: ") + text;
    if (confirmAnswers.empty())
        return false;
    // Copied out before pop_front destroys the element; front() on an empty deque would be
    // undefined.
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::information(QWidget*, const QString& text)
{
    shown << QStringLiteral("information: ") + text;
}

void ScriptedDialogs::error(QWidget*, const QString& text)
{
    shown << QStringLiteral("error: ") + text;
}

QString ScriptedDialogs::input(QWidget*, const QString& caption, const QString& prompt, int maxLength)
{
    shown << QStringLiteral("input: ") + caption + QLatin1Char('/') + prompt;
    if (inputAnswers.empty())
        return QString();
    // A longer scripted answer is cut to its first maxLength characters: with 3, "Anna" comes back
    // as "Ann".
    const QString answer = inputAnswers.front().left(maxLength);
    inputAnswers.pop_front();
    return answer;
}
