/*
 * Sets the window's starting size to 1024 by 768 pixels.
 */
#include "app/Main.h"
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) { resize(1024, 768); }
