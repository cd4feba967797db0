// The program-info box TForm2 and the highscore dialog TForm5 laid out once for every front end:
// each control's place and size in the box's client area, and the texts they show.
#pragma once

#include "common/controltable.h"

// The mark the translation tools look for; a front end looks the texts up under their scope.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace infobox {
inline constexpr int clientWidth = 400;
inline constexpr int clientHeight = 417;
inline constexpr char caption[] = QT_TRANSLATE_NOOP("TForm2", "Programminfo");
inline constexpr ControlRect Image1{22, 0, 378, 283};
// The version; the label takes the size of its text.
inline constexpr ControlPoint Label1{312, 32};
inline constexpr char version[] = "V1.3";
inline constexpr ControlRect Panel1{0, 376, 400, 41};
// Inside Panel1.
inline constexpr ControlRect SpeedButton1{144, 0, 105, 33};
} // namespace infobox

namespace highscorebox {
inline constexpr int clientSize = 449;
inline constexpr ControlRect Image1{0, 0, clientSize, clientSize};
// The rows: the place ("1."), the name and the points, one text line each.
inline constexpr int firstRowTop = 280;
inline constexpr int rowSpacing = 30;
inline constexpr int textHeight = 13;
constexpr ControlRect placeLabel(int row) { return {128, firstRowTop + row * rowSpacing, 12, textHeight}; }
constexpr ControlRect nameLabel(int row) { return {152, firstRowTop + row * rowSpacing, 89, textHeight}; }
constexpr ControlRect pointsLabel(int row) { return {248, firstRowTop + row * rowSpacing, 72, textHeight}; }
inline constexpr char closeCaption[] = QT_TRANSLATE_NOOP("TForm5", "Schließen");
inline constexpr ControlRect SpeedButton1{358, 416, 81, 25};
} // namespace highscorebox
