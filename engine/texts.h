// The German texts of the game's message boxes: the source language of every translation.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The mark the translation tools look for. It leaves the text as it is, so the rules need no
// toolkit; a front end looks a marked text up in its own catalogue under the scope "Game".
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace GameText {
inline constexpr const char* Scope = "Game";
inline constexpr const char* NewGameQuestion = QT_TRANSLATE_NOOP("Game", "Neues Spiel?");
inline constexpr const char* NewPuzzleQuestion =
    QT_TRANSLATE_NOOP("Game", "Wenn Sie ein neues Rätsel möchten, verlieren Sie ein Leben. Fortfahren?");
inline constexpr const char* LostRoundOneLeft =
    QT_TRANSLATE_NOOP("Game", "Diese Runde haben Sie leider verloren. Aber Sie haben noch einen Versuch.");
// "%1" stands for the number of lives left.
inline constexpr const char* LostRound =
    QT_TRANSLATE_NOOP("Game", "Diese Runde haben Sie leider verloren. Aber Sie haben noch %1 Versuche.");
// "%1" stands for the final score.
inline constexpr const char* LostGame =
    QT_TRANSLATE_NOOP("Game", "Leider haben Sie dieses Spiel verloren. Sie haben insgesamt %1 Punkte erspielt.");
} // namespace GameText

// Turns one of the German texts above into the language the player reads, in UTF-8. An empty
// translator keeps the German text.
using Translator = std::function<std::string(const char* german)>;

// The text in the translator's language, with every "%1" replaced by the number in decimal.
std::string gameText(const Translator& translate, const char* german, int number = 0);

// `text` with "%1", "%2", ... replaced by the values in order.
std::string fillIn(std::string text, const std::vector<std::string>& values);

// Input that cannot be read, such as a position text. what() is the German message; the wording,
// marked under the scope "Input", and its values stay with it, so that a front end can word it in
// its own language.
class TextError : public std::invalid_argument {
public:
    TextError(const char* german, std::vector<std::string> values = {})
        : std::invalid_argument(fillIn(german, values)), german_(german), values_(std::move(values))
    {
    }
    const char* german() const { return german_; }
    const std::vector<std::string>& values() const { return values_; }
    std::string translated(const Translator& translate) const
    {
        return fillIn(translate ? translate(german_) : std::string(german_), values_);
    }

private:
    const char* german_;
    std::vector<std::string> values_;
};
