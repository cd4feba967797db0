// A failed operation on the highscore file, worded for the player.
#pragma once

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
