// File names: those of a game's own files, and the program's folder.
#pragma once

#include <string>
#include <string_view>

// 1 when it can be opened for reading.
int emu_FileExists(const char* path);

// What follows the last '/', or all of it.
std::string_view file_name(std::string_view path);

// The last four characters, in lower case.
std::string emu_GetExtension(std::string_view path);

// `prefix`, the file name of `game` without a three-letter extension, and `suffix`.
std::string emu_MakeGameFileName(std::string_view game, std::string_view prefix, std::string_view suffix);

// That name inside `folder` if it exists, else in the current directory if it exists there, else nothing.
std::string find_game_file(std::string_view game, std::string_view folder, std::string_view suffix);

// With its closing '/'; empty when the program was started by its bare name.
std::string emu_GetProgramDir();
