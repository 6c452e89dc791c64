// The look of the menus: built in, or read from the folder "skin".
#pragma once

// Loads the font, the selector and the colours. Whatever is missing or damaged keeps its built-in form.
void menu_setup_skin();

// Fills the screen buffer with the skin's picture; black where there is none.
void menu_draw_skin_background();
