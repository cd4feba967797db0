// TEMPORARY until the pin places are below both front ends.
#pragma once
struct PinCorner {
    int x = 0;
    int y = 0;
};
inline PinCorner pinCorner(int column, int row)
{
    constexpr int byColumn[5] = {8, 26, 44, 63, 82};
    constexpr int byRow[5] = {8, 26, 43, 62, 82};
    return {column >= 0 && column < 5 ? byColumn[column] : 0, row >= 0 && row < 5 ? byRow[row] : 0};
}
