#pragma once

// Takes the options up to the first other argument, which is the game to load.
void main_parse_args(int argc, char** argv);
