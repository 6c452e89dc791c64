// A swarm of sprites. Steering it takes whatever time the main CPU has left.
#pragma once

void fireflies_init(void);

// Lets the next firefly look around and change its course.
void fireflies_steer(void);
// Once a frame.
void fireflies_move(void);
// In the vertical blank.
void fireflies_show(void);
