// The highscore file "Highscore.hsf": the table of five held in memory, reading and writing it,
// and its names as Qt text.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

#include "common/highscorerecord.h"
#include "highscore/fileerror.h"

// The name of the file, in the current working directory.
inline constexpr char highscoreFileName[] = "Highscore.hsf";

// The table shared by the entry of a result and the highscore dialog; every byte zero at start.
// It is no authority between operations: each one reads the file into it first.
HighscoreTable& highscoreTable();

// Creates the file with five rows "leer" and 0 points unless it already exists.
void inithighscore();

// Fills the rows from the file in order. The file ends between records after any whole record;
// records after the fifth are ignored. On failure the rows read so far stay filled, the rest keep
// what they held, and a FileError is thrown.
void readHighscoreTable(HighscoreTable& table);
// Replaces the file by the five rows at once, keeping its mode and, where the system lets it, its
// owner; on failure the previous file stays whole. A file that can only be written in place (its
// folder may not be written, or it has more than one name) keeps its full length throughout.
void writeHighscoreTable(const HighscoreTable& table);
// Changes the table as the file holds it at this moment: the file is locked against the other
// running copies of the game, read again into a copy of `table` and, if `change` says it changed
// the rows, written back before the lock is let go. If the file can no longer be read, `change`
// gets `table` as it is. Afterwards `table` holds the rows the file now holds.
bool updateHighscoreTable(HighscoreTable& table, const std::function<bool(HighscoreTable&)>& change);

// The error for a failed system call, worded for the player ("Datei nicht gefunden", ...).
FileError fileErrorFor(int systemError);
FileError endOfFileError();

// Code page 1252, both ways. Characters it cannot hold become "?", a lone half of a surrogate
// pair too.
QByteArray toCodePage1252(const QString& text);
QString fromCodePage1252(const char* bytes, std::size_t size);

// A row's name as text, and a name stored into a row (cut at 255 bytes, the bytes behind it stay).
QString entryName(const HighscoreEntry& entry);
void setEntryName(HighscoreEntry& entry, const QString& text);
