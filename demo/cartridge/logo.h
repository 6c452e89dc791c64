#pragma once

// Where the light catches the logo's diamond, on the screen.
enum { kGlintX = 220, kGlintY = 13 };

void logo_paint(void);
