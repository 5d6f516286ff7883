#pragma once
class QWidget;

// Makes the native window of a separate window that is not on show yet, and the picture memory
// it is drawn into, at the window's size. Its first show then waits neither for the windowing
// system to make the window nor for the system to hand over fresh memory page by page while the
// first picture is drawn. Nothing for a child widget or a window on show.
void prepareSurface(QWidget* window);
